#pragma once

#include "commands/exchange/Bookmarks.h"

#include <optional>

class CategoryTree;
class QProgressDialog;
class Collection;
class EditHistory;
class MainWindowOps;
class Session;
class ShownList;

// File → "Export to Browser" and "Import from Browser": the selected category
// with its sub-categories as a bookmark file, and a bookmark file as a new
// category "Imported Bookmarks" with a sub-category per folder.
class BookmarkCommands
{
public:
    BookmarkCommands(Session &session, MainWindowOps &main, Collection &collection,
                     ShownList &shown, EditHistory &history);

    void exportBookmarks();
    void importBookmarks();

private:
    // The bookmark file read piece by piece behind a progress dialog; none
    // when it could not be read (said already) or the user cancelled.
    std::optional<BookmarkImport> readInPieces(const QString &path, QProgressDialog &progress);

    Session &m_session;
    MainWindowOps &m_main;
    Collection &m_collection;
    const CategoryTree &m_tree;
    ShownList &m_shown;
    EditHistory &m_history;
};
