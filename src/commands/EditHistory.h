#pragma once

#include "store/Collection.h"
#include "store/SearchFile.h"

#include <QByteArray>
#include <QStringList>
#include <QString>
#include <QUndoStack>

#include <functional>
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

// The undo and redo of the editing commands for the whole session. Each
// command is one step whose redo does the work through the collection and
// the shown list, and whose undo takes it back: pushing it does it, and one
// that fails is said, leaves things as they were and is not kept. An undo or
// redo writes the changed files at once and shows what it changed.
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
    // `searches` writes the new categories' searches before the categories
    // join the tree, and returns whether it did (a failure it has shown);
    // `filed` names the categories it gives a search file.
    bool pushNewCategories(std::vector<CategoryRecord> records, const QString &text,
                           std::function<bool()> searches = {}, QStringList filed = {});
    // `shown` the name the user saw when choosing the new one.
    bool pushRename(const QString &key, const QString &shown, const QString &to);
    bool pushMove(const QString &key, const QString &toParent);
    bool pushDelete(const QString &key);

    // The search commands, on the list on show: a new search appended (its
    // row chosen by the list), the search at `row` changed (its note follows
    // its keyword text) or deleted with its note.
    bool pushAddSearch(const QString &text, const SearchItem &item);
    bool pushModifySearch(int row, const SearchItem &changed);
    bool pushDeleteSearch(int row);
    // A note saved from its dialog; empty text removes it. `keywords` for a
    // search's note.
    bool pushNote(const QString &text, const QString &path, const QString &note,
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
