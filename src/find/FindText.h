#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The text the finder compares: case folded, accents dropped (decomposed, the
// combining marks left out), as UTF-8, so that "cafe" finds "Café".
QByteArray foldForFind(QStringView text);
// The same for UTF-8 text; plain ASCII is folded without decoding.
QByteArray foldForFind(QByteArrayView utf8);
// Appends the folded UTF-8 text to `out`.
void appendFolded(QByteArray &out, QByteArrayView utf8);
