// SeekwellViewer: lists the searches of the category it is named after and
// hands the one picked to the default browser.
#include "core/Session.h"
#include "platform/MemoryTuning.h"
#include "platform/ProgramIcon.h"
#include "browser/BrowserDetect.h"
#include "browser/ServiceAddress.h"
#include "viewer/ViewerWindow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    keepFreedMemory();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // One window class for every copy, whatever category it is named after,
    // so that the desktop ties each viewer window to its entry and icon.
    QApplication::setApplicationName(QStringLiteral("SeekwellViewer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("SeekwellViewer"));
    QApplication::setWindowIcon(programIcon());
    // The data files are those of the program folder the viewer lives in.
    Session session(QCoreApplication::applicationDirPath());
    // The key is the file name as it stands: keys may hold dots.
    const QString key = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    viewer::frmMain window(session, key);
    DetectDefaultBrowser(session);
    SetSearchServiceUrls(session);
    window.Form_Load();
    window.show();
    QObject::connect(&window, &viewer::frmMain::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
