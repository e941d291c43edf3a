#pragma once

#include <QList>
#include <QString>

// Every message box of the program goes through here. Boxes are real modal
// message boxes; tests record them instead and answer in advance.
class MessageBox
{
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };

    struct Shown
    {
        QString text;
        QString title;
        Icon icon = NoIcon;
        int buttons = Ok;
        int defaultButton = Ok;
        QString info;    // a second line under the text: what went wrong
        QString details; // behind the box's "Show Details..."
    };

    // Shows a modal box and returns the button pressed. A process without a
    // widget application cannot show one: the message goes to standard error
    // and the default button is the answer.
    static int show(const QString &text, const QString &title, Icon icon,
                    int buttons = Ok, int defaultButton = Ok);
    // The same with a second line or details; both also go to standard error.
    static int show(const Shown &box);

    // While recording, boxes are only logged; each is answered from the queue,
    // or with its default button once the queue is empty.
    static void startRecording();
    static void stopRecording();
    static void queueAnswer(int button);
    static const QList<Shown> &shown();
    static QStringList shownTexts();
    static void clearShown();
};
