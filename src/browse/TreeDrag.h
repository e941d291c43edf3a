#pragma once

#include <QString>

class CategoryTree;
class QMimeData;

// What a drag carries: a category from the tree or a search from the list,
// named by the control it started in. Only drags of this process count.
namespace DragSource {
inline const QString Tree = QStringLiteral("tvTreeView");
inline const QString List = QStringLiteral("lvListView");

enum class Kind { Category, Search, Other };
// The data of a drag that starts in the control named `source`; `text` is
// what other programs see of it.
QMimeData *makeDragData(const QString &source, const QString &text);
Kind kindOf(const QMimeData *data);
} // namespace DragSource

// The edge bands of the tree in which a hovering drag scrolls it: 100 twips at
// the top, 200 at the bottom, both bounds strict.
enum class ScrollBand { None, Up, Down };
ScrollBand scrollBandAt(double yTwips, double heightTwips);

// What a category dropped on another does. Equal texts move nothing (a drop
// on itself among them); a move under the category itself or its own
// descendants, under the parent it has, and any move of "Top", is refused.
enum class CategoryDrop { Moved, SameText, Refused };
CategoryDrop categoryDrop(const CategoryTree &tree, const QString &draggedKey,
                          const QString &targetKey);
