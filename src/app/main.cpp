#include "app/StartProgram.h"
#include "platform/MemoryTuning.h"
#include "platform/ProgramIcon.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    keepFreedMemory();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    // Every data file is named relative to the program folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    StartProgram start;
    if (start.run() != StartProgram::Outcome::Started)
        return 0;
    return app.exec();
}
