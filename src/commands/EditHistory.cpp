#include "EditHistory.h"

#include "browse/ShownList.h"
#include "core/MessageTitles.h"
#include "core/Session.h"
#include "commands/MainWindowOps.h"
#include "commands/notes/NoteCommands.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "commands/StoreMessages.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/SearchMerge.h"
#include "store/TextRules.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <utility>


// Every command is a step done by its own apply(true) before it goes on the
// stack; the redo that the stack calls on push finds it done.
class EditStep : public QUndoCommand
{
public:
    EditStep(EditHistory &history, const QString &text) : QUndoCommand(text), m_history(history) {}

    // Done now, before it goes on the stack; false when it could not be.
    bool perform()
    {
        m_recorded = apply(true);
        return m_recorded;
    }

    void undo() override
    {
        if (!skipped())
            settle(apply(false), true);
    }
    void redo() override
    {
        if (m_recorded) {
            m_recorded = false;
            return;
        }
        if (!skipped())
            settle(apply(true), false);
    }

protected:
    // False when nothing could be changed; the problem has been shown.
    virtual bool apply(bool forward) = 0;

    Session &session() { return m_history.m_session; }
    MainWindowOps &main() { return m_history.m_main; }
    Collection &collection() { return m_history.m_collection; }
    CategoryTree &tree() { return m_history.m_collection.tree(); }
    ShownList &shown() { return m_history.m_shown; }

    // The category selected and its searches on show.
    void showCategory(const QString &key)
    {
        if (const SubjectCategory *node = tree().find(key)) {
            main().revealCategory(node);
            main().ShowSelectedCategory();
        }
    }

    bool putInCategories(const std::vector<CategoryRecord> &records)
    {
        // Their search files are still there: deleted files go only at the exit.
        if (!showProblems(collection().addCategories(records)))
            return false;
        showCategory(records.front().key);
        return true;
    }

    bool takeOutCategory(const QString &key)
    {
        const SubjectCategory *node = tree().find(key);
        if (!node || !node->parent)
            return false;
        const QString parentKey = node->parent->key;
        // The list on show is written back unless it goes with the category.
        bool shownGoes = false;
        for (const SubjectCategory *up = tree().find(shown().key()); up; up = up->parent)
            shownGoes |= up == node;
        if (!shownGoes)
            showProblems(shown().save());
        if (!showProblems(collection().removeCategory(key)))
            return false;
        if (shownGoes)
            shown().forget();
        // The exit deletes the files of categories no longer in the tree.
        session().SyncNeeded = true;
        showCategory(parentKey);
        return true;
    }

    // Said of a step whose data has gone since (changed outside, say).
    bool noLongerThere()
    {
        MessageBox::show(QStringLiteral("The data this step changed is no longer there; the step "
                                        "cannot be taken back or done again."),
                         text(), MessageBox::Warning);
        return false;
    }

    // Puts the note files back as they were; `problem` says a failure.
    void restore(const std::vector<FileState> &files,
                 const QString &problem = QStringLiteral("Problem with Search Notes."))
    {
        const ErrorTrap trap(problem, MessageTitles::Serious);
        for (const FileState &file : files) {
            if (!file.known)
                continue;
            trap.step(collection().restoreNote(file.path, file.bytes));
        }
    }

private:
    bool skipped()
    {
        const bool skip = m_skipNext;
        m_skipNext = false;
        return skip;
    }
    // An undo or redo that could not be made leaves the stack where it was.
    void settle(bool done, bool undoing)
    {
        if (done)
            return;
        m_skipNext = true;
        QUndoStack *stack = &m_history.m_stack;
        QTimer::singleShot(0, stack, [stack, undoing] { undoing ? stack->redo() : stack->undo(); });
    }

    EditHistory &m_history;
    // Done by the command before the push: the push's redo finds it done.
    bool m_recorded = true;
    bool m_skipNext = false;
};

namespace {

// Categories that came (created, imported) or went (deleted).
class CategoriesStep : public EditStep
{
public:
    CategoriesStep(EditHistory &history, const QString &text, std::vector<CategoryRecord> records,
                   bool added, std::function<bool()> searches, QStringList filed)
        : EditStep(history, text), m_records(std::move(records)), m_added(added),
          m_searches(std::move(searches)), m_filed(std::move(filed))
    {
    }

protected:
    bool apply(bool forward) override
    {
        if (forward != m_added) {
            if (!takeOutCategory(m_records.front().key))
                return false;
            // Categories that came take their search files with them until
            // they come again; those deleted leave theirs until the exit.
            if (m_added)
                m_held = showProblems(collection().holdSearchFiles(m_filed));
            return true;
        }
        if (m_searches) {
            // The searches first, once: a category is never on the disk
            // without them.
            const std::function<bool()> write = std::exchange(m_searches, {});
            if (!write())
                return filesLeft();
        } else if (m_held) {
            if (!showProblems(collection().putBackSearchFiles(m_filed)))
                return filesLeft();
            m_held = false;
        } else if (!searchFilesThere()) {
            return noLongerThere();
        }
        return putInCategories(m_records) || filesLeft();
    }

private:
    bool searchFilesThere()
    {
        const QString folder = collection().data().path();
        return std::all_of(m_filed.begin(), m_filed.end(), [&folder](const QString &key) {
            return QFileInfo::exists(DataFiles::searchFilePath(folder, key));
        });
    }
    // Search files written for categories that did not come go at the exit.
    bool filesLeft()
    {
        session().SyncNeeded = true;
        return false;
    }

    std::vector<CategoryRecord> m_records;
    bool m_added;
    std::function<bool()> m_searches;
    QStringList m_filed;
    // Its search files are held aside, taken out with the categories.
    bool m_held = false;
};

class RenameStep : public EditStep
{
public:
    RenameStep(EditHistory &history, QString key, QString from, QString to)
        : EditStep(history, QStringLiteral("Rename Category")), m_key(std::move(key)),
          m_from(std::move(from)), m_to(std::move(to))
    {
    }

protected:
    bool apply(bool forward) override
    {
        if (!showProblems(collection().renameCategory(m_key, forward ? m_to : m_from)))
            return false;
        showCategory(m_key);
        return true;
    }

private:
    QString m_key, m_from, m_to;
};

class MoveStep : public EditStep
{
public:
    MoveStep(EditHistory &history, QString key, QString fromParent, QString toParent)
        : EditStep(history, QStringLiteral("Move Category")), m_key(std::move(key)),
          m_fromParent(std::move(fromParent)), m_toParent(std::move(toParent))
    {
    }

protected:
    bool apply(bool forward) override
    {
        if (!showProblems(collection().moveCategory(m_key, forward ? m_toParent : m_fromParent)))
            return false;
        showCategory(m_key);
        return true;
    }

private:
    QString m_key, m_fromParent, m_toParent;
};

// A search added (no `before`), changed, or deleted (no `after`), on the
// list of category `key`; `row` its place. Its note follows its keyword text
// forward, and is put back as it was going back.
class SearchStep : public EditStep
{
public:
    SearchStep(EditHistory &history, const QString &text, QString key, int row,
               std::optional<SearchItem> before, std::optional<SearchItem> after)
        : EditStep(history, text), m_key(std::move(key)), m_row(row), m_before(std::move(before)),
          m_after(std::move(after))
    {
        const QString folder = session().programFolder();
        for (const std::optional<SearchItem> &item : {m_before, m_after}) {
            if (!item || !m_before)
                continue;
            const QString path = Notes::searchNotePath(folder, item->keywords);
            if (m_notesBefore.empty() || m_notesBefore.front().path != path)
                m_notesBefore.push_back(history.fileState(path));
        }
    }

protected:
    bool apply(bool forward) override
    {
        if (shown().key() != m_key)
            showCategory(m_key);
        const std::optional<SearchItem> &from = forward ? m_before : m_after;
        const std::optional<SearchItem> &to = forward ? m_after : m_before;
        int row = from ? rowOf(*from) : m_row;
        if (shown().key() != m_key || row < 0)
            return noLongerThere();
        const bool deleting = forward && !m_after;
        const bool notesMove =
            forward && m_before && (!m_after || m_before->keywords != m_after->keywords);
        // Counted while this search is still in its file: a note another
        // search has too stays.
        const bool shared = notesMove && collection().noteShared(m_before->keywords);
        // A note that cannot go ends the program before the list is written.
        if (deleting
            && !Move_WebNote_File(session(), collection(), m_before->keywords, std::nullopt, shared))
            return false;
        StoreResult result;
        if (from && to) {
            SearchItem changed = *to;
            // The date of a run since stays.
            changed.lastSearch = shown().model().at(row).lastSearch;
            row = shown().replace(row, changed, result);
        } else if (from) {
            result += shown().removeSearch(row);
            row = std::min(row, shown().model().count() - 1);
        } else if (forward) {
            row = shown().append(*to, result);
        } else {
            row = shown().insertSearch(m_row, *to, result);
        }
        // The shown list is as it was when its file could not be written;
        // so is the note of a search that stays.
        if (!showProblems(result)) {
            if (deleting)
                restore(m_notesBefore);
            return false;
        }
        if (!forward) {
            restore(m_notesBefore);
        } else if (notesMove && m_after) {
            if (!Move_WebNote_File(session(), collection(), m_before->keywords, m_after->keywords,
                                   shared))
                return false;
        }
        if (notesMove)
            session().SyncNeeded = true;
        if (row >= 0) {
            main().selectSearchRow(row);
            main().focusList();
        } else {
            main().focusTree();
        }
        main().ShowSelectedSearch();
        main().ListView_Title_Display();
        return true;
    }

private:
    // The search's row in the list on show, the nearest to where it was.
    int rowOf(const SearchItem &item)
    {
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
    std::vector<FileState> m_notesBefore;
};

// A category's or a search's note saved.
class NoteStep : public EditStep
{
public:
    NoteStep(EditHistory &history, const QString &text, FileState before, QString note,
             std::optional<QString> keywords)
        : EditStep(history, text), m_before(std::move(before)), m_note(std::move(note)),
          m_keywords(std::move(keywords))
    {
    }

    // Whether the note file now differs from what it was.
    bool changed(const FileState &after) const
    {
        return m_before.known && after.known && m_before.bytes != after.bytes;
    }

protected:
    bool apply(bool forward) override
    {
        const QString problem = m_keywords ? QStringLiteral("Problem with Search Notes.")
                                           : QStringLiteral("Problem with Category Notes.");
        if (!forward) {
            restore({m_before}, problem);
            return true;
        }
        const bool written = m_keywords && m_note.isEmpty()
                                 ? collection().clearSearchNote(*m_keywords)
                                 : collection().writeNote(m_before.path, m_note);
        return ErrorTrap(problem, MessageTitles::Serious).fileStep(written, m_before.path);
    }

private:
    FileState m_before;
    QString m_note;
    std::optional<QString> m_keywords;
};

} // namespace

EditHistory::EditHistory(Session &session, MainWindowOps &main, Collection &collection,
                         ShownList &shown)
    : m_session(session), m_main(main), m_collection(collection), m_shown(shown)
{
}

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

namespace {
// Does the step and keeps it; false, with nothing kept, when it could not.
bool performed(QUndoStack &stack, std::unique_ptr<EditStep> step)
{
    if (!step->perform())
        return false;
    stack.push(step.release());
    return true;
}
} // namespace

bool EditHistory::pushNewCategories(std::vector<CategoryRecord> records, const QString &text,
                                    std::function<bool()> searches, QStringList filed)
{
    return !records.empty()
           && performed(m_stack, std::make_unique<CategoriesStep>(*this, text, std::move(records), true,
                                                                  std::move(searches),
                                                                  std::move(filed)));
}

bool EditHistory::pushRename(const QString &key, const QString &shown, const QString &to)
{
    // A name given outside since the dialog opened is replaced, and the
    // status bar says so.
    if (!showProblems(m_collection.takeInOutsideTree()))
        return false;
    const SubjectCategory *node = m_collection.tree().find(key);
    if (!node || node->text == to)
        return node != nullptr;
    const QString outside = node->text != shown ? node->text : QString();
    const QString parentKey = node->parent ? node->parent->key : QString();
    if (!performed(m_stack, std::make_unique<RenameStep>(*this, key, node->text, to)))
        return false;
    if (outside.isEmpty() || parentKey.isEmpty())
        return true;
    // Renamed on both sides: the other name is kept beside it, as a copy of
    // the category with its searches (one step of its own).
    const QDateTime now = QDateTime::currentDateTime();
    QString copyKey = CategoryKeyText(now) + u'C';
    while (m_collection.tree().find(copyKey))
        copyKey += u'C';
    const QString copyName = outside + conflictMark(now);
    const QString searchFile = DataFiles::searchFilePath(m_session.programFolder(), key);
    std::function<bool()> searches;
    QStringList filed;
    if (QFileInfo(searchFile).size() > 0) {
        searches = [this, searchFile, copyKey] {
            return m_collection.copySearchesIn(searchFile, copyKey);
        };
        filed << copyKey;
    }
    pushNewCategories({{parentKey, copyKey, copyName}}, QStringLiteral("Create Category"),
                      std::move(searches), std::move(filed));
    m_main.showStatus(QStringLiteral("The category had been renamed \u201c%1\u201d outside meanwhile: "
                                     "it is named \u201c%2\u201d as given here, and the other is "
                                     "kept beside it as \u201c%3\u201d.")
                          .arg(outside, to, copyName));
    // The renamed category stays the one on show.
    if (const SubjectCategory *renamed = m_collection.tree().find(key)) {
        m_main.revealCategory(renamed);
        m_main.ShowSelectedCategory();
    }
    return true;
}

bool EditHistory::pushMove(const QString &key, const QString &toParent)
{
    const SubjectCategory *node = m_collection.tree().find(key);
    if (!node || !node->parent)
        return false;
    if (node->parent->key == toParent)
        return true;
    return performed(m_stack, std::make_unique<MoveStep>(*this, key, node->parent->key, toParent));
}

bool EditHistory::pushDelete(const QString &key)
{
    const SubjectCategory *node = m_collection.tree().find(key);
    if (!node || !node->parent)
        return false;
    std::vector<CategoryRecord> records = Collection::recordsOf(node);
    // Their search files stay until the exit; brought back, they must be there.
    QStringList filed;
    for (const CategoryRecord &record : records) {
        if (QFileInfo::exists(DataFiles::searchFilePath(m_session.programFolder(), record.key)))
            filed.append(record.key);
    }
    return performed(m_stack, std::make_unique<CategoriesStep>(*this, QStringLiteral("Delete Category"),
                                                               std::move(records), false,
                                                               std::function<bool()>(),
                                                               std::move(filed)));
}

bool EditHistory::pushAddSearch(const QString &text, const SearchItem &item)
{
    return performed(m_stack, std::make_unique<SearchStep>(*this, text, m_shown.key(),
                                                           m_shown.model().count(), std::nullopt, item));
}

bool EditHistory::pushModifySearch(int row, const SearchItem &changed)
{
    return performed(m_stack, std::make_unique<SearchStep>(*this, QStringLiteral("Modify Search"),
                                                           m_shown.key(), row,
                                                           m_shown.model().at(row), changed));
}

bool EditHistory::pushDeleteSearch(int row)
{
    return performed(m_stack, std::make_unique<SearchStep>(*this, QStringLiteral("Delete Search"),
                                                           m_shown.key(), row,
                                                           m_shown.model().at(row), std::nullopt));
}

bool EditHistory::pushNote(const QString &text, const QString &path, const QString &note,
                           std::optional<QString> keywords)
{
    auto step = std::make_unique<NoteStep>(*this, text, fileState(path), note, std::move(keywords));
    if (!step->perform())
        return false;
    // A note saved as it was is not a step to take back.
    const FileState after = fileState(path);
    if (step->changed(after))
        m_stack.push(step.release());
    return true;
}
