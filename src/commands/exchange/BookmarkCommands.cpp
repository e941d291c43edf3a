/*
 * Writes a category and what lies under it to an HTML bookmark file, and brings bookmarks in from
 * a browser's own store or from such a file. An import first reads and parses its source, then
 * builds the category records and search lists in memory, and last pushes them as one undoable
 * step whose searches are written first; a refusal or cancel before the push leaves the collection
 * as it was. Search engines found on the way join the settings only after that step has succeeded.
 */
#include "BookmarkCommands.h"

#include "browse/ShownList.h"
#include "core/MessageTitles.h"
#include "core/Session.h"
#include "commands/EditHistory.h"
#include "commands/MainWindowOps.h"
#include "commands/exchange/Bookmarks.h"
#include "commands/exchange/BrowserProfiles.h"
#include "commands/exchange/ImportProgress.h"
#include "commands/exchange/ImportSourceDialog.h"
#include "commands/exchange/ExportWriters.h"
#include "platform/FileDialogs.h"
#include "platform/FileOps.h"
#include "platform/MemoryTuning.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "browser/ServiceAddress.h"
#include "commands/StoreMessages.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProgressDialog>

BookmarkCommands::BookmarkCommands(Session &session, MainWindowOps &main, Collection &collection,
                                   ShownList &shown, EditHistory &history)
    : m_session(session), m_main(main), m_collection(collection), m_tree(collection.tree()),
      m_shown(shown), m_history(history)
{
}

namespace {
const QString ImportTitle = QStringLiteral("Import from Browser");
const QString ExportTitle = QStringLiteral("Export to Browser");
const QString Filter = QStringLiteral("Bookmark files (*.html *.htm);;All Files (*)");

// Only 1 takes the singular: 0 gives "0 searches".
QString counted(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}
} // namespace

void BookmarkCommands::exportBookmarks()
{
    // With nothing selected, the export starts at the root and so covers the whole tree.
    const SubjectCategory *top = m_main.selectedCategory();
    if (!top)
        top = m_tree.root();
    const std::optional<QString> chosen =
        FileDialogs::askSave(m_main.dialogParent(), ExportTitle + QStringLiteral(" - ") + top->text,
                             m_session.programFolder(), QStringLiteral("bookmarks.html"), Filter);
    if (!chosen || chosen->isEmpty())
        return;
    // What is written must import again.
    if (bookmarkDepth(*top) > MaxBookmarkDepth) {
        MessageBox::show({QStringLiteral("Problem writing the bookmark file."), MessageTitles::Critical,
                          MessageBox::Critical, MessageBox::Ok, MessageBox::Ok,
                          QStringLiteral("The category nests more than %1 folders deep, more than "
                                         "a bookmark file may hold to be imported again.")
                              .arg(MaxBookmarkDepth),
                          {}});
        return;
    }
    // The list on show as it stands.
    showProblems(m_shown.save());
    qsizetype searches = 0, categories = 0;
    // Gathers the load failures of the categories, to be shown together once the file's contents
    // are built.
    StoreResult read;
    // Handed to bookmarkFile to supply a category's searches, and counts as it goes for the
    // closing message. A list that cannot be loaded is exported as empty and its category still
    // counts; the failure waits in `read`.
    const auto searchesOf = [&](const QString &key) {
        ++categories;
        const SearchList items = LoadSearchList(m_session.data(), key, read).value_or(SearchList());
        searches += items.size();
        return items;
    };
    const SearchServiceUrls &urls = m_session.ServiceUrls;
    const auto linkFor = [&urls](const QString &keywords) {
        return exportLink(urls, keywords);
    };
    // Asked before bookmarkFile runs, so a refused target ends the export without the searches
    // being loaded.
    if (const QString refused = exportTargetProblem(*chosen); !refused.isEmpty()) {
        MessageBox::show({QStringLiteral("Problem writing the bookmark file."), MessageTitles::Critical,
                          MessageBox::Critical, MessageBox::Ok, MessageBox::Ok, refused, {}});
        return;
    }
    const QByteArray file = bookmarkFile(*top, searchesOf, linkFor);
    // Lists that could not be loaded are reported, but the export goes on with the others.
    showProblems(read);
    if (!writeExport(*chosen, file, false)) {
        MessageBox::show(QStringLiteral("Problem writing the bookmark file."), MessageTitles::Critical,
                         MessageBox::Critical);
        return;
    }
    MessageBox::show(counted(searches, "search", "searches") + QStringLiteral(" in ")
                         + counted(categories, "category", "categories")
                         + QStringLiteral(" exported to the bookmark file."),
                     ExportTitle, MessageBox::Information);
}

namespace {
// Returns void so that importBookmarks can refuse and leave in one return statement.
void refuseImport(const QString &why, const QString &info = {})
{
    MessageBox::show({why, QStringLiteral("Error trying to Import Bookmarks"), MessageBox::Warning,
                      MessageBox::Ok, MessageBox::Ok, info, {}});
}
} // namespace

// Feeds the file to the parser up to 4 MiB at a time, moving the progress bar between pieces. An
// empty return means the import is over: either the user has been told why, or has cancelled and
// is told nothing. A file that was read but cannot be used comes back with its problem set, which
// importBookmarks shows.
std::optional<BookmarkImport> BookmarkCommands::readInPieces(const QString &path, QProgressDialog &progress)
{
    // Only a regular file is opened: a pipe or a device is refused at once.
    QFile file;
    const FileRead opened = openRegularFile(path, MaxBookmarkFileBytes, file);
    // Shared by the check on opening and the one made while reading.
    const auto tooLarge = [] {
        refuseImport(QStringLiteral("The file is too large for a bookmark file."),
                     QStringLiteral("A bookmark file may hold at most %1.").arg(MaxBookmarkFileText));
    };
    switch (opened.outcome) {
    case FileRead::Read: break;
    case FileRead::NotAFile:
        refuseImport(QStringLiteral("The bookmark file cannot be read."),
                     pickedName(path) + QStringLiteral(" is %1, not a file.").arg(opened.reason));
        return std::nullopt;
    case FileRead::TooLarge:
        tooLarge();
        return std::nullopt;
    case FileRead::Unreadable:
        refuseImport(QStringLiteral("The bookmark file cannot be read."), opened.reason);
        return std::nullopt;
    }
    // The window keeps painting while the file is read, and the user may
    // stop it; nothing has changed until the whole file is read.
    BookmarkParser parser(m_session.ServiceUrls.EngineTemplate, m_session.ServiceUrls.Engines);
    // At least 1, because it is the divisor for the progress below and the file may have been
    // empty when it was measured.
    const qint64 size = std::max<qint64>(1, file.size());
    // Left uninitialised because read() fills it and only the first n bytes are passed on.
    QByteArray piece(4 * 1024 * 1024, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0) {
            refuseImport(QStringLiteral("The bookmark file cannot be read."), file.errorString());
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += n;
        if (done > MaxBookmarkFileBytes) { // it grew while read
            tooLarge();
            return std::nullopt;
        }
        // False means the parser wants no more input. That is not treated as a failure here:
        // finish() gives the outcome.
        if (!parser.feed(QByteArrayView(piece.constData(), n)))
            break;
        // Progress in thousandths, held at 999 so that 1000 is left for the end of the reading:
        // after the first 4 MiB of a 10 MiB file it is 400. In a modal QProgressDialog, setValue
        // also processes events, which lets a press of Cancel reach the test that follows.
        progress.setValue(int(std::min<qint64>(999, done * 1000 / size)));
        if (progress.wasCanceled())
            return std::nullopt;
    }
    progress.setValue(1000);
    return parser.finish();
}

void BookmarkCommands::importBookmarks()
{
    // The browsers' own stores first, when there are any; else a bookmark file.
    const QList<BrowserProfile> profiles = findBrowserProfiles(QDir::homePath());
    // Still empty after the source dialog when the user chose no profile, which is a negative
    // index; that, like having no profiles at all, leads to the file dialog below.
    QByteArray bytes;
    if (!profiles.isEmpty()) {
        QStringList labels;
        for (const BrowserProfile &profile : profiles)
            labels << profile.label();
        ImportSourceDialog source(labels, m_main.dialogParent());
        if (Modal::exec(source) != QDialog::Accepted)
            return;
        if (const int chosen = source.chosenProfile(); chosen >= 0) {
            ProfileBookmarks read = readProfileBookmarks(profiles[chosen]);
            if (!read.problem.isEmpty())
                return refuseImport(QStringLiteral("The browser's bookmarks cannot be imported."), read.problem);
            bytes = std::move(read.file);
        }
    }
    BookmarkImport imported;
    // Stays null for a browser's own store, which is parsed from memory in one go, so later uses
    // test it first.
    std::unique_ptr<QProgressDialog> progress;
    if (!bytes.isEmpty()) {
        imported = readBookmarks(bytes, m_session.ServiceUrls.EngineTemplate, m_session.ServiceUrls.Engines);
        // Lets go of the source before the records and lists are built from what was parsed.
        bytes = QByteArray();
    } else {
        const std::optional<QString> chosen =
            FileDialogs::askOpen(m_main.dialogParent(), ImportTitle, m_session.programFolder(),
                                 QStringLiteral("bookmarks.html"), Filter);
        if (!chosen || chosen->isEmpty())
            return;
        progress = ImportProgress::open(m_main.dialogParent(), ImportTitle,
                                        QStringLiteral("Reading the bookmark file\u2026"));
        std::optional<BookmarkImport> read = readInPieces(*chosen, *progress);
        if (!read)
            return;
        imported = std::move(*read);
    }
    if (!imported.problem.isEmpty()) {
        // Closes the progress window before the message box opens.
        progress.reset();
        return refuseImport(imported.problem);
    }

    // One category per folder, its key made from the time as a new category's
    // is, the sub-categories' from it.
    const SubjectCategory *parent = m_main.selectedCategory();
    if (!parent)
        parent = m_tree.root();
    const QString base = CategoryKeyText(QDateTime::currentDateTime());
    // The tree may already hold a category made in the same second, so the import stops here,
    // before anything is written.
    if (m_tree.find(base)) {
        MessageBox::show(QStringLiteral("Problem Creating New Category."), MessageTitles::Critical,
                         MessageBox::Critical);
        return;
    }
    std::vector<CategoryRecord> records;
    QList<std::pair<QString, SearchList>> lists;
    // Each folder comes after the folder it lies in.
    for (size_t i = 0; i < imported.folders.size(); ++i) {
        const BookmarkFolder &folder = imported.folders[i];
        // The first folder takes the base key itself and the others add "b" and their index: with
        // base K, folders 0, 1 and 2 get K, Kb1 and Kb2.
        const QString key = i == 0 ? base : base + u'b' + QString::number(i);
        // A negative parent puts the folder directly under the selected category. Any other is an
        // index into `records`, which works because one record is pushed per folder and a parent's
        // comes before its children's.
        const QString parentKey = folder.parent < 0 ? parent->key : records[size_t(folder.parent)].key;
        records.push_back({parentKey, key, folder.title});
        SearchList items;
        items.reserve(folder.searches.size());
        for (const auto &[searchName, keywords] : folder.searches)
            items.append({searchName, keywords, QString()});
        // A folder without searches still becomes a category, but gets no list and is not named in
        // `filed`.
        if (!items.isEmpty())
            lists.append({key, items});
    }
    // Built now because `lists` is moved into the function below and cannot be read after that.
    QStringList filed;
    filed.reserve(lists.size());
    for (const auto &list : std::as_const(lists))
        filed.append(list.first);
    // The searches are written before any category comes: a cancel while
    // they are written takes them away again, and nothing has changed.
    if (progress) {
        progress->setLabelText(QStringLiteral("Writing the searches\u2026"));
        // From here the bar counts lists written, no longer thousandths of the file.
        progress->setRange(0, int(lists.size()));
        progress->setValue(0);
    }
    QElapsedTimer shown;
    shown.start();
    bool stopped = false;
    // Called with the number of lists written so far, and returns whether to carry on. The bar
    // moves at most once in 50 ms, as each move repaints, while the cancel is tested at every
    // call. Without a progress window there is nothing to cancel, and the answer is true.
    const auto goOn = [&progress, &shown, &stopped](qsizetype written) {
        if (progress && shown.elapsed() >= 50) {
            progress->setValue(int(written)); // paints the windows
            shown.restart();
        }
        stopped = progress && progress->wasCanceled();
        return !stopped;
    };
    // The function refers to goOn and `stopped`, locals that are still alive while the push runs
    // it.
    const bool done = m_history.pushNewCategories(
        std::move(records), QStringLiteral("Import Bookmarks"),
        [this, lists = std::move(lists), &goOn, &stopped] {
            // A cancel has to fail the step even if saveSearchLists reports no problem for it;
            // `stopped` makes the function return false, so the categories do not join the tree.
            return showProblems(m_collection.saveSearchLists(lists, goOn)) && !stopped;
        },
        std::move(filed));
    giveBackFreedMemory();
    progress.reset();
    if (!done)
        return;
    // The engines the searches run on join the settings' (an undo leaves them).
    QString engines;
    if (!imported.newEngines.isEmpty()) {
        // The present default is passed back with the longer list, so that adding engines does not
        // choose another.
        const QString defaultName = defaultEngineName(m_session.ServiceUrls);
        if (!saveSearchEngines(m_session, m_session.ServiceUrls.Engines + imported.newEngines, defaultName))
            MessageBox::show(QStringLiteral("Problem saving the search engine."), MessageTitles::Serious,
                             MessageBox::Critical);
        engines = QStringLiteral("; ")
                  + counted(imported.newEngines.size(), "search engine", "search engines")
                  + QStringLiteral(" added");
    }
    // The folder count includes the first one, which holds the rest of the import. A full message
    // reads "Imported 12 searches and 3 categories; 1 search engine added; 2 bookmarks skipped.",
    // and the middle part is left out when no engine is new.
    MessageBox::show({QStringLiteral("Imported ") + counted(imported.searches, "search", "searches")
                          + QStringLiteral(" and ")
                          + counted(qsizetype(imported.folders.size()), "category", "categories")
                          + engines + QStringLiteral("; ")
                          + counted(imported.skipped, "bookmark", "bookmarks") + QStringLiteral(" skipped."),
                      ImportTitle, MessageBox::Information, MessageBox::Ok, MessageBox::Ok, {},
                      imported.skippedText()});
}
