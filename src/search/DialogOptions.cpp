#include "DialogOptions.h"

#include "ui_DialogOptions.h"

#include "app/ProcessState.h"
#include "app/frmMain.h"
#include "search/Config.h"
#include "store/DataFolders.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>

namespace {
constexpr int LargerSize = 12;
constexpr int SmallerSize = 10;
} // namespace

DialogOptions::DialogOptions(frmMain &main)
    : QDialog(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::DialogOptions>()), m_main(main)
{
    ui->setupUi(this);
    connect(ui->OKButton, &QPushButton::clicked, this, &DialogOptions::OKButton_Click);

    // The dialog shows what the main window shows now, not what is stored.
    ui->Check1->setChecked(!main.Text1->isHidden());
    const QFont listFont = main.lvListView->font();
    (listFont.bold() ? ui->Option3 : ui->Option4)->setChecked(true);
    (listFont.pointSize() == LargerSize ? ui->Option5 : ui->Option6)->setChecked(true);

    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

DialogOptions::~DialogOptions() = default;

void DialogOptions::OKButton_Click()
{
    AppConfigData &config = Process().AppConfig;
    config.ReservedFlag = false;

    const bool bold = ui->Option3->isChecked();
    const int size = ui->Option5->isChecked() ? LargerSize : SmallerSize;
    m_main.setControlFonts(size, bold);

    config.PreviewResults = ui->Check1->isChecked();
    m_main.dispWebNotes(config.PreviewResults);

    Process().RefreshOnActivate = true;
    config.FontBold = bold;
    config.FontSize = qint16(size);
    WriteConfig(DataFiles::ConfigFile, qint16(size), bold, false, ui->Check1->isChecked(),
                QString(), QString());
    accept();
}
