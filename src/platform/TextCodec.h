#pragma once

#include <QByteArray>
#include <QString>

// Record files are written as UTF-8. A line that is not valid UTF-8 was made
// by a Western Windows installation and is read as Windows-1252.
QString decodeRecordText(const QByteArray &bytes);
QByteArray encodeRecordText(const QString &text);
bool isValidUtf8(const QByteArray &bytes);
