/*
 * Turns mouse events into signals and moves nothing itself; only the left button counts for press
 * and release.
 */
#include "SplitterHandle.h"

#include <QMouseEvent>

SplitterHandle::SplitterHandle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgSplitter"));
    setCursor(Qt::SizeHorCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the pressed widget, so x can be negative or exceed the width.
    emit moved(qRound(event->position().x()));
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}
