#pragma once

#include "MessageBox.h"

// The program's error trap: a failing step shows the trap's message, and the
// caller goes on with its next step.
class ErrorTrap
{
public:
    ErrorTrap(QString text, QString title, MessageBox::Icon icon = MessageBox::Critical);

    // Reports the step's failure when `succeeded` is false; returns `succeeded`.
    bool step(bool succeeded) const;
    // The same for a step on a file: the file and the system's reason for
    // the last failed file operation go behind the message's details.
    bool fileStep(bool succeeded, const QString &file) const;
    // Reports a failure.
    void report() const;

private:
    QString m_text;
    QString m_title;
    MessageBox::Icon m_icon;
};
