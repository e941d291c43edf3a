#pragma once

class QPlainTextEdit;

// Tab and Shift+Tab move on from a multi-line box, as from every other
// control of a dialog; Ctrl+Tab types a tab where the text needs one.
void tabMovesFocus(QPlainTextEdit &box);
