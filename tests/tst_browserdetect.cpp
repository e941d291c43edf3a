/*
 * Tests how the user's default browser is worked out, from a raw association string up to a query
 * of the desktop through xdg-mime. The rules for cutting the program path and recognising a
 * browser are checked on their own through browserFromAssociation(). DetectDefaultBrowser() is
 * then run with a lookup passed in as a lambda, and with shell scripts placed on the PATH. Both it
 * and the background variant leave their result in the shared session, in DefaultBrowserPath and
 * KnownBrowser. The process environment is shared too, so tests that change it put it back.
 */
#include "TestFolder.h"
#include "browser/BrowserDetect.h"
#include "store/DataFolders.h"

#include <QTest>

class TestBrowserDetect : public QObject
{
    Q_OBJECT
private slots:
    void choiceFromAssociation_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("known");
        QTest::newRow("lower-case chrome.exe") << "C:\\Apps\\chrome.exe" << "C:\\Apps\\chrome.exe"
                                               << true;
        // The cut comes at the first ".exe" even inside a folder name, so
        // "C:\tools.exe\firefox.exe -url" gives "C:\tools.exe", whose last part is no known
        // browser.
        QTest::newRow("cut at the first .exe")
            << "C:\\tools.exe\\firefox.exe -url" << "C:\\tools.exe" << false;
        // The search for ".exe" ignores case, and blanks before it belong to the path; only " %1"
        // is dropped.
        QTest::newRow("arguments after .exe dropped")
            << "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE %1"
            << "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE" << true;
        QTest::newRow("netscape.exe") << "C:\\NS\\netscape.exe" << "C:\\NS\\netscape.exe" << true;
        QTest::newRow("another program with .exe") << "C:\\Edit\\notepad.exe"
                                                   << "C:\\Edit\\notepad.exe" << false;
        QTest::newRow("linux firefox") << "/usr/bin/firefox" << "/usr/bin/firefox" << true;
        QTest::newRow("linux google-chrome") << "/usr/bin/google-chrome" << "/usr/bin/google-chrome"
                                             << true;
        QTest::newRow("debian chromium") << "/usr/bin/chromium" << "/usr/bin/chromium" << true;
        QTest::newRow("debian firefox-esr") << "/usr/lib/firefox-esr/firefox-esr"
                                            << "/usr/lib/firefox-esr/firefox-esr" << true;
        QTest::newRow("google-chrome-stable") << "/opt/google/chrome/google-chrome-stable"
                                              << "/opt/google/chrome/google-chrome-stable" << true;
        // Names are compared without regard to case, while the path keeps its own spelling.
        QTest::newRow("firefox-beta") << "/opt/FireFox-Beta" << "/opt/FireFox-Beta" << true;
        // Taking one suffix off "firefox-esr-bin" leaves "firefox-esr", which is not a bare
        // browser name, so the program stays unknown.
        QTest::newRow("one suffix only") << "/opt/firefox-esr-bin" << "/opt/firefox-esr-bin"
                                         << false;
        // Only the last part of the path decides: "mousepad" counts, the "firefox" folder above it
        // does not.
        QTest::newRow("a folder named like a browser") << "/usr/lib/firefox/mousepad"
                                                       << "/usr/lib/firefox/mousepad" << false;
        QTest::newRow("an editor") << "/usr/bin/mousepad" << "/usr/bin/mousepad" << false;
        QTest::newRow("trailing blanks removed") << "/opt/firefox  " << "/opt/firefox" << true;
        QTest::newRow("chromium.exe is not among the four on Windows")
            << "C:\\Apps\\chromium.exe" << "C:\\Apps\\chromium.exe" << false;
    }
    void choiceFromAssociation()
    {
        QFETCH(QString, program);
        QFETCH(QString, path);
        QFETCH(bool, known);
        const BrowserChoice choice = browserFromAssociation(program);
        QCOMPARE(choice.path, path);
        QCOMPARE(choice.known, known);
    }

    void probePageIsWrittenAndNoAnswerMeansNoBrowser()
    {
        TestFolder folder;
        // Starts as true so that the check below proves detection resets it, rather than finding a
        // value that was false all along.
        TestFolder::session().KnownBrowser = true;
        DetectDefaultBrowser(TestFolder::session(), [] { return std::optional<QString>(); });
        // Compared byte for byte: the surrounding quotes, the backslash and the CRLF are part of
        // the expected content.
        QCOMPARE(TestFolder::read(DataFiles::ProbePage), QByteArray("\"<HTML> <\\HTML>\"\r\n"));
        QVERIFY(TestFolder::session().DefaultBrowserPath.isEmpty());
        QVERIFY(!TestFolder::session().KnownBrowser);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void unwritableProbePageIsReported()
    {
        TestFolder folder;
        // A folder of the same name makes opening the file for writing fail, whatever rights the
        // test runs with.
        QDir().mkdir(DataFiles::ProbePage); // a folder in the way
        DetectDefaultBrowser(TestFolder::session(), [] { return std::optional<QString>("/usr/bin/firefox"); });
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Problem initializing default Browser program. Built-in Browser "
                             "window will be used."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Serious Program Error"));
        // The failed write is reported but does not stop detection: the lookup's answer is still
        // stored.
        QCOMPARE(TestFolder::session().DefaultBrowserPath, QStringLiteral("/usr/bin/firefox"));
    }

    // The desktop's answer through a stand-in xdg-mime on the PATH and the
    // desktop file it names; programs named without a folder are found on the PATH.
    void desktopAssociation_data()
    {
        QTest::addColumn<QString>("exec"); // empty: no association at all
        QTest::addColumn<QString>("path"); // %1: the test's program folder
        QTest::addColumn<bool>("known");
        QTest::newRow("firefox on the PATH") << "firefox %u" << "%1/bin/firefox" << true;
        // The quotes are removed before the cut at ".exe", so the result is "/opt/tools.exe"
        // without a leading quote.
        QTest::newRow(".exe in a folder name") << "\"/opt/tools.exe/firefox\" %u"
                                               << "/opt/tools.exe" << false;
        QTest::newRow("lower-case chrome.exe") << "/opt/Google/chrome.exe --new-window %U"
                                               << "/opt/Google/chrome.exe" << true;
        QTest::newRow("an unknown program") << "mousepad %U" << "%1/bin/mousepad" << false;
        QTest::newRow("no association") << "" << "" << false;
    }
    void desktopAssociation()
    {
        QFETCH(QString, exec);
        QFETCH(QString, path);
        QFETCH(bool, known);
        TestFolder folder;
        // With no association the script echoes an empty line, so the caller gets a newline and no
        // desktop file name.
        const QByteArray answer = exec.isEmpty() ? "" : "lumbrook-test-browser.desktop";
        TestFolder::write("bin/xdg-mime", "#!/bin/sh\necho " + answer + "\n");
        TestFolder::write("bin/firefox", "#!/bin/sh\nexit 0\n");
        TestFolder::write("bin/mousepad", "#!/bin/sh\nexit 0\n");
        // Scripts are found on the PATH only when they are executable. The relative names work
        // because the test folder is the current folder.
        for (const char *tool : {"bin/xdg-mime", "bin/firefox", "bin/mousepad"})
            QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The second group has an Exec line of its own; taking "other" from it instead of the
        // first group's command would fail the path check.
        TestFolder::write("share/applications/lumbrook-test-browser.desktop",
                          "[Desktop Entry]\nName=Test\nType=Application\nExec=" + exec.toUtf8()
                              + "\n[Desktop Action new]\nExec=other\n");
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // The test's folder goes in front, so its scripts win over installed programs of the same
        // name while the rest of the PATH still works.
        qputenv("PATH", (folder.path() + "/bin:").toUtf8() + oldPath);
        qputenv("XDG_DATA_HOME", (folder.path() + "/share").toUtf8());

        DetectDefaultBrowser(TestFolder::session());

        // Restored before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the changed environment to later tests.
        qputenv("PATH", oldPath);
        // A null value means the variable was not set at all, which is different from set but
        // empty, so it is removed again.
        if (oldData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldData);
        // arg() is called only when there is a "%1" to fill, as Qt warns about a missing marker
        // otherwise. "%1/bin/firefox" becomes the firefox script in the test folder.
        QCOMPARE(TestFolder::session().DefaultBrowserPath, path.contains("%1") ? path.arg(folder.path()) : path);
        QCOMPARE(TestFolder::session().KnownBrowser, known);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The main window does not wait for the desktop's answer: the probe page
    // is there at once, the browser when the answer comes.
    void theMainWindowDoesNotWaitForTheDesktop()
    {
        TestFolder folder;
        // Answers once the test has said so.
        TestFolder::write("bin/xdg-mime", "#!/bin/sh\nwhile [ ! -e '" + folder.path().toUtf8()
                                              + "/go' ]; do sleep 0.05; done\n"
                                                "echo lumbrook-test-browser.desktop\n");
        QFile::setPermissions("bin/xdg-mime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TestFolder::write("share/applications/lumbrook-test-browser.desktop",
                          "[Desktop Entry]\nName=Test\nType=Application\nExec=/opt/firefox/firefox %u\n");
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("PATH", (folder.path() + "/bin:").toUtf8() + oldPath);
        qputenv("XDG_DATA_HOME", (folder.path() + "/share").toUtf8());
        QObject window;

        DetectDefaultBrowserInBackground(TestFolder::session(), &window, 30000);

        // The script is still looping, as "go" does not exist yet, so the two checks here cannot
        // race with the answer.
        QVERIFY(TestFolder::exists("LKYtemp.htm"));
        QVERIFY(TestFolder::session().DefaultBrowserPath.isEmpty());
        TestFolder::write("go", "");
        // The waiting macro runs the event loop, which lets the background answer arrive.
        QTRY_COMPARE(TestFolder::session().DefaultBrowserPath, QStringLiteral("/opt/firefox/firefox"));
        QVERIFY(TestFolder::session().KnownBrowser);

        // No xdg-mime at all: no browser, and no message.
        qputenv("PATH", QByteArray("/nonexistent"));
        // The session still holds the path from the first run, so finding it empty below shows
        // that this second run cleared it.
        DetectDefaultBrowserInBackground(TestFolder::session(), &window);
        // The broken PATH stays in force while pending events are handled; restoring it earlier
        // could let the real xdg-mime be found.
        QTest::qWait(100);
        qputenv("PATH", oldPath);
        if (oldData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldData);
        QVERIFY(TestFolder::session().DefaultBrowserPath.isEmpty());
        QVERIFY(!TestFolder::session().KnownBrowser);
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

// Gives the tests a QCoreApplication, enough for an event loop without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBrowserDetect)
#include "tst_browserdetect.moc"
