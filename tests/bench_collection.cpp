// The figures of a large collection: record parsing beside Python's csv module,
// start-up, category switch, Last Search sort, exit and peak memory. Each
// figure is taken in a fresh process of its own (this program, run with
// --measure NAME), three times; without arguments it runs them all and prints
// a table of the medians.
// Not run by ctest; see the README.
#include "BenchSupport.h"
#include "BigCollection.h"
#include "LocalServer.h"
#include "WidgetTest.h"
#include "platform/MemoryTuning.h"
#include "browser/BrowserComponent.h"
#include "store/Collection.h"
#include "store/Config.h"
#include "browser/ServiceAddress.h"
#include "store/DataFolders.h"
#include "store/DataWatch.h"
#include "store/RecordFile.h"
#include "store/TreeFile.h"
#include "browse/FindBox.h"
#include "find/SearchIndex.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTreeView>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {
QElapsedTimer sinceMain;

// Takes a copy, so the caller's list keeps its order. With an even count it gives the upper of the
// two middle values: three values give index 1, 42 values give index 21. An empty list gives 0
// instead of reading past the end.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// `count` categories under the root; with `withChildren`, each has a child.
void writeFlatCollection(int count, bool withChildren = false)
{
    QByteArray tree;
    // A row under the root with a five-digit number is 38 bytes, and its child's row 29, so 40 and
    // 80 bytes a category are enough to avoid growing the array on the way.
    tree.reserve(count * (withChildren ? 80 : 40));
    for (int i = 0; i < count; ++i) {
        const QByteArray key = "f" + QByteArray::number(i);
        // 7919 is prime, so for a count it does not divide the names carry each number from 0 to
        // count - 1 once, out of order. With 100,000, category 1 is named 7919 and category 13 is
        // named 2947, since 102,947 wraps. The product must fit an int: 99,999 * 7919 is about 792
        // million, and a count beyond some 271,000 would overflow.
        tree += "\"R\",4,\"" + key + "\",\"Flat category "
                + QByteArray::number((i * 7919) % count) + "\"\r\n";
        // The child's row comes right after its parent's, so a parent is already in the file when
        // a row names it.
        if (withChildren)
            tree += "\"" + key + "\",4,\"g" + QByteArray::number(i) + "\",\"Child\"\r\n";
    }
    TestFolder::write("SEARCHTreeview.dat", tree);
}

// What the program holds from the heap now, in MB.
double heldMegabytes()
{
    // Blocks that malloc maps on their own, as it does for large ones, are counted in hblkhd and
    // not in uordblks, so both are needed. Memory that was freed but is still kept by the
    // allocator is in neither, which is what sets this apart from the resident size.
    const struct mallinfo2 held = mallinfo2();
    return double(held.uordblks + held.hblkhd) / 1e6;
}

// One search file of 100,000 searches, about 10 MB, as the finder reads it.
void writeTenMegabyteFile()
{
    QByteArray searches;
    for (int i = 0; i < 100000; ++i)
        searches += "\"Search number " + QByteArray::number(i) + " on the history of roman roads\",\""
                    "keyword text " + QByteArray::number(i * 7) + " more words to look for\",\""
                    "Tue, Sep 2, 2014 16:53:07\"\r\n";
    // The rows go to the file of the root's key "R". The find-file figures depend on that: they
    // build the index without reading a tree first.
    TestFolder::write("SearchFiles/R.dat", searches);
}

// The peak resident memory since the last resetPeak(), in MB.
void resetPeak()
{
    // Writing "5" here makes the kernel set the process's VmHWM back to what is resident now, so
    // that peakSinceReset() leaves out whatever came before.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory");
}
// Reads VmHWM, the kernel's high-water mark of resident memory, which resetPeak() can lower. The
// value is in kB and is divided by 1024: a line of "VmHWM: 204800 kB" gives 200.
double peakSinceReset()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        // mid(6) drops the six characters of the label. The number is followed by a space and its
        // unit, so the first part of the split is the number alone.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    qFatal("no VmHWM");
}

// The peak over the whole life of the process, making the test data included. Linux gives
// ru_maxrss in kB. RUSAGE_SELF leaves out the browser engine's child processes.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One figure, printed as "value" on standard output.
double measure(const QString &name)
{
    // Declared before anything a branch makes, so it is destroyed last, after the window and the
    // index that use its session. It is also the working folder, which is why the branches can use
    // bare names such as "parse.dat". Each branch writes its data before it starts the timer, and
    // returns its figure in the unit that runAll() lists for it.
    TestFolder folder;
    MessageBox::startRecording();

    if (name == QLatin1String("parse") || name == QLatin1String("parse-first")) {
        // MB per second over ten copies of a 10,000-search file: the best of
        // seven reads, or the first, which also pays for fresh memory.
        writeBigCollection();
        QByteArray one = TestFolder::read("SearchFiles/c0.dat");
        // Each row ends with its own line break, so ten copies in a row are still one well-formed
        // file, of 100,000 records.
        TestFolder::write("parse.dat", one.repeated(10));
        const double megabytes = double(one.size() * 10) / 1e6;
        QList<double> times;
        for (int round = 0; round < 7; ++round) {
            // A new list for each round, so that each read fills an empty one. It is destroyed
            // after the time has been taken, so freeing the records is not counted.
            QList<Record> records;
            QElapsedTimer timer;
            timer.start();
            readRecordFile(QStringLiteral("parse.dat"), records);
            times << ms(timer);
            // A read that stopped early would look fast; the count makes sure that the time stands
            // for the whole file.
            if (records.size() != 100000)
                qFatal("read %lld records", qlonglong(records.size()));
        }
        // The times must still be in the order they were taken, because the first one is the cold
        // read. min_element() finds the best without sorting them.
        const double taken = name == QLatin1String("parse") ? *std::min_element(times.begin(), times.end())
                                                             : times.first();
        // Milliseconds to seconds, then a rate: 5 MB read in 25 ms is 5 / 0.025 = 200 MB/s.
        return megabytes / (taken / 1000.0);
    }
    if (name == QLatin1String("parse-python") || name == QLatin1String("parse-python-first")) {
        writeBigCollection();
        // The collection is drawn from a fixed random seed, so this file matches the one the
        // "parse" branch reads, although that runs in another process.
        TestFolder::write("parse.dat", TestFolder::read("SearchFiles/c0.dat").repeated(10));
        QProcess python;
        // Python inherits the working folder and so finds parse.dat by its bare name. The script
        // takes the time itself, around opening and reading the file, which keeps the
        // interpreter's start and its imports out of the rate.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), QStringLiteral(R"(
import csv, os, time
size = os.path.getsize('parse.dat') / 1e6
best = first = None
for _ in range(7):
    t = time.perf_counter()
    with open('parse.dat', newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    t = time.perf_counter() - t
    assert len(rows) == 100000, len(rows)
    best = t if best is None else min(best, t)
    first = t if first is None else first
print(size / best, size / first)
)")});
        // Two minutes at most. The script's assert on the row count ends Python with a non-zero
        // exit code, so a short read is caught here too.
        if (!python.waitForFinished(120000) || python.exitCode() != 0)
            qFatal("python3 failed: %s", python.readAllStandardError().constData());
        // The script prints two rates on one line, the best and then the first, both in MB/s
        // already.
        const QList<QByteArray> both = python.readAllStandardOutput().trimmed().split(' ');
        return both.value(name == QLatin1String("parse-python") ? 0 : 1).toDouble();
    }
    if (name == QLatin1String("start-empty")) {
        // A first start: no files yet, the three examples made.
        QElapsedTimer timer;
        timer.start();
        // Keeping the window in a variable keeps its destruction out of the figure: the return
        // value is worked out before the locals are destroyed. The other start-up figures rely on
        // the same order.
        auto main = startMainWindow();
        return ms(timer);
    }
    if (name == QLatin1String("start-small")) {
        // runAll() subtracts this figure from "start-large" to show what the large collection adds
        // to a start.
        writeUsedInstallation();
        QElapsedTimer timer;
        timer.start();
        auto main = startMainWindow();
        return ms(timer);
    }
    if (name == QLatin1String("start-large")) {
        writeBigCollection();
        QElapsedTimer timer;
        timer.start();
        auto main = startMainWindow();
        return ms(timer);
    }
    if (name == QLatin1String("start-flat")) {
        writeFlatCollection(100000);
        QElapsedTimer timer;
        timer.start();
        auto main = startMainWindow();
        // All 100,000 must be direct children of the root; a tree that loaded in part would give a
        // start-up time that means nothing.
        if (main->categories().root()->children.size() != 100000)
            qFatal("the flat tree did not load");
        return ms(timer);
    }
    if (name == QLatin1String("find-build")) {
        // The finder's index of 100,000 searches, built at once.
        writeFindCollection();
        Collection collection(TestFolder::session().data());
        // The tree is read before the timer starts, so that the figure holds the index's work
        // alone.
        collection.readTree();
        SearchIndex index(collection);
        QElapsedTimer timer;
        timer.start();
        index.build();
        const double taken = ms(timer);
        // Each search's keyword text ends in "k" and its running number, from k0 to k99999. The
        // last number belongs to the last search written, so exactly one hit shows that the build
        // got to the end.
        if (index.find(QStringLiteral("k99999")).total != 1)
            qFatal("the index is not whole");
        return taken;
    }
    if (name == QLatin1String("find-memory")) {
        writeFindCollection();
        Collection collection(TestFolder::session().data());
        collection.readTree();
        SearchIndex index(collection);
        // Taken once the collection and its tree are loaded, so their memory cancels out in the
        // difference. The index is still alive when the second reading is made.
        const double before = heldMegabytes();
        index.build();
        return heldMegabytes() - before;
    }
    if (name == QLatin1String("start-find")) {
        // The start with the finder's collection: the index is read on its own
        // thread while the window comes up.
        writeFindCollection();
        QElapsedTimer timer;
        timer.start();
        auto main = startMainWindow();
        return ms(timer);
    }
    if (name == QLatin1String("find-ready")) {
        // From the start to the index being ready.
        writeFindCollection();
        QElapsedTimer timer;
        timer.start();
        auto main = startMainWindow();
        QSignalSpy ready(&main->searchIndex(), &SearchIndex::ready);
        // startMainWindow() runs the event loop, so the index may be ready before the spy exists.
        // Waiting without asking first would then sit out the 60 seconds for a signal that has
        // already gone by.
        if (!main->searchIndex().isReady() && !ready.wait(60000))
            qFatal("the index was not built");
        return ms(timer);
    }
    if (name == QLatin1String("find-key") || name == QLatin1String("find-key-worst")) {
        // Each key of typed texts, from the key to the result model filled:
        // the median, or the slowest.
        writeFindCollection();
        auto main = startMainWindow();
        QSignalSpy ready(&main->searchIndex(), &SearchIndex::ready);
        if (!main->searchIndex().isReady() && !ready.wait(60000))
            qFatal("the index was not built");
        auto *box = control<FindBox>(*main, "findBox");
        QList<double> times;
        for (const char *typed : {"roman empire", "cafe zurich", "sourdough k4", "tel", "a",
                                  "exoplanet transit survey", "note garden"}) {
            // Each text starts from an empty box, and the preparation stays outside the timer,
            // which covers single keys.
            box->clear();
            box->start();
            for (const char *c = typed; *c; ++c) {
                QElapsedTimer timer;
                timer.start();
                // keyClick() delivers the press and the release before it returns, so what the box
                // does in its key handling is inside the time.
                QTest::keyClick(box, *c);
                times << ms(timer);
                // The time is already in the list when this prints, so the output does not slow
                // the figure. It goes to standard error because runAll() reads the value from
                // standard output.
                if (qEnvironmentVariableIsSet("LUMBROOK_BENCH_KEYS"))
                    std::fprintf(stderr, "%s|%c %.1f ms %lld found\n", typed, *c, times.last(),
                                 qlonglong(box->results().outcome().total));
            }
            // A text without hits would time an empty search. "cafe zurich" is typed without the
            // accents that the collection has in both words, and "note" stands in the notes'
            // texts, so those ways of matching have to work as well.
            if (box->results().rowCount() == 0)
                qFatal("nothing found for %s", typed);
        }
        // The slowest key is the last one only after this sort; median() would sort a copy of its
        // own. The seven texts come to 74 keys, so the median is the value at index 37.
        std::sort(times.begin(), times.end());
        return name == QLatin1String("find-key") ? median(times) : times.last();
    }
    if (name == QLatin1String("find-file-first") || name == QLatin1String("find-file-warm")) {
        // A 10 MB file of 100,000 searches read into the index: the first
        // read of the process, or the best of five after it.
        writeTenMegabyteFile();
        Collection collection(TestFolder::session().data());
        QList<double> times;
        for (int round = 0; round < 6; ++round) {
            // A new index each round, so that the file is read from the start again and nothing is
            // left over from the round before.
            SearchIndex index(collection);
            QElapsedTimer timer;
            timer.start();
            index.build();
            times << ms(timer);
            // Number 99999 is in the last row of the file, so finding it shows that the read
            // reached the end.
            if (index.find(QStringLiteral("number 99999")).total < 1)
                qFatal("the file was not read whole");
        }
        // Round 0 is the cold read. The search for the best starts one further on, so it covers
        // the five warm rounds.
        return name == QLatin1String("find-file-first")
                   ? times.first()
                   : *std::min_element(times.begin() + 1, times.end());
    }
    if (name == QLatin1String("find-file-python-first")) {
        writeTenMegabyteFile();
        QProcess python;
        // The script opens R.dat by its bare name, so Python must start in the folder that holds
        // it.
        python.setWorkingDirectory(TestFolder::at(QStringLiteral("SearchFiles")));
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import csv, time
t = time.perf_counter()
with open('R.dat', newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
t = time.perf_counter() - t
assert len(rows) == 100000, len(rows)
print(t * 1000)
)")});
        if (!python.waitForFinished(120000) || python.exitCode() != 0)
            qFatal("python3 failed: %s", python.readAllStandardError().constData());
        // A single read and no best of several: a new Python process is started for each value.
        // The script has already turned its seconds into milliseconds.
        return python.readAllStandardOutput().trimmed().toDouble();
    }
    if (name == QLatin1String("watch-start") || name == QLatin1String("watch-look")) {
        // The watch over the finder's collection: 5,000 search files and
        // 10,000 notes. Its start takes stock of every file; a look follows
        // one file replaced in the search folder, as a sync tool does it.
        writeFindCollection();
        DataWatch watch(QDir::currentPath());
        QElapsedTimer timer;
        timer.start();
        watch.start();
        // Both figures share the start: one ends here, while the other needs the watch running
        // before files change under it.
        if (name == QLatin1String("watch-start"))
            return ms(timer);
        QList<double> times;
        for (int round = 0; round < 11; ++round) {
            TestFolder::write("SearchFiles/part", "\"Synced\",\"words\",\"\"\r\n");
            // QFile::rename() does not overwrite a file that exists, so the old one has to go
            // first. For a moment c7.dat is missing, and then another file stands under its name.
            QFile::remove("SearchFiles/c7.dat");
            QFile::rename("SearchFiles/part", "SearchFiles/c7.dat");
            QTest::qWait(20); // the watch's events come in
            timer.restart();
            // Called directly, so that the time is that of the look itself and not of waiting for
            // the watch to begin one.
            watch.look();
            times << ms(timer);
        }
        return median(times);
    }
    if (name == QLatin1String("rename")) {
        // A rename as the command makes it, less its dialog: the tree changed,
        // then written, durable, before the command ends; the median of 21.
        writeBigCollection();
        auto main = startMainWindow();
        QList<double> times;
        for (int round = 0; round < 21; ++round) {
            QElapsedTimer timer;
            timer.start();
            // The round's number gives a new name each time, so that no round is a rename to the
            // name the category already has.
            const StoreResult saved = main->collection().renameCategory(
                QStringLiteral("c2500"), QStringLiteral("Renamed %1").arg(round));
            times << ms(timer);
            if (!saved.ok())
                qFatal("the tree was not written");
        }
        return median(times);
    }
    if (name == QLatin1String("undo")) {
        // A rename made through its menu command, then taken back and made
        // again: each undo or redo changes the tree, writes it durable and
        // shows the category; the median of 21 of each.
        writeBigCollection();
        auto main = startMainWindow();
        main->selectCategory(main->categories().find(QStringLiteral("c2500")));
        // The handler must be in place before the command is triggered: the dialog is modal, and
        // trigger() comes back only when the command is over. It is taken away again afterwards so
        // that it does not answer a later dialog.
        Modal::setHandler([](QDialog &dialog) {
            control<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("Renamed"));
            control<QPushButton>(dialog, "OKButton")->click();
        });
        control<QAction>(*main, "mnuRenameCat")->trigger();
        Modal::setHandler({});
        QUndoStack &stack = main->undoStack();
        // With an empty stack, undo() and redo() do nothing, and the loop below would time
        // nothing.
        if (stack.count() != 1)
            qFatal("the rename was not recorded");
        QList<double> times;
        for (int round = 0; round < 42; ++round) {
            QElapsedTimer timer;
            timer.start();
            // The rename has been done, so the even rounds take it back and the odd ones make it
            // again. Round 41, the last, is a redo, which is why the new name must be in the tree
            // file afterwards.
            round % 2 ? stack.redo() : stack.undo();
            times << ms(timer);
        }
        if (!TestFolder::read(DataFiles::TreeFile).contains("\"Renamed\""))
            qFatal("the redo was not written");
        // Undos and redos are ranked together: 42 times, of which the one at index 21 is returned.
        return median(times);
    }
    if (name.startsWith(QLatin1String("bulk-"))) {
        // Bulk changes with the finder on: a bookmark file of N folders (five
        // links each) imported into M categories, then undone and redone; a
        // category with 5,000 sub-categories deleted, undone and redone.
        // "bulk-import-N-M", "bulk-import-undo-N-M", "bulk-import-redo-N-M",
        // "bulk-delete", "bulk-delete-undo", "bulk-delete-redo".
        const QStringList parts = name.split(u'-');
        const bool deleting = parts.value(1) == QLatin1String("delete");
        // The third part is a step unless it begins with a digit. "bulk-import-undo-10000-100000"
        // gives "undo", while "bulk-import-2000-0" gives an empty step. The size is checked first
        // because front() must not be called on the empty string that "bulk-delete" would yield.
        const QString step = parts.size() > 2 && !parts.value(2).front().isDigit() ? parts.value(2) : QString();
        // Counted from the end, so that a step in the middle does not shift the numbers:
        // "bulk-import-redo-10000-100000" gives 10,000 folders and 100,000 categories. A count of
        // 0 categories writes an empty tree file.
        const int folders = deleting ? 0 : parts.value(parts.size() - 2).toInt();
        const int categories = deleting ? 1000 : parts.last().toInt();
        writeFlatCollection(categories);
        if (deleting) {
            // The branch is added to the flat categories already written. Its keys "big" and "b0"
            // onwards do not clash with the "f" keys of those.
            QByteArray more = TestFolder::read(DataFiles::TreeFile);
            more += "\"R\",4,\"big\",\"Big branch\"\r\n";
            for (int i = 0; i < 5000; ++i)
                more += "\"big\",4,\"b" + QByteArray::number(i) + "\",\"Branch " + QByteArray::number(i) + "\"\r\n";
            TestFolder::write(DataFiles::TreeFile, more);
        } else {
            QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
            for (int f = 0; f < folders; ++f) {
                html += "<DT><H3>Folder " + QByteArray::number(f) + "</H3>\n<DL><p>\n";
                // Each link's query begins with "term", the word that the find at the end of this
                // branch looks for.
                for (int l = 0; l < 5; ++l)
                    html += "<DT><A HREF=\"https://example.org/search?q=term+" + QByteArray::number(f) + "+"
                            + QByteArray::number(l) + "\">Link " + QByteArray::number(l) + "</A>\n";
                html += "</DL><p>\n";
            }
            html += "</DL><p>\n";
            TestFolder::write("in.html", html);
        }
        auto main = startMainWindow();
        QSignalSpy ready(&main->searchIndex(), &SearchIndex::ready);
        // The index must be complete before the timer starts, or its first build would run
        // alongside the command and be part of the figure.
        if (!main->searchIndex().isReady() && !ready.wait(60000))
            qFatal("the finder did not start");
        QElapsedTimer timer;
        timer.start();
        if (deleting) {
            main->selectCategory(main->categories().find(QStringLiteral("big")));
            // The answer is queued before the command runs, because the question comes up while
            // trigger() is still at work.
            MessageBox::queueAnswer(MessageBox::Yes);
            control<QAction>(*main, "mnuDelCat")->trigger();
        } else {
            HomeFolder home(TestFolder::at("home")); // no browser profiles
            DialogScript script{[](QDialog &d) {
                auto &dialog = as<QFileDialog>(d);
                dialog.selectFile(TestFolder::at("in.html"));
                // QFileDialog::accept() is protected, but public in QDialog. Calling it through
                // the base class compiles, and since it is virtual the file dialog's own version
                // still runs.
                static_cast<QDialog &>(dialog).accept();
            }};
            control<QAction>(*main, "mnuBookmarksImport")->trigger();
        }
        double taken = ms(timer);
        QUndoStack &stack = main->undoStack();
        // The whole command has to be one entry on the stack, since the steps below take it back
        // with a single undo().
        if (stack.count() != 1)
            qFatal("the command was not done: %s", qPrintable(MessageBox::shownTexts().join(u'|')));
        if (!step.isEmpty()) {
            // For "undo" and "redo" the time of the command itself is dropped. A redo needs the
            // undo before it, so the undo's time is replaced in turn.
            timer.restart();
            stack.undo();
            taken = ms(timer);
            if (step == QLatin1String("redo")) {
                timer.restart();
                stack.redo();
                taken = ms(timer);
            }
        }
        // The finder has taken the change in by the next key.
        timer.restart();
        // Timed apart from the command and written to standard error; the figure returned does not
        // include it.
        main->searchIndex().find(QStringLiteral("term"));
        std::fprintf(stderr, "%s: %.0f ms, then the next find %.0f ms\n", qPrintable(name), taken, ms(timer));
        return taken;
    }
    if (name == QLatin1String("load-flat")) {
        // The tree file's part of that start: read, add, sort.
        writeFlatCollection(100000);
        QVector<double> times;
        for (int round = 0; round < 5; ++round) {
            // A new tree each round, so that the 100,000 categories are added to an empty one
            // every time.
            CategoryTree tree;
            QElapsedTimer timer;
            timer.start();
            Load_TreeView(TestFolder::session().data(), tree);
            times << ms(timer);
        }
        return median(times);
    }
    if (name == QLatin1String("expand-all")) {
        // Each of 40,000 children of one node has a child of its own: the
        // view asks every grandchild for its parent.
        writeFlatCollection(40000, true);
        auto main = startMainWindow();
        auto *tree = control<QTreeView>(*main, "tvTreeView");
        QElapsedTimer timer;
        timer.start();
        tree->expandAll();
        // repaint() paints before it returns, where update() would leave the work to a later
        // event. The other timings of the list's display use it for the same reason.
        tree->viewport()->repaint();
        return ms(timer);
    }
    if (name == QLatin1String("switch") || name == QLatin1String("sort")) {
        writeBigCollection();
        auto main = startMainWindow();
        auto *list = control<QTreeView>(*main, "lvListView");
        QList<double> times;
        bool other = true;
        for (int round = 0; round < 21; ++round) {
            QElapsedTimer timer;
            if (name == QLatin1String("switch")) {
                timer.start();
                // The two categories take turns, so that each round after the first shows a
                // different one from the round before.
                main->selectCategory(main->categories().find(other ? "c1" : "c0"));
                main->ShowSelectedCategory();
                list->viewport()->repaint();
                other = !other;
            } else {
                main->selectCategory(main->categories().find("c0"));
                main->ShowSelectedCategory();
                // Started after the category is on show, so that loading it is not counted in the
                // sort.
                timer.start();
                main->SortByColumn(2);
                list->viewport()->repaint();
            }
            times << ms(timer);
        }
        if (main->searches().count() != 10000)
            qFatal("the category did not load");
        return median(times);
    }
    if (name == QLatin1String("switch-parts")) {
        // Where a switch's time goes, on standard error; not in the table.
        writeBigCollection();
        auto main = startMainWindow();
        auto *list = control<QTreeView>(*main, "lvListView");
        constexpr int Rounds = 21;
        double select = 0, save = 0, load = 0, preview = 0, paint = 0;
        for (int round = 0; round < Rounds; ++round) {
            // From c0 to c1 and back.
            const char *to = round % 2 ? "c0" : "c1";
            QElapsedTimer t;
            t.start();
            main->selectCategory(main->categories().find(to));
            select += ms(t);
            t.restart();
            // This comes before the load below, which puts other rows in the list.
            main->Save_ListView_Items(); // the list on show
            save += ms(t);
            t.restart();
            main->Load_ListView_Items(QLatin1String(to));
            main->ListView_Title_Display();
            load += ms(t);
            t.restart();
            main->ShowSelectedSearch();
            preview += ms(t);
            t.restart();
            list->viewport()->repaint();
            paint += ms(t);
        }
        std::fprintf(stderr, "select %.1f, write back %.1f, load %.1f, preview %.1f, paint %.1f ms\n",
                     select / Rounds, save / Rounds, load / Rounds, preview / Rounds, paint / Rounds);
        // The sum of the five averages, not a median like the "switch" figure, so the two need not
        // agree. One timer, restarted between the parts, measures them all.
        return (select + save + load + preview + paint) / Rounds;
    }
    if (name == QLatin1String("exit")) {
        // After edits: the exit writes the tree, the list and the options
        // and synchronises the data folders.
        writeBigCollection();
        auto main = startMainWindow();
        main->selectCategory(main->categories().find("c0"));
        main->ShowSelectedCategory();
        // Set by hand in place of an edit, so that closing the window has the synchronisation to
        // do.
        TestFolder::session().SyncNeeded = true;
        QElapsedTimer timer;
        timer.start();
        main->close();
        const double taken = ms(timer);
        // Problems on the way out show as message boxes, which are recorded here; an exit that
        // reported one is not a figure to keep.
        if (!MessageBox::shown().isEmpty())
            qFatal("the exit reported %s", qPrintable(MessageBox::shownTexts().join(u' ')));
        return taken;
    }
    if (name.startsWith(QLatin1String("transfer-import"))) {
        // A 200 MB transfer file of 2 million searches imported through the
        // menu into the small collection, its category shown and the finder on.
        writeUsedInstallation();
        {
            QFile file(QStringLiteral("big.txt"));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the transfer file");
            QByteArray block;
            // Counts what is in the file and what still waits in the block. A row is about 90
            // bytes, so 200 million bytes make roughly 2.2 million rows, above the 2,000,000 that
            // the check after the import asks for.
            for (int i = 0; file.size() + block.size() < 200'000'000; ++i) {
                block += "\"Search " + QByteArray::number(i) + " on roman roads\",\"roads "
                         + QByteArray::number(i * 7) + " milestones maps\",\"Tue, Sep 2, 2014 16:53\"\r\n";
                // Written out a megabyte or so at a time, so that the 200 MB never stand in this
                // process's memory before the measuring starts.
                if (block.size() > (1 << 20)) {
                    file.write(block);
                    block.clear();
                }
            }
            // The last block, partly filled. The file is flushed and closed at the end of this
            // scope, before the import opens it.
            file.write(block);
        }
        auto main = startMainWindow();
        QSignalSpy ready(&main->searchIndex(), &SearchIndex::ready);
        if (!main->searchIndex().isReady() && !ready.wait(60000))
            qFatal("the finder did not start");
        QTest::qWait(200);
        giveBackFreedMemory();
        // The window and the finished index are in this figure, so the differences below show what
        // the import adds. The peak is reset right after it, which leaves out the start and the
        // writing of the test data.
        const double before = residentMegabytes();
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        {
            DialogScript script{[](QDialog &d) {
                auto &dialog = as<QFileDialog>(d);
                dialog.selectFile(TestFolder::at("big.txt"));
                static_cast<QDialog &>(dialog).accept();
            }};
            control<QAction>(*main, "mnuImport")->trigger();
        }
        const double taken = ms(timer);
        if (main->searches().count() < 2'000'000 || !MessageBox::shownTexts().last().contains("imported"))
            qFatal("the import did not take: %s", qPrintable(MessageBox::shownTexts().join(u'|')));
        // The finder reads the new category's file in its own time.
        QTest::qWait(3000);
        // The time was taken before the wait above, so the finder's reading is not in it. The peak
        // below does include it.
        if (name == QLatin1String("transfer-import-time"))
            return taken;
        if (name == QLatin1String("transfer-import-peak"))
            return peakSinceReset() - before;
        if (name == QLatin1String("transfer-import-hidden")) {
            // Another category on show: what the finder and the rest keep.
            main->selectCategory(main->categories().find("kA"));
            main->ShowSelectedCategory();
            giveBackFreedMemory();
        }
        std::fprintf(stderr, "resident %.0f MB, of it in use from the heap %.0f MB\n",
                     residentMegabytes(), heldMegabytes());
        // "transfer-import-kept" and "transfer-import-hidden" both end here; the second has first
        // moved to another category, so the imported list is no longer on show.
        return residentMegabytes() - before;
    }
    if (name == QLatin1String("memory")) {
        // The large collection with a category of 10,000 searches shown and
        // the preview showing the selected search's results page.
        LocalServer server;
        writeBigCollection();
        readConfigAsTheStartDoes();
        // Set between reading the options and loading the window, which is why startMainWindow()
        // is not used here. With it the results pages come from the local server, declared first
        // so that it outlives the window.
        TestFolder::session().ServiceUrls = serviceUrlsFor(server.base());
        auto main = loadedMainWindow();
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get()))
            qFatal("the main window was not shown");
        auto *preview = control<BrowserComponent>(*main, "WebBrowserPreview");
        // The spy must exist before the search is shown, or a page that loads quickly could finish
        // unnoticed.
        QSignalSpy loaded(preview, &BrowserComponent::DownloadComplete);
        main->selectCategory(main->categories().find("c0"));
        main->ShowSelectedCategory();
        main->selectSearchRow(0);
        main->ShowSelectedSearch();
        if (!loaded.wait(20000))
            qFatal("the preview did not load");
        // Ten loads and sorts of 10,000 searches drive the peak up after the page has loaded. The
        // last round, number 9, ends on c0.
        for (int round = 0; round < 10; ++round) {
            main->selectCategory(main->categories().find(round % 2 ? "c0" : "c1"));
            main->ShowSelectedCategory();
            main->SortByColumn(2);
        }
        QTest::qWait(500);
        return peakMegabytes();
    }
    // qFatal() does not return, so a name that none of the branches knows yields no value.
    qFatal("unknown figure %s", qPrintable(name));
}

// One row of the table. The name is passed to measure() and must match one of its branches. The
// unit is a label that is printed as it stands: nothing is converted to it.
struct Figure
{
    const char *name;
    const char *what;
    const char *unit;
};

// Runs the figures one after the other, each in three child processes of this same program, and
// prints a row as soon as it is known. The figures that worked are kept by name for the
// comparisons below the table.
int runAll(const QString &self)
{
    const Figure figures[] = {
        {"parse", "record parsing, Lumbrook", "MB/s"},
        {"parse-python", "record parsing, Python csv", "MB/s"},
        {"parse-first", "record parsing, Lumbrook, first read in a process", "MB/s"},
        {"parse-python-first", "record parsing, Python csv, first read in a process", "MB/s"},
        {"start-empty", "start-up, empty folder", "ms"},
        {"start-small", "start-up, small collection", "ms"},
        {"start-large", "start-up, large collection", "ms"},
        {"start-flat", "start-up, 100,000 categories under one parent", "ms"},
        {"load-flat", "tree file of 100,000 categories under one parent: read and sorted", "ms"},
        {"expand-all", "expanding all, 40,000 children with a child each", "ms"},
        {"switch", "category switch (10,000 searches)", "ms"},
        {"sort", "Last Search sort (10,000 searches)", "ms"},
        {"exit", "exit with synchronisation, large collection", "ms"},
        {"memory", "peak memory of the main process, with preview", "MB"},
        {"transfer-import-time", "a 200 MB transfer file (2 million searches) imported and shown", "ms"},
        {"transfer-import-peak", "the same import: peak memory above before", "MB"},
        {"transfer-import-kept", "the same import: memory kept after, above before", "MB"},
        {"transfer-import-hidden", "the same import: memory kept once another category is shown", "MB"},
        {"rename", "a category renamed and the tree written, 5,000 categories", "ms"},
        {"watch-start", "watch of the data files started, 5,000 search files and 10,000 notes", "ms"},
        {"watch-look", "the watch's look after a search file was replaced, same folder", "ms"},
        {"bulk-import-2000-0", "bookmark import, 2,000 folders into an empty collection", "ms"},
        {"bulk-import-2000-20000", "bookmark import, 2,000 folders into 20,000 categories", "ms"},
        {"bulk-import-10000-0", "bookmark import, 10,000 folders into an empty collection", "ms"},
        {"bulk-import-10000-100000", "bookmark import, 10,000 folders into 100,000 categories", "ms"},
        {"bulk-import-undo-10000-100000", "the same import undone", "ms"},
        {"bulk-import-redo-10000-100000", "the same import redone", "ms"},
        {"bulk-delete", "a category with 5,000 sub-categories deleted, 6,000 categories", "ms"},
        {"bulk-delete-undo", "the same deletion undone", "ms"},
        {"bulk-delete-redo", "the same deletion redone", "ms"},
        {"undo", "a rename undone or redone, tree written and category shown, 5,000 categories", "ms"},
        {"start-find", "start-up, 100,000 searches with notes (the finder's collection)", "ms"},
        {"find-ready", "start-up to the finder's index ready, same collection", "ms"},
        {"find-build", "finder's index of 100,000 searches, built at once", "ms"},
        {"find-memory", "finder's index, memory", "MB"},
        {"find-key", "finder, one key to the results, median", "ms"},
        {"find-key-worst", "finder, one key to the results, slowest", "ms"},
        {"find-file-first", "finder reading a 10 MB file of 100,000 searches, first in a process", "ms"},
        {"find-file-warm", "finder reading the same file, warm", "ms"},
        {"find-file-python-first", "Python csv reading the same file, first in a process", "ms"},
    };
    QMap<QString, double> values;
    std::printf("| figure | value |\n|---|---|\n");
    for (const Figure &f : figures) {
        // The median of three processes: one start of the browser engine
        // varies more than the collection adds.
        QList<double> runs;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            // The child's standard error goes straight to the terminal, which leaves standard
            // output to the value.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(self, {QStringLiteral("--measure"), QLatin1String(f.name)});
            // Ten minutes at most for a run. One failed run is enough to give up the figure: the
            // break leaves fewer than three values, and the row says "failed".
            if (!child.waitForFinished(600000) || child.exitCode() != 0)
                break;
            // main() prints the value last, so taking the last line skips whatever was printed
            // before it.
            runs << child.readAllStandardOutput().trimmed().split('\n').last().toDouble();
        }
        if (runs.size() < 3) {
            std::printf("| %s | failed |\n", f.what);
            continue;
        }
        const double value = median(runs);
        values.insert(QLatin1String(f.name), value);
        std::printf("| %s | %.1f %s |\n", f.what, value, f.unit);
        // When the output goes to a file or a pipe it is buffered; the flush makes each row appear
        // once it is known.
        std::fflush(stdout);
    }
    // A figure that failed is not in the map and reads as 0, so the divisor is checked first.
    if (values.value("parse-python") > 0)
        std::printf("\nparsing: %.1f times Python's csv module\n",
                    values.value("parse") / values.value("parse-python"));
    std::printf("start-up added by the large collection: %.0f ms\n",
                values.value("start-large") - values.value("start-small"));
    std::printf("start-up added by 100,000 categories under one parent: %.0f ms\n",
                values.value("start-flat") - values.value("start-empty"));
    std::printf("start-up added by the finder's collection: %.0f ms over the large collection\n",
                values.value("start-find") - values.value("start-large"));
    // The first ratio tells how much slower the cold read is, the second how much faster than
    // Python. With 60 ms first, 20 ms warm and 90 ms for Python the line says 3.0 and 1.5.
    if (values.value("find-file-first") > 0)
        std::printf("finder's first read: %.1f times its warm read, %.1f times as fast as Python\n",
                    values.value("find-file-first") / values.value("find-file-warm"),
                    values.value("find-file-python-first") / values.value("find-file-first"));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    sinceMain.start();
    keepFreedMemory(); // as both programs do
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A platform set by the user is kept. Without one no display is needed. It has to be set
    // before the application is made, which is when Qt chooses its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Asked of the application and not taken from argv, so that options Qt handles itself are gone
    // before the count of three is tested.
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--measure")) {
        const double value = measure(args[2]);
        std::printf("%.3f\n", value);
        // std::_Exit() does not flush the C streams, so without this the value could be lost on
        // its way to runAll(). The temporary folders are already removed, since measure() has
        // returned.
        std::fflush(stdout);
        // The windows are gone; the engine's own ending adds nothing here.
        std::_Exit(0);
    }
    return runAll(app.applicationFilePath());
}
