/*
 * Changes a copy of a widget's palette or font and sets it back, keeping the other attributes.
 */
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Background and text colour of a control.
inline void setColours(QWidget *widget, const QColor &base, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, base);
    // Text boxes paint with Base, labels with Window, so both get the colour.
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

inline void setFontOf(QWidget *control, int pointSize, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    font.setPointSize(pointSize);
    control->setFont(font);
}
