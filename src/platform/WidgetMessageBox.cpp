#include "WidgetMessageBox.h"

#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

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

const struct
{
    MessageBox::Button ours;
    QMessageBox::StandardButton qt;
} Buttons[] = {{MessageBox::Ok, QMessageBox::Ok},
               {MessageBox::Yes, QMessageBox::Yes},
               {MessageBox::No, QMessageBox::No},
               {MessageBox::Cancel, QMessageBox::Cancel}};

int present(const MessageBox::Shown &box)
{
    QMessageBox dialog(iconOf(box.icon), box.title, box.text, QMessageBox::NoButton,
                       QApplication::activeWindow());
    for (const auto &b : Buttons) {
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
    return box.defaultButton;
}

} // namespace

void installWidgetMessageBoxes()
{
    MessageBox::setPresenter(present);
}
