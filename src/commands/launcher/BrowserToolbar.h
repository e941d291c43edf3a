#pragma once

#include <QString>

class Session;

// "Add Category to IE Browser": a copy of the viewer named after the
// category, and a toolbar slot (a desktop entry) that runs it.
void CategoryToToolbar(const Session &session, const QString &categoryKey,
                       const QString &categoryText);

// Whether the viewer is installed beside the program; false after reporting
// a failure to look.
bool CheckViewerExists(const Session &session);

inline const QString ViewerProgram = QStringLiteral("SeekwellViewer");
