/*
 * Opens the main window on a small set of data files, changes something, closes the window and
 * compares what the exit left behind: files, stored settings and recorded messages. Data files go
 * into the TestFolder before the window loads, because loading reads them, and changes are made in
 * the window's own lists and tree. SyncNeeded in the shared session decides whether the exit also
 * clears up search files and category notes, so a test that wants this sets it before closing. One
 * test stores the placement of a bare widget instead of closing a main window.
 */
#include "WidgetTest.h"
#include "app/Placement.h"
#include "platform/SettingsStore.h"
#include "store/DataFolders.h"

#include <QAction>
#include <QTreeView>

namespace {
const QString Exiting = QStringLiteral("Problem exiting Lumbrook Seekwell.");

// The fallback "absent" tells a setting that was never stored from one holding an empty or zero
// value. Numbers come back as text, so callers compare strings.
QString placement(const char *key)
{
    return SettingsStore::value(ProgramTitle, "Settings", key, "absent").toString();
}

// Records the order in which windows close.
class CloseRecorder : public QObject
{
public:
    // Object names in the order the close events arrived. A window needs its name set beforehand,
    // or an empty string is recorded.
    QStringList closed;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed << watched->objectName();
        // False passes the event on to the window. Returning true would swallow the close and
        // leave the window visible.
        return false;
    }
};
} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    // Files are planted for three cases: a removed category (kA and its child kA1), a surviving
    // one (kB) and no category at all (stray). Only R.dat and kB.dat may remain among the search
    // files. The note in SearchNotes stays, although the search "owl facts" belonged to kA.
    void exitAfterDeletingCategories()
    {
        TestFolder folder;
        writeUsedInstallation();
        TestFolder::write("SearchFiles/kA1.dat", "\"Robins\",\"robin\",\"\"\r\n");
        TestFolder::write("SearchFiles/kB.dat", "\"Novels\",\"novel\",\"\"\r\n");
        TestFolder::write("SearchFiles/stray.dat", "\"put here by hand\"\r\n");
        TestFolder::write("SearchCatNotes/kA.dat", "\"animal notes\"\r\n");
        TestFolder::write("SearchCatNotes/kB.dat", "\"book notes\"\r\n");
        TestFolder::write("SearchNotes/owl facts.dat", "\"owl note\"\r\n");
        auto main = loadedMainWindow();
        main->show();

        QVERIFY(main->categories().removeCategory("kA")); // with "Birds"
        // Without this flag the files of kA would stay on disk, as
        // withoutSyncNoDataFileIsRemoved() shows.
        TestFolder::session().SyncNeeded = true;
        control<QAction>(*main, "mnuFileClose")->trigger();

        QVERIFY(!main->isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(TestFolder::files("SearchFiles"), (QStringList{"R.dat", "kB.dat"}));
        QCOMPARE(TestFolder::files("SearchCatNotes"), QStringList{"kB.dat"});
        QCOMPARE(TestFolder::files("SearchNotes"), QStringList{"owl facts.dat"});
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"),
                 QByteArray("\"R\",4,\"kB\",\"Books, films\"\r\n"));
        // The backup equals the tree file just written, so it is taken after the save and does not
        // hold the tree from before the deletion.
        QCOMPARE(TestFolder::read("SEARCHTreeview.bak"), TestFolder::read("SEARCHTreeview.dat"));
        QCOMPARE(TestFolder::read("ConfigSEARCH.dat"),
                 QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n"));
        QVERIFY(TestFolder::files("TempSearchDat").isEmpty());
    }

    void theExitWritesTheShownList()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->selectCategory(main->categories().find("kA"));
        main->ShowSelectedCategory();
        // Changes row 1 in memory only. Nothing else is selected afterwards, so the exit is the
        // one step that can bring the new date to the file.
        main->searches().setLastSearch(1, QStringLiteral("Wed, Dec 16, 2026 09:30"));
        main->close();
        // The keyword text of the second record holds a line break inside its quotes, so one
        // record spans two lines and must be written back that way.
        QCOMPARE(TestFolder::read("SearchFiles/kA.dat"),
                 QByteArray("\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n"
                            "\"Cats, big\",\"lion\r\ntiger\",\"Wed, Dec 16, 2026 09:30\"\r\n"));
    }

    // Two exit steps meet here: writing the shown list, which creates kB.dat, and clearing files
    // without a category. The new file must count as belonging to kB, although it did not exist
    // when the window was loaded.
    void aSearchFileFirstWrittenAtExitSurvivesTheClearUp()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->selectCategory(main->categories().find("kB")); // has no search file yet
        main->ShowSelectedCategory();
        main->searches().append({"Novels", "novel", ""});
        QVERIFY(main->categories().removeCategory("kA1"));
        TestFolder::session().SyncNeeded = true;
        main->close();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(TestFolder::read("SearchFiles/kB.dat"), QByteArray("\"Novels\",\"novel\",\"\"\r\n"));
        QCOMPARE(TestFolder::files("SearchFiles"), (QStringList{"R.dat", "kA.dat", "kB.dat"}));
    }

    void aVeryDeepTreeLoadsAndExits()
    {
        TestFolder folder;
        // Each record names the previous key as its parent, giving one chain of 200000 levels.
        // Code that recursed once per level would risk running out of stack while loading,
        // removing, saving or destroying the tree.
        constexpr int Depth = 200000;
        QByteArray file;
        QByteArray parent("R");
        for (int level = 0; level < Depth; ++level) {
            const QByteArray key = "d" + QByteArray::number(level);
            file += "\"" + parent + "\",4,\"" + key + "\",\"Level\"\r\n";
            parent = key;
        }
        TestFolder::write("SEARCHTreeview.dat", file);
        {
            // The window lives in this block so that the destruction of the deep tree is exercised
            // too, before the files are compared.
            auto main = loadedMainWindow();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main.get()));
            QVERIFY(main->categories().removeCategory("d199990"));
            TestFolder::session().SyncNeeded = true;
            main->close();
        }
        QVERIFY(MessageBox::shown().isEmpty());
        // Removing d199990 takes d199991 to d199999 with it. The text searched for is the start of
        // the first removed record, so the cut leaves the records d0 to d199989, each complete
        // with its line end.
        file.truncate(file.indexOf("\"d199989\",4,\"d199990\""));
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), file);
        QCOMPARE(TestFolder::read("SEARCHTreeview.bak"), file);
    }

    // The counterpart of exitAfterDeletingCategories(): with SyncNeeded left alone, the removed
    // category's kA.dat, the stray file and LKYtemp.htm all stay.
    void withoutSyncNoDataFileIsRemoved()
    {
        TestFolder folder;
        writeUsedInstallation();
        TestFolder::write("SearchFiles/stray.dat", "\"put here by hand\"\r\n");
        auto main = loadedMainWindow();
        main->categories().removeCategory("kA");
        main->close();
        QCOMPARE(TestFolder::files("SearchFiles"),
                 (QStringList{"LKYtemp.htm", "R.dat", "kA.dat", "stray.dat"}));
    }

    void failedSynchronisationEndsTheExit()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        // kA survives the removal of kB, so its file is one that has to be moved. A folder already
        // bearing the name kA.dat makes that move fail.
        QDir().mkdir("TempSearchDat/kA.dat"); // blocks the move into the holding folder
        main->categories().removeCategory("kB");
        TestFolder::session().SyncNeeded = true;
        main->close();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem synchronizing data files."});
        // The configuration, the tree backup and the placement come after the synchronisation, so
        // none of them may appear once it has failed.
        QVERIFY(!TestFolder::exists("ConfigSEARCH.dat"));
        QVERIFY(!TestFolder::exists("SEARCHTreeview.bak"));
        QCOMPARE(placement("MainLeft"), QStringLiteral("absent"));
        // The tree and the shown list were written before.
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"),
                 QByteArray("\"R\",4,\"kA\",\"Animals\"\r\n\"kA\",4,\"kA1\",\"Birds\"\r\n"));
    }

    void placementIsKeptWhenMinimisedAndStoredOtherwise()
    {
        TestFolder folder;
        writeUsedInstallation();
        // Placement is stored in twips, 15 to a pixel, so 1500 stands for 100 pixels.
        SettingsStore::save(ProgramTitle, "Settings", "MainLeft", "1500");
        {
            auto main = loadedMainWindow();
            main->show();
            main->showMinimized();
            QVERIFY(main->isMinimized());
            main->close();
            // Closing while minimised stores nothing: the old left edge survives and no width is
            // added.
            QCOMPARE(placement("MainLeft"), QStringLiteral("1500"));
            QCOMPARE(placement("MainWidth"), QStringLiteral("absent"));
        }
        TestFolder::restart();
        auto main = loadedMainWindow();
        main->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->close();
        // A maximised window is stored with the position and size it has on screen at closing,
        // each times 15.
        QCOMPARE(placement("MainLeft"), QString::number(main->x() * 15));
        QCOMPARE(placement("MainTop"), QString::number(main->y() * 15));
        QCOMPARE(placement("MainWidth"), QString::number(main->width() * 15));
        QCOMPARE(placement("MainHeight"), QString::number(main->height() * 15));
    }

    // Where the platform cannot say where a window is, the stored position
    // stays as it was and only the size is stored.
    void aPositionThePlatformCannotTellIsLeftAlone()
    {
        TestFolder folder;
        SettingsStore::save(ProgramTitle, "Settings", "MainLeft", "1500");
        SettingsStore::save(ProgramTitle, "Settings", "MainTop", "900");
        QWidget window;
        window.setGeometry(0, 0, 640, 480);
        // The second argument says that positions are unknown. The window is at 0,0, yet the
        // stored 1500 and 900 must survive, while the size becomes 640 * 15 = 9600 and 480 * 15 =
        // 7200.
        QVERIFY(storePlacement(window, false));
        QCOMPARE(placement("MainLeft"), QStringLiteral("1500"));
        QCOMPARE(placement("MainTop"), QStringLiteral("900"));
        QCOMPARE(placement("MainWidth"), QStringLiteral("9600"));
        QCOMPARE(placement("MainHeight"), QStringLiteral("7200"));
        QVERIFY(platformKnowsPositions()); // offscreen and X11 do
        // With positions known, the real left edge 0 replaces the stored 1500.
        QVERIFY(storePlacement(window));
        QCOMPARE(placement("MainLeft"), QStringLiteral("0"));
    }

    // The next start shows the tree as this one left it.
    void theTreeComesBackAsItWasLeft()
    {
        TestFolder folder;
        writeUsedInstallation();
        {
            auto main = loadedMainWindow();
            main->show();
            main->revealCategory(main->categories().find("kA1"));
            main->ShowSelectedCategory();
            main->close();
        }
        TestFolder::restart();
        auto main = loadedMainWindow();
        auto *tree = control<QTreeView>(*main, "tvTreeView");
        // kA1 lies under kA, so kA must be expanded again for the restored category to be visible.
        QVERIFY(tree->isExpanded(main->categories().indexFor(main->categories().find("kA"))));
        QCOMPARE(main->currentCategoryKey(), QStringLiteral("kA1"));
        QCOMPARE(main->selectedCategory()->key, QStringLiteral("kA1"));

        // A category gone since is not looked for; "Top" shows instead.
        main->close();
        // Written after the close, because closing saves the tree itself and would overwrite this
        // file. The remembered kA1 then has no record to match.
        TestFolder::write("SEARCHTreeview.dat", "\"R\",4,\"kB\",\"Books, films\"\r\n");
        TestFolder::restart();
        auto again = loadedMainWindow();
        QCOMPARE(again->currentCategoryKey(), QStringLiteral("R"));
    }

    void rootOnlyTreeKeepsTheOlderBackup()
    {
        TestFolder folder;
        writeUsedInstallation();
        TestFolder::write("SEARCHTreeview.bak", "older backup");
        auto main = loadedMainWindow();
        // With kA goes kA1, so only the root is left. The tree file becomes empty, but the backup
        // must not be replaced by that empty copy.
        for (const char *key : {"kA", "kB"})
            main->categories().removeCategory(key);
        main->close();
        QCOMPARE(TestFolder::read("SEARCHTreeview.dat"), QByteArray());
        QCOMPARE(TestFolder::read("SEARCHTreeview.bak"), QByteArray("older backup"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void missingTreeFileIsReportedTwice()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        QFile::remove("SEARCHTreeview.dat");
        // A folder under the file's name makes the save fail. Unlike a failed synchronisation,
        // this does not end the exit: three messages are collected and the configuration is still
        // written.
        QDir().mkdir("SEARCHTreeview.dat"); // the rewrite cannot put a file there
        main->close();
        QCOMPARE(MessageBox::shownTexts(),
                 (QStringList{"Problem saving Subject Category data.", Exiting, Exiting}));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error exiting Lumbrook Seekwell"));
        // The steps between still ran.
        QVERIFY(TestFolder::exists("ConfigSEARCH.dat"));
    }

    void browserWindowsCloseNewestFirst()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->show();
        // Declared before the two widgets, so it outlives them as their event filter.
        CloseRecorder recorder;
        QWidget frame, browser;
        frame.setObjectName("frame");
        browser.setObjectName("browser");
        for (QWidget *w : {&frame, &browser}) {
            w->installEventFilter(&recorder);
            w->show();
        }
        // Set by hand, since no real browser window was opened. The exit is then expected to close
        // the other top-level windows too, "browser" first because it was created and shown last.
        TestFolder::session().BrowserWindowCreated = true;
        main->close();
        QCOMPARE(recorder.closed, (QStringList{"browser", "frame"}));
        QVERIFY(!frame.isVisible() && !browser.isVisible());
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
