/*
 * Carries out adding, modifying and deleting a search on the shown list and hands each finished
 * change to the edit history for undo. Modify and delete first need a selected row, then keep a
 * copy of the old search and the state of its notes files before anything is touched. A note is
 * stored under its search's keyword text, so a change of keywords moves the note and a delete
 * removes it. When that step returns false, the command stops at once and records nothing.
 */
#include "SearchCommands.h"

#include "core/Session.h"
#include "browse/ShownList.h"
#include "edit/EditHistory.h"
#include "edit/MainWindowOps.h"
#include "edit/NoteCommands.h"
#include "edit/SearchDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "search/StoreMessages.h"
#include "store/Notes.h"

#include <algorithm>

void SearchCommands::mnuAddWeb_Click()
{
    Dialog3 dialog(m_session, m_main.dialogParent());
    Modal::exec(dialog);
    if (dialog.saved)
        addSearch(dialog.searchName, dialog.keywords, QStringLiteral("Add Search"));
}

void SearchCommands::addSearch(const QString &name, const QString &keywords, const QString &text)
{
    // The row is read back from the selection after the add, so the history gets the search as it
    // stands in the list. With no valid row selected, nothing is recorded for undo.
    m_main.AddSearchItem(name, keywords);
    const int row = m_main.selectedSearchRow();
    if (row >= 0 && row < m_shown.model().count())
        m_history.searchChanged(text, m_shown.key(), row, std::nullopt, m_shown.model().at(row));
}

namespace {
// The selected search's row, or -1 after the warning that there is none.
int selectedOrWarn(const MainWindowOps &main, const SearchListModel &list, const QString &title)
{
    const int row = main.selectedSearchRow();
    // A row reported while the list is empty counts as no selection.
    if (list.count() > 0 && row >= 0)
        return row;
    MessageBox::show(QStringLiteral("You must select a Search Item"), title, MessageBox::Warning);
    return -1;
}
// The notes files of these keyword texts, each once.
std::vector<QString> notePaths(const QString &folder, const QStringList &keywords)
{
    std::vector<QString> paths;
    for (const QString &text : keywords) {
        const QString path = Notes::searchNotePath(folder, text);
        // Unchanged keywords give the same path twice, and one state of that file is enough. The
        // order stays that of the texts, the old one's file first.
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}
} // namespace

void SearchCommands::mnuEditWeb_Click()
{
    const SearchListModel &list = m_shown.model();
    const int row = selectedOrWarn(m_main, list, QStringLiteral("Error trying to Modify"));
    if (row < 0)
        return;
    // A copy, because the row is overwritten below while the history still needs the old values.
    const SearchItem old = list.at(row);
    Dialog4 dialog(m_session, old.name, old.keywords, m_main.dialogParent());
    Modal::exec(dialog);
    if (!dialog.saved)
        return;

    // Starting from the old search keeps the fields the dialog does not edit, such as its last
    // run.
    SearchItem changed = old;
    changed.name = dialog.searchName;
    changed.keywords = dialog.keywords;
    const std::vector<QString> notes = notePaths(m_session.programFolder(), {old.keywords, changed.keywords});
    // Must be read before the note moves; the states after it are read in the same path order.
    std::vector<FileState> notesBefore;
    for (const QString &path : notes)
        notesBefore.push_back(m_history.fileState(path));
    StoreResult saved;
    // The selection goes to the row that replace returns, and the history entry below takes its
    // row from that selection.
    m_main.selectSearchRow(m_shown.replace(row, changed, saved));
    showProblems(saved);
    if (old.keywords != changed.keywords) {
        if (!Move_WebNote_File(m_session, m_collection, old.keywords, changed.keywords))
            return;
        m_session.SyncNeeded = true;
    }
    std::vector<FileState> notesAfter;
    for (const QString &path : notes)
        notesAfter.push_back(m_history.fileState(path));
    m_history.searchChanged(QStringLiteral("Modify Search"), m_shown.key(), m_main.selectedSearchRow(),
                            old, changed, std::move(notesBefore), std::move(notesAfter));
}

void SearchCommands::mnuDelWeb_Click()
{
    const SearchListModel &list = m_shown.model();
    const int row = selectedOrWarn(m_main, list, QStringLiteral("Error trying to Delete"));
    if (row < 0)
        return;
    const SearchItem search = list.at(row);
    const int answer = MessageBox::show(
        QStringLiteral("Are you sure you want to Delete the Search Item - ") + search.name.toUpper()
            + QStringLiteral(" - ?"),
        QStringLiteral("Delete a Search Item"), MessageBox::Question,
        MessageBox::Yes | MessageBox::No, MessageBox::No);
    if (answer == MessageBox::Yes) {
        // One keyword text gives exactly one path, so front() exists.
        const std::vector<QString> notes = notePaths(m_session.programFolder(), {search.keywords});
        std::vector<FileState> noteBefore{m_history.fileState(notes.front())};
        // The note goes first; a failure there ends the program.
        if (!Move_WebNote_File(m_session, m_collection, search.keywords, std::nullopt))
            return;
        showProblems(m_shown.removeSearch(row));
        m_session.SyncNeeded = true;
        m_history.searchChanged(QStringLiteral("Delete Search"), m_shown.key(), row, search,
                                std::nullopt, std::move(noteBefore),
                                {m_history.fileState(notes.front())});
    }
    // Reached after a No as well: the selection then goes back to the first row.
    if (list.count() == 0)
        m_main.focusTree();
    else
        m_main.selectSearchRow(0);
    m_main.ListView_Title_Display();
}
