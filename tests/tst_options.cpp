#include "WidgetTest.h"
#include "store/Config.h"
#include "commands/options/DialogOptions.h"
#include "browser/ServiceAddress.h"
#include "platform/SettingsStore.h"
#include "store/DataFolders.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {
struct Fonts
{
    int size;
    bool bold;
};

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
    return control<QWidget>(main, "Text1")->isHidden();
}

// Opens the dialog through the Tools menu and lets `answer` work it.
void runSettings(frmMain &main, const std::function<void(DialogOptions &)> &answer)
{
    bool opened = false;
    Modal::setHandler([&](QDialog &dialog) {
        auto *options = qobject_cast<DialogOptions *>(&dialog);
        QVERIFY(options);
        opened = true;
        answer(*options);
    });
    control<QAction>(main, "mnuOptions")->trigger();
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
            control<QRadioButton>(d, "Option3")->setChecked(true);
            control<QRadioButton>(d, "Option6")->setChecked(true);
            control<QPushButton>(d, "OKButton")->click();
        });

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
        QVERIFY(!TestFolder::exists(DataFiles::ConfigFile));
    }

    // The engine: the Lumbrook service first, well-known templates offered,
    // any http or https template with {searchTerms} taken, anything else
    // refused with the dialog left open. The About window names the engine.
    void theSearchEngine()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        main->show();
        Session &session = TestFolder::session();
        const QString mine = QStringLiteral("https://search.example/find?lang=en&q={searchTerms}");
        runSettings(*main, [&](DialogOptions &dialog) {
            auto *engine = control<QComboBox>(dialog, "cboEngine");
            QCOMPARE(engine->currentText(), QStringLiteral("Lumbrook service"));
            QVERIFY(engine->isEditable());
            QCOMPARE(engine->count(), 1 + int(knownEngineTemplates().size()));
            for (const QString &refused : {QStringLiteral("https://search.example/find?q="),
                                           QStringLiteral("file:///tmp/{searchTerms}")}) {
                engine->setCurrentText(refused);
                control<QPushButton>(dialog, "OKButton")->click();
                QVERIFY(dialog.isVisible());
                QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Error trying to Save Settings"));
                QCOMPARE(MessageBox::shown().last().icon, MessageBox::Warning);
            }
            QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
            engine->setCurrentText(mine);
            control<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(session.ServiceUrls.EngineTemplate, mine);
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngineTemplate", {}).toString(), mine);
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngine", {}).toString(),
                 QStringLiteral("Template"));

        bool named = false;
        Modal::setHandler([&](QDialog &dialog) {
            named = control<QLabel>(dialog, "lblEngine")->text() == QLatin1String("Search engine: search.example");
            dialog.accept();
        });
        control<QAction>(*main, "mnuHelpAbout")->trigger();
        Modal::setHandler({});
        QVERIFY(named);

        // Back to the service: the dialog opens on the template in use.
        runSettings(*main, [&](DialogOptions &dialog) {
            auto *engine = control<QComboBox>(dialog, "cboEngine");
            QCOMPARE(engine->currentText(), mine);
            engine->setCurrentIndex(0);
            control<QPushButton>(dialog, "OKButton")->click();
        });
        QVERIFY(session.ServiceUrls.EngineTemplate.isEmpty());
        QCOMPARE(SettingsStore::value(ProgramTitle, "Settings", "SearchEngine", {}).toString(),
                 QStringLiteral("Lumbrook"));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestOptions)
#include "tst_options.moc"
