#include "ErrorTrap.h"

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

void ErrorTrap::report() const
{
    MessageBox::show(m_text, m_title, m_icon);
}
