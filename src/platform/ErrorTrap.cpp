#include "ErrorTrap.h"

#include <exception>

ErrorTrap::ErrorTrap(QString text, QString title, MessageBox::Icon icon)
    : m_text(std::move(text)), m_title(std::move(title)), m_icon(icon)
{
}

bool ErrorTrap::step(const std::function<bool()> &fn) const
{
    bool ok = false;
    try {
        ok = fn();
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok)
        report();
    return ok;
}

void ErrorTrap::run(const std::function<void()> &fn) const
{
    step([&fn] {
        fn();
        return true;
    });
}

void ErrorTrap::report() const
{
    MessageBox::show(m_text, m_title, m_icon);
}
