/*
 * Carries out the two exports and the import. The exports differ in their texts and in one flag,
 * so both fill an Export and share exportList, which asks for a path, then append or overwrite,
 * then writes. The import opens the file once to check it, then lets CreateCategory copy it while
 * a callback validates each piece, moves the progress bar and can stop the copy. Errors are shown
 * here; a cancel ends without a message.
 */
#include "ExchangeCommands.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "browse/ShownList.h"
#include "commands/categories/CategoryCommands.h"
#include "commands/MainWindowOps.h"
#include "commands/exchange/DialogPDAprompt.h"
#include "commands/exchange/ExportWriters.h"
#include "commands/exchange/ImportProgress.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/MemoryTuning.h"
#include "platform/Modal.h"
#include "browser/ServiceAddress.h"
#include "store/CategoryTree.h"
#include "store/SearchListModel.h"

#include <QFileInfo>
#include <QProgressDialog>

// Filled by position in the two menu handlers, so the order of the fields matters: several
// neighbours are strings, and a swap would still compile.
struct ExchangeCommands::Export
{
    QString defaultName;
    QString title; // before the category's name
    QString filter;
    QString success; // %1: the file's name
    QString successTitle;
    QString problem;
    bool html;
};

namespace {
// The import's success message spells this name out itself, so a change here has to be made there
// as well.
const QString ImportName = QStringLiteral("Lumbrook Import");
const QString ImportTitle = QStringLiteral("Lumbrook File Import");

// The category whose searches the list shows.
QString shownCategoryText(const CategoryTree &tree, const ShownList &list)
{
    // The key may match no category; the export is then titled with an empty name.
    const SubjectCategory *shown = tree.find(list.key());
    return shown ? shown->text : QString();
}
} // namespace

void ExchangeCommands::mnuExport_Click()
{
    exportList({QStringLiteral("LumbrookSearch.htm"),
                QStringLiteral("Export Search Items to HTML File from Category '"),
                QStringLiteral("All Files (*.htm)"),
                QStringLiteral("The file '%1' is ready to transfer to your Mobile Device."),
                QStringLiteral("HTML File Export - Successful"),
                QStringLiteral("Problem Exporting to HTML."), true});
}

void ExchangeCommands::mnuExport2_Click()
{
    exportList({QStringLiteral("LumbrookSearchTransfer.txt"),
                QStringLiteral("Export Search Results to Transfer File from Category '"),
                QStringLiteral("All Files (*.txt)"),
                QStringLiteral("The file '%1' is ready to Import into another Lumbrook Seekwell."),
                QStringLiteral("Lumbrook File Export - Successful"),
                QStringLiteral("Problem Exporting Transfer File."), false});
}

// Returns before any dialog if the list is empty. Up to the write at the end nothing on disk is
// touched, so leaving early has no effect on the chosen file.
void ExchangeCommands::exportList(const Export &kind)
{
    const SearchListModel &list = m_shown.model();
    if (list.count() == 0)
        return;
    const QString category = shownCategoryText(m_categories.tree(), m_shown);
    const std::optional<QString> chosen =
        FileDialogs::askSave(m_main.dialogParent(), kind.title + category + u'\'',
                             m_session.programFolder(), kind.defaultName, kind.filter);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = *chosen;
    // A pipe or a device is refused before anything is asked or written.
    if (const QString refused = exportTargetProblem(path); !refused.isEmpty()) {
        MessageBox::show({kind.problem, MessageTitles::Critical, MessageBox::Critical,
                          MessageBox::Ok, MessageBox::Ok, refused, {}});
        return;
    }

    // The result of exec is not used, as ExportAppend holds an answer however the dialog closes.
    DialogPDAprompt prompt(m_main.dialogParent());
    Modal::exec(prompt);

    const SearchServiceUrls &urls = m_session.ServiceUrls;
    QByteArray bytes;
    if (kind.html)
        // Each link goes to its search's engine; the Lumbrook service's keeps
        // the whole keyword text.
        bytes = htmlPage(category, list.items(), [&urls](const QString &keywords) {
                    return exportLink(urls, keywords);
                }).toUtf8();
    else
        bytes = list.items().recordBytes();
    // Checks the target once more, since it may have changed while the prompt was open.
    if (writeExport(path, bytes, prompt.ExportAppend))
        MessageBox::show(kind.success.arg(QFileInfo(path).fileName()), kind.successTitle,
                         MessageBox::Information);
    else
        MessageBox::show(kind.problem, MessageTitles::Critical, MessageBox::Critical);
    // Done after a failed write too, so the keyboard is back on the list either way.
    if (list.count() > 0) {
        m_main.selectSearchRow(0);
        m_main.focusList();
    }
}

void ExchangeCommands::mnuImport_Click()
{
    // With nothing selected the import goes under the root category.
    const SubjectCategory *selected = m_main.selectedCategory();
    if (!selected)
        selected = m_categories.tree().root();
    // A copy, because the text is needed again for the last message, after CreateCategory has run.
    const QString category = selected->text;
    const std::optional<QString> chosen = FileDialogs::askOpen(
        m_main.dialogParent(),
        QStringLiteral("Import Searches from Transfer File to Category '") + category + u'\'',
        m_session.programFolder(), QStringLiteral("LumbrookSearchTransfer.txt"),
        QStringLiteral("All Files (*.txt)"));
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const auto refuse = [](const QString &why) {
        MessageBox::show({QStringLiteral("Problem Importing Transfer File."), MessageTitles::Critical,
                          MessageBox::Critical, MessageBox::Ok, MessageBox::Ok, why, {}});
    };
    // A pipe, a device or a file too large is refused before anything is read.
    QFile file;
    // Opened here to refuse bad files early and to learn the size. It is closed again before
    // CreateCategory gets the path.
    const FileRead opened = openRegularFile(path, MaxTransferFileBytes, file);
    if (!opened.ok())
        return refuse(transferOpenProblem(path, opened));
    // At least 1, so that an empty file does not cause a division by zero in the progress sum.
    const qint64 size = std::max<qint64>(1, file.size());
    file.close();

    // Only a file the search list can read becomes a category. It is checked
    // as it is copied in, behind a progress dialog; a file refused or a
    // cancel leaves everything as it was.
    std::unique_ptr<QProgressDialog> progress = ImportProgress::open(
        m_main.dialogParent(), ImportTitle, QStringLiteral("Reading the transfer file\u2026"));
    // Lives outside the callback because a record may be split over two pieces.
    SearchRecordsCheck check;
    // Tells a refusal from a cancel: the callback returns false for both, but only a refusal sets
    // this text.
    QString refused;
    // Returning false stops the copy. The size is checked before the content, so an overgrown file
    // gets the size message.
    const auto eachPiece = [&](QByteArrayView piece, qint64 copied) {
        if (copied > MaxTransferFileBytes) { // it grew while read
            refused = transferOpenProblem(path, {FileRead::TooLarge, {}, {}});
            return false;
        }
        // The end comes as a piece of no bytes.
        if (!piece.isEmpty())
            check.feed(piece);
        // Between pieces an unfinished record is still acceptable; at the end it is not, hence the
        // two different tests.
        if (piece.isEmpty() ? !check.finish() : !check.wholeSoFar()) {
            refused = transferRecordsProblem();
            return false;
        }
        // In thousandths: 512 KB of 2 MB shows 250. The cap holds the value at 999 at the end of
        // the file, or when the file grew beyond the size first measured.
        progress->setValue(int(std::min<qint64>(999, copied * 1000 / size))); // paints the windows
        return !progress->wasCanceled();
    };
    const bool imported = m_categories.CreateCategory(ImportName, true, path, eachPiece);
    // Closes the progress dialog before a message box can open over it.
    progress.reset();
    // A large file's working memory goes back to the system.
    giveBackFreedMemory();
    // Comes before the test of imported, which is silent and would otherwise swallow the reason.
    if (!refused.isEmpty())
        return refuse(refused);
    if (!imported)
        return;
    MessageBox::show(QStringLiteral("The Transfer file '") + QFileInfo(path).fileName()
                         + QStringLiteral("' has been imported to Subject Category '") + category
                         + QStringLiteral(" .. Lumbrook Import'."),
                     QStringLiteral("Lumbrook File Import - Successful"), MessageBox::Information);
}
