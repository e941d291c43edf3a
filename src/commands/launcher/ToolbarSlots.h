#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The six button slots of the browser toolbar, on Linux one desktop entry each
// in the user's applications folder; a seventh category reuses the first slot.
namespace ToolbarSlots {
inline const QString SettingsApplication = QStringLiteral("SeekwellViewer");
inline const QString SettingsSection = QStringLiteral("Startup");
inline const QString CounterKey = QStringLiteral("NumToolbarButtons");
inline const QString ButtonClsid = QStringLiteral("{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}");

// The slot's identifier, "{7C20A5E1-...}" for slot 1.
QString slotId(int slot);
// The slot after the one the counter names (1 to 6); nothing when the
// counter is not a number or names no slot.
std::optional<int> nextSlot(const QString &counter);

// The eight values of a slot, in their order.
struct Registration
{
    QString buttonText, menuText, menuStatusBar, clsid, defaultVisible, icon, hotIcon, exec;
};
Registration registrationFor(const QString &categoryText, const QString &programFolder,
                             const QString &categoryKey);

// The desktop entry file of a slot, and its text.
QString entryPath(int slot);
QString desktopEntry(const Registration &values, const QString &programFolder);
// The Exec line that runs a program, for both the desktop entry rules and GLib.
QString execLine(const QString &program);
// One argument of an Exec line, quoted as the desktop entry rules want it.
QString execArgument(const QString &argument);

// Whether a key may name a viewer copy: not one of the program's own files.
bool isFreeCopyName(const QString &key);
} // namespace ToolbarSlots
