/*
 * Builds the About window as one column of labels above a row with the licence and OK buttons. The
 * licence button runs dlgEula on top of this window; a refusal there is recorded in m_declined and
 * closes this window too. The caller then asks declined() and ends the program itself.
 */
#include "frmAbout.h"

#include "app/dlgEula.h"
#include "platform/FixedDialog.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#ifndef LUMBROOK_VERSION
// Used when the build defines no version. A replacement must be a plain string literal as well,
// since versionLine puts it into QStringLiteral; this one gives "Release  0.0.0".
#define LUMBROOK_VERSION "0.0.0"
#endif

namespace {
const char *const Disclaimer =
    "Lumbrook Web Search keeps your saved web searches on this computer. The search results "
    "come from a web search service outside the program; Lumbrook Software is not responsible "
    "for their content. This program is protected by copyright.";

QLabel *bigLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(24);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

QString frmAbout::versionLine()
{
    return QStringLiteral("Release  ") + QStringLiteral(LUMBROOK_VERSION);
}

frmAbout::frmAbout(const QString &engine, QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Lumbrook Web Search"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bigLabel(QStringLiteral("Lumbrook"), this));
    layout->addWidget(bigLabel(QStringLiteral("Web Search"), this));
    lblVersion = new QLabel(versionLine(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblVersion);
    auto *address = new QLabel(QStringLiteral("www.lumbrook.invalid"), this);
    address->setAlignment(Qt::AlignCenter);
    layout->addWidget(address);
    // With no engine given the row is left out altogether, so a lookup of lblEngine by name can
    // find nothing.
    if (!engine.isEmpty()) {
        auto *engineLine = new QLabel(engine, this);
        engineLine->setObjectName(QStringLiteral("lblEngine"));
        engineLine->setAlignment(Qt::AlignCenter);
        layout->addWidget(engineLine);
    }
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    lblDisclaimer = new QLabel(QString::fromUtf8(Disclaimer), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    layout->addWidget(lblDisclaimer);

    auto *buttons = new QHBoxLayout;
    cmdEULA = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView),
                              QStringLiteral("&Licence Agreement"), this);
    cmdEULA->setObjectName(QStringLiteral("cmdEULA"));
    // Buttons in a dialog are auto-default unless told otherwise: with the focus here, Enter would
    // open the agreement instead of pressing OK.
    cmdEULA->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addWidget(cmdEULA);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdEULA, &QPushButton::clicked, this, &frmAbout::cmdEULA_Click);
    // OK is also the cancel button: Escape closes the window as QDialog does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(420);
    fixAndCentre(*this);
}

void frmAbout::cmdEULA_Click()
{
    dlgEula agreement(this);
    if (Modal::exec(agreement) != QDialog::Accepted) {
        // Declined: close, and let the program end the usual way.
        m_declined = true;
        // Closes with the same result as the OK button, so a caller can tell a refusal by
        // declined() but not by what exec returned.
        accept();
    }
}
