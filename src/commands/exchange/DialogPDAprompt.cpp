/*
 * Asks whether to append or overwrite. Each button sets ExportAppend before closing the dialog, so
 * callers read that field and not the dialog's result.
 */
#include "DialogPDAprompt.h"

#include "ui_DialogPDAprompt.h"

#include "platform/FixedDialog.h"

DialogPDAprompt::DialogPDAprompt(QWidget *parent)
    : QDialog(parent, FixedDialogFlags), ui(std::make_unique<Ui::DialogPDAprompt>())
{
    ui->setupUi(this);
    connect(ui->AppendButton, &QPushButton::clicked, this, [this] {
        ExportAppend = true;
        accept();
    });
    connect(ui->OverWriteButton, &QPushButton::clicked, this, [this] {
        ExportAppend = false;
        accept();
    });
    fixAndCentre(*this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
DialogPDAprompt::~DialogPDAprompt() = default;
