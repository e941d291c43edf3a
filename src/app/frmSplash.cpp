/*
 * Paints the start window by hand: title, picture, dividing line and notice. It keeps no state, so
 * each paint event draws everything again from the background up. The picture has its own shifted
 * and scaled coordinates, while the texts and the line use the window's.
 */
#include "frmSplash.h"

#include "core/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

frmSplash::frmSplash(QWidget *parent)
    // Not kept above other windows: a message box of the start must show.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(twipsToPixels(7380), twipsToPixels(4065));
    // Both centres are in whole pixels: a 492 by 271 splash on a 1920 by 1080 screen at 0,0 moves
    // to 959 - 245 = 714 and 539 - 135 = 404.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 96));

    const QColor cyan(128, 255, 255);
    QFont title(QStringLiteral("Serif"), 36, QFont::Bold, true);
    title.setStyleHint(QFont::Serif);
    p.setFont(title);
    p.setPen(cyan);
    // At 36 points the title takes two lines in the splash's width.
    const QRect titleBox(10, 6, width() - 20, 120);
    p.drawText(titleBox, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Lumbrook Web Search"));

    // The picture: a magnifying glass over a sheet of saved searches.
    p.translate(width() / 2, 170);
    // The origin now lies at mid-width, 170 pixels down, and a unit is 0.6 pixel: the sheet's left
    // edge at -60 falls 36 pixels left of the middle.
    p.scale(0.6, 0.6);
    const QPoint c(0, 0);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(c.x() - 60, c.y() - 35, 80, 70);
    for (int i = 0; i < 4; ++i)
        p.drawLine(c.x() - 50, c.y() - 22 + 15 * i, c.x() + 10, c.y() - 22 + 15 * i);
    p.setPen(QPen(cyan, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(c.x() + 20, c.y() - 5), 26, 26);
    // The handle starts 19 right and 19 down of the lens's centre, about 27 units away, where it
    // meets the rim of radius 26.
    p.drawLine(c.x() + 39, c.y() + 14, c.x() + 62, c.y() + 37);
    p.resetTransform();

    p.setPen(QPen(cyan, 1));
    p.drawLine(30, height() - 60, width() - 30, height() - 60);

    QFont notice = font();
    notice.setPointSize(8);
    p.setFont(notice);
    p.setPen(Qt::white);
    p.drawText(QRect(30, height() - 55, width() - 60, 45), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Lumbrook Software. This program is protected by copyright. "
                              "Use is subject to the licence agreement."));
}
