/*
 * Drives two sides of the same feature through live widgets: the main window's command that turns
 * a category into a toolbar entry, and the viewer windows that list a category's searches and open
 * them. Each test builds a TestFolder before any window, because the relative file names, the
 * settings and the session's browser fields belong to that run. Dialog answers and modal handlers
 * are set before the action that opens the dialog, since the dialog is dealt with inside that
 * call. Effects of other processes, page loads and printing arrive later, so they are polled with
 * the QTRY macros.
 */
#include "LocalServer.h"
#include "WidgetTest.h"
#include "platform/SettingsStore.h"
#include "commands/launcher/ToolbarSlots.h"
#include "browser/BrowserComponent.h"
#include "browser/ServiceAddress.h"
#include "viewer/ViewerBrowser.h"
#include "viewer/ViewerWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QHeaderView>
#include <QSignalSpy>
#include <QToolBar>
#include <QTreeView>

namespace {
// The dots matter: the searches file is this whole key plus ".dat", so code that took the first
// dot for the start of the suffix would miss it.
const QString DottedKey = QStringLiteral("lun.janv.52004140509");

// A program file that notes each argument it was started with, one a line.
void writeRecorder(const QString &path, const QString &log)
{
    // "$@" in quotes keeps an argument with spaces whole, so "owl facts" gives one line and two
    // arguments would give two. The ">" starts the log afresh on each run. The log path sits in
    // single quotes, so it must not contain one.
    TestFolder::write(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                + log.toUtf8() + "'\n");
    // Replaces the whole permission set, which is why read and write are named again beside the
    // execute bit.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The user's applications folder inside the test folder.
struct ApplicationsFolder
{
    // Initialised before the constructor body runs, so it holds the value from before the
    // override.
    QByteArray old = qgetenv("XDG_DATA_HOME");
    explicit ApplicationsFolder(const QString &base) { qputenv("XDG_DATA_HOME", base.toUtf8()); }
    ~ApplicationsFolder()
    {
        // Null means the variable was not set at all, which differs from set but empty; each state
        // is put back as it was.
        if (old.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", old);
    }
};

// Reads the stored slot counter; "absent" as the default tells a counter that was never saved from
// any number.
QString counter()
{
    return SettingsStore::value(ToolbarSlots::SettingsApplication, ToolbarSlots::SettingsSection,
                                ToolbarSlots::CounterKey, "absent")
        .toString();
}
} // namespace

class TestViewer : public QObject
{
    Q_OBJECT
private slots:
    void theCommandNeedsTheViewer()
    {
        TestFolder folder;
        {
            // This window is gone before the restart, and the next one is built after the viewer
            // file exists. The test therefore covers the state at start-up, not a window noticing
            // the file while open.
            MainFixture f;
            QVERIFY(!control<QAction>(*f.main, "mnuBrowserToolbar")->isEnabled());
        }
        TestFolder::restart();
        TestFolder::write("SeekwellViewer", "viewer");
        MainFixture f;
        QVERIFY(control<QAction>(*f.main, "mnuBrowserToolbar")->isEnabled());
    }

    // The slot is the stored counter plus one, going round after 6: 3 gives 4, 6 gives 1, and no
    // counter at all gives 1.
    void aCategoryBecomesAnEntry_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("slot");
        QTest::newRow("the first") << "absent" << 1;
        QTest::newRow("after slot 3") << "3" << 4;
        QTest::newRow("after slot 6") << "6" << 1;
    }
    void aCategoryBecomesAnEntry()
    {
        QFETCH(QString, before);
        QFETCH(int, slot);
        TestFolder folder;
        ApplicationsFolder apps(folder.path() + "/share");
        writeRecorder("SeekwellViewer", folder.path() + "/viewer-ran");
        // The "absent" row leaves the setting unwritten, so the first-use path runs instead of one
        // that reads the word as a value.
        if (before != "absent")
            SettingsStore::save(ToolbarSlots::SettingsApplication, ToolbarSlots::SettingsSection,
                                ToolbarSlots::CounterKey, before);
        MainFixture f;
        TestFolder::session().KnownBrowser = true;
        f.select("kA");
        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuBrowserToolbar");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Are you sure you want to Add - ANIMALS - to the Browser Toolbar?"});
        // With No as the default, a stray Enter adds nothing.
        QCOMPARE(MessageBox::shown().first().defaultButton, int(MessageBox::No));
        // The copy: named after the key, the viewer's bytes, runnable; on
        // this file system a second name of the viewer, not a copy of it.
        QCOMPARE(TestFolder::read("kA"), TestFolder::read("SeekwellViewer"));
        QVERIFY(QFileInfo("kA").isExecutable());
        // Equal bytes would also hold for a plain copy; only the same inode number shows that both
        // names lead to one file.
        struct stat copy{}, viewer{};
        QCOMPARE(::stat("kA", &copy), 0);
        QCOMPARE(::stat("SeekwellViewer", &viewer), 0);
        QCOMPARE(copy.st_ino, viewer.st_ino);
        // No intermediate name may stay behind beside the finished file.
        QVERIFY(!TestFolder::exists("kA.new"));
        const QString entry = QString::fromUtf8(TestFolder::read(ToolbarSlots::entryPath(slot)));
        // The line breaks on both sides pin the whole line, so a longer name or a key merely
        // ending in "Name" would not match. The entry keeps the category's own case, though the
        // question shows it in capitals.
        QVERIFY(entry.contains("\nName=Animals\n"));
        QVERIFY(entry.contains("\nX-Lumbrook-Exec=" + folder.path() + "/kA\n"));
        // Shows that the override of the data folder took effect and the entry did not land in the
        // user's own folder.
        QVERIFY(ToolbarSlots::entryPath(slot).startsWith(folder.path() + "/share/applications/"));
        // The counter ends on the slot just used, which is where the next addition counts on from.
        QCOMPARE(counter(), QString::number(slot));
    }

    // Runs the obstacles one after another in the same window, so the message record is cleared
    // between steps and the selection is set again where it has changed.
    void whatStopsIt()
    {
        TestFolder folder;
        ApplicationsFolder apps(folder.path() + "/share");
        TestFolder::write("SeekwellViewer", "viewer");
        TestFolder::write("LumbrookSearch", "the main program");
        MainFixture f;

        // A default browser the viewer cannot hand searches to.
        TestFolder::session().KnownBrowser = false;
        f.select("kA");
        f.trigger("mnuBrowserToolbar");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"You must set IE as the default Browser to use this feature."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Operation NOT Supported"));

        // Changed while the window is open: the command looks at this field when triggered, not
        // when the window is built.
        TestFolder::session().KnownBrowser = true;
        MessageBox::clearShown();
        // One answer serves two triggers: kA asks and gets No, while kA1 stops before asking. That
        // is why a single message is expected below.
        MessageBox::queueAnswer(MessageBox::No);
        f.trigger("mnuBrowserToolbar");
        f.select("kA1"); // no search file yet
        f.trigger("mnuBrowserToolbar");
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        QVERIFY(!TestFolder::exists("kA") && !TestFolder::exists("kA1"));
        QCOMPARE(counter(), QStringLiteral("absent"));

        // A counter that is not a number.
        SettingsStore::save(ToolbarSlots::SettingsApplication, ToolbarSlots::SettingsSection,
                            ToolbarSlots::CounterKey, "many");
        f.select("kA");
        MessageBox::clearShown();
        MessageBox::queueAnswer(MessageBox::Yes);
        f.trigger("mnuBrowserToolbar");
        // The last text is compared because the question comes first and the failure follows the
        // Yes.
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("Problem adding Category to Browser Toolbar."));
        // An unreadable counter is left as found, not reset to 1.
        QCOMPARE(counter(), QStringLiteral("many"));
    }

    // The new file takes the category's key as its name, so a key equal to the main program's file
    // name would replace that program.
    void aKeyNamingTheProgramIsRefused()
    {
        TestFolder folder;
        ApplicationsFolder apps(folder.path() + "/share");
        writeUsedInstallation();
        TestFolder::write("SEARCHTreeview.dat", "\"R\",4,\"LumbrookSearch\",\"Sneaky\"\r\n");
        // Without a searches file the command would stop earlier, as with kA1 above, and the
        // refusal of the name would go untested.
        TestFolder::write("SearchFiles/LumbrookSearch.dat", "\"a\",\"b\",\"\"\r\n");
        TestFolder::write("SeekwellViewer", "viewer");
        TestFolder::write("LumbrookSearch", "the main program");
        auto main = loadedMainWindow();
        TestFolder::session().KnownBrowser = true;
        main->selectCategory(main->categories().find("LumbrookSearch"));
        MessageBox::queueAnswer(MessageBox::Yes);
        control<QAction>(*main, "mnuBrowserToolbar")->trigger();
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("Problem adding Category to Browser Toolbar."));
        QCOMPARE(TestFolder::read("LumbrookSearch"), QByteArray("the main program"));
    }

    void theViewersList()
    {
        TestFolder folder;
        // The first date has seconds and is expected back without them, 16:53:07 becoming 16:53;
        // the second has none and stays as it is. The comma and the apostrophes check that quoted
        // fields are not split or altered.
        TestFolder::write("SearchFiles/" + DottedKey + ".dat",
                          "\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53:07\"\r\n"
                          "\"Cats, big\",\"-lion 'tiger'?\",\"Mon, Jan 5, 2004 14:05\"\r\n");
        viewer::frmMain window(TestFolder::session(), DottedKey);
        window.Form_Load();
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Lumbrook - Web Search Viewer"));
        QCOMPARE(window.searches().items(),
                 (SearchList{{"Owls", "owl facts", "Tue, Sep 2, 2014 16:53"},
                             {"Cats, big", "-lion 'tiger'?", "Mon, Jan 5, 2004 14:05"}}));
        QTreeView *list = window.list();
        // A row is current straight after loading, so Enter works without a selection being made
        // first.
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Web Site Name"));
        QVERIFY(list->isColumnHidden(1) && list->isColumnHidden(2) && !list->isColumnHidden(0));
        QVERIFY(list->font().bold());
        QVERIFY(MessageBox::shown().isEmpty());

        // No file of that name: an empty list, no message.
        viewer::frmMain other(TestFolder::session(), "NoSuchKey");
        other.Form_Load();
        QCOMPARE(other.searches().count(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void enterHandsTheKeywordsToTheBrowser()
    {
        TestFolder folder;
        TestFolder::write("SearchFiles/" + DottedKey + ".dat",
                          "\"Owls\",\"owl facts\",\"\"\r\n\"Cats\",\"-lion 'tiger'?\",\"\"\r\n");
        writeRecorder("browser", folder.path() + "/browser-args");
        TestFolder::session().KnownBrowser = true;
        TestFolder::session().DefaultBrowserPath = folder.path() + "/browser";
        viewer::frmMain window(TestFolder::session(), DottedKey);
        window.Form_Load();
        window.show();
        // The spy must exist before the key press, because the signal is counted right after it
        // without waiting.
        QSignalSpy finished(&window, &viewer::frmMain::finished);
        QTest::keyClick(window.list(), Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
        // The browser is a separate process, so its log appears some time after the signal.
        QTRY_COMPARE(TestFolder::read("browser-args"), QByteArray("owl facts\n"));

        // One argument, as stored; a leading "-" cannot pass for an option.
        QFile::remove("browser-args");
        window.list()->setCurrentIndex(window.searches().index(1, 0));
        // Mouse events go to the viewport, whose coordinates visualRect() uses.
        QTest::mouseDClick(window.list()->viewport(), Qt::LeftButton, {},
                           window.list()->visualRect(window.searches().index(1, 0)).center());
        QCOMPARE(finished.size(), 2);
        // The stored text begins with "-", so a space is put before it; the apostrophes arrive
        // unchanged.
        QTRY_COMPARE(TestFolder::read("browser-args"), QByteArray(" -lion 'tiger'?\n"));

        // A search that names its engine opens there, not as bare text.
        QFile::remove("browser-args");
        // For the search stored below, "?site=Wiki" picks this address and is cut off, the single
        // quotes become double ones, and the rest is percent-encoded: 'big cats' ends as
        // %22big%20cats%22.
        TestFolder::session().ServiceUrls.Engines = {{"Wiki", "https://w.example/?search={searchTerms}"}};
        TestFolder::write("SearchFiles/" + DottedKey + ".dat", "\"Cats\",\"'big cats'?site=Wiki\",\"\"\r\n");
        {
            // A new window is needed because the first one loaded its list before the file was
            // rewritten.
            viewer::frmMain sited(TestFolder::session(), DottedKey);
            sited.Form_Load();
            sited.show();
            QTest::keyClick(sited.list(), Qt::Key_Return);
            QTRY_COMPARE(TestFolder::read("browser-args"), QByteArray("https://w.example/?search=%22big%20cats%22\n"));
        }
        // One that names the Lumbrook service gets its bare terms, as the others.
        QFile::remove("browser-args");
        TestFolder::write("SearchFiles/" + DottedKey + ".dat", "\"Owls\",\"owl facts?site=Lumbrook%20service\",\"\"\r\n");
        {
            viewer::frmMain service(TestFolder::session(), DottedKey);
            service.Form_Load();
            service.show();
            QTest::keyClick(service.list(), Qt::Key_Return);
            QTRY_COMPARE(TestFolder::read("browser-args"), QByteArray("owl facts\n"));
        }

        // A browser that cannot be started says so.
        TestFolder::session().DefaultBrowserPath = folder.path() + "/missing";
        QTest::keyClick(window.list(), Qt::Key_Return);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Problem launching the Web Browser."});
        // The viewer finishes even when the launch fails. The count is 3 because the spy watches
        // only the first window: Enter, the double-click and this failed attempt.
        QCOMPARE(finished.size(), 3);
    }

    void anUnknownBrowserOpensTheViewersOwnWindow()
    {
        TestFolder folder;
        LocalServer server;
        TestFolder::write("SearchFiles/" + DottedKey + ".dat", "\"Owls\",\"owl facts\",\"\"\r\n");
        TestFolder::session().KnownBrowser = false;
        // Points the service addresses at the local server, so the page request can be inspected
        // there.
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        viewer::frmMain window(TestFolder::session(), DottedKey);
        window.Form_Load();
        window.show();
        QSignalSpy finished(&window, &viewer::frmMain::finished);
        QTest::keyClick(window.list(), Qt::Key_Return);
        QCOMPARE(finished.size(), 0); // it keeps running for its window
        QVERIFY(window.isHidden());
        viewer::frmBrowser *browser = nullptr;
        // The list window opens the browser window by itself, so the test looks for it among the
        // top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *b = qobject_cast<viewer::frmBrowser *>(w))
                browser = b;
        }
        QVERIFY(browser);
        const QByteArray path = "/seekwellPHP/Alpha%20JSON%20v14.php?sKeyword=owl%20facts";
        // Comparing the whole list also proves that the page was requested just once.
        QTRY_COMPARE(server.requests, QList<QByteArray>{"GET " + path + " HTTP/1.1"});
        QTRY_COMPARE(browser->windowTitle(), QString("Page " + path));

        // Back at the start of the history: nothing, quietly.
        browser->tbToolBar_ButtonClick("Back");
        QCOMPARE(browser->browser()->LocationURL(), server.base() + path);
        // An address typed into the box and Enter: it goes there, and tops the history.
        auto *box = browser->findChild<QComboBox *>("cboAddress");
        QVERIFY(box->isEnabled());
        // Setting the text loads nothing; the Enter that follows does.
        box->lineEdit()->setText(server.base() + "/typed");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(browser->browser()->LocationURL(), server.base() + "/typed");
        // Newest first: the typed address is at the front and the first page behind it, two in
        // all.
        QTRY_COMPARE(browser->history().first(), server.base() + "/typed");
        QCOMPARE(browser->history().size(), 2);
        browser->tbToolBar_ButtonClick("Back");
        QTRY_COMPARE(browser->browser()->LocationURL(), server.base() + path);

        const QStringList tips{"Go back to previous page", "Go forward to next page",
                               "Stop loading this page", "Refresh this page",
                               "Save this page to disk", "Print this page"};
        QStringList shown;
        // actions() follows the toolbar's order, so this checks the sequence of the buttons as
        // well as their wording.
        for (QAction *b : browser->findChild<QToolBar *>("tbToolBar")->actions())
            shown << b->toolTip();
        QCOMPARE(shown, tips);

        // Save: asked in the program folder, the page on disk.
        Modal::setHandler([&](QDialog &d) {
            QCOMPARE(as<QFileDialog>(d).directory().absolutePath(), folder.path());
            as<QFileDialog>(d).selectFile(folder.path() + "/saved.htm");
            d.accept();
        });
        browser->tbToolBar_ButtonClick("Save");
        // Cleared so that the handler for the file dialog does not meet the print dialog opened
        // next.
        Modal::setHandler({});
        QTRY_VERIFY(TestFolder::read(folder.path() + "/saved.htm").contains("results"));

        // Print, to a PDF file: no printer needed.
        Modal::setHandler([&](QDialog &d) {
            // As a person would: the file name typed into the dialog.
            auto &print = as<QPrintDialog>(d);
            // "filename" is the object name inside Qt's own dialog, so this lookup depends on Qt's
            // internals; the check below catches a change there.
            auto *file = print.findChild<QLineEdit *>("filename");
            QVERIFY(file);
            file->setText(folder.path() + "/printed.pdf");
            d.accept();
        });
        browser->tbToolBar_ButtonClick("Print");
        Modal::setHandler({});
        // Checks for the PDF signature and allows ten seconds in place of the default five.
        QTRY_VERIFY_WITH_TIMEOUT(TestFolder::read(folder.path() + "/printed.pdf").startsWith("%PDF"), 10000);
        browser->close();
    }
};

// The class is declared in a source file, so its moc output has to be included here, after the
// class.
LUMBROOK_WIDGET_TEST_MAIN(TestViewer)
#include "tst_viewer.moc"
