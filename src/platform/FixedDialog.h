#pragma once

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

// A dialog of fixed size, without minimise and maximise buttons, centred on
// the screen.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                                    | Qt::WindowTitleHint
                                                    | Qt::WindowCloseButtonHint;

inline void fixAndCentre(QDialog &dialog)
{
    dialog.adjustSize();
    dialog.setFixedSize(dialog.sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

// Multi-line boxes show "\n"; the files keep the CR LF line breaks of a
// Windows text box.
inline QString boxToStored(const QString &box)
{
    QString text = box;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(u'\n', QLatin1String("\r\n"));
}

inline QString storedToBox(const QString &stored)
{
    QString text = stored;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
