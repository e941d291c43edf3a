/*
 * Lets the user edit the engines in a two-column table and pick the default from a combo box that
 * is rebuilt from that table. The cells are the only store: engines() reads them afresh, and
 * fillDefaults() uses it after each added or removed row and each edited cell. A caller asks
 * problem() first and takes engines() and defaultName() once it returns none, for engines() itself
 * refuses nothing.
 */
#include "EngineTable.h"

#include "browser/ServiceAddress.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

EngineTable::EngineTable(const SearchServiceUrls &urls, QWidget *parent)
    : QWidget(parent), m_table(new QTableWidget(0, 2, this)), m_default(new QComboBox(this))
{
    m_table->setObjectName(QStringLiteral("tblEngines"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Name"),
                                        QStringLiteral("Address, with {searchTerms} for the keywords")});
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table instead of stepping through its cells, so the buttons can be
    // reached by keyboard.
    m_table->setTabKeyNavigation(false);
    m_table->setMinimumSize(560, 150);
    // addEngine refreshes the default choice, so m_default must exist by now; the initialiser list
    // has made it.
    for (const SearchEngine &engine : urls.Engines)
        addEngine(engine);

    auto *add = new QPushButton(QStringLiteral("A&dd Engine"), this);
    add->setObjectName(QStringLiteral("cmdAddEngine"));
    auto *remove = new QPushButton(QStringLiteral("Re&move Engine"), this);
    remove->setObjectName(QStringLiteral("cmdRemoveEngine"));
    connect(add, &QPushButton::clicked, this, [this] {
        // The new row may stay blank: engines() and problem() both skip it.
        addEngine({});
        m_table->setCurrentCell(m_table->rowCount() - 1, 0);
        m_table->editItem(m_table->item(m_table->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current.
        if (m_table->currentRow() >= 0)
            m_table->removeRow(m_table->currentRow());
        // removeRow does not emit itemChanged, so the choice has to be refreshed by hand.
        fillDefaults();
    });
    connect(m_table, &QTableWidget::itemChanged, this, &EngineTable::fillDefaults);

    m_default->setObjectName(QStringLiteral("cboEngine"));
    m_default->setToolTip(QStringLiteral("Where searches run that do not name an engine of their own"));
    // Filling comes before choosing: setCurrentText on a combo box that is not editable can pick
    // only an entry already listed.
    fillDefaults();
    m_default->setCurrentText(defaultEngineName(urls));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *choice = new QFormLayout;
    auto *label = new QLabel(QStringLiteral("De&fault engine:"), this);
    label->setBuddy(m_default);
    choice->addRow(label, m_default);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
}

void EngineTable::addEngine(const SearchEngine &engine)
{
    // Each setItem would emit itemChanged and rebuild the choice from a half-filled row. With the
    // signals held back, the one call at the end does it.
    const QSignalBlocker quiet(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(engine.name));
    m_table->setItem(row, 1, new QTableWidgetItem(engine.address));
    fillDefaults();
}

QList<SearchEngine> EngineTable::engines() const
{
    QList<SearchEngine> engines;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // item() is null for a cell that was never given an item; such a cell reads as empty.
        const QString name = m_table->item(row, 0) ? m_table->item(row, 0)->text().trimmed() : QString();
        const QString address = m_table->item(row, 1) ? m_table->item(row, 1)->text() : QString();
        if (name.isEmpty() && address.trimmed().isEmpty())
            continue;
        engines.append(SearchEngine{name, openSearchTemplate(address)});
    }
    return engines;
}

QString EngineTable::defaultName() const
{
    return m_default->currentText();
}

void EngineTable::fillDefaults()
{
    // Clearing the list loses the selection, so the chosen name is kept and looked up again
    // afterwards. If \"A\" was chosen and its row is renamed \"B\", \"A\" is no longer found and
    // the choice falls back to index 0, the Lumbrook service.
    const QString chosen = m_default->currentText();
    const QSignalBlocker quiet(m_default);
    m_default->clear();
    m_default->addItem(LumbrookServiceName);
    for (const SearchEngine &engine : engines()) {
        // MatchFixedString ignores case, so \"Maps\" and \"maps\" give one entry. Rows still
        // without a name are left out.
        if (!engine.name.isEmpty() && m_default->findText(engine.name, Qt::MatchFixedString) < 0)
            m_default->addItem(engine.name);
    }
    const int again = m_default->findText(chosen, Qt::MatchFixedString);
    m_default->setCurrentIndex(again < 0 ? 0 : again);
}

std::optional<QString> EngineTable::problem()
{
    QList<SearchEngine> named;
    // Counts only rows that are not blank, for the message: with a blank second row, a nameless
    // third row is reported as \"Engine 2\".
    int listed = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The name is trimmed just as in engines(), so the name checked is the name stored.
        const QString name = m_table->item(row, 0) ? m_table->item(row, 0)->text().trimmed() : QString();
        const QString address = m_table->item(row, 1) ? m_table->item(row, 1)->text() : QString();
        if (name.isEmpty() && address.trimmed().isEmpty())
            continue;
        ++listed;
        std::optional<QString> wrong;
        int column = 0;
        // `named` holds only the rows above, so of two equal names the lower row is the one
        // reported.
        if (name.isEmpty())
            wrong = QStringLiteral("Engine %1 has no name.").arg(listed);
        else if (engineNameTaken(named, name))
            wrong = QStringLiteral("There is more than one engine named \u201c%1\u201d.").arg(name);
        else if (!isEngineTemplate(openSearchTemplate(address))) {
            wrong = QStringLiteral("The address of \u201c%1\u201d must be an http or https address "
                                   "with {searchTerms} where the keywords go.").arg(name);
            column = 1;
        }
        if (wrong) {
            m_table->setCurrentCell(row, column);
            m_table->setFocus();
            return wrong;
        }
        named.append(SearchEngine{name, address});
    }
    return std::nullopt;
}
