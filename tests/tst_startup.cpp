/*
 * Runs the program's start and checks its outcome: declined, started or already running.
 * StartProgram::run() is given a prepared folder, and its effects are read from the main window,
 * the session, the recorded messages and the files. Dialogs are answered by handlers, which must
 * be in place before the step that opens them. Later tests skip StartProgram and load the main
 * window directly to check placement, single loading and the requests that the session keeps for
 * the next activation.
 */
#include "WidgetTest.h"
#include "app/StartProgram.h"
#include "app/dlgEula.h"
#include "browser/ServiceAddress.h"
#include "platform/SettingsStore.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "store/TreeFile.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSysInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeView>
#include <QLabel>

namespace {
// Answers the agreement with one of its buttons and remembers what it saw.
struct AgreementAnswer
{
    // The tests fill these fields by position, so their order matters: the answer to give first,
    // then what is recorded.
    bool accept;
    int shown = 0;
    QString caption;
    bool declineIsDefault = false;

    // The handler keeps a pointer to this object, so no dialog may open through it once the object
    // is gone. cleanup() drops the handler after each test.
    void install()
    {
        Modal::setHandler([this](QDialog &dialog) {
            auto *eula = qobject_cast<dlgEula *>(&dialog);
            // A failed check returns from the handler only, not from the test. Another kind of
            // dialog is then left without a click, and shown is not raised.
            QVERIFY(eula);
            ++shown;
            caption = eula->windowTitle();
            declineIsDefault = control<QPushButton>(*eula, "cmdDecline")->isDefault();
            control<QPushButton>(*eula, accept ? "cmdAccept" : "cmdDecline")->click();
        });
    }
};

// Reads the direct children in row order, first column only; deeper levels are not visited.
QStringList childTexts(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(parent); ++r)
        texts << model->index(r, 0, parent).data().toString();
    return texts;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed test as well, so a handler pointing at a finished test's local object
    // does not reach the next test.
    void cleanup() { Modal::setHandler({}); }

    void declinedAgreementLeavesTheFolderAsItWas()
    {
        TestFolder folder;
        TestFolder::write("readme.txt", "something of the user's");
        // Taken after the user's own file is in place. Comparing it at the end shows that
        // declining leaves neither data folders nor a lock file behind.
        const auto before = folder.snapshot();
        AgreementAnswer answer{false, 0, {}, false};
        answer.install();

        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::Declined);
        QCOMPARE(answer.shown, 1);
        QCOMPARE(answer.caption, QStringLiteral("Lumbrook Web Search - End User Licence Agreement"));
        QVERIFY(answer.declineIsDefault);
        QVERIFY(!start.mainWindow());
        QCOMPARE(folder.snapshot(), before);
    }

    void firstStartInAnEmptyFolder()
    {
        TestFolder folder;
        // Only the agreement is expected to open during this start. There is no installation in
        // the folder, so the start has to make the folders and the example categories itself.
        AgreementAnswer answer{true, 0, {}, false};
        answer.install();

        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::Started);
        QCOMPARE(answer.shown, 1);
        QVERIFY(MessageBox::shown().isEmpty());
        // The splash stays up for a minimum time even when the start needs less.
        QVERIFY(start.splashMilliseconds() >= StartProgram::MinimumSplashMs);

        frmMain *main = start.mainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Lumbrook Software - Web Search"));
        for (const char *name :
             {"SearchFiles", "TempSearchDat", "SearchNotes", "SearchCatNotes", "TempSearchCat"})
            QVERIFY2(QFileInfo(name).isDir(), name);
        for (const char *name : {"TempSearchDat", "TempSearchCat", "SearchFiles", "SearchCatNotes"})
            QVERIFY(TestFolder::exists(QStringLiteral("%1/LKYtemp.htm").arg(name)));

        auto *tree = control<QTreeView>(*main, "tvTreeView");
        const QAbstractItemModel *model = tree->model();
        const QModelIndex top = model->index(0, 0);
        QCOMPARE(top.data().toString(), QStringLiteral("Top"));
        QCOMPARE(childTexts(model, top),
                 (QStringList{"Example - Computer Technology", "Example - International News",
                              "Example - Medical Research"}));
        QVERIFY(tree->isExpanded(top));
        QCOMPARE(tree->currentIndex(), top);
        QCOMPARE(main->currentCategoryKey(), QStringLiteral("R"));
        QCOMPARE(main->searches().count(), 0);
        QVERIFY(TestFolder::session().MainFormLoaded);

        // The examples are on the disk from the first second: a start after
        // a kill, with no exit, finds them and the search added to one.
        Session &session = TestFolder::session();
        // A second tree, read from the file while the window is still open. It shows what is on
        // disk now, without the help of the saving done at exit.
        CategoryTree onDisk;
        QVERIFY(Load_TreeView(session.data(), onDisk).ok());
        QCOMPARE(childTexts(&onDisk, onDisk.indexFor(onDisk.root())), childTexts(model, top));
        tree->setCurrentIndex(model->index(0, 0, top));
        main->ShowSelectedCategory();
        const QString example = main->currentCategoryKey();
        QVERIFY(onDisk.find(example));
        // Set up before the action is triggered, because the dialog has to be answered while the
        // action is still running.
        DialogScript script{[](QDialog &d) {
            control<QLineEdit>(d, "Text1")->setText("First");
            control<QPlainTextEdit>(d, "Text2")->setPlainText("first words");
            control<QPushButton>(d, "OKButton")->click();
        }};
        control<QAction>(*main, "mnuAddWeb")->trigger();
        StoreResult read;
        // The date is taken from the shown list, so the comparison does not depend on when the
        // test runs. A list that could not be loaded counts as empty and fails the comparison.
        QCOMPARE(LoadSearchList(session.data(), example, read).value_or(SearchList()),
                 (SearchList{{"First", "first words", main->searches().at(0).lastSearch}}));
        // Hidden, not closed: the first start is still in force, so the second one ends as
        // AlreadyRunning, and without showing the agreement.
        main->hide();
        // The next start asks for no agreement.
        AgreementAnswer again{true, 0, {}, false};
        again.install();
        StartProgram second(TestFolder::session());
        QCOMPARE(second.run(), StartProgram::Outcome::AlreadyRunning);
        QCOMPARE(again.shown, 0);
    }

    void aSecondCopyBringsTheFirstForward()
    {
        TestFolder folder;
        writeUsedInstallation();
        // Both copies live in this one process. The first stays in scope to the end of the test,
        // so its lock is still held when the second one runs.
        StartProgram first(TestFolder::session());
        QCOMPARE(first.run(), StartProgram::Outcome::Started);
        first.mainWindow()->showMinimized();
        // Counted to show that the second copy leaves no window of its own behind, not even a
        // hidden one. The folder snapshot does the same for files.
        const qsizetype windows = QApplication::topLevelWidgets().size();
        const auto before = folder.snapshot();

        StartProgram second(TestFolder::session());
        QCOMPARE(second.run(), StartProgram::Outcome::AlreadyRunning);
        QVERIFY(!second.mainWindow());
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(folder.snapshot(), before);
        // The running copy's window comes back.
        QTRY_VERIFY(!first.mainWindow()->isMinimized() && first.mainWindow()->isVisible());
    }

    // Whatever a power cut or another program left under the lock's name, a
    // start goes on unless a running copy of this program holds the lock.
    void leftoverLocks_data()
    {
        // The content is written as the lock, with %1 replaced by a process id, %2 by the
        // application and %3 by the host name. The last column tells whether the start may go on.
        QTest::addColumn<QByteArray>("content"); // "<dir>" for a folder; %1 a pid
        QTest::addColumn<QString>("application");
        QTest::addColumn<bool>("started");
        const QString self = QCoreApplication::applicationName();
        QTest::newRow("empty file") << QByteArray() << self << true;
        QTest::newRow("garbage") << QByteArray("\x01\xFFnot a lock\n") << self << true;
        QTest::newRow("empty folder") << QByteArray("<dir>") << self << true;
        // The lock looks valid, but the process it names has ended by the time of the start.
        QTest::newRow("owner has died") << QByteArray("%1\n%2\n%3\n") << self << true;
        // The process is alive, but it is "sleep" while the lock names this application. The id
        // has passed to another program, so the lock is stale.
        QTest::newRow("owner is another program") << QByteArray("%1\n%2\n%3\n") << self << true;
        // Here the lock names "sleep" and the process with that id is indeed "sleep". Id and name
        // agree, which is how a running copy looks, so the start must give way.
        QTest::newRow("owner is a running copy") << QByteArray("%1\n%2\n%3\n")
                                                 << QStringLiteral("sleep") << false;
    }
    void leftoverLocks()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, application);
        QFETCH(bool, started);
        TestFolder folder;
        writeUsedInstallation();

        // A process whose pid the lock names: "sleep", running or finished.
        QProcess owner;
        // Thirty seconds is meant to outlast the start under test; the process is killed at the
        // end of the row.
        owner.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(owner.waitForStarted());
        // Read while the process runs, since QProcess gives 0 once it has finished.
        const qint64 pid = owner.processId();
        if (QByteArray(QTest::currentDataTag()) == "owner has died") {
            owner.kill();
            // Waiting matters: until the finished process has been collected, its id still exists
            // in the system and the owner would not look dead.
            owner.waitForFinished();
        }
        if (content == "<dir>") {
            QVERIFY(QDir().mkdir(StartProgram::LockFileName));
        } else if (content.contains("%1")) {
            // The id fills %1 first. Application and host go in together, so a percent sign in the
            // application name cannot be mistaken for the place of the host name.
            TestFolder::write(StartProgram::LockFileName,
                              QString::fromLatin1(content)
                                  .arg(pid)
                                  .arg(application, QSysInfo::machineHostName())
                                  .toUtf8());
        } else {
            // The empty and the garbage rows contain no %1 and are written byte for byte.
            TestFolder::write(StartProgram::LockFileName, content);
        }

        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), started ? StartProgram::Outcome::Started
                                      : StartProgram::Outcome::AlreadyRunning);
        // In these rows the start either takes over the lock or does not start. A start without a
        // lock is the case of readOnlyFolderStillStarts().
        QCOMPARE(start.holdsLock(), started);
        QVERIFY(MessageBox::shown().isEmpty());
        if (started) {
            QVERIFY(start.mainWindow()->isVisible());
            start.mainWindow()->hide();
        }
        owner.kill();
        owner.waitForFinished();
    }

    // Engines the settings hold but the program cannot use are named once,
    // at start; the others are in use.
    void unusableEnginesAreNamedAtStart()
    {
        TestFolder folder;
        writeUsedInstallation();
        // Entries are numbered from 1, with their count under "size". The second template has a
        // file address, so it must be left out of use and named in the message, while "Good"
        // remains usable.
        SettingsStore::replaceSection(ProgramTitle, "Engines",
                                      {{"size", 2},
                                       {"1/name", "Good"}, {"1/template", "https://g.example/?q={searchTerms}"},
                                       {"2/name", "Local file"}, {"2/template", "file:///tmp/{searchTerms}"}});
        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::Started);
        // One message covers the whole list of refused engines. Its last paragraph gives each as
        // name and template.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shownTexts().first().startsWith("These search engines in the settings are not used"));
        QVERIFY(MessageBox::shownTexts().first().endsWith("\n\nLocal file (file:///tmp/{searchTerms})"));
        QCOMPARE(TestFolder::session().ServiceUrls.Engines,
                 (QList<SearchEngine>{{"Good", "https://g.example/?q={searchTerms}"}}));
        start.mainWindow()->hide();
    }

    void clickingACategoryShowsItsSearches()
    {
        TestFolder folder;
        writeUsedInstallation();
        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::Started);
        frmMain *main = start.mainWindow();
        // The click below needs a window that has been laid out; before that the cell has no
        // dependable place.
        QVERIFY(QTest::qWaitForWindowExposed(main));

        auto *list = control<QTreeView>(*main, "lvListView");
        auto *tree = control<QTreeView>(*main, "tvTreeView");
        auto *caption = control<QLabel>(*main, "lblTitle1");
        // Each row reads name, last search and keyword text, parted by bars. The root's own
        // searches are on show right after the start.
        QCOMPARE(rowsOf(main->searches()),
                 QStringList{"Top search|Mon, Jan 5, 2004 14:05|top words"});
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(caption->text(), QStringLiteral(" Web Searches under ... Top"));
        // The list shows the name and the date; the keyword text is in a hidden column.
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Last Search"));
        QVERIFY(list->isColumnHidden(2) && !list->isColumnHidden(0) && !list->isColumnHidden(1));

        // A change in the shown list reaches its file when another category is clicked.
        main->searches().setLastSearch(0, QStringLiteral("Tue, Sep 2, 2014 16:53"));
        const QModelIndex top = main->categories().indexFor(main->categories().root());
        const QModelIndex animals = main->categories().index(0, 0, top);
        QCOMPARE(animals.data().toString(), QStringLiteral("Animals"));
        const QRect cell = tree->visualRect(animals);
        // Sent to the viewport, because an item view takes its mouse events there and visualRect()
        // gives viewport coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cell.center());

        QCOMPARE(main->currentCategoryKey(), QStringLiteral("kA"));
        QCOMPARE(rowsOf(main->searches()),
                 (QStringList{"Owls|Tue, Sep 2, 2014 16:53|owl facts", "Cats, big||lion\r\ntiger"}));
        QCOMPARE(list->currentIndex().row(), 0);
        // The click was on the tree, yet the focus ends up in the list, with its first row
        // current.
        QCOMPARE(main->focusWidget(), static_cast<QWidget *>(list));
        QCOMPARE(caption->text(), QStringLiteral(" Web Searches under ... Animals"));
        QCOMPARE(TestFolder::read("SearchFiles/R.dat"),
                 QByteArray("\"Top search\",\"top words\",\"Tue, Sep 2, 2014 16:53\"\r\n"));

        // A category without a search file shows an empty list, without a message.
        main->selectCategory(main->categories().find("kB"));
        main->ShowSelectedCategory();
        QCOMPARE(main->searches().count(), 0);
        QVERIFY(!list->currentIndex().isValid());
        QCOMPARE(caption->text(), QStringLiteral(" Web Searches"));
        QVERIFY(MessageBox::shown().isEmpty());
        main->hide();
    }

    void storedPlacementAndDefaults()
    {
        TestFolder folder;
        writeUsedInstallation();
        {
            auto main = loadedMainWindow();
            const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
            // Nothing is stored yet, so the defaults apply. At 15 twips to a pixel, 1000 / 15 is
            // 66.7 and rounds to 67.
            QCOMPARE(main->pos(), QPoint(67, 67)); // 1000 twips
            QCOMPARE(main->width(), qRound(0.95 * screen.width()));
            QCOMPARE(main->height(), qRound(0.9 * screen.height()));
            QVERIFY(main->windowState() & Qt::WindowMaximized);
        }
        TestFolder::restart();
        // One unreadable value among three good ones. It must raise a single message and must not
        // keep the others from being used.
        SettingsStore::save(ProgramTitle, "Settings", "MainLeft", "not a number");
        SettingsStore::save(ProgramTitle, "Settings", "MainTop", "1500");
        SettingsStore::save(ProgramTitle, "Settings", "MainWidth", "6000");
        SettingsStore::save(ProgramTitle, "Settings", "MainHeight", "4500");
        // Built without loadedMainWindow(), so that the left edge can be read before Form_Load()
        // moves the window.
        auto main = std::make_unique<frmMain>(TestFolder::session());
        const int designLeft = main->x();
        main->Form_Load();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem starting Lumbrook Seekwell."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Error loading Lumbrook Seekwell"));
        // Not the default of 1000 twips: the window's own value (give or take its frame).
        QVERIFY2(qAbs(main->x() - designLeft) <= 2, qPrintable(QString::number(main->x())));
        // 1500 / 15 gives 100 for the top; the size below follows in the same way, 6000 / 15 = 400
        // and 4500 / 15 = 300.
        QVERIFY2(qAbs(main->y() - 100) <= 2, qPrintable(QString::number(main->y())));
        QCOMPARE(main->size(), QSize(400, 300));
    }

    void formLoadRunsOnce()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        // The tree file is emptied behind the window's back. If the second Form_Load() read it
        // again, the categories would be gone; instead all four nodes remain: the root, kA, kA1
        // and kB.
        TestFolder::write("SEARCHTreeview.dat", "");
        main->Form_Load();
        QVERIFY(main->categories().find("kA"));
        QCOMPARE(main->categories().nodesInIndexOrder().size(), size_t(4));
    }

    void aPendingMinimiseMinimises()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // A request left in the session is carried out at the next activation and then cleared, so
        // it does not minimise the window a second time.
        TestFolder::session().MinimiseOnActivate = true;
        main->Form_Activate();
        QVERIFY(main->windowState() & Qt::WindowMinimized);
        QVERIFY(!TestFolder::session().MinimiseOnActivate);
        main->hide();
    }

    void activationCarriesOutPendingRequests()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->show();

        // With both requests pending the window must end up maximised, and both flags are cleared,
        // so the minimise is not left over for later.
        TestFolder::session().MinimiseOnActivate = true;
        TestFolder::session().MaximiseOnActivate = true;
        main->Form_Activate();
        QVERIFY(main->isMaximized());
        QVERIFY(!TestFolder::session().MinimiseOnActivate && !TestFolder::session().MaximiseOnActivate);

        // A refresh writes the shown list back and loads it again.
        SearchItem renamed = main->searches().at(0);
        renamed.name = QStringLiteral("Renamed");
        // The new name exists only in the shown list. A refresh that loaded without writing back
        // first would bring "Top search" back and lose the change.
        main->searches().replace(0, renamed);
        TestFolder::session().RefreshOnActivate = true;
        main->Form_Activate();
        QVERIFY(!TestFolder::session().RefreshOnActivate);
        QCOMPARE(rowsOf(main->searches()),
                 QStringList{"Renamed|Mon, Jan 5, 2004 14:05|top words"});
        QVERIFY(TestFolder::read("SearchFiles/R.dat").startsWith("\"Renamed\""));
        main->hide();
    }

    // A folder the user may not write to is no running copy: the window comes
    // up, and the writes that fail say so.
    void readOnlyFolderStillStarts()
    {
        TestFolder folder;
        writeUsedInstallation();
        StartProgram start(TestFolder::session());
        {
            // The folder is read-only just for the start itself; the checks come after this block.
            ReadOnlyFolder readOnly(folder);
            QCOMPARE(start.run(), StartProgram::Outcome::Started);
        }
        // No lock file could be created, so the program runs without one. A caller must not take
        // Started to mean that the lock is held.
        QVERIFY(!start.holdsLock());
        QVERIFY(start.mainWindow()->isVisible());
        QCOMPARE(rowsOf(start.mainWindow()->searches()),
                 QStringList{"Top search|Mon, Jan 5, 2004 14:05|top words"});
        QVERIFY(start.mainWindow()->categories().find("kA1"));
        QVERIFY(MessageBox::shownTexts().contains("Problem preparing data folders."));
        QVERIFY(!TestFolder::exists(StartProgram::LockFileName));
        start.mainWindow()->hide();
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
