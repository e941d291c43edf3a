#pragma once

#include "store/Collection.h"
#include "store/SearchFile.h"

#include <QByteArray>
#include <QString>
#include <QUndoStack>

#include <optional>
#include <vector>

class MainWindowOps;
class Session;
class ShownList;
class SubjectCategory;

// A data file as it was: its bytes, or none when there was no file. A file
// that could not be read, or lies outside the program folder, is not known
// and is never put back.
struct FileState
{
    QString path;
    std::optional<QByteArray> bytes;
    bool known = true;
};

// The undo and redo of the editing commands for the whole session. A change
// of the categories is one command, done by its redo through the collection:
// pushing it does it, and one that fails is said and not kept. The searches
// and notes are changed by their commands' own code and recorded here
// afterwards; an undo or redo changes the models, writes the changed files at
// once, as the command does, and shows what it changed.
class EditHistory
{
public:
    EditHistory(Session &session, MainWindowOps &main, Collection &collection, ShownList &shown);

    QUndoStack &stack() { return m_stack; }

    FileState fileState(const QString &path) const;

    // The category commands. Each returns whether it was done; a failure has
    // been shown, and the tree and its file are as they were.
    // `text` names the command: "Create Category", "Import Category",
    // "Import Bookmarks". Parents first.
    bool pushNewCategories(std::vector<CategoryRecord> records, const QString &text);
    bool pushRename(const QString &key, const QString &to);
    bool pushMove(const QString &key, const QString &toParent);
    bool pushDelete(const QString &key);

    // A search of category `key` added (no `before`), changed, or deleted (no
    // `after`); `row` its place; `notes` the note files as they were before
    // and are now.
    void searchChanged(const QString &text, const QString &key, int row,
                       std::optional<SearchItem> before, std::optional<SearchItem> after,
                       std::vector<FileState> notesBefore = {},
                       std::vector<FileState> notesAfter = {});
    // A note file written or removed; `keywords` for a search's note.
    void noteChanged(const QString &text, FileState before, FileState after,
                     std::optional<QString> keywords);

private:
    friend class EditStep;

    // What the steps work on.
    Session &m_session;
    MainWindowOps &m_main;
    Collection &m_collection;
    ShownList &m_shown;
    QUndoStack m_stack;
};
