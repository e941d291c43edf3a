/*
 * Builds the application, then the session, then runs the start sequence; the event loop is
 * entered only if that ends as Started.
 */
#include "app/StartProgram.h"
#include "core/Session.h"
#include "platform/MemoryTuning.h"
#include "platform/ProgramIcon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    keepFreedMemory();
    // Qt needs this set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    // Every data file lives in the program's own folder.
    Session session(QCoreApplication::applicationDirPath());

    StartProgram start(session);
    if (start.run() != StartProgram::Outcome::Started)
        return 0;
    return app.exec();
}
