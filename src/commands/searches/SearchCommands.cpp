/*
 * Carries out the add, modify and delete commands for searches. Each asks the user through a
 * dialog or message box and then pushes one step on the edit history; the list itself is only read
 * here. Modify and delete first need a selected row and stop with a warning when there is none.
 */
#include "SearchCommands.h"

#include "core/Session.h"
#include "browse/ShownList.h"
#include "commands/EditHistory.h"
#include "commands/MainWindowOps.h"
#include "commands/searches/SearchDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "store/TextRules.h"

#include <QDateTime>

void SearchCommands::mnuAddWeb_Click()
{
    Dialog3 dialog(m_session, m_main.dialogParent());
    Modal::exec(dialog);
    if (dialog.saved)
        AddSearchItem(dialog.searchName, dialog.keywords, QStringLiteral("Add Search"));
}

void SearchCommands::AddSearchItem(const QString &name, const QString &keywords,
                                   const QString &text)
{
    // The third field is the last-search text, filled with the present time for a new search.
    m_history.pushAddSearch(text, {name, keywords, LastSearchText(QDateTime::currentDateTime())});
}

namespace {
// The selected search's row, or -1 after the warning that there is none.
int selectedOrWarn(const MainWindowOps &main, const SearchListModel &list, const QString &title)
{
    // Both tests are needed for a usable row: the list must hold something and the view must have
    // a selection. Callers treat a negative result as already reported and just return.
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

    // Starting from a copy of the old item keeps the fields the dialog does not edit, such as the
    // last-search text.
    SearchItem changed = old;
    changed.name = dialog.searchName;
    changed.keywords = dialog.keywords;
    m_history.pushModifySearch(row, changed);
}

void SearchCommands::mnuDelWeb_Click()
{
    const SearchListModel &list = m_shown.model();
    const int row = selectedOrWarn(m_main, list, QStringLiteral("Error trying to Delete"));
    if (row < 0)
        return;
    const SearchItem search = list.at(row);
    // No is the default button, so pressing Enter at once deletes nothing.
    const int answer = MessageBox::show(
        QStringLiteral("Are you sure you want to Delete the Search Item - ") + search.name.toUpper()
            + QStringLiteral(" - ?"),
        QStringLiteral("Delete a Search Item"), MessageBox::Question,
        MessageBox::Yes | MessageBox::No, MessageBox::No);
    if (answer == MessageBox::Yes)
        m_history.pushDeleteSearch(row);
    // Runs whatever the answer was. `list` refers to the live model, so the count is read after
    // the push; an empty list has no row to select, and the focus goes to the tree instead.
    if (list.count() == 0)
        m_main.focusTree();
    else
        m_main.selectSearchRow(0);
    m_main.ListView_Title_Display();
}
