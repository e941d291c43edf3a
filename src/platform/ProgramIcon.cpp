#include "ProgramIcon.h"

QIcon programIcon()
{
    // CLOUD.ICO is an XPM picture; the reader is chosen by its content.
    return QIcon(QStringLiteral(":/lumbrook/CLOUD.ICO"));
}
