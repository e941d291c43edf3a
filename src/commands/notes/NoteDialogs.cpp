/*
 * Shows a stored note in a text box and, on Save, hands the edited text back through `confirmed`
 * and `note`. Text goes through storedToBox on the way in and boxToStored on the way out, and one
 * template wires the buttons of both dialogs. `save` is read at the click, so it can be set after
 * construction, before the dialog runs.
 */
#include "NoteDialogs.h"

#include "ui_Dialog5.h"
#include "ui_Dialog6.h"

#include "platform/FixedDialog.h"
#include "platform/TabKeys.h"
#include "store/TextRules.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Save, Clear and Cancel of a notes dialog, on its text box.
template <typename Dialog, typename Form>
void bindNoteButtons(Dialog &dialog, const Form &ui, QPlainTextEdit *box)
{
    tabMovesFocus(*box);
    QObject::connect(ui.OKButton, &QPushButton::clicked, &dialog, [&dialog, box] {
        QString text = boxToStored(box->toPlainText());
        text = ReplaceDoubleQuotes(text);
        // An unset `save` counts as success. The results are set only after it agrees, so a
        // refused write followed by Cancel leaves `confirmed` false.
        if (dialog.save && !dialog.save(text))
            return;
        dialog.confirmed = true;
        dialog.note = text;
        dialog.accept();
    });
    QObject::connect(ui.Command1, &QPushButton::clicked, &dialog, [box] {
        // Clear empties only the box; what is stored changes no sooner than Save.
        box->clear();
        box->setFocus();
    });
    QObject::connect(ui.CancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
}
} // namespace

Dialog5::Dialog5(const QString &categoryText, const QString &text, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), ui(std::make_unique<Ui::Dialog5>())
{
    ui->setupUi(this);
    ui->Label1->setText(categoryText);
    ui->Text3->setPlainText(storedToBox(text));
    bindNoteButtons(*this, *ui, ui->Text3);
    ui->Text3->setMinimumSize(440, 260);
    fixAndCentre(*this);
}

// Defined here because unique_ptr needs the complete Ui::Dialog5 to delete it.
Dialog5::~Dialog5() = default;

Dialog6::Dialog6(bool searchSelected, const QString &searchName, const QString &text,
                 QWidget *parent)
    : QDialog(parent, FixedDialogFlags), ui(std::make_unique<Ui::Dialog6>())
{
    ui->setupUi(this);
    if (!searchSelected) {
        ui->Label1->setText(QStringLiteral("No Web Address selected"));
        ui->Text2->setEnabled(false);
    } else {
        ui->Label1->setText(searchName);
        ui->Text2->setPlainText(storedToBox(text));
    }
    bindNoteButtons(*this, *ui, ui->Text2);
    ui->Text2->setMinimumSize(440, 260);
    fixAndCentre(*this);
}

Dialog6::~Dialog6() = default;
