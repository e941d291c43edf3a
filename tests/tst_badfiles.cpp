// Damaged, odd and hostile data files, each loaded by the main window and then
// left through a normal exit: no crash, the expected messages, every valid
// record kept and still in the files afterwards.
#include "WidgetTest.h"
#include "store/Config.h"
#include "store/DataFolders.h"

#include <sys/stat.h>

namespace {
// Each row from oddFiles_data passes through oddFiles once: a file is written into a fresh folder,
// the window loads it, and the messages and the data held in memory are compared with the row. The
// window is then closed and the bytes left on disk are compared too. Kind ties the stages
// together, choosing which path receives the content, whether category kA is selected, and which
// part of the window is checked. The order matters: settings are read before the window exists,
// and messages are cleared before closing so that those of the exit can be judged apart.
const QString TreeLoad = QStringLiteral("Problem loading Subject Category data.");
const QString SearchLoad = QStringLiteral("Problem loading Search Item data.");
const QString ConfigLoad = QStringLiteral("Problem loading Configuration settings.");
const QString Folders = QStringLiteral("Problem preparing data folders.");

// Supplies category kA to the search and configuration cases, which select it by key after
// loading.
const QByteArray ValidTree = "\"R\",4,\"kA\",\"Animals\"\r\n\"R\",4,\"kB\",\"Books\"\r\n";
const QByteArray ValidSearches = "\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53\"\r\n";

// Nothing is escaped, so the arguments must not contain a double quote. The relationship is fixed
// at 4, under which the second field's key becomes a child of the first.
QByteArray treeLine(const QByteArray &parent, const QByteArray &key, const QByteArray &text)
{
    return "\"" + parent + "\",4,\"" + key + "\",\"" + text + "\"\r\n";
}

// A literal with a NUL byte inside, without the one that ends it.
template <size_t N>
QByteArray withNul(const char (&text)[N])
{
    // N counts the closing NUL of the literal, hence N - 1. Building the array from a plain
    // pointer would stop at the first NUL, leaving only "Ca of a name written as "Ca\0ts".
    return QByteArray(text, N - 1);
}

// Category keys below the root in file order, as "key:text".
QStringList categoriesOf(const CategoryTree &tree)
{
    // The root is the node without a parent and is skipped, so an empty tree file gives an empty
    // list.
    QStringList found;
    for (const SubjectCategory *node : tree.nodesInIndexOrder()) {
        if (node->parent)
            found << node->key + u':' + node->text;
    }
    return found;
}

QStringList namesOf(const SearchListModel &list)
{
    QStringList names;
    for (const SearchItem &item : list.items())
        names << item.name;
    return names;
}

// The values up to Config put the row's content into a file. SearchFolder puts a plain file where
// the folder belongs, and the two pipe values ignore the content.
enum class Kind { Tree, Search, Config, SearchFolder, TreePipe, SearchPipe };
} // namespace
// QTest stores column values as QVariant, which needs the type registered. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestBadFiles : public QObject
{
    Q_OBJECT
private slots:
    // Values must be streamed in the order in which the columns are added, and every row fills all
    // of them. An empty message list means the load must stay silent.
    void oddFiles_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");   // shown while loading
        QTest::addColumn<QStringList>("kept");       // categories, search names or options
        QTest::addColumn<QByteArray>("afterExit");   // the file after a normal exit

        const QByteArray a = treeLine("R", "kA", "Animals");
        const QByteArray b = treeLine("R", "kB", "Books");
        const QStringList ab{"kA:Animals", "kB:Books"};
        const QByteArray owls = ValidSearches;
        const QByteArray cats = "\"Cats\",\"cat facts\",\"\"\r\n";

        // The tree file.
        QTest::newRow("tree: empty") << Kind::Tree << QByteArray() << QStringList()
                                     << QStringList() << QByteArray();
        // 131 is odd, so any 256 steps in a row give every byte value once, and 4096 bytes hold
        // each of them 16 times, including NUL, CR and LF.
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage += char((i * 131 + 7) % 256);
        // A double quote would run on to the end of the file, over the valid record.
        garbage.replace('"', 'x');
        // Ends the last garbage line, so that a record appended after it starts on a line of its
        // own.
        garbage += "\r\n";
        // The garbage breaks into many lines, yet a single message is expected for the whole load.
        QTest::newRow("tree: binary garbage")
            << Kind::Tree << garbage + a << QStringList{TreeLoad} << QStringList{"kA:Animals"} << a;
        // The octal escape ends at C because C is no octal digit; a digit from 0 to 7 there would
        // become part of the escape.
        QTest::newRow("tree: NUL inside a record")
            << Kind::Tree << a + withNul("\"R\",4,\"k\0C\",\"Cars\"\r\n") + b << QStringList{TreeLoad} << ab
            << a + b;
        // 5 << 20 is 5,242,880 characters. In memory the long category stays second, where it was
        // read, but in the saved file it is expected after Books.
        QTest::newRow("tree: 5 MB line")
            << Kind::Tree << a + treeLine("R", "kL", QByteArray(5 << 20, 'x')) + b << QStringList()
            << QStringList{"kA:Animals", "kL:" + QString(5 << 20, u'x'), "kB:Books"}
            << a + b + treeLine("R", "kL", QByteArray(5 << 20, 'x'));
        // The cut-off record is dropped here, whereas the matching search row keeps what could be
        // read.
        QTest::newRow("tree: unterminated quote at the end")
            << Kind::Tree << a + b + "\"R\",4,\"kC\",\"Cars" << QStringList{TreeLoad} << ab << a + b;
        QTest::newRow("tree: too few and too many fields")
            << Kind::Tree << a + "\"R\",4,\"kC\"\r\n\"R\",4,\"kD\",\"Dogs\",\"x\"\r\n" + b
            << QStringList{TreeLoad} << ab << a + b;
        // Relationship 2 makes kS a sibling of kA, so it lands under R, the parent of kA, and is
        // saved as a child of R with relationship 4. The x is no number, so that record is
        // refused.
        QTest::newRow("tree: relationship other than 4")
            << Kind::Tree << a + "\"kA\",2,\"kS\",\"Sibling\"\r\n\"kA\",x,\"kX\",\"Bad\"\r\n"
            << QStringList{TreeLoad} << QStringList{"kA:Animals", "kS:Sibling"}
            << a + treeLine("R", "kS", "Sibling");
        // Byte E9 becomes é and 93 and 94 become curly quotes, saved as UTF-8 without a message. A
        // hex escape swallows every hex digit after it, so the character that follows one must not
        // be such a digit.
        QTest::newRow("tree: Windows-1252")
            << Kind::Tree << QByteArray("\"R\",4,\"kC\",\"Caf\xe9 \x93news\x94\"\r\n") << QStringList()
            << QStringList{QString::fromUtf8("kC:Caf\u00e9 \u201cnews\u201d")}
            << treeLine("R", "kC", "Caf\xc3\xa9 \xe2\x80\x9cnews\xe2\x80\x9d");
        // The mark must not become part of the first field, or kA would lose its parent R. It is
        // not written back.
        QTest::newRow("tree: UTF-8 byte-order mark")
            << Kind::Tree << "\xef\xbb\xbf" + a + b << QStringList() << ab << a + b;
        // The copy is needed because replace changes the array in place. Saving always restores CR
        // LF.
        QTest::newRow("tree: CR-only line ends")
            << Kind::Tree << QByteArray(a).replace("\r\n", "\r") + QByteArray(b).replace("\r\n", "\r")
            << QStringList() << ab << a + b;
        QTest::newRow("tree: LF-only line ends")
            << Kind::Tree << QByteArray(a).replace("\r\n", "\n") + QByteArray(b).replace("\r\n", "\n")
            << QStringList() << ab << a + b;
        // A key also names its category's search file, as in SearchFiles/kA.dat. A slash or ".."
        // could lead out of that folder, and 300 characters exceed the usual limit of 255 bytes
        // for a file name. Blanks and single dots are harmless in a name and stay.
        const QByteArray longKey(300, 'k');
        QTest::newRow("tree: keys with blanks, dots, \"..\", \"/\" and 300 characters")
            << Kind::Tree
            << treeLine("R", "k 1", "Blank") + treeLine("R", "k.2", "Dot") + treeLine("R", "..", "Up")
                   + treeLine("R", "../k", "Climb") + treeLine("R", "a/b", "Slash")
                   + treeLine("R", longKey, "Long")
            << QStringList{TreeLoad} << QStringList{"k 1:Blank", "k.2:Dot"}
            << treeLine("R", "k 1", "Blank") + treeLine("R", "k.2", "Dot");
        // The first record with a key wins; the text Again is lost and reported.
        QTest::newRow("tree: duplicate keys")
            << Kind::Tree << a + treeLine("R", "kA", "Again") + b << QStringList{TreeLoad} << ab << a + b;
        // A parent must already have been read when a child names it, so kC is refused even though
        // kB follows.
        QTest::newRow("tree: a parent that comes later")
            << Kind::Tree << treeLine("kB", "kC", "Child first") + a + b << QStringList{TreeLoad} << ab
            << a + b;
        // A chain 200,000 deep: the tree file's own test, and the exit's through the window.

        // A search file of the category "Animals".
        const QByteArray nulSearch = withNul("\"Ca\0ts\",\"cat\",\"\"\r\n");
        QTest::newRow("search: empty") << Kind::Search << QByteArray() << QStringList()
                                       << QStringList() << QByteArray();
        // Unlike a category key, a search name may hold a NUL. The explicit length 5 keeps the
        // expected string from ending after Ca.
        QTest::newRow("search: NUL inside a record")
            << Kind::Search << owls + nulSearch << QStringList()
            << QStringList{"Owls", QString::fromUtf8("Ca\0ts", 5)}
            << owls + nulSearch;
        const QByteArray longSearch = "\"Long\",\"" + QByteArray(5 << 20, 'w') + "\",\"\"\r\n";
        QTest::newRow("search: 5 MB line") << Kind::Search << owls + longSearch << QStringList()
                                           << QStringList{"Owls", "Long"} << owls + longSearch;
        // The open field is taken up to the end of the file and the missing third field is filled
        // with an empty one, so Cats survives, but the load still reports it.
        QTest::newRow("search: unterminated quote at the end")
            << Kind::Search << owls + "\"Cats\",\"cat" << QStringList{SearchLoad}
            << QStringList{"Owls", "Cats"} << owls + "\"Cats\",\"cat\",\"\"\r\n";
        // Short records are padded to three fields and longer ones cut after the third: Cats gains
        // two empty fields and Dogs loses its x. One message covers both.
        QTest::newRow("search: too few and too many fields")
            << Kind::Search << owls + "\"Cats\"\r\n\"Dogs\",\"dog\",\"\",\"x\"\r\n"
            << QStringList{SearchLoad} << QStringList{"Owls", "Cats", "Dogs"}
            << owls + "\"Cats\",\"\",\"\"\r\n\"Dogs\",\"dog\",\"\"\r\n";
        QTest::newRow("search: Windows-1252")
            << Kind::Search << QByteArray("\"Caf\xe9\",\"caf\xe9\",\"\"\r\n") << QStringList()
            << QStringList{QString::fromUtf8("Caf\u00e9")}
            << QByteArray("\"Caf\xc3\xa9\",\"caf\xc3\xa9\",\"\"\r\n");
        QTest::newRow("search: byte-order mark and LF-only")
            << Kind::Search << "\xef\xbb\xbf" + QByteArray(owls + cats).replace("\r\n", "\n")
            << QStringList() << QStringList{"Owls", "Cats"} << owls + cats;
        QTest::newRow("search: CR-only")
            << Kind::Search << QByteArray(owls + cats).replace("\r\n", "\r") << QStringList()
            << QStringList{"Owls", "Cats"} << owls + cats;

        // The configuration file: what it keeps, as size,bold,preview.
        QTest::newRow("config: garbage")
            << Kind::Config << garbage << QStringList{ConfigLoad} << QStringList{"12", "0", "1"}
            << QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n");
        // One bad size discards the whole record: bold is TRUE and preview FALSE in the file, yet
        // the defaults 0 and 1 are expected.
        QTest::newRow("config: negative font size")
            << Kind::Config << QByteArray("-10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n")
            << QStringList{ConfigLoad} << QStringList{"12", "0", "1"}
            << QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n");
        QTest::newRow("config: a font no screen can show")
            << Kind::Config << QByteArray("32767,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n")
            << QStringList{ConfigLoad} << QStringList{"12", "0", "1"}
            << QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n");
        QTest::newRow("config: size beyond 16 bits")
            << Kind::Config << QByteArray("99999,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n")
            << QStringList{ConfigLoad} << QStringList{"12", "0", "1"}
            << QByteArray("12,#FALSE#,#FALSE#,#TRUE#,\"\",\"\"\r\n");
        // Together with the 32767 row this pins the upper limit: 72 passes silently, and the other
        // options in the record are kept with it.
        QTest::newRow("config: the largest size kept")
            << Kind::Config << QByteArray("72,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n") << QStringList()
            << QStringList{"72", "1", "0"}
            << QByteArray("72,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n");

        // What is not a file where a file or a folder belongs.
        QTest::newRow("SearchFiles is a file")
            << Kind::SearchFolder << QByteArray("not a folder")
            << QStringList{Folders, Folders, "Problem saving Seekwell data."} << QStringList()
            << QByteArray("not a folder");
        // Opening a pipe for reading normally waits for a writer, so a loader that simply opened
        // it would hang here. The last column only completes the row, as oddFiles returns before
        // using it.
        QTest::newRow("tree file is a named pipe")
            << Kind::TreePipe << QByteArray() << QStringList{TreeLoad} << QStringList()
            << QByteArray();
        QTest::newRow("search file is a named pipe")
            << Kind::SearchPipe << QByteArray() << QStringList{SearchLoad} << QStringList()
            << QByteArray();
    }

    void oddFiles()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, kept);
        QFETCH(QByteArray, afterExit);

        // Declared before anything is written and outside the inner block, so it outlives the
        // window.
        TestFolder folder;
        const QString searchFile = QStringLiteral("SearchFiles/kA.dat");
        QString file;
        switch (kind) {
        case Kind::Tree:
            file = DataFiles::TreeFile;
            TestFolder::write(file, content);
            break;
        case Kind::Search:
            TestFolder::write(DataFiles::TreeFile, ValidTree);
            file = searchFile;
            TestFolder::write(file, content);
            break;
        case Kind::Config:
            TestFolder::write(DataFiles::TreeFile, ValidTree);
            file = DataFiles::ConfigFile;
            TestFolder::write(file, content);
            break;
        case Kind::SearchFolder:
            TestFolder::write(DataFiles::TreeFile, ValidTree);
            file = DataFiles::SearchFiles;
            TestFolder::write(file, content);
            break;
        case Kind::TreePipe:
            file = DataFiles::TreeFile;
            QCOMPARE(mkfifo(qPrintable(file), 0600), 0);
            break;
        case Kind::SearchPipe:
            TestFolder::write(DataFiles::TreeFile, ValidTree);
            // mkfifo does not create missing folders, so this has to come first.
            QVERIFY(QDir().mkdir(DataFiles::SearchFiles));
            file = searchFile;
            QCOMPARE(mkfifo(qPrintable(file), 0600), 0);
            break;
        }

        {
            readConfigAsTheStartDoes();
            auto main = loadedMainWindow();
            main->show();
            // Tree rows may leave no kA to select, as with the empty file. The others need it
            // selected so that the search list of kA is the one shown.
            if (kind != Kind::Tree && kind != Kind::TreePipe) {
                main->selectCategory(main->categories().find("kA"));
                main->ShowSelectedCategory();
            }
            // A failed comparison of lists reports only the first difference, so the full list is
            // printed beforehand.
            if (MessageBox::shownTexts() != messages)
                qWarning() << MessageBox::shownTexts();
            QCOMPARE(MessageBox::shownTexts(), messages);

            switch (kind) {
            case Kind::Tree:
            case Kind::TreePipe:
                QCOMPARE(categoriesOf(main->categories()), kept);
                break;
            case Kind::Search:
            case Kind::SearchFolder:
            case Kind::SearchPipe:
                QCOMPARE(namesOf(main->searches()), kept);
                break;
            case Kind::Config: {
                const AppConfigData &c = TestFolder::session().AppConfig;
                // The extra parentheses keep the commas inside the braces from being taken as
                // separate macro arguments. Flags turn into 0 or 1.
                QCOMPARE((QStringList{QString::number(c.FontSize), QString::number(c.FontBold),
                                      QString::number(c.PreviewResults)}),
                         kept);
                break;
            }
            }
            // From here on the list holds only what the exit reports, which is checked after the
            // block.
            MessageBox::clearShown();
            main->close();
        }

        QFileInfo info(file);
        if (kind == Kind::TreePipe || kind == Kind::SearchPipe) {
            // Never replaced by what was shown in its stead.
            struct stat st;
            // stat looks at the entry without opening it, so it cannot block on the pipe. The
            // early return likewise avoids reading the pipe below.
            QCOMPARE(::stat(qPrintable(file), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            return;
        }
        // Without a search folder every write of a list fails, and says so.
        if (kind != Kind::SearchFolder)
            QCOMPARE(MessageBox::shownTexts(), QStringList());
        // For SearchFolder this also shows that the plain file was not replaced by a folder.
        QVERIFY(info.isFile());
        QCOMPARE(TestFolder::read(file), afterExit);
        // A tree file whose load refused a record is also kept as it was read.
        if (kind == Kind::Tree && messages.contains(TreeLoad))
            QCOMPARE(TestFolder::read(DataFiles::TreeDamaged), content);
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
LUMBROOK_WIDGET_TEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
