#include "FindText.h"

namespace {
bool isAscii(QByteArrayView utf8)
{
    for (const char c : utf8) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

QByteArray foldForFind(QStringView text)
{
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
    if (!isAscii(utf8)) {
        out += foldForFind(QString::fromUtf8(utf8));
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + utf8.size());
    char *to = out.data() + at;
    for (const char c : utf8)
        *to++ = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

QByteArray foldForFind(QByteArrayView utf8)
{
    QByteArray out;
    appendFolded(out, utf8);
    return out;
}
