/*
 * Folds text for comparison, with a quick way for plain ASCII and a full Unicode way for the rest.
 * The string and byte forms call each other, but ASCII bytes are never decoded, so the calls end.
 */
#include "FindText.h"

#include <algorithm>

QByteArray foldForFind(QStringView text)
{
    // Plain ASCII needs no decomposition.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return foldForFind(QByteArrayView(text.toLatin1()));
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            kept += c;
    }
    return kept.toCaseFolded().toUtf8();
}

void appendFolded(QByteArray &out, QByteArrayView utf8)
{
    // Plain ASCII, the common case, is lowered as it is copied.
    const qsizetype at = out.size();
    out.resize(at + utf8.size());
    char *to = out.data() + at;
    for (const char c : utf8) {
        if (uchar(c) >= 0x80) {
            // Drops the part already lowered and folds the whole text again, since a combining
            // mark may belong to the letter before it.
            out.truncate(at);
            out += foldForFind(QString::fromUtf8(utf8));
            return;
        }
        *to++ = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
}

QByteArray foldForFind(QByteArrayView utf8)
{
    QByteArray out;
    appendFolded(out, utf8);
    return out;
}
