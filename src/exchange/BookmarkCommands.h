#pragma once

class CategoryTree;
class EditHistory;
class MainWindowOps;
class SearchIndex;
class Session;
class ShownList;

// File → "Export to Browser" and "Import from Browser": the selected category
// with its sub-categories as a bookmark file, and a bookmark file as a new
// category "Imported Bookmarks" with a sub-category per folder.
class BookmarkCommands
{
public:
    BookmarkCommands(Session &session, MainWindowOps &main, CategoryTree &tree, ShownList &shown,
                     SearchIndex &index, EditHistory &history)
        : m_session(session), m_main(main), m_tree(tree), m_shown(shown), m_index(index),
          m_history(history)
    {
    }

    void exportBookmarks();
    void importBookmarks();

private:
    Session &m_session;
    MainWindowOps &m_main;
    CategoryTree &m_tree;
    ShownList &m_shown;
    SearchIndex &m_index;
    EditHistory &m_history;
};
