#include "WidgetTest.h"
#include "app/StartProgram.h"
#include "commands/launcher/LauncherCommand.h"
#include "platform/SettingsStore.h"
#include "platform/X11Windows.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace {
// A stand-in for a running sibling program: a window with its exact title that
// notes the keys it gets.
class Sibling : public QWidget
{
public:
    QList<int> keys;
    explicit Sibling(const QString &title)
    {
        setWindowTitle(title);
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 100);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};
} // namespace

#include <QGuiApplication>

// Runs under an X server (xvfb-run); skipped where none could be started.
class TestX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
    }

    // Runs first, while no window carries the caption itself.
    void nearTitlesDoNotCount()
    {
        QWidget capitals, longer;
        capitals.setWindowTitle(QStringLiteral("LUMBROOK SOFTWARE - WEB SEARCH"));
        longer.setWindowTitle(QStringLiteral("Lumbrook Software - Web Search - Notes"));
        for (QWidget *w : {&capitals, &longer}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        // Both are there to be found under their own titles...
        QTRY_VERIFY(x11WindowWithTitleExists("LUMBROOK SOFTWARE - WEB SEARCH"));
        QTRY_VERIFY(x11WindowWithTitleExists("Lumbrook Software - Web Search - Notes"));
        // ...and neither is the main window of a running copy.
        QVERIFY(!x11WindowWithTitleExists("Lumbrook Software - Web Search"));
        TestFolder folder;
        writeUsedInstallation();
        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::Started);
        start.mainWindow()->hide();
    }

    void findsAWindowByItsExactTitle()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Lumbrook Software - Web Search"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(x11WindowWithTitleExists("Lumbrook Software - Web Search"));
        QVERIFY(!x11WindowWithTitleExists("Lumbrook Software - Web"));
        QVERIFY(!x11WindowWithTitleExists("Lumbrook Software . Web Search"));
    }

    void aRunningSiblingComesForwardAndGetsItsKeys()
    {
        TestFolder folder;
        Sibling vaultine(QStringLiteral("Lumbrook Software - Vaultine"));
        vaultine.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vaultine));
        QWidget other; // has the focus before the pick
        other.setWindowTitle(QStringLiteral("Something else"));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTRY_VERIFY(x11FindWindow("Lumbrook Software - Vaultine") != 0);

        TestFolder::session().SuitePaths = {"/a", "/b", "/c", "/d"};
        LauncherCommand launcher(TestFolder::session());
        launcher.pick(2);
        QTRY_COMPARE(vaultine.keys, (QList<int>{Qt::Key_Alt, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down,
                                                Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aSiblingNotRunningIsStartedInItsFolderOnce()
    {
        TestFolder folder;
        QDir().mkpath("siblings/vaultine");
        const QString script = folder.path() + "/siblings/vaultine/VTN2";
        TestFolder::write(script, "#!/bin/sh\npwd >> '" + folder.path().toUtf8() + "/started'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsStore::save("Lumbrook Software", "Settings", "appPathVTN2", script);
        TestFolder::session().SuitePaths.clear();
        LauncherCommand launcher(TestFolder::session());
        launcher.windowWaitMs = 300; // it shows no window: no keys go anywhere
        launcher.pick(2);
        QTRY_VERIFY(TestFolder::exists("started"));
        QTest::qWait(300);
        QCOMPARE(TestFolder::read("started"), (folder.path() + "/siblings/vaultine\n").toUtf8());
        QCOMPARE(QDir::currentPath(), folder.path());
        QVERIFY(MessageBox::shown().isEmpty());

        // Never installed: it says so.
        launcher.pick(1);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Please install THE LINKERY and run one time."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Lumbrook Software - Program Not Available"));
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
    }

    // The wait for a started sibling's window keeps the window usable and ends
    // with the command, as when the main window closes during it.
    void theWaitForASiblingDoesNotHoldTheWindow()
    {
        TestFolder folder;
        QDir().mkpath("siblings/vaultine");
        const QString script = folder.path() + "/siblings/vaultine/VTN2";
        TestFolder::write(script, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsStore::save("Lumbrook Software", "Settings", "appPathVTN2", script);
        TestFolder::session().SuitePaths.clear();
        bool ticked = false;
        {
            LauncherCommand launcher(TestFolder::session());
            launcher.windowWaitMs = 60000;
            QElapsedTimer took;
            took.start();
            launcher.pick(2);
            QVERIFY(took.elapsed() < 5000);
            QVERIFY(launcher.waiting());
            // Events go on meanwhile.
            QTimer::singleShot(0, [&ticked] { ticked = true; });
            QTRY_VERIFY(ticked);
            QVERIFY(launcher.waiting());
        }
        // Gone with its command: nothing is left to fire.
        QTest::qWait(200);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aRunningMainWindowEndsASecondCopy()
    {
        TestFolder folder;
        writeUsedInstallation();
        QWidget running; // stands for the main window of another process
        running.setWindowTitle(QStringLiteral("Lumbrook Software - Web Search"));
        running.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running));
        QTRY_VERIFY(x11WindowWithTitleExists("Lumbrook Software - Web Search"));

        StartProgram start(TestFolder::session());
        QCOMPARE(start.run(), StartProgram::Outcome::AlreadyRunning);
        QVERIFY(!start.mainWindow());
        QVERIFY(!TestFolder::exists(StartProgram::LockFileName));
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestX11)
#include "tst_x11.moc"
