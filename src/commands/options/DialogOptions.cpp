/*
 * Edits the display options and the search engines together. OK checks the engine table first,
 * stores the engines, hands the display options to the `apply` callback and last writes them with
 * WriteConfig, updating the session's AppConfig on the way.
 */
#include "DialogOptions.h"

#include "ui_DialogOptions.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "platform/FixedDialog.h"
#include "store/Config.h"
#include "platform/MessageBox.h"
#include "browser/ServiceAddress.h"
#include "commands/StoreMessages.h"
#include "commands/options/EngineTable.h"
#include "store/DataFolders.h"


DialogOptions::DialogOptions(Session &session, const DisplayOptions &shown, Apply apply,
                             QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_session(session), m_apply(std::move(apply)),
      ui(std::make_unique<Ui::DialogOptions>())
{
    ui->setupUi(this);
    connect(ui->OKButton, &QPushButton::clicked, this, &DialogOptions::OKButton_Click);

    // A point size other than LargerSize selects Option6, so a shown size of 11 becomes 10 on OK.
    ui->Check1->setChecked(shown.preview);
    (shown.bold ? ui->Option3 : ui->Option4)->setChecked(true);
    (shown.pointSize == LargerSize ? ui->Option5 : ui->Option6)->setChecked(true);
    // Made after setupUi, which creates Frame4; as the parent, Frame4 owns the table.
    m_engines = new EngineTable(m_session.ServiceUrls, ui->Frame4);
    ui->frame4Layout->addWidget(m_engines);

    fixAndCentre(*this);
}

DialogOptions::~DialogOptions() = default;

void DialogOptions::OKButton_Click()
{
    // Comes before anything is stored or applied, so a refused table changes no setting.
    if (const std::optional<QString> wrong = m_engines->problem()) {
        MessageBox::show(*wrong, QStringLiteral("Error trying to Save Settings"), MessageBox::Warning);
        return;
    }
    // A failure here is reported but does not stop OK: the display options still go through.
    if (!saveSearchEngines(m_session, m_engines->engines(), m_engines->defaultName()))
        MessageBox::show(QStringLiteral("Problem saving the search engine."), MessageTitles::Serious,
                         MessageBox::Critical);

    AppConfigData &config = m_session.AppConfig;
    config.ReservedFlag = false;

    DisplayOptions chosen;
    chosen.bold = ui->Option3->isChecked();
    chosen.pointSize = ui->Option5->isChecked() ? LargerSize : SmallerSize;
    chosen.preview = ui->Check1->isChecked();
    // Set before m_apply, the font fields after it: the callback finds the new preview flag in
    // AppConfig but still the old font.
    config.PreviewResults = chosen.preview;
    if (m_apply)
        m_apply(chosen);

    m_session.RefreshOnActivate = true;
    config.FontBold = chosen.bold;
    config.FontSize = qint16(chosen.pointSize);
    showProblems(WriteConfig(m_session.data(), config.FontSize, chosen.bold, false,
                             chosen.preview, QString(), QString()));
    accept();
}
