#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

class QDrag;
class QPoint;

// Runs a drag through the toolkit. Tests put a runner of their own in place,
// which sees the drag as it was started and plays its drop.
class Drags
{
public:
    using Runner = std::function<Qt::DropAction(QDrag &)>;

    static Qt::DropAction run(QDrag &drag, Qt::DropActions actions);
    static void setRunner(Runner runner);
    // Whether the mouse went past the desktop's drag distance since the press:
    // a shaky click drags nothing.
    static bool pastStartDistance(const QPoint &pressed, const QPoint &now);
};
