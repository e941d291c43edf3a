/*
 * An event filter on the whole application notes each top-level widget at its first Show event;
 * closing walks that list backwards.
 */
#include "WindowOrder.h"

#include <QApplication>
#include <QEvent>

WindowOrder::WindowOrder()
{
    if (qApp)
        qApp->installEventFilter(this);
}

bool WindowOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && !m_opened.contains(widget)) {
            m_opened.removeAll(nullptr);
            m_opened.append(widget);
        }
    }
    return false;
}

void WindowOrder::closeOthersNewestFirst(const QWidget *keep) const
{
    // Closing a window can show another one, which would append to m_opened during the walk, so a
    // copy is walked.
    const QList<QPointer<QWidget>> opened = m_opened;
    for (auto it = opened.crbegin(); it != opened.crend(); ++it) {
        QWidget *window = it->data();
        if (window && window != keep && window->isVisible())
            window->close();
    }
}
