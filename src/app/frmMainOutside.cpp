/*
 * Brings changes made to the data outside the window into the tree, the list, the options and the
 * status bar, driven by the collection's signals. A reload comes in two halves joined by
 * m_treeBeforeReload: the tree's view state is saved before it and applied after it. A changed
 * list is read again once no dialog is open, with its selection carried over.
 */
#include "frmMain.h"

#include "browse/CategoryTreeView.h"
#include "browse/SearchListView.h"
#include "commands/StoreMessages.h"
#include "commands/options/DialogOptions.h"
#include "core/Session.h"
#include "platform/Modal.h"
#include "store/Config.h"

#include <QStatusBar>
#include <QTimer>

namespace {
// A problem told in the status bar: the first message, and the file.
QString statusText(const StoreResult &result)
{
    if (result.failures().isEmpty())
        return {};
    const StoreFailure &first = result.failures().first();
    QString text = messageFor(first.kind).text;
    if (!first.file.isEmpty())
        text += QStringLiteral(" (%1)").arg(first.file);
    return text;
}
} // namespace

void frmMain::followOutsideChanges()
{
    connect(&m_collection, &Collection::aboutToReload, this, [this] {
        m_treeBeforeReload = treeViewState(m_categories, *tvTreeView);
    });
    connect(&m_collection, &Collection::reloaded, this, [this] {
        if (!m_treeBeforeReload)
            return;
        // Taking the state leaves the member empty, so it serves one reload; a reloaded signal
        // with nothing saved stops at the test above.
        const TreeViewState before = *std::exchange(m_treeBeforeReload, std::nullopt);
        applyTreeViewState(m_categories, *tvTreeView, before);
        if (m_shown.key().isEmpty() || m_categories.find(m_shown.key())) {
            ListView_Title_Display();
            return;
        }
        // The category on show went: its list is not written back.
        m_shown.forget();
        ShowSelectedCategory();
    });
    connect(&m_collection, &Collection::searchesChangedOutside, this, [this](const QString &key) {
        if (key == m_shown.key())
            showListChangedOutside();
    });
    connect(&m_collection, &Collection::optionsChangedOutside, this,
            &frmMain::showOptionsChangedOutside);
    connect(&m_collection, &Collection::conflictsKept, this, [this](const QString &, int count) {
        showStatus(
            count == 1 ? QStringLiteral("A search was changed here and outside: the other version is "
                                        "kept beside it, marked \u201c(conflict \u2026)\u201d.")
                       : QStringLiteral("%1 searches were changed here and outside: the other versions "
                                        "are kept beside them, marked \u201c(conflict \u2026)\u201d.")
                             .arg(count));
    });
    connect(&m_collection, &Collection::treeNotTakenIn, this, [this](const StoreResult &problem) {
        showStatus(statusText(problem));
    });
}

void frmMain::showListChangedOutside()
{
    // Not under a dialog open on the list: its command writes the list, merged
    // with the outside version; what is left to show comes after.
    if (Modal::isOpen()) {
        // Asks again after each pause until no dialog is open. The key and the change are tested
        // only after that, as the dialog's command may have altered both.
        QTimer::singleShot(DataWatch::SettleMs, this, &frmMain::showListChangedOutside);
        return;
    }
    if (m_shown.key().isEmpty() || !m_collection.listChangedOutside(m_shown.key()))
        return;
    // The selected search stays selected where it still is.
    const int row = lvListView->selectedRow();
    // A copy of the search, not its row: the load below refills the model, and the search may then
    // stand elsewhere.
    const std::optional<SearchItem> selected =
        row >= 0 && row < m_shown.model().count() ? std::optional(m_shown.model().at(row))
                                                  : std::nullopt;
    // Noted before ShowSelectedSearch, which gives the list the focus.
    const bool listHadFocus = lvListView->hasFocus();
    StoreResult read = m_shown.load(m_shown.key());
    if (!read.ok())
        showStatus(statusText(read));
    const int again = selected ? int(m_shown.model().items().indexOf(*selected)) : -1;
    // A search removed or altered outside is not found, so the nearest row is taken: row 4 in a
    // list now of 3 becomes 2, and -1, no selection, becomes 0. An empty list is left out because
    // clamp needs an upper bound of at least 0.
    if (again >= 0)
        lvListView->selectRow(again);
    else if (m_shown.model().count() > 0)
        lvListView->selectRow(std::clamp(row, 0, m_shown.model().count() - 1));
    ListView_Title_Display();
    if (again < 0)
        ShowSelectedSearch();
    if (!listHadFocus && m_session.MainFormLoaded)
        tvTreeView->setFocus();
}

void frmMain::showOptionsChangedOutside()
{
    StoreResult read;
    const AppConfigData config = ReadConfig(m_session.data(), read);
    if (!read.ok())
        return;
    // Stored before it is applied, because SizeControls and ShowSelectedSearch read PreviewResults
    // from the session. A failed read leaves the old options in force.
    m_session.AppConfig = config;
    applyDisplayOptions({config.PreviewResults, config.FontBold, config.FontSize});
}

void frmMain::showStatus(const QString &text)
{
    // The message hides the key guide for 30 seconds, or until another message replaces it.
    sbStatusBar->showMessage(text, 30000);
}
