#pragma once

#include "WidgetTest.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>
#include <unistd.h>

// What the benchmark programs share.

inline double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The start as the program makes it, without the splash screen's fixed wait:
// the options, the main window's load, and the window on the screen.
inline std::unique_ptr<frmMain> startMainWindow()
{
    readConfigAsTheStartDoes();
    auto main = loadedMainWindow();
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        qFatal("the main window was not shown");
    QCoreApplication::processEvents();
    return main;
}

// The resident memory of the process now, in MB.
// The most the process has had resident since it started, or since "5" was
// written to /proc/self/clear_refs.
inline double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').value(0).toLongLong()) / 1000.0;
    }
    qFatal("no VmHWM in /proc/self/status");
}

inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/statm");
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return double(pages.value(1).toLongLong() * sysconf(_SC_PAGESIZE)) / 1e6;
}
