#pragma once

#include <QString>

class CategoryTree;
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
    CategoryCommands(Session &session, MainWindowOps &main, CategoryTree &tree, ShownList &shown,
                     SearchIndex &index, EditHistory &history)
        : m_session(session), m_main(main), m_tree(tree), m_shown(shown), m_index(index),
          m_history(history)
    {
    }

    void mnuAddCat_Click();
    void mnuRenameCat_Click();
    void mnuDelCat_Click();

    // Adds a child of the selected category named `name` (double quotes
    // already made single), appends it to the tree file and shows it. With
    // `fromFile`, the searches of the transfer file at `path` come with it.
    // False when the tree refused it (a category made in the same second) or
    // the searches could not be copied.
    bool CreateCategory(const QString &name, bool fromFile = false, const QString &path = {});

    const CategoryTree &tree() const { return m_tree; }

private:
    // The second line of the delete question: what goes with the category.
    QString goingWith(const SubjectCategory *node);

    Session &m_session;
    MainWindowOps &m_main;
    CategoryTree &m_tree;
    ShownList &m_shown;
    SearchIndex &m_index;
    EditHistory &m_history;
};
