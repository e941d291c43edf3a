// The figures of growing collections, in one table: 10,000 searches in 100
// categories, 100,000 in 1,000, 1,000,000 in 10,000, and 100,000 in a chain of
// 1,000 categories each inside the one before; beside them one search alone,
// for what the program takes without a collection.
//
//   bench_scale --generate DIR      writes the collections into DIR
//   bench_scale DIR                 every figure, each in a fresh process
//   bench_scale --measure FIGURE C  one figure over the collection folder C
//
// Run by scripts/bench.sh, which generates the collections and gives the
// program a display with a window manager when the machine has one.
// Not run by ctest; see the README.
#include "BenchSupport.h"
#include "WidgetTest.h"
#include "browse/FindBox.h"
#include "find/SearchIndex.h"
#include "platform/MemoryTuning.h"
#include "store/Collection.h"
#include "store/Notes.h"
#include "store/SearchFile.h"
#include "store/TextRules.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListView>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeView>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

// ---- the collections ----

struct Shape
{
    // Ties three places together: the folder a collection is written to, the seed of its random
    // texts, and the folder name by which measure works out how many searches to expect.
    const char *name;
    int categories;
    int perCategory;
    // Puts each category under the one numbered just before it, so 1,000 categories nest 1,000
    // levels deep.
    bool chain;
};
const Shape Shapes[] = {
    {"one", 1, 1, false},
    {"10k", 100, 100, false},
    {"100k", 1000, 100, false},
    {"1m", 10000, 100, false},
    {"deep", 1000, 100, true},
};

// UTF-8 bytes, some with accents. The finder is later asked for "cafe zurich" without them, and
// finding nothing ends the run, so the accented words have to stay in the list.
const char *const Words[] = {
    "astronomy", "exoplanet", "transit",  "survey",   "bread",    "sourdough", "caf\xC3\xA9",
    "r\xC3\xA9sum\xC3\xA9", "na\xC3\xAFve", "Z\xC3\xBCrich", "garden",   "tomato",    "river",
    "mountain",  "history",   "roman",    "empire",   "python",   "compiler",  "kernel",
    "weather",   "forecast",  "election", "football", "recipe",   "museum",    "painting",
    "telescope", "galaxy",    "nebula",   "protein",  "vaccine",  "climate",   "ocean"};

// Makes the missing parent folders and replaces what the file held. A failed open or a short write
// ends the process, so no caller checks for an error.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One collection in `dir`: its tree, one search file per category and a note
// for every hundredth search; and all its searches in one file, "all.dat",
// for the reads.
void generate(const QString &dir, const Shape &shape)
{
    // The seed comes from the name and not from the clock, so a collection's texts and dates
    // depend neither on the time of the run nor on the collections generated before it.
    QRandomGenerator random(quint32(qHash(QByteArray(shape.name))));
    // Joins random words with single spaces. No word holds a quote or a comma, so the text goes
    // between quotes in a record without any escaping.
    const auto some = [&](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ' ';
            text += Words[random.bounded(int(std::size(Words)))];
        }
        return text;
    };
    const QDateTime base(QDate(2001, 1, 1), QTime(0, 0));
    QByteArray tree;
    QByteArray all;
    // Runs on across categories and is never reset. As it ends each name and, after a "k", each
    // keyword text, no two searches are alike. With 100 searches to a category, the one that gets
    // a note is the first of its category.
    int number = 0;
    for (int c = 0; c < shape.categories; ++c) {
        const QByteArray key = "c" + QByteArray::number(c);
        // A chain hangs c7 under c6. With more than 1,000 categories the first 100 stay under R
        // and the rest are dealt out among them: c1234 goes under c34, which gives each of the 100
        // another 99 at 10,000 categories. In both cases the parent's number is the lower one, so
        // its line is already in the tree file.
        QByteArray parent = "R";
        if (shape.chain && c > 0)
            parent = "c" + QByteArray::number(c - 1);
        else if (shape.categories > 1000 && c >= 100)
            parent = "c" + QByteArray::number(c % 100);
        tree += "\"" + parent + "\",4,\"" + key + "\",\"" + some(1) + " " + QByteArray::number(c)
                + "\"\r\n";
        QByteArray searches;
        for (int s = 0; s < shape.perCategory; ++s, ++number) {
            const QByteArray name = some(2 + random.bounded(3)) + ' ' + QByteArray::number(number);
            const QByteArray keywords = some(3 + random.bounded(4)) + " k" + QByteArray::number(number);
            // The offset is in minutes, up to 12,000,000 of them, about 8,333 days, so the dates
            // run from January 2001 into October 2023. In seconds the largest offset is just under
            // 720,000,000, which still fits an int.
            const QString date = LastSearchText(base.addSecs(60 * random.bounded(12000000)));
            searches += "\"" + name + "\",\"" + keywords + "\",\"" + date.toUtf8() + "\"\r\n";
            if (number % 100 == 0)
                writeFile(dir + "/SearchNotes/" + Notes::WebNoteKey(QString::fromUtf8(keywords))
                              + ".dat",
                          "\"A note on " + some(8) + "\"\r\n");
        }
        writeFile(dir + "/SearchFiles/" + key + ".dat", searches);
        // The same bytes as the category files, in category order, so all.dat holds exactly
        // categories times perCategory records. The read figures check that count.
        all += searches;
    }
    writeFile(dir + "/SEARCHTreeview.dat", tree);
    writeFile(dir + "/all.dat", all);
}

// A bookmark file of 300,000 links, five in each of 60,000 folders.
// A transfer file of 200 MB.
constexpr int TransferSearches = 1950000;
// Needs no random numbers: the three words step through the list at different speeds. Search 100
// takes words 32, 14 and 33, which gives "Search 100 on climate" with the keywords "history
// history 100 of the ocean and more". The number in both texts keeps the records distinct.
void generateTransfer(const QString &path)
{
    QByteArray text;
    // Reserved a little above the expected size, so that the text isn't copied to a larger block
    // again and again as it grows.
    text.reserve(210 * 1000 * 1000);
    for (int i = 0; i < TransferSearches; ++i)
        text += "\"Search " + QByteArray::number(i) + " on " + Words[size_t(i) % std::size(Words)]
                + "\",\"" + Words[size_t(i / 7) % std::size(Words)] + " history "
                + QByteArray::number(i) + " of the " + Words[size_t(i / 3) % std::size(Words)]
                + " and more\",\"Mon, Jan 5, 2004 13:30\"\r\n";
    writeFile(path, text);
}

// The folders are siblings, since each list is closed before the next folder begins. Folder and
// link number both go into the address, so link 3 of folder 12 asks for term+12+3 and no two links
// are the same.
void generateBookmarks(const QString &path)
{
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (int f = 0; f < 60000; ++f) {
        html += "<DT><H3>Folder " + QByteArray::number(f) + "</H3>\n<DL><p>\n";
        for (int l = 0; l < 5; ++l)
            html += "<DT><A HREF=\"https://example.org/search?q=term+" + QByteArray::number(f) + "+"
                    + QByteArray::number(l) + "\">Link " + QByteArray::number(l) + "</A>\n";
        html += "</DL><p>\n";
    }
    html += "</DL><p>\n";
    writeFile(path, html);
}

// ---- one figure, in a process of its own ----

// The collection's files linked into the test folder: the program replaces a
// file rather than writing into it, so the collection stays as generated.
void linkCollection(const QString &from)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        // Compared with the path relative to the collection, so only the file at its top is left
        // out. It serves the read figures, and the program's folder has no use for it.
        if (relative == QLatin1String("all.dat"))
            continue;
        // A hard link can't cross file systems, so the collection and the test folder have to lie
        // on the same one. Neither linking nor copying replaces an existing file, so the test
        // folder must not hold these files yet.
        const QString to = TestFolder::at(relative);
        QDir().mkpath(QFileInfo(to).path());
        // A new category is appended to the tree file in place: it is copied.
        const bool linked = relative == QLatin1String("SEARCHTreeview.dat")
                                ? QFile::copy(file, to)
                                : ::link(QFile::encodeName(file).constData(), QFile::encodeName(to).constData()) == 0;
        if (!linked)
            qFatal("cannot link %s", qPrintable(file));
    }
}

void waitForIndex(frmMain &main)
{
    QSignalSpy ready(&main.searchIndex(), &SearchIndex::ready);
    // Readiness is asked first because wait only notices a signal that arrives while it runs. For
    // an index already built it would sit out the whole ten minutes and then fail.
    if (!main.searchIndex().isReady() && !ready.wait(600000))
        qFatal("the index was not built");
}

double heldBytes()
{
    const struct mallinfo2 held = mallinfo2();
    // Large blocks are mapped separately by malloc and are missing from uordblks, so both counts
    // are added. Leaving out hblkhd would lose the big arrays, which matter most here.
    return double(held.uordblks + held.hblkhd);
}

// Counts the paints of a widget.
struct PaintCount : QObject
{
    int paints = 0;
    // Returning false lets the event go on to the widget, which still paints as usual. Only the
    // count is taken on the way.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The time the main thread spends, in ms.
double mainThreadMs()
{
    timespec t{};
    // This clock counts the processor time of the calling thread alone, so it has to be read on
    // the main thread. Sleep and the work of other threads don't move it, and only the difference
    // between two readings means anything.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Each key of typed texts, from the key to the results painted: what it cost
// the main thread, and how long the results took to come, in ms, each sorted.
std::pair<QList<double>, QList<double>> keyTimes(frmMain &main)
{
    auto *box = control<FindBox>(main, "findBox");
    PaintCount painted;
    // A list view paints in its viewport, so the filter goes there and not on the list itself. The
    // counter lives on the stack; Qt drops the filter when it is destroyed.
    box->resultList()->viewport()->installEventFilter(&painted);
    QList<double> costs, waits;
    for (const char *typed : {"roman empire", "cafe zurich", "sourdough k4", "tel", "a",
                              "exoplanet transit survey", "garden 12", "history note"}) {
        box->clear();
        box->start();
        // Handles what clearing and starting the box left in the queue, so that it isn't charged
        // to the first key.
        QCoreApplication::processEvents();
        for (const char *c = typed; *c; ++c) {
            const int before = painted.paints;
            QElapsedTimer timer;
            timer.start();
            // The main thread's time for the key, and for the results once
            // they come; not its time waiting for them.
            double cpu = mainThreadMs();
            QTest::keyClick(box, *c);
            QCoreApplication::processEvents();
            double cost = mainThreadMs() - cpu;
            if (box->finding()) {
                while (box->finding()) {
                    // Read afresh on each turn, so after the loop it holds the start of the turn
                    // in which the finding ended. If the results come in the third turn, the cost
                    // grows by that turn and the paint after it, and the first two count as
                    // waiting.
                    cpu = mainThreadMs();
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                }
                // The rows that came are painted.
                QCoreApplication::processEvents();
                cost += mainThreadMs() - cpu;
            }
            costs << cost;
            waits << ms(timer);
            // A list on show that wasn't painted would mean the timer stopped too early, so the
            // figure is given up. A hidden list has nothing to paint and passes.
            if (box->resultList()->isVisible() && painted.paints == before)
                qFatal("the results were not painted after a key");
            // Goes to standard error because the parent process reads the figure from standard
            // output.
            if (qEnvironmentVariableIsSet("LUMBROOK_BENCH_KEYS"))
                std::fprintf(stderr, "%s|%c %.1f ms of the main thread, %.1f ms to the results, %lld found\n",
                             typed, *c, costs.last(), waits.last(),
                             qlonglong(box->results().outcome().total));
        }
        if (box->results().rowCount() == 0)
            qFatal("nothing found for %s", typed);
    }
    std::sort(costs.begin(), costs.end());
    std::sort(waits.begin(), waits.end());
    return {costs, waits};
}

// The bytes of name and keyword text of every search: the index holds them
// as shown and folded.
double textBytes(const QString &allFile)
{
    const FileBytes file(allFile);
    double bytes = 0;
    scanSearchFile(
        file.bytes(),
        [&](const RecordBytes &r) { bytes += double(r.fields.value(0).size() + r.fields.value(1).size()); },
        [&](const RecordView &r) {
            bytes += double(r.fields.value(0).toUtf8().size() + r.fields.value(1).toUtf8().size());
        });
    // The folded copy is taken to be as long as the shown one. Where it isn't, the difference ends
    // up in the bytes per search that measure reports.
    return 2 * bytes;
}

// The clock runs inside the script, so starting the interpreter isn't counted. The script also
// checks the number of rows; a wrong count makes it exit with an error, which ends this process
// too.
double pythonFirstRead(const QString &file, qsizetype rows)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys, time\n"
                                 "t = time.perf_counter()\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    rows = list(csv.reader(f))\n"
                                 "t = time.perf_counter() - t\n"
                                 "assert len(rows) == int(sys.argv[2]), len(rows)\n"
                                 "print(t * 1000)\n"),
                  file, QString::number(rows)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        qFatal("python3 failed: %s", python.readAllStandardError().constData());
    return python.readAllStandardOutput().trimmed().toDouble();
}

QString sideKey(frmMain &main, int step)
{
    // Two categories with searches, the deepest of a chain among them.
    const int count = int(main.categories().nodesInIndexOrder().size()) - 1;
    // For 101 nodes the count is 100, so step 0 gives c99 and step 1 gives c98. With a single
    // category both steps give c0, since the number is kept from going below zero.
    return QStringLiteral("c%1").arg(std::max(0, count - 1 - step));
}

// Prints "value" (or "median slowest") for one figure.
QString measure(const QString &figure, const QString &collection)
{
    const QString allFile = collection + QStringLiteral("/all.dat");
    qsizetype searches = 0;
    // The count is known only from the last folder of the path: one ending in /10k gives 100 times
    // 100, so 10,000. Under any other name, or with a slash at the end, it stays 0 and the read
    // figures fail their check.
    for (const Shape &s : Shapes) {
        if (collection.endsWith(QLatin1Char('/') + QLatin1String(s.name)))
            searches = qsizetype(s.categories) * s.perCategory;
    }
    if (figure == QLatin1String("read") || figure == QLatin1String("read-warm")) {
        // The whole collection in one search file, read as the list loads it:
        // the first read of the process, or the best of five after it.
        TestFolder folder;
        QDir().mkpath(TestFolder::at(QStringLiteral("SearchFiles")));
        if (!QFile::copy(allFile, TestFolder::at(QStringLiteral("SearchFiles/all.dat"))))
            qFatal("cannot copy %s", qPrintable(allFile));
        QList<double> times;
        for (int round = 0; round < 6; ++round) {
            StoreResult result;
            QElapsedTimer timer;
            timer.start();
            const std::optional<SearchList> list =
                LoadSearchList(TestFolder::session().data(), QStringLiteral("all"), result);
            times << ms(timer);
            if (!list || list->size() != searches)
                qFatal("read %lld searches", qlonglong(list ? list->size() : -1));
        }
        // With times of 40, 12, 11, 13, 12 and 14 ms, read gives 40 and read-warm gives 11. The
        // first time is left out of the minimum so that the warm figure never includes it.
        const double value = figure == QLatin1String("read")
                                 ? times.first()
                                 : *std::min_element(times.begin() + 1, times.end());
        return QString::number(value);
    }
    if (figure == QLatin1String("read-python"))
        return QString::number(pythonFirstRead(allFile, searches));
    if (figure == QLatin1String("index-bytes")) {
        // What the index holds beyond the texts, per search.
        TestFolder folder;
        linkCollection(collection);
        Collection data(TestFolder::session().data());
        data.readTree();
        SearchIndex index(data);
        // Taken after the tree is read and the empty index is made, so the difference holds only
        // what build adds. If that is 2,400,000 bytes for 10,000 searches with 1,600,000 bytes of
        // text, the figure is 80.
        const double before = heldBytes();
        index.build();
        const double held = heldBytes() - before;
        return QString::number((held - textBytes(allFile)) / double(searches));
    }
    if (figure == QLatin1String("import")) {
        // The 300,000 links of the bookmark file, through the menu, finder on.
        TestFolder folder;
        linkCollection(collection);
        auto main = startMainWindow();
        waitForIndex(*main);
        HomeFolder home(TestFolder::at(QStringLiteral("home"))); // no browser profiles
        const QString links = QFileInfo(collection).path() + QStringLiteral("/links300k.html");
        // Has to exist before the menu action is triggered, because the action opens the file
        // dialog and the script is what answers it.
        DialogScript script{[links](QDialog &d) {
            auto &dialog = as<QFileDialog>(d);
            dialog.selectFile(links);
            // QFileDialog makes accept protected, while QDialog has it public. The call through
            // the base class still runs the file dialog's own version.
            static_cast<QDialog &>(dialog).accept();
        }};
        QElapsedTimer timer;
        timer.start();
        control<QAction>(*main, "mnuBookmarksImport")->trigger();
        const double taken = ms(timer);
        // A finished import is exactly one step on the undo stack. Any other count means that it
        // stopped, and the messages shown tell why.
        if (main->undoStack().count() != 1)
            qFatal("the import was not done: %s", qPrintable(MessageBox::shownTexts().join(u'|')));
        return QString::number(taken / 1000.0);
    }

    if (figure == QLatin1String("transfer")) {
        // A transfer file of 200 MB through the menu: seconds, then the
        // memory it leaves taken and the most it took, MB.
        TestFolder folder;
        linkCollection(collection);
        auto main = startMainWindow();
        waitForIndex(*main);
        const QString file = QFileInfo(collection).path() + QStringLiteral("/transfer200m.txt");
        DialogScript script{[file](QDialog &d) {
            auto &dialog = as<QFileDialog>(d);
            dialog.selectFile(file);
            static_cast<QDialog &>(dialog).accept();
        }};
        // The order matters: freed pages are given back, the starting memory is read, and only
        // then is the peak reset. Otherwise leftovers from starting the window would count as part
        // of the baseline or the peak.
        malloc_trim(0);
        const double before = residentMegabytes();
        // The peak from here on.
        writeFile(QStringLiteral("/proc/self/clear_refs"), "5");
        QElapsedTimer timer;
        timer.start();
        control<QAction>(*main, "mnuImport")->trigger();
        const double taken = ms(timer);
        if (main->undoStack().count() != 1 || main->searches().count() != TransferSearches)
            qFatal("the import was not done: %s", qPrintable(MessageBox::shownTexts().join(u'|')));
        // The peak is read before trimming, and the memory left is read after it, so that freed
        // pages don't count as taken. The three numbers go out in the order runAll splits them:
        // seconds, memory left, peak.
        const double peak = peakResidentMegabytes();
        malloc_trim(0);
        return QStringLiteral("%1 %2 %3").arg(taken / 1000.0).arg(residentMegabytes() - before).arg(peak - before);
    }

    TestFolder folder;
    linkCollection(collection);
    QElapsedTimer timer;
    timer.start();
    auto main = startMainWindow();
    const double start = ms(timer);
    // Returned before the wait below, so the time to the window doesn't include waiting for the
    // index to be ready.
    if (figure == QLatin1String("start"))
        return QString::number(start);
    waitForIndex(*main);
    if (figure == QLatin1String("memory")) {
        // The window shown, the index ready and a category on show.
        main->revealCategory(main->categories().find(sideKey(*main, 0)));
        main->ShowSelectedCategory();
        QTest::qWait(200);
        malloc_trim(0);
        return QString::number(residentMegabytes());
    }
    if (figure == QLatin1String("find") || figure == QLatin1String("find-wait")) {
        const auto [costs, waits] = keyTimes(*main);
        const QList<double> &times = figure == QLatin1String("find") ? costs : waits;
        // The typed texts make 84 keys, so the median is entry 42 of the sorted times and the last
        // entry is the slowest key.
        return QStringLiteral("%1 %2").arg(times[times.size() / 2]).arg(times.last());
    }
    auto *list = control<QTreeView>(*main, "lvListView");
    QList<double> times;
    // An odd number of rounds leaves a true middle, entry 10 of the 21 sorted times.
    for (int round = 0; round < 21; ++round) {
        if (figure == QLatin1String("switch")) {
            // Alternates between two categories, so each round after the first really leaves one
            // for the other. Showing the same one twice would time a switch that has nothing to
            // change.
            const QString key = sideKey(*main, round % 2);
            timer.restart();
            main->revealCategory(main->categories().find(key));
            main->ShowSelectedCategory();
            // repaint draws at once, where update would only queue the paint and leave it out of
            // the time.
            list->viewport()->repaint();
            if (main->currentCategoryKey() != key || main->searches().count() != 100)
                qFatal("%s is not on show", qPrintable(key));
        } else if (figure == QLatin1String("sort")) {
            main->revealCategory(main->categories().find(sideKey(*main, 0)));
            main->ShowSelectedCategory();
            // Restarted after the category is on show, so only the sort and its paint are timed.
            timer.restart();
            main->SortByColumn(2);
            list->viewport()->repaint();
        } else {
            qFatal("no figure %s", qPrintable(figure));
        }
        times << ms(timer);
    }
    std::sort(times.begin(), times.end());
    return QString::number(times[times.size() / 2]);
}

// ---- the table ----

QString run(const QString &self, const QString &figure, const QString &collection)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The list's own work: on a virtual display the browser engine's
    // software rendering of the whole window outweighs it many times.
    if (figure == QLatin1String("switch") || figure == QLatin1String("sort")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
    }
    child.start(self, {QStringLiteral("--measure"), figure, collection});
    if (!child.waitForFinished(1800000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return {};
    // Only the last line is taken, so anything printed to standard output before the figure does
    // no harm.
    return QString::fromUtf8(child.readAllStandardOutput().trimmed().split('\n').last());
}

int runAll(const QString &self, const QString &dir)
{
    QList<QString> names;
    for (const Shape &s : Shapes)
        names << QLatin1String(s.name);
    QMap<QString, QMap<QString, double>> value; // figure → collection → value
    const auto take = [&](const QString &figure, const QString &name) {
        // A read in a fresh process varies with the machine's caches: the
        // median of three.
        const bool read = figure.startsWith(QLatin1String("read"));
        QList<QString> outs;
        for (int i = 0; i < (read ? 3 : 1); ++i)
            outs << run(self, figure, dir + u'/' + name);
        // A failed run gives a null string, which also equals an empty one, so a process that
        // printed nothing counts as failed. One failure among three drops the figure, and its cell
        // then reads "failed".
        if (outs.contains(QString())) {
            std::fprintf(stderr, "%s on %s failed\n", qPrintable(figure), qPrintable(name));
            return;
        }
        // Compared as numbers, since as text "9" would come after "10". A single run is its own
        // median, as entry 0.
        std::sort(outs.begin(), outs.end(),
                  [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); });
        const QString out = outs[outs.size() / 2];
        const QStringList parts = out.split(u' ');
        value[figure][name] = parts[0].toDouble();
        if (parts.size() > 1)
            value[figure + QStringLiteral("-slowest")][name] = parts[1].toDouble();
        std::fprintf(stderr, "%s on %s: %s\n", qPrintable(figure), qPrintable(name), qPrintable(out));
    };
    for (const QString &name : names) {
        for (const char *figure : {"start", "memory", "index-bytes", "find", "find-wait", "switch", "sort",
                                   "read", "read-warm", "read-python"}) {
            if (name == QLatin1String("one") && QByteArray(figure) != "memory"
                && QByteArray(figure) != "start")
                continue;
            take(QLatin1String(figure), name);
        }
    }
    take(QStringLiteral("import"), QStringLiteral("10k"));
    const QStringList transfer = run(self, QStringLiteral("transfer"), dir + QStringLiteral("/10k")).split(u' ');

    const QStringList columns{QStringLiteral("10k"), QStringLiteral("100k"), QStringLiteral("1m"),
                              QStringLiteral("deep")};
    const auto cell = [&](const QString &figure, const QString &name, const char *format) {
        // Asked with contains because [] on a map adds a zero for a missing key, and a failed
        // figure would then print as a real 0.
        if (!value.value(figure).contains(name))
            return QStringLiteral("failed");
        return QString::asprintf(format, value[figure][name]);
    };
    std::printf("| figure | 10,000 in 100 | 100,000 in 1,000 | 1,000,000 in 10,000 | 100,000, 1,000 deep | goal |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // One column over the limit marks the whole row as missed; a failed cell doesn't. The goal
    // text is only printed, so it and the limit in met have to be changed together.
    const auto row = [&](const char *what, const QString &figure, const char *format, const char *goal,
                         const std::function<bool(double)> &met = {}) {
        std::printf("| %s |", what);
        bool missed = false;
        for (const QString &c : columns) {
            std::printf(" %s |", qPrintable(cell(figure, c, format)));
            if (met && value.value(figure).contains(c) && !met(value[figure][c]))
                missed = true;
        }
        std::printf(" %s%s |\n", goal, missed ? " (missed)" : "");
    };
    const double one = value.value(QStringLiteral("memory")).value(QStringLiteral("one"));
    const double startOne = value.value(QStringLiteral("start")).value(QStringLiteral("one"));
    row("start to window, ms", QStringLiteral("start"), "%.0f", "");
    std::printf("| (one search alone: start %.0f ms, memory %.0f MB) | | | | | |\n", startOne, one);
    for (const QString &c : columns)
        value[QStringLiteral("memory-added")][c] = value[QStringLiteral("memory")][c] - one;
    row("memory with the window shown, MB", QStringLiteral("memory"), "%.0f", "");
    row("memory added to one search alone, MB", QStringLiteral("memory-added"), "%.0f",
        "200 MB at a million", [](double v) { return v <= 200; });
    row("finder's index beyond its texts, bytes a search", QStringLiteral("index-bytes"), "%.0f",
        "100", [](double v) { return v <= 100; });
    row("find, main thread's time from a key to its results painted, median ms", QStringLiteral("find"), "%.1f", "16",
        [](double v) { return v <= 16; });
    row("find, slowest key, ms", QStringLiteral("find-slowest"), "%.1f", "33",
        [](double v) { return v <= 33; });
    row("find, from the key to the results painted, median ms (found on a thread of its own from 50,000 searches)",
        QStringLiteral("find-wait"), "%.1f", "");
    row("the same, slowest key, ms", QStringLiteral("find-wait-slowest"), "%.1f", "");
    row("category switch (100 searches; offscreen), ms", QStringLiteral("switch"), "%.1f", "16.7",
        [](double v) { return v <= 16.7; });
    row("Last Search sort (100 searches; offscreen), ms", QStringLiteral("sort"), "%.1f", "16.7",
        [](double v) { return v <= 16.7; });
    row("every search in one file read as the list loads it, first read in a process, ms (median of three processes)",
        QStringLiteral("read"), "%.0f", "");
    row("the same, warm, ms", QStringLiteral("read-warm"), "%.0f", "");
    row("Python's csv, first read of the same file, ms", QStringLiteral("read-python"), "%.0f", "");
    // A read without a time above zero gets no quotient. The lookups here add zeros for missing
    // values, so the rows of both reads have to be printed before this loop. Python's 400 ms
    // against 160 ms gives 2.5.
    for (const QString &c : columns) {
        if (value[QStringLiteral("read")][c] > 0)
            value[QStringLiteral("read-times")][c] =
                value[QStringLiteral("read-python")][c] / value[QStringLiteral("read")][c];
    }
    row("first read, times as fast as Python", QStringLiteral("read-times"), "%.2f", "2",
        [](double v) { return v >= 2; });
    const double import = value.value(QStringLiteral("import")).value(QStringLiteral("10k"));
    std::printf("| bookmark file of 300,000 links in 60,000 folders imported into the first, s | %s | | | | 30%s |\n",
                import > 0 ? qPrintable(QString::asprintf("%.1f", import)) : "failed",
                import > 30 ? " (missed)" : "");
    // A failed run splits into a single empty part, so a count of three also tells that the import
    // succeeded.
    if (transfer.size() == 3) {
        std::printf("| transfer file of 200 MB (1,950,000 searches) imported into the first, s | %.1f | | | | |\n",
                    transfer[0].toDouble());
        const double added = transfer[1].toDouble();
        std::printf("| memory the 200 MB import leaves taken, MB (its peak) | %.0f (%.0f) | | | | 300%s |\n",
                    added, transfer[2].toDouble(), added > 300 ? " (missed)" : "");
    } else {
        std::printf("| transfer file of 200 MB imported into the first | failed | | | | |\n");
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    keepFreedMemory(); // as both programs do
    // The browser engine won't start as root with its sandbox on. The variable has to be set
    // before the engine starts.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Set before the application object is made, which is when Qt picks its platform. Without any
    // display the default one could not start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Makes file dialogs Qt's own widgets, which the scripts in measure can fill in and accept. A
    // native dialog would be out of their reach.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generate")) {
        for (const Shape &s : Shapes)
            generate(args[2] + u'/' + QLatin1String(s.name), s);
        // Both import files lie beside the collection folders, because measure looks for them in
        // the parent folder of the collection it is given.
        generateBookmarks(args[2] + QStringLiteral("/links300k.html"));
        generateTransfer(args[2] + QStringLiteral("/transfer200m.txt"));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("--measure")) {
        const QString value = measure(args[2], args[3]);
        std::printf("%s\n", qPrintable(value));
        // _Exit neither flushes the streams nor runs the destructors of app and the static
        // objects. Without this flush the figure could be lost when the output goes to a pipe, and
        // the parent would take the run as failed.
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (args.size() == 2)
        return runAll(app.applicationFilePath(), args[1]);
    std::fprintf(stderr, "usage: bench_scale --generate DIR | DIR | --measure FIGURE COLLECTION\n");
    return 2;
}
