#include "TestFolder.h"
#include "search/BrowserDetect.h"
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
        QTest::newRow("cut at the first .exe")
            << "C:\\tools.exe\\firefox.exe -url" << "C:\\tools.exe" << false;
        QTest::newRow("arguments after .exe dropped")
            << "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE %1"
            << "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE" << true;
        QTest::newRow("netscape.exe") << "C:\\NS\\netscape.exe" << "C:\\NS\\netscape.exe" << true;
        QTest::newRow("another program with .exe") << "C:\\Edit\\notepad.exe"
                                                   << "C:\\Edit\\notepad.exe" << false;
        QTest::newRow("linux firefox") << "/usr/bin/firefox" << "/usr/bin/firefox" << true;
        QTest::newRow("linux google-chrome") << "/usr/bin/google-chrome" << "/usr/bin/google-chrome"
                                             << true;
        QTest::newRow("linux chromium is none of the four")
            << "/usr/bin/chromium" << "/usr/bin/chromium" << false;
        QTest::newRow("trailing blanks removed") << "/opt/firefox  " << "/opt/firefox" << true;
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
        Process().KnownBrowser = true;
        DetectDefaultBrowser([] { return std::optional<QString>(); });
        QCOMPARE(TestFolder::read(DataFiles::ProbePage), QByteArray("\"<HTML> <\\HTML>\"\r\n"));
        QVERIFY(Process().DefaultBrowserPath.isEmpty());
        QVERIFY(!Process().KnownBrowser);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void unwritableProbePageIsReported()
    {
        TestFolder folder;
        QDir().mkdir(DataFiles::ProbePage); // a folder in the way
        DetectDefaultBrowser([] { return std::optional<QString>("/usr/bin/firefox"); });
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{"Problem initializing default Browser program. Built-in Browser "
                             "window will be used."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Serious Program Error"));
        QCOMPARE(Process().DefaultBrowserPath, QStringLiteral("/usr/bin/firefox"));
    }

    void desktopAssociationIsResolved()
    {
        TestFolder folder;
        // A stand-in xdg-mime and browser on the PATH, and the desktop file that names it.
        TestFolder::write("bin/xdg-mime", "#!/bin/sh\necho lumbrook-test-browser.desktop\n");
        TestFolder::write("bin/firefox", "#!/bin/sh\nexit 0\n");
        for (const char *tool : {"bin/xdg-mime", "bin/firefox"})
            QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TestFolder::write("share/applications/lumbrook-test-browser.desktop",
                          "[Desktop Entry]\nName=Test\nType=Application\nExec=firefox %u\n"
                          "[Desktop Action new]\nExec=other\n");
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("PATH", (folder.path() + "/bin:").toUtf8() + oldPath);
        qputenv("XDG_DATA_HOME", (folder.path() + "/share").toUtf8());

        DetectDefaultBrowser();

        qputenv("PATH", oldPath);
        if (oldData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldData);
        QCOMPARE(Process().DefaultBrowserPath, folder.path() + QStringLiteral("/bin/firefox"));
        QVERIFY(Process().KnownBrowser);
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBrowserDetect)
#include "tst_browserdetect.moc"
