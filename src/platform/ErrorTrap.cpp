/*
 * Turns a step's failure into a message box and hands its success flag back; the trap holds only
 * wording and icon, so one serves many steps.
 */
#include "ErrorTrap.h"

#include "platform/FileOps.h"

#include <QDir>

ErrorTrap::ErrorTrap(QString text, QString title, MessageBox::Icon icon)
    : m_text(std::move(text)), m_title(std::move(title)), m_icon(icon)
{
}

bool ErrorTrap::step(bool succeeded) const
{
    if (!succeeded)
        report();
    return succeeded;
}

bool ErrorTrap::fileStep(bool succeeded, const QString &file) const
{
    if (!succeeded) {
        // Read before the box opens: a later failed file operation on this thread would replace
        // it.
        const QString reason = lastFileProblem();
        MessageBox::show({m_text, m_title, m_icon, MessageBox::Ok, MessageBox::Ok, {},
                          QDir::toNativeSeparators(file)
                              + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)});
    }
    return succeeded;
}

void ErrorTrap::report() const
{
    MessageBox::show(m_text, m_title, m_icon);
}
