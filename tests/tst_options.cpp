#include "WidgetTest.h"
#include "search/Config.h"
#include "search/DialogOptions.h"
#include "store/DataFolders.h"
#include "ui_DialogOptions.h"

#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace {
struct Fonts
{
    int size;
    bool bold;
};

void checkFonts(const frmMain &main, Fonts expected)
{
    for (const QWidget *control : {static_cast<const QWidget *>(main.tvTreeView),
                                   static_cast<const QWidget *>(main.lvListView),
                                   static_cast<const QWidget *>(main.Text1),
                                   static_cast<const QWidget *>(main.Text2)}) {
        QCOMPARE(control->font().pointSize(), expected.size);
        QCOMPARE(control->font().bold(), expected.bold);
    }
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
    main.mnuOptions->trigger();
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
        ReadConfig(DataFiles::ConfigFile);
        auto main = loadedMainWindow();
        checkFonts(*main, {14, true});
        QVERIFY(main->Text1->isHidden());

        runSettings(*main, [](DialogOptions &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Settings"));
            QVERIFY(!d.ui->Check1->isChecked());
            QVERIFY(d.ui->Option3->isChecked()); // Bold
            QVERIFY(d.ui->Option6->isChecked()); // Smaller: anything but exactly 12
            d.ui->CancelButton->click();
        });
    }

    void okAppliesAndWrites()
    {
        TestFolder folder;
        writeUsedInstallation();
        ReadConfig(DataFiles::ConfigFile); // none: the defaults
        auto main = loadedMainWindow();
        main->show();
        checkFonts(*main, {12, false});
        QVERIFY(!main->Text1->isHidden());

        runSettings(*main, [](DialogOptions &d) {
            QVERIFY(d.ui->Check1->isChecked());
            QVERIFY(d.ui->Option4->isChecked()); // Regular
            QVERIFY(d.ui->Option5->isChecked()); // Larger
            d.ui->Check1->setChecked(false);
            d.ui->Option3->setChecked(true);
            d.ui->Option6->setChecked(true);
            d.ui->OKButton->click();
        });

        checkFonts(*main, {10, true});
        QVERIFY(main->Text1->isHidden() && main->Text2->isHidden());
        const AppConfigData &c = Process().AppConfig;
        QCOMPARE(int(c.FontSize), 10);
        QVERIFY(c.FontBold && !c.PreviewResults && !c.ReservedFlag);
        QVERIFY(Process().RefreshOnActivate);
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n"));

        // The exit writes the same values again, and a restart finds them.
        main->close();
        QCOMPARE(TestFolder::read(DataFiles::ConfigFile),
                 QByteArray("10,#TRUE#,#FALSE#,#FALSE#,\"\",\"\"\r\n"));
        Process() = ProcessState();
        ReadConfig(DataFiles::ConfigFile);
        auto restarted = loadedMainWindow();
        checkFonts(*restarted, {10, true});
        QVERIFY(restarted->Text1->isHidden());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void cancelChangesNothing()
    {
        TestFolder folder;
        writeUsedInstallation();
        auto main = loadedMainWindow();
        runSettings(*main, [](DialogOptions &d) {
            d.ui->Check1->setChecked(false);
            d.ui->Option3->setChecked(true);
            d.ui->Option6->setChecked(true);
            d.ui->CancelButton->click();
        });
        checkFonts(*main, {12, false});
        QVERIFY(!main->Text1->isHidden());
        QVERIFY(Process().AppConfig.PreviewResults);
        QVERIFY(!Process().RefreshOnActivate);
        QVERIFY(!TestFolder::exists(DataFiles::ConfigFile));
    }
};

LUMBROOK_WIDGET_TEST_MAIN(TestOptions)
#include "tst_options.moc"
