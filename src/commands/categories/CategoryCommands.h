#pragma once

#include "platform/FileOps.h"

#include <QString>

class CategoryTree;
class Collection;
class EditHistory;
class MainWindowOps;
class SearchIndex;
class Session;
class ShownList;
class SubjectCategory;

// The Categories menu: create, rename and delete, on the selected category.
class CategoryCommands
{
public:
    CategoryCommands(Session &session, MainWindowOps &main, Collection &collection,
                     ShownList &shown, const SearchIndex &index, EditHistory &history);

    void mnuAddCat_Click();
    void mnuRenameCat_Click();
    void mnuDelCat_Click();

    // Adds a child of the selected category named `name` (double quotes
    // already made single), appends it to the tree file and shows it. With
    // `fromFile`, the searches of the transfer file at `path` come with it,
    // seen piece by piece by `eachPiece` when given. False when the tree
    // refused it (a category made in the same second), the searches could not
    // be copied, or `eachPiece` stopped the copy (nothing is said then).
    bool CreateCategory(const QString &name, bool fromFile = false, const QString &path = {},
                        const PieceCheck &eachPiece = {});

    const CategoryTree &tree() const { return m_tree; }

private:
    // The second line of the delete question: what goes with the category.
    QString goingWith(const SubjectCategory *node);

    Session &m_session;
    MainWindowOps &m_main;
    Collection &m_collection;
    const CategoryTree &m_tree;
    ShownList &m_shown;
    const SearchIndex &m_index;
    EditHistory &m_history;
};
