#pragma once

#include "store/SearchFile.h"

#include <QByteArray>
#include <QString>
#include <QUndoStack>

#include <optional>
#include <vector>

class CategoryTree;
class MainWindowOps;
class SearchIndex;
class Session;
class ShownList;
class SubjectCategory;

// A category as its record in the tree file has it.
struct CategoryRecord
{
    QString parentKey;
    QString key;
    QString text;
};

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
// command is carried out by its own code and recorded here afterwards; an undo
// or redo changes the models, writes the changed files at once, as the command
// does, and shows what it changed.
class EditHistory
{
public:
    EditHistory(Session &session, MainWindowOps &main, CategoryTree &tree, ShownList &shown,
                SearchIndex &index);

    QUndoStack &stack() { return m_stack; }

    // A category and its sub-categories, parents first.
    static std::vector<CategoryRecord> recordsOf(const SubjectCategory *node);
    FileState fileState(const QString &path) const;

    // `text` names the command: "Create Category", "Import Category".
    void categoryAdded(const CategoryRecord &record, const QString &text);
    // Several at once, parents first: an import.
    void categoriesAdded(std::vector<CategoryRecord> records, const QString &text);
    void categoryRenamed(const QString &key, const QString &from, const QString &to);
    void categoryMoved(const QString &key, const QString &fromParent, const QString &toParent);
    // `records`: the deleted category and its sub-categories, as recordsOf gave them.
    void categoryDeleted(std::vector<CategoryRecord> records);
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
    CategoryTree &m_tree;
    ShownList &m_shown;
    SearchIndex &m_index;
    QUndoStack m_stack;
};
