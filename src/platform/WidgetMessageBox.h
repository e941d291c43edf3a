#pragma once

// Makes MessageBox show real message boxes.
void installWidgetMessageBoxes();
