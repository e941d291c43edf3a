#pragma once

#include <string>
#include <vector>

// Whether a top-level window with exactly this title exists on the X display.
// Without an X display nothing is found.
bool x11WindowWithTitleExists(const std::string &title);

// The top-level window with exactly this title, if any (0 when none).
unsigned long x11FindWindow(const std::string &title);
// Makes the window the one with the keyboard focus; true once it is.
bool x11Activate(unsigned long window);
// Sends key sequences in xdo's notation ("alt", "shift+Tab") to the window,
// only while it has the focus; false when it has not, and nothing is sent.
bool x11SendKeys(unsigned long window, const std::vector<std::string> &keys);
