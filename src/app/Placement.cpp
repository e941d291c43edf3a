/*
 * Carries the main window's bounds between the settings store and the widget, converting twips to
 * pixels on the way in and back on the way out. Both directions use the same section and the same
 * four key names, which must stay in step. Restoring treats each value separately, while storing
 * stops at the first failure.
 */
#include "Placement.h"

#include "core/Session.h"
#include "core/Twips.h"
#include "platform/ErrorTrap.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {
const QString PlacementSection = QStringLiteral("Settings");

QSizeF screenTwips()
{
    // Without a primary screen, 1024 by 768 pixels stands in, so the default size can still be
    // computed.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    return QSizeF(pixelsToTwips(size.width()), pixelsToTwips(size.height()));
}
} // namespace

void restorePlacement(QWidget &window, const ErrorTrap &trap)
{
    // Each value is its own step: one that is not a number keeps the window's
    // own value for that edge, and the others still apply.
    const QSizeF screen = screenTwips();
    // A missing key yields the fallback, which is in twips too: the width defaults to 95% of the
    // screen's and the height to 90%. The window's own value remains only if the text does not
    // parse and the trap's step returns false.
    auto read = [&](const char *key, double fallback, const std::function<void(int)> &apply) {
        bool ok = false;
        const float twips =
            SettingsStore::value(ProgramTitle, PlacementSection, QLatin1String(key), fallback)
                .toString()
                .toFloat(&ok);
        if (trap.step(ok))
            apply(twipsToPixels(twips));
    };
    QPoint position = window.pos();
    QSize size = window.size();
    read("MainLeft", 1000, [&](int px) { position.setX(px); });
    read("MainTop", 1000, [&](int px) { position.setY(px); });
    read("MainWidth", 0.95 * screen.width(), [&](int px) { size.setWidth(px); });
    read("MainHeight", 0.9 * screen.height(), [&](int px) { size.setHeight(px); });
    window.move(position);
    window.resize(size);
    // The flag is added to the present state, so other state flags survive. Moving and resizing
    // come first, to set the bounds the window returns to when no longer maximised.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

bool platformKnowsPositions()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool storePlacement(const QWidget &window, bool positionKnown)
{
    const struct
    {
        const char *key;
        int pixels;
        bool known;
    } values[] = {{"MainLeft", window.x(), positionKnown}, {"MainTop", window.y(), positionKnown},
                  {"MainWidth", window.width(), true}, {"MainHeight", window.height(), true}};
    for (const auto &v : values) {
        // Skipping the key, rather than writing a zero, preserves the position stored earlier.
        if (!v.known)
            continue;
        if (!SettingsStore::save(ProgramTitle, PlacementSection, QLatin1String(v.key),
                                 QString::number(pixelsToTwips(v.pixels))))
            return false;
    }
    return true;
}
