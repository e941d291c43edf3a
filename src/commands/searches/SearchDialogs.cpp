/*
 * Gathers a search's name, keywords and engine for adding or modifying it. The shared base class
 * works on widgets that each derived dialog creates with setupUi and then passes to bind();
 * nothing else in the base may run before that. A stored keyword text is split by SearchSite into
 * terms for the box and a site for the engine choice, and check() joins them again on saving. The
 * caller reads `saved`, `searchName` and `keywords` after the dialog closes.
 */
#include "SearchDialogs.h"

#include "ui_Dialog3.h"
#include "ui_Dialog4.h"

#include "core/SearchSite.h"
#include "core/Session.h"
#include "platform/CharacterLimit.h"
#include "platform/FixedDialog.h"
#include "platform/MessageBox.h"
#include "platform/TabKeys.h"
#include "browser/MDIForm1.h"
#include "browser/SearchLaunch.h"
#include "browser/ServiceAddress.h"
#include "browser/frmBrowser.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

SearchDialog::SearchDialog(Session &session, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_session(session)
{
}

void SearchDialog::bind(QLineEdit *name, QPlainTextEdit *keywordBox, QAbstractButton *phraseButton,
                        QAbstractButton *save, QAbstractButton *saveAndSearch,
                        QAbstractButton *cancel, const QString &warningTitle)
{
    m_name = name;
    m_keywords = keywordBox;
    m_switch = phraseButton;
    m_warningTitle = warningTitle;
    // The engine the search runs on, above the buttons; the default first chosen.
    m_engine = new QComboBox(this);
    m_engine->setObjectName(QStringLiteral("cboSite"));
    m_engine->addItems(engineNames(m_session.ServiceUrls));
    m_engine->setCurrentText(defaultEngineName(m_session.ServiceUrls));
    auto *label = new QLabel(QStringLiteral("Search &engine:"), this);
    label->setBuddy(m_engine);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_engine, 1);
    // Inserting at count() - 1 puts the row just before the layout's last item: with three items
    // it goes in at index 2.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertLayout(box->count() - 1, row);
    setTabOrder(keywordBox, m_engine);
    tabMovesFocus(*keywordBox);
    // Each change of the text reaches m_phrase, whether typed or set by code, so emptying the box
    // also ends phrase mode.
    connect(keywordBox, &QPlainTextEdit::textChanged, this, [this] {
        m_phrase.keywordsChanged(m_keywords->toPlainText());
        updateSwitch();
    });
    connect(phraseButton, &QAbstractButton::clicked, this, [this] {
        // toggle() flips the mode before setPlainText signals the change, so keywordsChanged
        // already meets the new mode and keeps it while the text is not empty.
        m_keywords->setPlainText(m_phrase.toggle(m_keywords->toPlainText()));
        updateSwitch();
    });
    connect(save, &QAbstractButton::clicked, this, [this] {
        if (check())
            accept();
    });
    connect(saveAndSearch, &QAbstractButton::clicked, this, &SearchDialog::saveAndSearch);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        saved = false;
        reject();
    });
    updateSwitch();
}

// Must follow bind(), which fills the engine choice. For a stored text without a site, the default
// that bind() selected stays.
void SearchDialog::showKeywords(const QString &stored)
{
    m_keywords->setPlainText(m_phrase.open(storedToBox(SearchSite::terms(stored))));
    // Kept for check(), which must know whether the search named an engine when it was opened.
    m_site = SearchSite::site(stored);
    if (!m_site.isEmpty()) {
        if (m_engine->findText(m_site, Qt::MatchFixedString) < 0)
            m_engine->addItem(m_site); // an engine no longer in the settings stays the search's
        m_engine->setCurrentIndex(m_engine->findText(m_site, Qt::MatchFixedString));
    }
    updateSwitch();
}

void SearchDialog::updateSwitch()
{
    m_switch->setEnabled(m_phrase.enabled());
    // "Make this a PHRASE Search": Alt and the first letter of PHRASE (or KEYWORD).
    QString caption = m_phrase.caption();
    // In \"Make this a PHRASE Search\" the \" a \" starts at index 9, so the ampersand goes in at
    // 12 and gives \"a &PHRASE\". Both captions need this \" a \" for the shortcut to land on the
    // right letter.
    caption.insert(caption.indexOf(QLatin1String(" a ")) + 3, u'&');
    m_switch->setText(caption);
}

// Fills the public results even when a field is empty; `saved` tells whether they count, and a
// later successful call overwrites them.
bool SearchDialog::check()
{
    const SearchFields fields = CheckSearchFields(m_name->text(),
                                                  boxToStored(m_keywords->toPlainText()));
    saved = fields.ok;
    searchName = fields.name;
    const QString engine = m_engine->currentText();
    // A search that already named an engine keeps it by name, even if that engine is the default
    // today. One opened with site \"Maps\" while \"Maps\" is the default is stored with \"Maps\"
    // and does not move when the default changes.
    const bool followsDefault = m_site.isEmpty()
                                && engine.compare(defaultEngineName(m_session.ServiceUrls),
                                                  Qt::CaseInsensitive) == 0;
    keywords = SearchSite::withSite(fields.keywords, followsDefault ? QString() : engine);
    if (fields.ok)
        return true;
    MessageBox::show(SearchFieldsWarning, m_warningTitle, MessageBox::Warning);
    // The focus moves after the message box has closed, to the field that has to be filled.
    if (fields.focus == SearchFields::Focus::Keywords)
        m_keywords->setFocus();
    else
        m_name->setFocus();
    return false;
}

// Relies on check() having set `keywords`, engine included, for the results address. The address
// is put on the window before showBrowserWindow gets it, and the dialog is accepted before the
// window is shown.
void SearchDialog::saveAndSearch()
{
    if (!check())
        return;
    m_session.MinimiseOnActivate = true;
    frmBrowser *window = NewBrowserWindow(m_session);
    window->StartingAddress = resultsAddress(m_session.ServiceUrls, keywords);
    accept();
    MDIForm1::showBrowserWindow(m_session, window);
}

Dialog3::Dialog3(Session &session, QWidget *parent)
    : SearchDialog(session, parent), ui(std::make_unique<Ui::Dialog3>())
{
    ui->setupUi(this);
    limitCharactersOf(*this);
    // Has to follow setupUi, which creates these widgets and the layout that bind() extends;
    // fixAndCentre comes after the engine row is in.
    bind(ui->Text1, ui->Text2, ui->Command3, ui->OKButton, ui->Command4, ui->CancelButton,
         QStringLiteral("Error trying to Add a Web Search"));
    fixAndCentre(*this);
}

Dialog3::~Dialog3() = default;

Dialog4::Dialog4(Session &session, const QString &oldName, const QString &oldKeywords,
                 QWidget *parent)
    : SearchDialog(session, parent), ui(std::make_unique<Ui::Dialog4>())
{
    ui->setupUi(this);
    limitCharactersOf(*this);
    // Only Text2 and Text4, the new values, are bound. Text1 and Text3 show the old ones and are
    // not read back.
    bind(ui->Text2, ui->Text4, ui->Command1, ui->OKButton, ui->Command2, ui->CancelButton,
         QStringLiteral("Error trying to Modify a Web Search"));
    ui->Text1->setText(oldName);
    ui->Text2->setText(oldName);
    // A stored phrase shows its double quotes again, in both boxes.
    PhraseSwitch shown;
    // A PhraseSwitch of its own converts the old text, since the base's switch follows the
    // editable box.
    ui->Text3->setPlainText(shown.open(storedToBox(SearchSite::terms(oldKeywords))));
    showKeywords(oldKeywords);
    fixAndCentre(*this);
}

Dialog4::~Dialog4() = default;
