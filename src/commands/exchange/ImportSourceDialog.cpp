/*
 * Lets the user pick one row from a list that holds the profile labels first and the bookmark file
 * entry last. The number of profiles is kept at construction, so the chosen row can be classified
 * later without comparing texts.
 */
#include "ImportSourceDialog.h"

#include "platform/FixedDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ImportSourceDialog::ImportSourceDialog(const QStringList &profiles, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_list(new QListWidget(this)), m_profiles(int(profiles.size()))
{
    setObjectName(QStringLiteral("ImportSourceDialog"));
    setWindowTitle(QStringLiteral("Import from Browser"));
    m_list->setObjectName(QStringLiteral("lstSources"));
    m_list->addItems(profiles);
    m_list->addItem(BookmarkFileEntry);
    // Row 0 exists even without profiles, because the bookmark file entry is added regardless.
    m_list->setCurrentRow(0);
    m_list->setMinimumWidth(360);
    auto *label = new QLabel(QStringLiteral("&Import the bookmarks of:"), this);
    label->setBuddy(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    fixAndCentre(*this);
}

int ImportSourceDialog::chosenProfile() const
{
    const int row = m_list->currentRow();
    // With three profiles, rows 0 to 2 are returned as they are and row 3 gives -1; a list without
    // a current row gives -1 too.
    return row >= 0 && row < m_profiles ? row : -1;
}
