#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Replaces every double quote by a single quote, in place; returns the text.
QString ReplaceDoubleQuotes(QString &text);

// Cuts the caller's text before its first "?" and returns what is left of it,
// keeping only A-Z, a-z, 0-9, space, hyphen and underscore.
QString SafeFileName(QString &text);

// A key may become part of a file name only when it cannot change what the
// path does: not empty, no path separator, no "..", and short enough for a
// file name. A double quote is refused too: no record can hold it.
bool isSafeKey(const QString &key);

// "dddmmmdyyyyHHMMSS" in the user's locale, e.g. MonJan52004140509.
QString CategoryKeyText(const QDateTime &when);

// "ddd, mmm d, yyyy HH:MM" in the user's locale, e.g. Mon, Jan 5, 2004 14:05.
QString LastSearchText(const QDateTime &when, const QLocale &locale = QLocale());

// A last-search text of 25 or 26 characters that ends in a time with seconds
// ("hh:mm:ss") loses the seconds on loading; any other text stays as it is.
QString TrimLoadedLastSearch(const QString &text);
