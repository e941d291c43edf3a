/*
 * Marks drags so that a drop can tell a category from a search, and decides what scrolling or
 * moving a drag in the tree leads to. makeDragData and kindOf agree through sourceMark, and the
 * two decision functions change nothing themselves.
 */
#include "TreeDrag.h"

#include "store/CategoryTree.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {
const QString SourceMime = QStringLiteral("application/x-lumbrook-drag-source");

QByteArray sourceMark(const QString &source)
{
    // With process id 4711 a tree drag is marked "4711 tvTreeView"; the same drag from another
    // running instance has another id and counts as Other.
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' + source.toUtf8();
}
} // namespace

QMimeData *DragSource::makeDragData(const QString &source, const QString &text)
{
    auto *data = new QMimeData;
    data->setData(SourceMime, sourceMark(source));
    data->setText(text);
    return data;
}

DragSource::Kind DragSource::kindOf(const QMimeData *data)
{
    if (!data || !data->hasFormat(SourceMime))
        return Kind::Other;
    const QByteArray mark = data->data(SourceMime);
    if (mark == sourceMark(Tree))
        return Kind::Category;
    if (mark == sourceMark(List))
        return Kind::Search;
    return Kind::Other;
}

ScrollBand scrollBandAt(double yTwips, double heightTwips)
{
    // In a tree 3000 twips high, 99 scrolls up, 100 and 2800 do nothing, and 2801 scrolls down.
    // Where the bands overlap in a very low tree, Up wins.
    if (yTwips > 0 && yTwips < 100)
        return ScrollBand::Up;
    if (yTwips > heightTwips - 200 && yTwips < heightTwips)
        return ScrollBand::Down;
    return ScrollBand::None;
}

CategoryDrop categoryDrop(const CategoryTree &tree, const QString &draggedKey,
                          const QString &targetKey)
{
    const SubjectCategory *dragged = tree.find(draggedKey);
    const SubjectCategory *target = tree.find(targetKey);
    if (!dragged || !target)
        return CategoryDrop::Refused;
    if (dragged->text == target->text)
        return CategoryDrop::SameText;
    if (!dragged->parent || target == dragged->parent)
        return CategoryDrop::Refused;
    // Walking from the target to the root meets the dragged category if the target lies below it;
    // such a move would close the parent chain into a loop.
    for (const SubjectCategory *up = target; up; up = up->parent) {
        if (up == dragged)
            return CategoryDrop::Refused;
    }
    return CategoryDrop::Moved;
}
