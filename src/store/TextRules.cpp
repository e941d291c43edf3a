#include "TextRules.h"

#include <QLocale>

QString ReplaceDoubleQuotes(QString &text)
{
    text.replace(u'"', u'\'');
    return text;
}

QString SafeFileName(QString &text)
{
    const qsizetype question = text.indexOf(u'?');
    if (question >= 0)
        text.truncate(question);
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                          || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'_';
        if (keep)
            *out++ = c;
    }
    result.truncate(out - result.constData());
    return result;
}

bool isSafeKey(const QString &key)
{
    // A file name holds at most 255 bytes: room is left for ".dat" and the
    // temporary name a replacing write uses.
    constexpr qsizetype MaxKeyBytes = 240;
    return !key.isEmpty() && !key.contains(u'/') && !key.contains(u'\\')
           && !key.contains(QLatin1String("..")) && !key.contains(QChar(0))
           && !key.contains(u'"') // a record could not hold it as it is
           // Three bytes at most for each UTF-16 unit.
           && (key.size() <= MaxKeyBytes / 3 || key.toUtf8().size() <= MaxKeyBytes);
}

QString CategoryKeyText(const QDateTime &when)
{
    return QLocale().toString(when, QStringLiteral("dddMMMdyyyyHHmmss"));
}

QString LastSearchText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when, QStringLiteral("ddd, MMM d, yyyy HH:mm"));
}

QString TrimLoadedLastSearch(const QString &text)
{
    // Only seconds are dropped: ":mm:ss" at the end. A date in another
    // language may be as long without them.
    const qsizetype n = text.size();
    if (n != 25 && n != 26)
        return text;
    auto digit = [&text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    const bool seconds = text[n - 3] == u':' && digit(n - 2) && digit(n - 1)
                         && text[n - 6] == u':' && digit(n - 5) && digit(n - 4);
    return seconds ? text.left(n - 3) : text;
}
