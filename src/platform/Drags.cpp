/*
 * Sends drags through one replaceable function kept for the whole process; while it is empty, Qt's
 * own drag runs.
 */
#include "Drags.h"

#include <QApplication>
#include <QDrag>
#include <QPoint>

namespace {
Drags::Runner &runner()
{
    static Drags::Runner r;
    return r;
}
} // namespace

Qt::DropAction Drags::run(QDrag &drag, Qt::DropActions actions)
{
    if (runner())
        return runner()(drag);
    return drag.exec(actions);
}

void Drags::setRunner(Runner r)
{
    // An empty runner brings back the toolkit's drag.
    runner() = std::move(r);
}

bool Drags::pastStartDistance(const QPoint &pressed, const QPoint &now)
{
    return (now - pressed).manhattanLength() >= QApplication::startDragDistance();
}
