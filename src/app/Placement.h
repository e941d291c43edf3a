#pragma once

class ErrorTrap;
class QWidget;

// The main window's placement in the settings store, in twips: "MainLeft",
// "MainTop", "MainWidth", "MainHeight". Restoring sets the normal bounds and
// maximises; a stored value that is not a number is reported by the trap and
// that one edge keeps the window's own value.
void restorePlacement(QWidget &window, const ErrorTrap &trap);
// Where the platform cannot tell a window where it is (Wayland), only the size
// is stored and the stored position stays as it was.
bool platformKnowsPositions();
bool storePlacement(const QWidget &window, bool positionKnown = platformKnowsPositions());
