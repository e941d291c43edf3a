#include "MessageBox.h"

#include <QStringList>

namespace {
struct State
{
    MessageBox::Presenter presenter;
    bool recording = false;
    QList<int> answers;
    QList<MessageBox::Shown> log;
};

State &state()
{
    static State s;
    return s;
}
} // namespace

int MessageBox::show(const QString &text, const QString &title, Icon icon, int buttons,
                     int defaultButton)
{
    State &s = state();
    const Shown box{text, title, icon, buttons, defaultButton};
    if (s.recording || !s.presenter) {
        s.log.append(box);
        if (!s.answers.isEmpty())
            return s.answers.takeFirst();
        return defaultButton;
    }
    return s.presenter(box);
}

void MessageBox::setPresenter(Presenter presenter)
{
    state().presenter = std::move(presenter);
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
    state().recording = false;
}

void MessageBox::queueAnswer(int button)
{
    state().answers.append(button);
}

const QList<MessageBox::Shown> &MessageBox::shown()
{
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
