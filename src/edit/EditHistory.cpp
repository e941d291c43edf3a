/*
 * Records finished editing commands as steps on an undo stack and replays them in either
 * direction. The recording methods wrap a change in a step and push it; undo and redo then both
 * lead to the step's apply, with false for back and true for forward. The steps hold category keys
 * and copies of data rather than pointers into the tree, because nodes come and go between
 * replays. Applying one changes the models through the shared helpers, writes the files and
 * selects what changed. Steps replay in stack order, so each expects the state its neighbours
 * left.
 */
#include "EditHistory.h"

#include "browse/ShownList.h"
#include "core/MessageTitles.h"
#include "core/Session.h"
#include "edit/MainWindowOps.h"
#include "find/SearchIndex.h"
#include "platform/ErrorTrap.h"
#include "search/StoreMessages.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/TreeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

// A step is recorded after its command was carried out: the redo that the
// stack calls on push finds it done.
class EditStep : public QUndoCommand
{
public:
    EditStep(EditHistory &history, const QString &text) : QUndoCommand(text), m_history(history) {}

    void undo() override { apply(false); }
    void redo() override
    {
        if (m_recorded) {
            m_recorded = false;
            return;
        }
        apply(true);
    }

protected:
    // Brings about the state after the command when `forward` is true, and the state before it
    // when false.
    virtual void apply(bool forward) = 0;

    // The history befriends this base class only, and friendship is not inherited, so the derived
    // steps reach its members through these.
    Session &session() { return m_history.m_session; }
    MainWindowOps &main() { return m_history.m_main; }
    CategoryTree &tree() { return m_history.m_tree; }
    ShownList &shown() { return m_history.m_shown; }
    SearchIndex &index() { return m_history.m_index; }

    void saveTree() { showProblems(Save_TreeView_Items(session().data(), tree())); }

    // The category selected and its searches on show.
    void showCategory(const QString &key)
    {
        // A category no longer in the tree leaves the selection and the list as they are, which
        // callers may have to check.
        if (const SubjectCategory *node = tree().find(key)) {
            main().revealCategory(node);
            main().ShowSelectedCategory();
        }
    }

    // Needs at least one record, and parents ahead of their children, since a category is added
    // under a parent key that must already be there. The first record is the one selected
    // afterwards.
    void insertCategories(const std::vector<CategoryRecord> &records)
    {
        for (const CategoryRecord &record : records) {
            tree().addCategory(record.parentKey, record.key, record.text);
            // Its search file is still there: deleted files go only at the exit.
            index().reloadCategory(record.key);
        }
        // Written once, when the whole branch is back, not after each category.
        saveTree();
        showCategory(records.front().key);
    }

    // Takes the category out with all below it. The root, which has no parent, is left alone.
    void removeCategory(const QString &key)
    {
        const SubjectCategory *node = tree().find(key);
        if (!node || !node->parent)
            return;
        // Copied now, because the node cannot be asked for its parent once it is removed.
        const QString parentKey = node->parent->key;
        // Saved while its category still exists, so that dates set in the list are in the file if
        // a later step brings the category back.
        showProblems(shown().save());
        tree().removeCategory(key);
        // The list on show may belong to the removed category or to one below it; looking its key
        // up again covers both.
        if (!tree().find(shown().key()))
            shown().forget();
        // The exit deletes the files of categories no longer in the tree.
        session().SyncNeeded = true;
        saveTree();
        showCategory(parentKey);
    }

    // Puts the note files back as they were; `problem` says a failure.
    void restore(const std::vector<FileState> &files,
                 const QString &problem = QStringLiteral("Problem with Search Notes."))
    {
        const ErrorTrap trap(problem, MessageTitles::Serious);
        for (const FileState &file : files) {
            if (!file.known)
                continue;
            // Bytes that are present but empty mean an empty file, which is written. Only absent
            // bytes mean there was no file, so one made since is removed.
            if (file.bytes)
                trap.step(writeDataFile(session().data(), file.path, *file.bytes));
            else if (QFileInfo::exists(file.path))
                trap.step(QFile::remove(file.path));
        }
    }

private:
    EditHistory &m_history;
    // True until the redo that push makes has been skipped; later redos do the work.
    bool m_recorded = true;
};

namespace {

// Categories that came (created, imported) or went (deleted).
class CategoriesStep : public EditStep
{
public:
    CategoriesStep(EditHistory &history, const QString &text, std::vector<CategoryRecord> records,
                   bool added)
        : EditStep(history, text), m_records(std::move(records)), m_added(added)
    {
    }

protected:
    void apply(bool forward) override
    {
        // Redoing a creation (true, true) and undoing a deletion (false, false) both insert; the
        // two mixed cases remove. Removal names only the first record, so that one must be the top
        // of the branch holding the others.
        if (forward == m_added)
            insertCategories(m_records);
        else
            removeCategory(m_records.front().key);
    }

private:
    std::vector<CategoryRecord> m_records;
    bool m_added;
};

// Finds its category by key, which a rename does not touch, so the step still works after other
// changes to the text.
class RenameStep : public EditStep
{
public:
    RenameStep(EditHistory &history, QString key, QString from, QString to)
        : EditStep(history, QStringLiteral("Rename Category")), m_key(std::move(key)),
          m_from(std::move(from)), m_to(std::move(to))
    {
    }

protected:
    void apply(bool forward) override
    {
        tree().renameCategory(m_key, forward ? m_to : m_from);
        saveTree();
        showCategory(m_key);
    }

private:
    QString m_key, m_from, m_to;
};

// Keeps the two parent keys and lets the tree rehang the category under one or the other.
class MoveStep : public EditStep
{
public:
    MoveStep(EditHistory &history, QString key, QString fromParent, QString toParent)
        : EditStep(history, QStringLiteral("Move Category")), m_key(std::move(key)),
          m_fromParent(std::move(fromParent)), m_toParent(std::move(toParent))
    {
    }

protected:
    void apply(bool forward) override
    {
        tree().moveCategory(m_key, forward ? m_toParent : m_fromParent);
        saveTree();
        showCategory(m_key);
    }

private:
    QString m_key, m_fromParent, m_toParent;
};

// Handles adding, changing and deleting a search with one pair of optional items. An addition has
// only `after`, a deletion only `before`, a change both. Undo swaps the two, so undoing an
// addition sees an item to leave and none to reach, and removes the row.
class SearchStep : public EditStep
{
public:
    SearchStep(EditHistory &history, const QString &text, QString key, int row,
               std::optional<SearchItem> before, std::optional<SearchItem> after,
               std::vector<FileState> notesBefore, std::vector<FileState> notesAfter)
        : EditStep(history, text), m_key(std::move(key)), m_row(row), m_before(std::move(before)),
          m_after(std::move(after)), m_notesBefore(std::move(notesBefore)),
          m_notesAfter(std::move(notesAfter))
    {
    }

protected:
    void apply(bool forward) override
    {
        const std::optional<SearchItem> &from = forward ? m_before : m_after;
        const std::optional<SearchItem> &to = forward ? m_after : m_before;
        showCategory(m_key);
        // The category may be gone, in which case another list is still on show and must not be
        // edited.
        if (shown().key() != m_key)
            return;
        // An existing search is looked up by content, as sorting or other edits may have moved it.
        // The remembered row serves only where a search is to be inserted.
        int row = from ? rowOf(*from) : m_row;
        if (row < 0)
            return; // changed since, by other means
        StoreResult result;
        if (from && to) {
            SearchItem changed = *to;
            // The date of a run since stays.
            changed.lastSearch = shown().model().at(row).lastSearch;
            row = shown().replace(row, changed, result);
        } else if (from) {
            result += shown().remove(row);
            // Selects the search that moved up into the gap, or the new last one: removing row 4
            // of five leaves four, so row 3. An emptied list gives -1, which sends the focus to
            // the tree below.
            row = std::min(row, shown().model().count() - 1);
        } else if (to) {
            row = shown().insert(row, *to, result);
        }
        showProblems(result);
        // The note files go back before the index rereads them in the loop below; the other way
        // round it would pick up the old notes.
        restore(forward ? m_notesAfter : m_notesBefore);
        // Both items matter when the keywords changed, since the index then has a note to refresh
        // under the old text and under the new.
        for (const std::optional<SearchItem> &item : {from, to}) {
            if (item)
                index().reloadNote(item->keywords);
        }
        if (row >= 0)
            main().selectSearchRow(row);
        else
            main().focusTree();
        main().ListView_Title_Display();
    }

private:
    // The search's row in the list on show, the nearest to where it was.
    int rowOf(const SearchItem &item)
    {
        // The date is left out of the comparison because a run changes it. Among duplicates the
        // closest row wins: with 5 remembered and matches at 2 and 7, the distances are 3 and 2,
        // so 7. On a tie the earlier row stays.
        const SearchList &items = shown().model().items();
        int best = -1;
        for (int row = 0; row < items.size(); ++row) {
            if (items[row].name == item.name && items[row].keywords == item.keywords
                && (best < 0 || std::abs(row - m_row) < std::abs(best - m_row)))
                best = row;
        }
        return best;
    }

    QString m_key;
    int m_row;
    std::optional<SearchItem> m_before, m_after;
    std::vector<FileState> m_notesBefore, m_notesAfter;
};

// Swaps one note file between two states. Keywords are present for a search's note and absent for
// a category's, which selects the wording of a failure and whether the index is refreshed.
class NoteStep : public EditStep
{
public:
    NoteStep(EditHistory &history, const QString &text, FileState before, FileState after,
             std::optional<QString> keywords)
        : EditStep(history, text), m_before(std::move(before)), m_after(std::move(after)),
          m_keywords(std::move(keywords))
    {
    }

protected:
    void apply(bool forward) override
    {
        restore({forward ? m_after : m_before},
                m_keywords ? QStringLiteral("Problem with Search Notes.")
                           : QStringLiteral("Problem with Category Notes."));
        if (m_keywords)
            index().reloadNote(*m_keywords);
    }

private:
    FileState m_before, m_after;
    std::optional<QString> m_keywords;
};

} // namespace

EditHistory::EditHistory(Session &session, MainWindowOps &main, CategoryTree &tree,
                         ShownList &shown, SearchIndex &index)
    : m_session(session), m_main(main), m_tree(tree), m_shown(shown), m_index(index)
{
}

// Lists the category and its descendants with parents ahead of children, the order
// insertCategories relies on.
std::vector<CategoryRecord> EditHistory::recordsOf(const SubjectCategory *node)
{
    std::vector<CategoryRecord> records;
    std::vector<const SubjectCategory *> pending{node};
    while (!pending.empty()) {
        const SubjectCategory *current = pending.back();
        pending.pop_back();
        records.push_back({current->parent ? current->parent->key : QString(), current->key,
                           current->text});
        // Pushed in reverse so that the first child is popped first. A with children B and C,
        // where B holds D, gives A, B, D, C.
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return records;
}

// Tells three cases apart: a file that was read, a file that does not exist (known, without
// bytes), and one that is outside the folder or would not open (not known). Only the last is
// skipped when files are put back.
FileState EditHistory::fileState(const QString &path) const
{
    FileState state{path, std::nullopt};
    const QString real = m_session.data().within(path);
    if (real.isEmpty()) {
        state.known = false;
    } else if (QFileInfo::exists(real)) {
        QFile file(real);
        if (file.open(QIODevice::ReadOnly))
            state.bytes = file.readAll();
        else
            state.known = false;
    }
    return state;
}

// The stack takes ownership of the step and calls its redo at once, which only marks it as
// recorded. Pushing also discards steps that were undone and not redone.
void EditHistory::categoryAdded(const CategoryRecord &record, const QString &text)
{
    m_stack.push(new CategoriesStep(*this, text, {record}, true));
}

void EditHistory::categoriesAdded(std::vector<CategoryRecord> records, const QString &text)
{
    // An empty list would leave the step without the first record that both its directions use.
    if (!records.empty())
        m_stack.push(new CategoriesStep(*this, text, std::move(records), true));
}

void EditHistory::categoryRenamed(const QString &key, const QString &from, const QString &to)
{
    // Renaming to the same text would otherwise leave an undo that appears to do nothing.
    if (from != to)
        m_stack.push(new RenameStep(*this, key, from, to));
}

void EditHistory::categoryMoved(const QString &key, const QString &fromParent,
                                const QString &toParent)
{
    if (fromParent != toParent)
        m_stack.push(new MoveStep(*this, key, fromParent, toParent));
}

// The records must have been collected with recordsOf before the category left the tree. The false
// marks them as gone, so undo inserts them.
void EditHistory::categoryDeleted(std::vector<CategoryRecord> records)
{
    if (!records.empty())
        m_stack.push(new CategoriesStep(*this, QStringLiteral("Delete Category"),
                                        std::move(records), false));
}

void EditHistory::searchChanged(const QString &text, const QString &key, int row,
                                std::optional<SearchItem> before, std::optional<SearchItem> after,
                                std::vector<FileState> notesBefore,
                                std::vector<FileState> notesAfter)
{
    m_stack.push(new SearchStep(*this, text, key, row, std::move(before), std::move(after),
                                std::move(notesBefore), std::move(notesAfter)));
}

void EditHistory::noteChanged(const QString &text, FileState before, FileState after,
                              std::optional<QString> keywords)
{
    // With one side unknown the step could be replayed in one direction only, so none is made.
    // Creating an empty note does count as a change, since no bytes and empty bytes differ.
    if (before.known && after.known && before.bytes != after.bytes)
        m_stack.push(new NoteStep(*this, text, std::move(before), std::move(after),
                                  std::move(keywords)));
}
