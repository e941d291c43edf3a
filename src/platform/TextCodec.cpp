#include "TextCodec.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace {

QString decodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter at all: keep the bytes as Latin-1 rather than lose them.
        return QString::fromLatin1(bytes);
    }
    QByteArray chunk(4 * bytes.size() + 4, '\0');
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *outPtr = chunk.data();
        size_t outLeft = size_t(chunk.size());
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out += QString::fromUtf8(chunk.constData(), chunk.size() - qsizetype(outLeft));
        if (rc == size_t(-1) && (errno == EILSEQ || errno == EINVAL) && inLeft > 0) {
            // The five bytes that Windows-1252 leaves undefined keep their code point.
            out += QChar(static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
        } else if (rc == size_t(-1)) {
            break;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    // Checked in place: a large file costs no text of its own size.
    return QByteArrayView(bytes).isValidUtf8();
}

QString decodeRecordText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString whole = utf8(data);
    if (!utf8.hasError())
        return whole;
    // Line by line: one stray byte must not turn the rest of the file into
    // Windows-1252.
    QString text;
    text.reserve(data.size());
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        end = end < 0 ? data.size() : end + 1;
        const QByteArray line = data.sliced(start, end - start);
        text += isValidUtf8(line) ? QString::fromUtf8(line) : decodeWindows1252(line);
        start = end;
    }
    return text;
}

QByteArray encodeRecordText(const QString &text)
{
    return text.toUtf8();
}
