#pragma once

#include "platform/Drags.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

// Plays a drag that a view starts through its own mouse handlers: the drag's
// data goes to the target's drag-enter, drag-move and drop handlers, as the
// toolkit would deliver them.
struct DragPlay
{
    bool started = false;
    bool accepted = false; // drag-enter and drag-move both accepted
    bool dropped = false;

    // `shake`: how far the mouse moves with the button down before the drop;
    // by default just past the desktop's drag distance.
    void run(QAbstractItemView *source, const QPoint &from, QWidget *target, const QPoint &to,
             int shake = QApplication::startDragDistance())
    {
        Drags::setRunner([&](QDrag &drag) {
            started = true;
            const QMimeData *data = drag.mimeData();
            QDragEnterEvent enter(to, drag.supportedActions(), data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(to, drag.supportedActions(), data, Qt::LeftButton, {});
            if (enter.isAccepted())
                QApplication::sendEvent(target, &move);
            accepted = enter.isAccepted() && move.isAccepted();
            if (!accepted)
                return Qt::IgnoreAction;
            QDropEvent drop(QPointF(to), drag.supportedActions(), data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &drop);
            dropped = drop.isAccepted();
            return dropped ? drop.dropAction() : Qt::IgnoreAction;
        });
        QWidget *viewport = source->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        const QPoint away = from + QPoint(shake, 1);
        QMouseEvent moved(QEvent::MouseMove, QPointF(away), QPointF(viewport->mapToGlobal(away)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &moved);
        Drags::setRunner({});
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from);
    }
};
