// SeekwellViewer: lists the searches of the category it is named after and
// hands the one picked to the default browser.
#include "core/ProcessState.h"
#include "platform/MemoryTuning.h"
#include "platform/ProgramIcon.h"
#include "search/BrowserDetect.h"
#include "search/ServiceAddress.h"
#include "viewer/ViewerWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    keepFreedMemory();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    // Data files are named relative to the program folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The key is the file name as it stands: keys may hold dots.
    const QString key = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    viewer::ViewerLoaded() = false;
    Process().KnownBrowser = false;
    viewer::frmMain window(key);
    DetectDefaultBrowser();
    SetSearchServiceUrls();
    window.Form_Load();
    window.show();
    QObject::connect(&window, &viewer::frmMain::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
