/*
 * Shows a message and returns the button pressed, by one of three routes. While recording, the box
 * is logged and answered from a queue; with a QApplication, a real dialog runs; otherwise the text
 * goes to stderr and the default button is the answer. Recording is tried first, so it opens no
 * window even in a full application. The flag, queue and log are one state shared by the whole
 * process, without a lock.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <cstdio>

namespace {
struct State
{
    bool recording = false;
    // Used up from the front, one for each recorded box.
    QList<int> answers;
    QList<MessageBox::Shown> log;
};

State &state()
{
    static State s;
    return s;
}

QMessageBox::Icon iconOf(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Information: return QMessageBox::Information;
    case MessageBox::Warning: return QMessageBox::Warning;
    case MessageBox::Critical: return QMessageBox::Critical;
    case MessageBox::Question: return QMessageBox::Question;
    case MessageBox::NoIcon: break;
    }
    return QMessageBox::NoIcon;
}

// Read both ways: to add the buttons asked for, and to turn the pressed one back into ours.
const struct
{
    MessageBox::Button ours;
    QMessageBox::StandardButton qt;
} Buttons[] = {{MessageBox::Ok, QMessageBox::Ok},
               {MessageBox::Yes, QMessageBox::Yes},
               {MessageBox::No, QMessageBox::No},
               {MessageBox::Cancel, QMessageBox::Cancel}};

int ask(const MessageBox::Shown &box, QWidget *parent);

// Room for a window frame's icon and its three buttons beside the title.
constexpr int TitleBarButtons = 140;

int present(const MessageBox::Shown &box)
{
    // A splash screen would cover the box, and the start would look hung: it
    // steps aside while the box is up.
    QList<QPointer<QWidget>> splashes;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::SplashScreen) {
            splashes << window;
            window->hide();
        }
    }
    QWidget *parent = QApplication::activeWindow();
    // A splash hidden just above may still count as the active window; a hidden window must not
    // own the box.
    if (parent && (parent->windowType() == Qt::SplashScreen || !parent->isVisible()))
        parent = nullptr;
    const int pressed = ask(box, parent);
    // The dialog runs an event loop in which a splash may be deleted; its QPointer is then null.
    for (const QPointer<QWidget> &splash : std::as_const(splashes)) {
        if (splash)
            splash->show();
    }
    return pressed;
}

int ask(const MessageBox::Shown &box, QWidget *parent)
{
    QMessageBox dialog(iconOf(box.icon), box.title, box.text, QMessageBox::NoButton, parent);
    dialog.setInformativeText(box.info);
    dialog.setDetailedText(box.details);
    // As wide as its title with the frame's buttons beside it: a window
    // manager cuts a title that does not fit.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        const int width = dialog.fontMetrics().horizontalAdvance(box.title) + TitleBarButtons;
        // An empty row across all columns widens the layout, from which QMessageBox takes its
        // size. A title 200 pixels wide asks for 340.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    for (const auto &b : Buttons) {
        // `buttons` is a bit mask: Yes | No adds two buttons.
        if (box.buttons & b.ours)
            dialog.addButton(b.qt);
        if (box.defaultButton == b.ours)
            dialog.setDefaultButton(b.qt);
    }
    const int pressed = dialog.exec();
    for (const auto &b : Buttons) {
        if (pressed == b.qt)
            return b.ours;
    }
    // A result outside the table still gives the caller one of our buttons.
    return box.defaultButton;
}
} // namespace

int MessageBox::show(const QString &text, const QString &title, Icon icon, int buttons,
                     int defaultButton)
{
    return show(Shown{text, title, icon, buttons, defaultButton, {}, {}});
}

int MessageBox::show(const Shown &box)
{
    State &s = state();
    const int defaultButton = box.defaultButton;
    // What went wrong, with its file and reason, is kept where a report can find it.
    const bool problem = box.icon == Warning || box.icon == Critical;
    // Done ahead of the three routes, so recorded boxes leave this trace too.
    if (problem && (!box.info.isEmpty() || !box.details.isEmpty()))
        std::fprintf(stderr, "%s: %s\n%s%s%s\n", qPrintable(box.title), qPrintable(box.text),
                     qPrintable(box.info), box.info.isEmpty() ? "" : "\n", qPrintable(box.details));
    if (s.recording) {
        s.log.append(box);
        return s.answers.isEmpty() ? defaultButton : s.answers.takeFirst();
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return present(box);
    // A problem with info or details was printed above; this keeps it from appearing twice.
    if (!problem || (box.info.isEmpty() && box.details.isEmpty()))
        std::fprintf(stderr, "%s: %s\n", qPrintable(box.title), qPrintable(box.text));
    return defaultButton;
}

void MessageBox::startRecording()
{
    State &s = state();
    s.recording = true;
    s.answers.clear();
    s.log.clear();
}

void MessageBox::stopRecording()
{
    // The log and unused answers stay until the next start, so they can still be read.
    state().recording = false;
}

void MessageBox::queueAnswer(int button)
{
    state().answers.append(button);
}

const QList<MessageBox::Shown> &MessageBox::shown()
{
    // This is the live list: later recorded boxes and clearShown() change what the caller holds.
    return state().log;
}

QStringList MessageBox::shownTexts()
{
    QStringList texts;
    for (const Shown &box : state().log)
        texts << box.text;
    return texts;
}

void MessageBox::clearShown()
{
    state().log.clear();
}
