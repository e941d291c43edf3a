/*
 * Implements the two dialogs that ask for a category name, one for a new category and one for a
 * rename. Both send their Save button through takeName, which keeps the dialog open with a warning
 * when no name is left after cleaning. The result is read from the flag and categoryName once the
 * dialog has closed.
 */
#include "CategoryDialogs.h"

#include "ui_Dialog1.h"
#include "ui_Dialog2.h"

#include "commands/searches/SearchFields.h"
#include "platform/CharacterLimit.h"
#include "platform/FixedDialog.h"
#include "platform/MessageBox.h"

namespace {
// Save: the typed name, or the warning and the focus back in the box.
bool takeName(QLineEdit *box, QString &name, const QString &warningTitle)
{
    // The test is on the cleaned name, so text that categoryNameFrom reduces to nothing is refused
    // like an empty box. The caller's name is overwritten either way and counts only when true is
    // returned.
    name = categoryNameFrom(box->text());
    if (!name.isEmpty())
        return true;
    MessageBox::show(QStringLiteral("You must specify a Subject Category Name."), warningTitle,
                     MessageBox::Warning);
    box->setFocus();
    return false;
}
} // namespace

Dialog1::Dialog1(QWidget *parent) : QDialog(parent, FixedDialogFlags), ui(std::make_unique<Ui::Dialog1>())
{
    ui->setupUi(this);
    limitCharactersOf(*this);
    // Room for the 40 characters a name may have.
    ui->Text1->setMinimumWidth(ui->Text1->fontMetrics().averageCharWidth() * 42);
    connect(ui->OKButton, &QPushButton::clicked, this, &Dialog1::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, [this] {
        created = false;
        reject();
    });
    fixAndCentre(*this);
}

// Defined here because the header only declares Ui::Dialog1, and unique_ptr needs the complete
// type to delete it.
Dialog1::~Dialog1() = default;

void Dialog1::OKButton_Click()
{
    created = takeName(ui->Text1, categoryName, QStringLiteral("Error trying to Create a Category"));
    if (created)
        accept();
}

Dialog2::Dialog2(const QString &oldName, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), ui(std::make_unique<Ui::Dialog2>())
{
    ui->setupUi(this);
    limitCharactersOf(*this);
    for (QLineEdit *box : {ui->Text1, ui->Text2})
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 42);
    // Only Text2 is read back, so saving without typing gives the old name again, as cleaned.
    ui->Text1->setText(oldName);
    ui->Text2->setText(oldName);
    connect(ui->OKButton, &QPushButton::clicked, this, &Dialog2::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, [this] {
        renamed = false;
        reject();
    });
    fixAndCentre(*this);
    ui->Text2->setFocus();
}

Dialog2::~Dialog2() = default;

void Dialog2::OKButton_Click()
{
    renamed = takeName(ui->Text2, categoryName, QStringLiteral("Error trying to Modify a Category"));
    if (renamed)
        accept();
}
