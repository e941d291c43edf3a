#include "WidgetTest.h"
#include "app/StartProgram.h"
#include "platform/X11Windows.h"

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
        StartProgram start;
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

    void aRunningMainWindowEndsASecondCopy()
    {
        TestFolder folder;
        writeUsedInstallation();
        QWidget running; // stands for the main window of another process
        running.setWindowTitle(QStringLiteral("Lumbrook Software - Web Search"));
        running.show();
        QVERIFY(QTest::qWaitForWindowExposed(&running));
        QTRY_VERIFY(x11WindowWithTitleExists("Lumbrook Software - Web Search"));

        StartProgram start;
        QCOMPARE(start.run(), StartProgram::Outcome::AlreadyRunning);
        QVERIFY(!start.mainWindow());
        QVERIFY(!TestFolder::exists(StartProgram::LockFileName));
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestX11)
#include "tst_x11.moc"
