#include "SearchCommands.h"

#include "core/Session.h"
#include "browse/ShownList.h"
#include "edit/MainWindowOps.h"
#include "edit/NoteCommands.h"
#include "edit/SearchDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "search/StoreMessages.h"

void SearchCommands::mnuAddWeb_Click()
{
    Dialog3 dialog(m_session, m_main.dialogParent());
    Modal::exec(dialog);
    if (dialog.saved)
        m_main.AddSearchItem(dialog.searchName, dialog.keywords);
}

namespace {
// The selected search's row, or -1 after the warning that there is none.
int selectedOrWarn(const MainWindowOps &main, const SearchListModel &list, const QString &title)
{
    const int row = main.selectedSearchRow();
    if (list.count() > 0 && row >= 0)
        return row;
    MessageBox::show(QStringLiteral("You must select a Search Item"), title, MessageBox::Warning);
    return -1;
}
} // namespace

void SearchCommands::mnuEditWeb_Click()
{
    const SearchListModel &list = m_shown.model();
    const int row = selectedOrWarn(m_main, list, QStringLiteral("Error trying to Modify"));
    if (row < 0)
        return;
    const SearchItem old = list.at(row);
    Dialog4 dialog(m_session, old.name, old.keywords, m_main.dialogParent());
    Modal::exec(dialog);
    if (!dialog.saved)
        return;

    SearchItem changed = old;
    changed.name = dialog.searchName;
    changed.keywords = dialog.keywords;
    StoreResult saved;
    m_main.selectSearchRow(m_shown.replace(row, changed, saved));
    showProblems(saved);
    if (old.keywords != changed.keywords) {
        if (!Move_WebNote_File(m_session, m_index, old.keywords, changed.keywords))
            return;
        m_session.SyncNeeded = true;
    }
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
        // The note goes first; a failure there ends the program.
        if (!Move_WebNote_File(m_session, m_index, search.keywords, std::nullopt))
            return;
        showProblems(m_shown.remove(row));
        m_session.SyncNeeded = true;
    }
    if (list.count() == 0)
        m_main.focusTree();
    else
        m_main.selectSearchRow(0);
    m_main.ListView_Title_Display();
}
