#pragma once

#include <string>

// Whether a top-level window with exactly this title exists on the X display.
// Without an X display nothing is found.
bool x11WindowWithTitleExists(const std::string &title);
