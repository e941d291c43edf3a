/*
 * Builds the HTML export and its links, words the problems shown to the user, validates transfer
 * files and writes the result to disk. The functions keep no state of their own. Those named for a
 * problem return an empty string when there is none. Escaping happens in one place: htmlPage
 * passes every text and link through htmlText, so what it is given must be plain.
 */
#include "ExportWriters.h"

#include "browser/ServiceAddress.h"
#include "core/SearchSite.h"
#include "platform/FileOps.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// Goes by whole code points, not UTF-16 units, so a character outside the basic plane becomes one
// reference: U+1F600 gives &#128512; and not two halves. The result is pure ASCII and reads the
// same whatever charset is assumed.
QString htmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); break;
        case U'<': out += QLatin1String("&lt;"); break;
        case U'>': out += QLatin1String("&gt;"); break;
        case U'"': out += QLatin1String("&quot;"); break;
        default:
            if (c < 128)
                out += QChar(char16_t(c));
            else
                out += QStringLiteral("&#%1;").arg(quint32(c));
        }
    }
    return out;
}

QString searchLink(const QString &resultsPrefix, const QString &keywords)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString prefix = scheme.match(resultsPrefix).hasMatch()
                               ? resultsPrefix
                               : QStringLiteral("HTTP://") + resultsPrefix;
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(keywords));
}

// The results prefix applies only to keywords that run on the service; for the rest resultsAddress
// gives the link.
QString exportLink(const SearchServiceUrls &urls, const QString &keywords)
{
    return runsOnService(urls, keywords)
               ? searchLink(urls.ResultsQueryPrefix, SearchSite::terms(keywords))
               : resultsAddress(urls, keywords);
}

QString htmlPage(const QString &categoryText, const SearchList &items,
                 const QString &resultsPrefix)
{
    return htmlPage(categoryText, items,
                    [&resultsPrefix](const QString &keywords) { return searchLink(resultsPrefix, keywords); });
}

// linkFor receives the trimmed keywords and must return an unescaped address. Its result is
// escaped here, and a second escaping would turn "&amp;" into "&amp;amp;".
QString htmlPage(const QString &categoryText, const SearchList &items,
                 const std::function<QString(const QString &)> &linkFor)
{
    const QString end = QStringLiteral("\r\n");
    QString page;
    page += QStringLiteral("<HTML><head><title>Lumbrook Software Limited - Seekwell Export</title>"
                           "</head><body lang=EN-CA link=blue vlink=blue>"
                           "<table width=100%><tr><td><p align=left><font size=4 color=navy>"
                           "WEB SEARCH CATEGORY -&nbsp;")
            + htmlText(categoryText) + QStringLiteral("</p></font></td></tr></table><hr>") + end;
    page += QStringLiteral("<br><table align=center width=100%>") + end;
    for (const SearchItem &item : items) {
        const QString name = item.name.trimmed();
        const QString keywords = item.keywords.trimmed();
        page += QStringLiteral("<tr><td><b>") + htmlText(name) + QStringLiteral("</b><br><a href=\"")
                + htmlText(linkFor(keywords)) + QStringLiteral("\">") + htmlText(keywords)
                + QStringLiteral("</a><br><br></td></tr>") + end;
    }
    page += QStringLiteral("</table><hr>") + end;
    page += QStringLiteral("</body></HTML>") + end;
    return page;
}

QString pickedName(const QString &path)
{
    return u'\'' + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + u'\'';
}

// The reason is placed inside a sentence, so it should be a fragment without a full stop. An
// outcome of Read has no problem to report.
QString transferOpenProblem(const QString &path, const FileRead &opened)
{
    switch (opened.outcome) {
    case FileRead::Read: return {};
    case FileRead::NotAFile:
        return pickedName(path) + QStringLiteral(" is %1, not a file.").arg(opened.reason);
    case FileRead::TooLarge:
        return QStringLiteral("The file is larger than %1 MB, the most a transfer file may hold.")
            .arg(MaxTransferFileBytes / (1024 * 1024));
    case FileRead::Unreadable:
        return pickedName(path) + QStringLiteral(" cannot be read: %1.").arg(opened.reason);
    }
    return {};
}

QString transferRecordsProblem()
{
    return QStringLiteral("The file does not hold searches as a transfer file does.");
}

// Applies the same size and record checks as the import, without copying anything. The file is
// read through one reused buffer, so its size does not decide the memory used.
QString transferFileProblem(const QString &path)
{
    QFile file;
    const FileRead opened = openRegularFile(path, MaxTransferFileBytes, file);
    if (!opened.ok())
        return transferOpenProblem(path, opened);
    SearchRecordsCheck check;
    QByteArray piece(CopyPieceBytes, Qt::Uninitialized);
    qint64 read = 0;
    // A read of 0 bytes is the end and a negative count is an error. Just n bytes are passed on,
    // as the rest of the buffer still holds older data.
    for (qint64 n = 0; (n = file.read(piece.data(), piece.size())) != 0;) {
        if (n < 0)
            return transferOpenProblem(path, {FileRead::Unreadable, {}, file.errorString()});
        read += n;
        if (read > MaxTransferFileBytes) // it grew while read
            return transferOpenProblem(path, {FileRead::TooLarge, {}, {}});
        check.feed(QByteArrayView(piece.constData(), n));
    }
    // The verdict waits for the end, when a record cut off by the last piece can be told from one
    // that continues.
    return check.finish() ? QString() : transferRecordsProblem();
}

QString exportTargetProblem(const QString &path)
{
    const QString kind = notAFile(path);
    if (kind.isEmpty())
        return {};
    return pickedName(path) + QStringLiteral(" is %1, not a file: it is left as it is.").arg(kind);
}

// Overwriting goes through writeFileAtomic; appending first looks at how the existing file ends.
// The target is checked here as well, whatever the caller did before.
bool writeExport(const QString &path, const QByteArray &data, bool append)
{
    if (!exportTargetProblem(path).isEmpty())
        return false;
    if (!append)
        return writeFileAtomic(path, data);
    QByteArray text = data;
    const QFileInfo info(path);
    // New text must start on its own line. A file ending in "abc" gets a line break first, one
    // ending in "\r\n" does not, and a missing or empty file has nothing to separate from.
    if (info.exists() && info.size() > 0) {
        QFile existing(path);
        // If the last byte cannot be reached, the export fails with the file unchanged.
        if (!existing.open(QIODevice::ReadOnly) || !existing.seek(info.size() - 1))
            return false;
        if (existing.read(1) != "\n")
            text.prepend("\r\n");
    }
    return appendFile(path, text);
}
