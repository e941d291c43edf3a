/*
 * Checks how the launcher locates, remembers and drives its sibling programs, mostly through data
 * tables. Paths are chosen position by position, so the folder list, the settings list and the
 * result share one order of four entries. loadingAndSaving runs that choice against a temporary
 * folder and the settings store, then reads a saved path back. The key and message tests pick
 * siblings by index, so reordering them breaks these expectations.
 */
#include "TestFolder.h"
#include "commands/launcher/SuiteLauncher.h"
#include "platform/SettingsStore.h"

#include <QTest>

class TestSuite : public QObject
{
    Q_OBJECT
private slots:
    void pathChoice_data()
    {
        QTest::addColumn<QStringList>("inFolder");
        QTest::addColumn<QStringList>("fromSettings");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("all in the folder") << QStringList{"/p/LKY2", "/p/VTN2", "/p/Prsl2", "/p/Horalog"}
                                           << QStringList{"/s/a", "/s/b", "/s/c", "/s/d"}
                                           << QStringList{"/p/LKY2", "/p/VTN2", "/p/Prsl2", "/p/Horalog"};
        // Settings fill gaps and nothing more: the second folder entry is empty, so /s/b is taken,
        // while /s/a and /s/d lose to the folder. The empty third settings entry does not matter,
        // because the folder supplies that path.
        QTest::newRow("one missing: only it from the settings")
            << QStringList{"/p/LKY2", "", "/p/Prsl2", "/p/Horalog"}
            << QStringList{"/s/a", "/s/b", "", "/s/d"}
            << QStringList{"/p/LKY2", "/s/b", "/p/Prsl2", "/p/Horalog"};
        // A program found nowhere stays as an empty string, which keeps the list at four entries
        // and the positions valid.
        QTest::newRow("none anywhere") << QStringList{"", "", "", ""} << QStringList{"", "", "", ""}
                                       << QStringList{"", "", "", ""};
    }
    void pathChoice()
    {
        QFETCH(QStringList, inFolder);
        QFETCH(QStringList, fromSettings);
        QFETCH(QStringList, paths);
        QCOMPARE(Suite::choosePaths(inFolder, fromSettings), paths);
    }

    void loadingAndSaving()
    {
        TestFolder folder;
        TestFolder::write("VTN2", "vaultine");
        SettingsStore::save("Lumbrook Software", "Settings", "appPathLKY2", "/opt/lky/LKY2");
        SettingsStore::save("Lumbrook Software", "Settings", "appPathVTN2", "/elsewhere/VTN2");
        // LKY2 is not in the folder and comes from the settings; VTN2 is in both, and the folder
        // wins over /elsewhere; the last two are in neither.
        QCOMPARE(Suite::LoadSuitePaths(folder.path()),
                 (QStringList{"/opt/lky/LKY2", folder.path() + "/VTN2", "", ""}));
        Suite::SaveSuitePath("/programs/lumbrook/LumbrookSearch");
        QCOMPARE(SettingsStore::value("Lumbrook Software", "Settings", "appPathSEARCH", "").toString(),
                 QStringLiteral("/programs/lumbrook/LumbrookSearch"));
    }

    void keyPlans_data()
    {
        QTest::addColumn<QString>("notation");
        QTest::addColumn<QStringList>("keys");
        // "%" becomes alt, the blank after it becomes a key of its own, and {DOWN 4} is unrolled
        // into four entries, so this plan has seven keys.
        QTest::newRow("system menu, fifth entry")
            << "% {DOWN 4}{ENTER}"
            << QStringList{"alt", "space", "Down", "Down", "Down", "Down", "Return"};
        QTest::newRow("Vaultine after a start") << Suite::siblings()[1].keysAfterStart
                                                << QStringList(4, "shift+Tab");
        QTest::newRow("Horalog after a start") << Suite::siblings()[3].keysAfterStart
                                               << QStringList{"shift+Tab"};
        QTest::newRow("Tab") << "{TAB}" << QStringList{"Tab"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void keyPlans()
    {
        QFETCH(QString, notation);
        QFETCH(QStringList, keys);
        QStringList got;
        for (const std::string &k : Suite::keySequences(notation))
            got << QString::fromStdString(k);
        QCOMPARE(got, keys);
    }

    void messages()
    {
        QCOMPARE(Suite::notInstalledText(Suite::siblings()[0]),
                 QStringLiteral("Please install THE LINKERY and run one time."));
        QCOMPARE(Suite::notInstalledText(Suite::siblings()[3]),
                 QStringLiteral("Please install HORALOG and run one time."));
        QCOMPARE(Suite::launcherEntries(),
                 (QStringList{"WEB SEARCH ..", "Linkery", "Vaultine", "Purselo", "Horalog"}));
    }
};

QTEST_GUILESS_MAIN(TestSuite)
#include "tst_suite.moc"
