/*
 * Shows the licence text in a fixed-size dialog at the middle of the primary screen's free area.
 * Escape is swallowed here, so the answer has to come from the dialog's own controls.
 */
#include "dlgEula.h"

#include "ui_dlgEula.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
const char *const AgreementText =
    "LUMBROOK WEB SEARCH - END USER LICENCE AGREEMENT\n"
    "\n"
    "1. You may install and use this program on the computers that you use yourself.\n"
    "2. The program is provided as it is, without warranty of any kind. The maker is not\n"
    "   liable for any loss of data or other damage that arises from its use.\n"
    "3. The search results shown by the program come from a web search service outside\n"
    "   the program; the maker is not responsible for their content.\n"
    "4. You may not sell, rent or lend the program, nor remove this agreement from it.\n"
    "\n"
    "Choose \"I Accept\" to agree to these terms and go on, or \"I Decline\" to end the program.\n";
}

dlgEula::dlgEula(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::dlgEula>())
{
    ui->setupUi(this);
    ui->txtAgreement->setPlainText(QString::fromUtf8(AgreementText));
    ui->cmdDecline->setFocus();
    setFixedSize(600, 400);
    // The size must be fixed first, because rect() is read here. On a free area of 1920 by 1040 at
    // the origin the centres are (959, 519) and (299, 199), which puts the corner at (660, 320).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

dlgEula::~dlgEula() = default;

void dlgEula::keyPressEvent(QKeyEvent *event)
{
    // There is no close box; Escape does not close the dialog either.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Escape, so the key must not reach the base class.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
