// Kills the program at many points of its exit and starts it again: no
// category and no search that existed before may go missing, and the next
// whole exit leaves the holding folders tidy. Kills it too in the middle of
// each kind of command: every command it had carried out is there after.
//
// Without arguments this is the test. With "--child FOLDER" it is the program
// on that folder: it starts as the program does, deletes the categories
// marked "Doomed" with the menu command (so that the exit synchronises the
// data folders), says "exiting" and leaves through the main window's close.
// With "--commands FOLDER RUN" it starts, carries out the commands of that
// run one after the other, saying "done K" after the K-th has returned, and
// leaves through the main window's close.
#include "BigCollection.h"
#include "DragPlay.h"
#include "WidgetTest.h"
#include "platform/MemoryTuning.h"
#include "store/Config.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "store/TreeFile.h"

#include <QSettings>
#include <QTreeView>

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

// The commands of one run, each on categories of its own in the large
// collection, so that the runs do not meet.
QByteArray key(int number)
{
    return "c" + QByteArray::number(number);
}
QString newName(int run) { return QStringLiteral("New %1").arg(run); }
QString renamed(int run) { return QStringLiteral("Renamed %1").arg(run); }
int newParent(int run) { return 2000 + run; }
int renamedCategory(int run) { return 3000 + run; }
int movedCategory(int run) { return 550 + run; } // under the next one, its sibling
int deletedCategory(int run) { return 4000 + run; }
int searchCategory(int run) { return 2500 + run; }
QString addedName(int run) { return QStringLiteral("Added %1").arg(run); }
QString modifiedName(int run) { return QStringLiteral("Modified %1").arg(run); }
QString modifiedWords(int run) { return QStringLiteral("modified words %1").arg(run); }
QString noteText(int run) { return QStringLiteral("note %1").arg(run); }
QString firstSearch(int run) { return QStringLiteral("First of %1").arg(searchCategory(run)); }
// Renamed, then the rename undone: a category no other command touches, so
// that the undo takes back nothing whose own check it could spoil.
int againCategory(int run) { return 3500 + run; }
QString againName(int run) { return QStringLiteral("Again %1").arg(run); }
constexpr int CommandCount = 10;
const char *const CommandNames[CommandCount] = {
    "new category",  "rename",      "move by drag",  "delete category", "add search",
    "modify search", "save a note", "delete search", "rename again",    "undo"};

int commands(const QString &folder, int run)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + "/.settings");
    Session session(folder);
    MessageBox::startRecording();
    readConfigAsTheStartDoes(session);
    auto main = loadedMainWindow(session);
    main->resize(900, 700);
    main->show();
    QTreeView *tree = control<QTreeView>(*main, "tvTreeView");
    const auto show = [&](int number) {
        main->selectCategory(main->categories().find(key(number)));
        main->ShowSelectedCategory();
    };
    const auto selectSearch = [&](const QString &name) {
        const SearchList &items = main->searches().items();
        for (int row = 0; row < items.size(); ++row) {
            if (items[row].name == name)
                main->selectSearchRow(row);
        }
    };
    const auto trigger = [&](const char *name) { control<QAction>(*main, name)->trigger(); };
    const auto answer = [](std::function<void(QDialog &)> step) {
        Modal::setHandler([step](QDialog &dialog) { step(dialog); });
    };
    // A new category's key is the second it was made in.
    while (main->categories().find(CategoryKeyText(QDateTime::currentDateTime())))
        QThread::msleep(50);
    std::printf("ready\n");
    std::fflush(stdout);

    for (int step = 0; step < CommandCount; ++step) {
        QElapsedTimer took;
        took.start();
        switch (step) {
        case 0:
            show(newParent(run));
            answer([&](QDialog &d) {
                control<QLineEdit>(d, "Text1")->setText(newName(run));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuAddCat");
            break;
        case 1:
            show(renamedCategory(run));
            answer([&](QDialog &d) {
                control<QLineEdit>(d, "Text2")->setText(renamed(run));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuRenameCat");
            break;
        case 2: {
            const CategoryTree &categories = main->categories();
            const SubjectCategory *moved = categories.find(key(movedCategory(run)));
            const SubjectCategory *target = categories.find(key(movedCategory(run) + 1));
            main->revealCategory(moved);
            tree->scrollTo(categories.indexFor(moved), QAbstractItemView::PositionAtCenter);
            DragPlay drag;
            drag.run(tree, tree->visualRect(categories.indexFor(moved)).center(), tree->viewport(),
                     tree->visualRect(categories.indexFor(target)).center());
            break;
        }
        case 3:
            show(deletedCategory(run));
            MessageBox::queueAnswer(MessageBox::Yes);
            trigger("mnuDelCat");
            break;
        case 4:
            show(searchCategory(run));
            answer([&](QDialog &d) {
                control<QLineEdit>(d, "Text1")->setText(addedName(run));
                control<QPlainTextEdit>(d, "Text2")->setPlainText(QStringLiteral("added words"));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuAddWeb");
            break;
        case 5:
            selectSearch(addedName(run));
            answer([&](QDialog &d) {
                control<QLineEdit>(d, "Text2")->setText(modifiedName(run));
                control<QPlainTextEdit>(d, "Text4")->setPlainText(modifiedWords(run));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuEditWeb");
            break;
        case 6:
            selectSearch(modifiedName(run));
            answer([&](QDialog &d) {
                control<QPlainTextEdit>(d, "Text2")->setPlainText(noteText(run));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuWebNote");
            break;
        case 7:
            selectSearch(firstSearch(run));
            MessageBox::queueAnswer(MessageBox::Yes);
            trigger("mnuDelWeb");
            break;
        case 8:
            show(againCategory(run));
            answer([&](QDialog &d) {
                control<QLineEdit>(d, "Text2")->setText(againName(run));
                control<QPushButton>(d, "OKButton")->click();
            });
            trigger("mnuRenameCat");
            break;
        case 9:
            trigger("mnuUndo");
            break;
        }
        std::printf("done %d %lld\n", step, took.nsecsElapsed() / 1000);
        std::fflush(stdout);
    }
    Modal::setHandler({});
    main->close();
    for (const auto &message : MessageBox::shown()) {
        // The two delete questions are asked; nothing else may be said.
        if (message.icon != MessageBox::Question) {
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
            return 1;
        }
    }
    std::_Exit(0);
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

    // Kills during each kind of command, at points spread over the time it
    // takes: after each, whatever the killed run had carried out is on the
    // disk, and so is everything the runs before it did.
    void killedDuringCommands()
    {
        TestFolder folder;
        writeBigCollection();
        QList<QSet<int>> done; // per run, the commands carried out
        QList<qint64> tookUs(CommandCount, 0);

        // Runs the commands of the next run; with `killAt`, kills it in that command.
        const auto run = [&](std::optional<std::pair<int, double>> killAt) {
            const int number = int(done.size());
            done.append(QSet<int>());
            QProcess program;
            program.setProgram(QCoreApplication::applicationFilePath());
            program.setArguments({QStringLiteral("--commands"), folder.path(), QString::number(number)});
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            program.start();
            QVERIFY(program.waitForStarted());
            const auto take = [&](const QByteArray &line) {
                const QList<QByteArray> words = line.trimmed().split(' ');
                if (words.size() == 3 && words[0] == "done") {
                    done.last().insert(words[1].toInt());
                    tookUs[words[1].toInt()] = std::max(tookUs[words[1].toInt()], words[2].toLongLong());
                }
            };
            // The kill comes once the command before has returned.
            const QByteArray before = !killAt ? QByteArray()
                                      : killAt->first == 0
                                          ? QByteArray("ready")
                                          : "done " + QByteArray::number(killAt->first - 1) + ' ';
            bool waiting = killAt.has_value();
            while (waiting) {
                while (!program.canReadLine())
                    QVERIFY2(program.waitForReadyRead(120000), "the program did not reach the command");
                const QByteArray line = program.readLine();
                take(line);
                waiting = !line.startsWith(before);
            }
            if (killAt) {
                QThread::usleep(quint64(double(tookUs[killAt->first]) * killAt->second));
                ::kill(pid_t(program.processId()), SIGKILL);
            }
            QVERIFY(program.waitForFinished(120000));
            while (program.canReadLine())
                take(program.readLine());
            if (!killAt) {
                QCOMPARE(program.exitStatus(), QProcess::NormalExit);
                QCOMPARE(program.exitCode(), 0);
            }
        };

        // What a start reads is what every run had carried out.
        const auto check = [&](const QByteArray &when) {
            Session session(folder.path());
            CategoryTree tree;
            QVERIFY2(Load_TreeView(session.data(), tree).ok(), when);
            const auto searches = [&](int number) {
                StoreResult read;
                const std::optional<SearchList> items = LoadSearchList(session.data(), key(number), read);
                QStringList names;
                for (const SearchItem &item : items.value_or(SearchList()))
                    names << item.name + u'|' + item.keywords;
                return names;
            };
            for (int r = 0; r < done.size(); ++r) {
                const QSet<int> &did = done[r];
                // The command the kill came in (or before): the first not carried out.
                int inProgress = 0;
                while (inProgress < CommandCount && did.contains(inProgress))
                    ++inProgress;
                const QByteArray at = when + ", run " + QByteArray::number(r) + ": ";
                const auto expect = [&](int command, bool holds) {
                    QVERIFY2(holds, at + CommandNames[command] + " lost");
                };
                if (did.contains(0)) {
                    bool found = false;
                    for (const auto &child : tree.find(key(newParent(r)))->children)
                        found |= child->text == newName(r);
                    expect(0, found);
                }
                if (did.contains(1))
                    expect(1, tree.find(key(renamedCategory(r)))->text == renamed(r));
                if (did.contains(2))
                    expect(2, tree.find(key(movedCategory(r)))->parent->key == key(movedCategory(r) + 1));
                if (did.contains(3))
                    expect(3, !tree.find(key(deletedCategory(r))));
                const QStringList names = searches(searchCategory(r));
                const QString added = addedName(r) + QStringLiteral("|added words");
                const QString modified = modifiedName(r) + u'|' + modifiedWords(r);
                if (did.contains(5))
                    expect(5, names.contains(modified) && !names.contains(added));
                else if (did.contains(4))
                    // Killed in the change, which may have been written.
                    expect(4, names.contains(added) || (inProgress == 5 && names.contains(modified)));
                if (did.contains(6))
                    expect(6, Notes::readSearchNote(session.data(), modifiedWords(r)) == noteText(r));
                const bool first = names.contains(firstSearch(r) + QStringLiteral("|words ")
                                                  + QString::number(searchCategory(r)));
                if (did.contains(7))
                    expect(7, !first);
                const QString again = tree.find(key(againCategory(r)))->text;
                const QString original = QStringLiteral("Category %1").arg(againCategory(r));
                if (did.contains(9))
                    expect(9, again == original);
                else if (did.contains(8))
                    // Killed in the undo, which may have been written.
                    expect(8, again == againName(r) || (inProgress == 9 && again == original));
            }
        };

        // A whole run first: every command carried out, and how long each takes.
        run(std::nullopt);
        QCOMPARE(done.last().size(), CommandCount);
        check("after a whole run");
        for (int command = 0; command < CommandCount; ++command)
            qInfo("%s takes %lld us", CommandNames[command], tookUs[command]);

        const double points[] = {0.0, 0.35, 0.7, 1.05};
        for (const double point : points) {
            for (int command = 0; command < CommandCount; ++command) {
                run(std::make_pair(command, point));
                if (QTest::currentTestFailed())
                    return;
                check("killed in " + QByteArray(CommandNames[command]) + " at "
                      + QByteArray::number(point));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // And the program still starts and works after all those kills.
        run(std::nullopt);
        QCOMPARE(done.last().size(), CommandCount);
        check("after the last whole run");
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
    if (argc == 4 && QByteArray(argv[1]) == "--commands")
        return commands(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestKill test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kill.moc"
