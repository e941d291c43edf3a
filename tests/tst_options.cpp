/*
 * Works the settings dialog from the main window's menu and checks what OK and Cancel leave in the
 * window's fonts and note boxes, the session, the config file and the stored search engines. A
 * test sets up its folder, has any config read before the window is loaded, since the window takes
 * its look then, and hands runSettings a lambda that works the dialog while it is open.
 * runSettings returns after the dialog is answered, so the results are checked behind it.
 * Restarting, or reading the settings again, shows that values come back from storage rather than
 * from memory.
 */
#include "WidgetTest.h"
#include "store/Config.h"
#include "commands/options/DialogOptions.h"
#include "browser/ServiceAddress.h"
#include "platform/SettingsStore.h"
#include "store/DataFolders.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {
struct Fonts
{
    int size;
    bool bold;
};

// A failed check returns from this helper only: the test is marked failed but runs on.
void checkFonts(const frmMain &main, Fonts expected)
{
    for (const char *name : {"tvTreeView", "lvListView", "Text1", "Text2"}) {
        const QWidget *box = control<QWidget>(main, name);
        QCOMPARE(box->font().pointSize(), expected.size);
        QCOMPARE(box->font().bold(), expected.bold);
    }
}

bool notesHidden(const frmMain &main)
{
    // A box can be unseen without being hidden, while its window is not on the screen. isHidden
    // tells the two apart.
    return control<QWidget>(main, "Text1")->isHidden();
}

// Opens the dialog through the Tools menu and lets `answer` work it.
void runSettings(frmMain &main, const std::function<void(DialogOptions &)> &answer)
{
    bool opened = false;
    Modal::setHandler([&](QDialog &dialog) {
        auto *options = qobject_cast<DialogOptions *>(&dialog);
        // For another dialog this leaves the lambda with `opened` still false, so the check at the
        // end fails as well.
        QVERIFY(options);
        opened = true;
        answer(*options);
    });
    control<QAction>(main, "mnuOptions")->trigger();
    // The handler refers to locals of this function and must be gone before it returns.
    Modal::setHandler({});
    QVERIFY(opened);
}
} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void startUpTakesTheStoredFonts()
    {
        TestFolder folder;
        writeUsedInstallation();
        // 14 points, bold, and the notes hidden. Written before the config is read, which comes
        // before the window is loaded.
        TestFolder::write(DataFiles::ConfigFile, "14,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n");
        readConfigAsTheStartDoes();
        auto main = loadedMainWindow();
        checkFonts(*main, {14, true});
        QVERIFY(notesHidden(*main));

        runSettings(*main, [](DialogOptions &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Settings"));
            QVERIFY(!control<QCheckBox>(d, "Check1")->isChecked());
            QVERIFY(control<QRadioButton>(d, "Option3")->isChecked()); // Bold
            QVERIFY(control<QRadioButton>(d, "Option6")->isChecked()); // Smaller: anything but exactly 12
            control<QPushButton>(d, "CancelButton")->click();
        });
    }

    void okAppliesAndWrites()
    {
        TestFolder folder;
        writeUsedInstallation();
        readConfigAsTheStartDoes(); // none: the defaults
        auto main = loadedMainWindow();
        main->show();
        checkFonts(*main, {12, false});
        QVERIFY(!notesHidden(*main));

        runSettings(*main, [](DialogOptions &d) {
            QVERIFY(control<QCheckBox>(d, "Check1")->isChecked());
            QVERIFY(control<QRadioButton>(d, "Option4")->isChecked()); // Regular
            QVERIFY(control<QRadioButton>(d, "Option5")->isChecked()); // Larger
            control<QCheckBox>(d, "Check1")->setChecked(false);
            // Option4 and Option5 were checked together, so there are two groups; checking one
            // button of a group clears the other.
            control<QRadioButton>(d, "Option3")->setChecked(true);
            control<QRadioButton>(d, "Option6")->setChecked(true);
            control<QPushButton>(d, "OKButton")->click();
        });

        // Smaller is applied as 10 points; the 12 of the defaults was shown as Larger.
        checkFonts(*main, {10, true});
        QVERIFY(notesHidden(*main) && control<QWidget>(*main, "Text2")->isHidden());
        const AppConfigData &c = TestFolder::session().AppConfig;
        QCOMPARE(int(c.FontSize), 10);
        QVERIFY(c.FontBold && !c.PreviewResults && !c.ReservedFlag);
        QVERIFY(TestFolder::session().RefreshOnActivate);
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n"));

        // The exit writes the same values again, and a restart finds them.
        main->close();
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n"));
        // The session starts anew here, so the fonts below can come only from the file.
        TestFolder::restart();
        readConfigAsTheStartDoes();
        auto restarted = loadedMainWindow();
        checkFonts(*restarted, {10, true});
        QVERIFY(notesHidden(*restarted));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void cancelChangesNothing()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        runSettings(*main, [](DialogOptions &d) {
            control<QCheckBox>(d, "Check1")->setChecked(false);
            control<QRadioButton>(d, "Option3")->setChecked(true);
            control<QRadioButton>(d, "Option6")->setChecked(true);
            control<QPushButton>(d, "CancelButton")->click();
        });
        checkFonts(*main, {12, false});
        QVERIFY(!notesHidden(*main));
        QVERIFY(TestFolder::session().AppConfig.PreviewResults);
        QVERIFY(!TestFolder::session().RefreshOnActivate);
        // Cancel must not even write the unchanged values.
        QVERIFY(!TestFolder::exists(DataFiles::ConfigFile));
    }

    // The engine: the Lumbrook service first, well-known templates offered,
    // any http or https template with {searchTerms} taken, anything else
    // refused with the dialog left open. The About window names the engine.
    // The engines of the settings: the well-known ones at first, the
    // Lumbrook service the default; engines added, refused, chosen as the
    // default and removed; what is stored reads back the same.
    void theSearchEngines()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->show();
        Session &session = TestFolder::session();
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        const QString mine = QStringLiteral("https://search.example/find?lang=en&q={searchTerms}");
        runSettings(*main, [&](DialogOptions &dialog) {
            auto *engine = control<QComboBox>(dialog, "cboEngine");
            auto *table = control<QTableWidget>(dialog, "tblEngines");
            QCOMPARE(engine->currentText(), QStringLiteral("Lumbrook service"));
            // The service stands first in the box and has no row in the table, hence the one more.
            QCOMPARE(engine->count(), 1 + int(knownEngines().size()));
            QCOMPARE(table->rowCount(), int(knownEngines().size()));
            control<QPushButton>(dialog, "cmdAddEngine")->click();
            // A new engine gets the last row, which the loop fills in wrongly again and again
            // before it is put right.
            const int row = table->rowCount() - 1;
            // In order: no {searchTerms}, a scheme other than http or https, no name, a name in
            // use but for its capitals, and the service's own name, again with other capitals.
            const struct
            {
                const char *name;
                QString address;
            } refused[] = {{"Example", QStringLiteral("https://search.example/find?q=")},
                           {"Example", QStringLiteral("file:///tmp/{searchTerms}")},
                           {"", mine},
                           {"bing", mine},
                           {"Lumbrook Service", mine}};
            for (const auto &wrong : refused) {
                table->item(row, 0)->setText(QLatin1String(wrong.name));
                table->item(row, 1)->setText(wrong.address);
                control<QPushButton>(dialog, "OKButton")->click();
                QVERIFY2(dialog.isVisible(), wrong.name);
                QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error trying to Save Settings"));
                // The row at fault is made the current one, so the user sees which to mend.
                QCOMPARE(table->currentRow(), row);
            }
            // An empty template means the service is in use; the refused tries have changed
            // nothing.
            QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
            // A browser's "%s" is taken as {searchTerms}.
            table->item(row, 0)->setText(QStringLiteral("Example"));
            table->item(row, 1)->setText(QString(mine).replace("{searchTerms}", "%s"));
            // The choice of default follows the table as it is edited, before OK; index 0 is the
            // service.
            QVERIFY(engine->findText("Example") > 0);
            engine->setCurrentText("Example");
            control<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(session.ServiceUrls.EngineTemplate, mine);
        QCOMPARE(session.ServiceUrls.Engines.last(), (SearchEngine{"Example", mine}));
        // Two values are stored: the template, and a word that says whether it or the service is
        // used.
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngineTemplate", {}).toString(), mine);
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngine", {}).toString(),
                 QStringLiteral("Template"));

        bool named = false;
        Modal::setHandler([&](QDialog &dialog) {
            // Only the host of the template is named, not the engine's name.
            named = control<QLabel>(dialog, "lblEngine")->text() == QLatin1String("Search engine: search.example");
            dialog.accept();
        });
        control<QAction>(*main, "mnuHelpAbout")->trigger();
        Modal::setHandler({});
        QVERIFY(named);

        // Back to the service, without Bing: the dialog opens on the default in use.
        runSettings(*main, [&](DialogOptions &dialog) {
            auto *engine = control<QComboBox>(dialog, "cboEngine");
            auto *table = control<QTableWidget>(dialog, "tblEngines");
            QCOMPARE(engine->currentText(), QStringLiteral("Example"));
            engine->setCurrentIndex(0);
            // Remove works on the row of the current cell.
            table->setCurrentCell(table->findItems("Bing", Qt::MatchExactly).first()->row(), 0);
            control<QPushButton>(dialog, "cmdRemoveEngine")->click();
            QCOMPARE(engine->findText("Bing"), -1);
            control<QPushButton>(dialog, "OKButton")->click();
        });
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngine", {}).toString(),
                 QStringLiteral("Lumbrook"));
        const QList<SearchEngine> stored = session.ServiceUrls.Engines;
        // One engine added and one removed: the count is that of the known ones again.
        QCOMPARE(stored.size(), knownEngines().size());
        QVERIFY(!engineNamed(session.ServiceUrls, "Bing"));
        // The next start reads the same engines, and names none as refused.
        QCOMPARE(SetSearchServiceUrls(session), QStringList());
        QCOMPARE(session.ServiceUrls.Engines, stored);
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestOptions)
#include "tst_options.moc"
