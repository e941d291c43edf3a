#pragma once

#include "MessageBox.h"

#include <functional>

// The program's error trap: a failing step shows the trap's message, and the
// caller goes on with its next step. A step fails by returning false or by throwing.
class ErrorTrap
{
public:
    ErrorTrap(QString text, QString title, MessageBox::Icon icon = MessageBox::Critical);

    // Runs one step; returns whether it succeeded.
    bool step(const std::function<bool()> &fn) const;
    // Runs a step that reports its own problems; only a thrown failure shows here.
    void run(const std::function<void()> &fn) const;
    // Reports a failure found outside step().
    void report() const;

private:
    QString m_text;
    QString m_title;
    MessageBox::Icon m_icon;
};
