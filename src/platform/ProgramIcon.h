#pragma once

#include <QIcon>

// The program's icon, shown by every window of both programs.
QIcon programIcon();
