#include "DialogOptions.h"

#include "ui_DialogOptions.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "platform/FixedDialog.h"
#include "store/Config.h"
#include "platform/MessageBox.h"
#include "browser/ServiceAddress.h"
#include "commands/StoreMessages.h"
#include "store/DataFolders.h"


DialogOptions::DialogOptions(Session &session, const DisplayOptions &shown, Apply apply,
                             QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_session(session), m_apply(std::move(apply)),
      ui(std::make_unique<Ui::DialogOptions>())
{
    ui->setupUi(this);
    connect(ui->OKButton, &QPushButton::clicked, this, &DialogOptions::OKButton_Click);

    ui->Check1->setChecked(shown.preview);
    (shown.bold ? ui->Option3 : ui->Option4)->setChecked(true);
    (shown.pointSize == LargerSize ? ui->Option5 : ui->Option6)->setChecked(true);
    ui->cboEngine->addItem(LumbrookService);
    ui->cboEngine->addItems(knownEngineTemplates());
    const QString engine = m_session.ServiceUrls.EngineTemplate;
    ui->cboEngine->setCurrentText(engine.isEmpty() ? LumbrookService : engine);

    fixAndCentre(*this);
}

DialogOptions::~DialogOptions() = default;

void DialogOptions::OKButton_Click()
{
    const QString engine = ui->cboEngine->currentText().trimmed();
    const bool lumbrook = engine == LumbrookService;
    if (!lumbrook && !isEngineTemplate(engine)) {
        MessageBox::show(QStringLiteral("The search engine must be the Lumbrook service or an http or "
                                        "https address with {searchTerms} where the keywords go."),
                         QStringLiteral("Error trying to Save Settings"), MessageBox::Warning);
        ui->cboEngine->setFocus();
        return;
    }
    if (!saveSearchEngine(m_session, lumbrook ? QString() : engine))
        MessageBox::show(QStringLiteral("Problem saving the search engine."), MessageTitles::Serious,
                         MessageBox::Critical);

    AppConfigData &config = m_session.AppConfig;
    config.ReservedFlag = false;

    DisplayOptions chosen;
    chosen.bold = ui->Option3->isChecked();
    chosen.pointSize = ui->Option5->isChecked() ? LargerSize : SmallerSize;
    chosen.preview = ui->Check1->isChecked();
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
