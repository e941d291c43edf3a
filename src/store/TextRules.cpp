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
    QString result;
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                          || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'_';
        if (keep)
            result += c;
    }
    return result;
}

bool isSafeKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(u'/') && !key.contains(u'\\')
           && !key.contains(QLatin1String("..")) && !key.contains(QChar(0));
}

QString CategoryKeyText(const QDateTime &when)
{
    return QLocale().toString(when, QStringLiteral("dddMMMdyyyyHHmmss"));
}

QString LastSearchText(const QDateTime &when)
{
    return QLocale().toString(when, QStringLiteral("ddd, MMM d, yyyy HH:mm"));
}

QString TrimLoadedLastSearch(const QString &text)
{
    if (text.size() == 25 || text.size() == 26)
        return text.left(text.size() - 3);
    return text;
}
