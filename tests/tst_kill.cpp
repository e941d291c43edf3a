// Kills the program at many points of its exit and starts it again: no
// category and no search that existed before may go missing, and the next
// whole exit leaves the holding folders tidy.
//
// Without arguments this is the test. With "--child FOLDER" it is the program
// on that folder: it starts as the program does, deletes the categories
// marked "Doomed" with the menu command (so that the exit synchronises the
// data folders), says "exiting" and leaves through the main window's close.
#include "BigCollection.h"
#include "WidgetTest.h"
#include "platform/MemoryTuning.h"
#include "store/Config.h"
#include "store/DataFolders.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {
int child(const QString &folder)
{
    // As the program: its own session, and nothing taken from the working folder.
    Session session(folder);
    MessageBox::startRecording();
    readConfigAsTheStartDoes(session);
    auto main = loadedMainWindow(session);
    main->show();
    // The category of 10,000 searches on show, as the person left it.
    main->selectCategory(main->categories().find("c0"));
    main->ShowSelectedCategory();
    QStringList doomed;
    for (const auto &node : main->categories().root()->children) {
        if (node->text.startsWith(QLatin1String("Doomed")))
            doomed << node->key;
    }
    for (const QString &key : doomed) {
        main->selectCategory(main->categories().find(key));
        MessageBox::queueAnswer(MessageBox::Yes);
        control<QAction>(*main, "mnuDelCat")->trigger();
    }
    MessageBox::clearShown(); // the questions asked
    std::printf("exiting\n");
    std::fflush(stdout);
    main->close();
    const QStringList shown = MessageBox::shownTexts();
    if (!shown.isEmpty()) {
        std::fprintf(stderr, "messages: %s\n", qPrintable(shown.join(u'|')));
        return 1;
    }
    std::printf("done\n");
    std::fflush(stdout);
    std::_Exit(0); // the engine's own ending is not under test
}

QSet<QByteArray> linesOf(const QByteArray &file)
{
    QSet<QByteArray> lines;
    for (const QByteArray &line : file.split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.insert(line.trimmed());
    }
    return lines;
}
} // namespace

class TestKill : public QObject
{
    Q_OBJECT
private slots:
    void killedDuringTheExit()
    {
        TestFolder folder;
        writeBigCollection();
        const QByteArray treeBefore = TestFolder::read(DataFiles::TreeFile);
        const QMap<QString, QByteArray> before = folder.snapshot();
        int doomed = 0;
        auto addDoomed = [&] {
            // As a category added in an earlier run: a record at the end and a search file.
            const QByteArray key = "doomed" + QByteArray::number(++doomed);
            QFile tree(DataFiles::TreeFile);
            QVERIFY(tree.open(QIODevice::Append));
            tree.write("\"R\",4,\"" + key + "\",\"Doomed " + QByteArray::number(doomed) + "\"\r\n");
            tree.close();
            TestFolder::write("SearchFiles/" + key + ".dat", "\"gone\",\"soon\",\"\"\r\n");
        };
        auto start = [&](QProcess &program) {
            program.setProgram(QCoreApplication::applicationFilePath());
            program.setArguments({QStringLiteral("--child"), folder.path()});
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            program.start();
            QVERIFY(program.waitForStarted());
            while (!program.canReadLine())
                QVERIFY2(program.waitForReadyRead(120000), "the program did not reach its exit");
            QCOMPARE(program.readLine(), QByteArray("exiting\n"));
        };
        auto checkNothingLost = [&](const char *when) {
            const QSet<QByteArray> tree = linesOf(TestFolder::read(DataFiles::TreeFile));
            for (const QByteArray &line : linesOf(treeBefore))
                QVERIFY2(tree.contains(line), qPrintable(QString::fromUtf8(when + (": lost " + line))));
            const QMap<QString, QByteArray> now = folder.snapshot();
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (it.key().startsWith(QLatin1String("SearchFiles/"))
                    || it.key().startsWith(QLatin1String("SearchCatNotes/")))
                    QVERIFY2(now.value(it.key()) == it.value(),
                             qPrintable(QStringLiteral("%1: %2 lost or changed").arg(when, it.key())));
            }
        };

        // A whole exit first, to know how long one takes.
        addDoomed();
        qint64 exitMs = 0;
        {
            QProcess program;
            start(program);
            QElapsedTimer timer;
            timer.start();
            QVERIFY(program.waitForFinished(120000));
            exitMs = timer.elapsed();
            QCOMPARE(program.exitCode(), 0);
        }
        checkNothingLost("after a whole exit");
        qInfo("a whole exit takes %lld ms", exitMs);

        constexpr int Kills = 24;
        for (int i = 0; i < Kills; ++i) {
            addDoomed();
            const qint64 delayUs = exitMs * 1000 * i / (Kills - 2); // the last two after it ends
            {
                QProcess program;
                start(program);
                QThread::usleep(quint64(delayUs));
                ::kill(pid_t(program.processId()), SIGKILL);
                QVERIFY(program.waitForFinished(60000));
            }
            // The next start brings back what the killed exit left in the
            // holding folders, and its whole exit tidies them.
            addDoomed();
            QProcess program;
            start(program);
            QVERIFY(program.waitForFinished(120000));
            QCOMPARE(program.exitCode(), 0);
            const QByteArray when = "after a kill at " + QByteArray::number(delayUs / 1000) + " ms";
            checkNothingLost(when.constData());
            for (const QString &holding : {DataFiles::HoldingSearchFiles, DataFiles::HoldingCatNotes})
                QCOMPARE(TestFolder::files(holding), QStringList());
            QVERIFY2(!linesOf(TestFolder::read(DataFiles::TreeFile)).contains(
                         "\"R\",4,\"doomed" + QByteArray::number(doomed) + "\",\"Doomed "
                         + QByteArray::number(doomed) + "\""),
                     "the whole exit kept a deleted category");
        }
    }
};

int main(int argc, char *argv[])
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    keepFreedMemory();
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]));
    TestKill test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kill.moc"
