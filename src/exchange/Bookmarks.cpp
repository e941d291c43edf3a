#include "Bookmarks.h"

#include "browse/ListSort.h"
#include "exchange/ExportWriters.h"
#include "store/CategoryTree.h"
#include "store/TextRules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <libxml/HTMLparser.h>

#include <memory>

namespace {

constexpr qint64 MinutesPerDay = 24 * 60;

// The Unix time of a Last Search text, local time; none when it has none.
std::optional<qint64> unixTime(const LastSearchDates &dates, const QString &lastSearch)
{
    const std::optional<qint64> minutes = dates.read(lastSearch);
    if (!minutes)
        return std::nullopt;
    const QDateTime when(QDate::fromJulianDay(*minutes / MinutesPerDay),
                         QTime(int(*minutes % MinutesPerDay) / 60, int(*minutes % 60)));
    return when.toSecsSinceEpoch();
}

// At most `characters` code points of a text, none cut in half.
QString cutTo(const QString &text, int characters)
{
    const QList<uint> points = text.toUcs4();
    if (points.size() <= characters)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), characters);
}

QString fromXml(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

// Walks the parsed page in document order. A folder's title (H3) is followed
// by its list (DL), in the same entry (DT) or after it, as browsers write and
// as the parser may have closed the entry: the title waits for the next list.
class Walker
{
public:
    Walker(BookmarkImport &result, const QString &engineTemplate)
        : m_result(result), m_template(engineTemplate)
    {
    }

    // `depth`: of folders; `nesting`: of elements.
    void walk(xmlNode *node, BookmarkFolder &folder, int depth, int nesting = 0)
    {
        if (nesting > MaxNesting) {
            m_result.problem = QStringLiteral("The bookmark file is nested too deeply.");
            return;
        }
        for (xmlNode *child = node->children; child && m_result.problem.isEmpty();
             child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const QByteArray name = QByteArray(reinterpret_cast<const char *>(child->name)).toLower();
            if (name == "h3") {
                m_pendingTitle = text(child);
            } else if (name == "dl") {
                if (m_pendingTitle) {
                    if (depth + 1 > MaxBookmarkDepth) {
                        m_result.problem = QStringLiteral("The bookmark file is nested too deeply.");
                        return;
                    }
                    BookmarkFolder sub;
                    sub.title = cutTo(ReplaceDoubleQuotes(*m_pendingTitle), 40);
                    if (sub.title.trimmed().isEmpty())
                        sub.title = QStringLiteral("Folder");
                    m_pendingTitle.reset();
                    walk(child, sub, depth + 1, nesting + 1);
                    ++m_result.folders;
                    folder.folders.append(std::move(sub));
                } else {
                    walk(child, folder, depth, nesting + 1);
                }
            } else if (name == "a") {
                m_pendingTitle.reset();
                bookmark(child, folder);
            } else {
                walk(child, folder, depth, nesting + 1);
            }
        }
    }

private:
    static constexpr int MaxNesting = 1000;

    static QString text(xmlNode *node)
    {
        xmlChar *content = xmlNodeGetContent(node);
        const QString value = content ? fromXml(content).simplified() : QString();
        xmlFree(content);
        return value;
    }

    void bookmark(xmlNode *node, BookmarkFolder &folder)
    {
        xmlChar *href = xmlGetProp(node, reinterpret_cast<const xmlChar *>("href"));
        const QString address = href ? fromXml(href).trimmed() : QString();
        xmlFree(href);
        std::optional<QString> keywords = searchInAddress(address, m_template);
        if (!keywords || keywords->trimmed().isEmpty()) {
            ++m_result.skipped;
            return;
        }
        QString name = text(node);
        if (name.isEmpty())
            name = *keywords;
        folder.searches.append({cutTo(ReplaceDoubleQuotes(name), 256), ReplaceDoubleQuotes(*keywords)});
        ++m_result.searches;
    }

    BookmarkImport &m_result;
    const QString &m_template;
    std::optional<QString> m_pendingTitle;
};

void writeFolder(QByteArray &out, const SubjectCategory &node, int depth,
                 const std::function<SearchList(const QString &)> &searchesOf,
                 const std::function<QString(const QString &)> &linkFor, const LastSearchDates &dates)
{
    const QByteArray indent(depth * 4, ' ');
    out += indent + "<DT><H3>" + htmlText(node.text).toUtf8() + "</H3>\n";
    out += indent + "<DL><p>\n";
    for (const SearchItem &search : searchesOf(node.key)) {
        out += indent + "    <DT><A HREF=\"" + htmlText(linkFor(search.keywords)).toUtf8() + '"';
        if (const std::optional<qint64> when = unixTime(dates, search.lastSearch))
            out += " ADD_DATE=\"" + QByteArray::number(*when) + '"';
        out += '>' + htmlText(search.name).toUtf8() + "</A>\n";
    }
    for (const auto &child : node.children)
        writeFolder(out, *child, depth + 1, searchesOf, linkFor, dates);
    out += indent + "</DL><p>\n";
}

} // namespace

QByteArray bookmarkFile(const SubjectCategory &top,
                        const std::function<SearchList(const QString &)> &searchesOf,
                        const std::function<QString(const QString &)> &linkFor)
{
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                     "<!-- This is an automatically generated file.\n"
                     "     It will be read and overwritten.\n"
                     "     DO NOT EDIT! -->\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                     "<TITLE>Bookmarks</TITLE>\n"
                     "<H1>Bookmarks</H1>\n"
                     "<DL><p>\n";
    const LastSearchDates dates;
    writeFolder(out, top, 1, searchesOf, linkFor, dates);
    out += "</DL><p>\n";
    return out;
}

std::optional<QString> searchInAddress(const QString &address, const QString &engineTemplate)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    // A form's "+" is a blank.
    const QUrlQuery query(url.query(QUrl::FullyEncoded).replace(u'+', QLatin1String("%20")));
    for (const char *key : {"q", "query", "p", "search", "text", "wd", "k", "sKeyword"}) {
        if (query.hasQueryItem(QLatin1String(key)))
            return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }
    if (engineTemplate.isEmpty())
        return std::nullopt;
    // The engine's template, with whatever stands where the keywords go.
    const QString pattern = QRegularExpression::escape(engineTemplate)
                                .replace(QRegularExpression::escape(QStringLiteral("{searchTerms}")),
                                         QStringLiteral("([^&#]*)"));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(url.toString(QUrl::FullyEncoded));
    if (!match.hasMatch())
        return std::nullopt;
    return QUrl::fromPercentEncoding(match.captured(1).replace(u'+', u' ').toUtf8());
}

BookmarkImport readBookmarks(const QByteArray &file, const QString &engineTemplate)
{
    BookmarkImport result;
    result.top.title = QStringLiteral("Imported Bookmarks");
    if (file.size() > MaxBookmarkFileBytes) {
        result.problem = QStringLiteral("The file is too large for a bookmark file.");
        return result;
    }
    if (file.contains('\0')) {
        result.problem = QStringLiteral("The file is not a bookmark file.");
        return result;
    }
    QByteArray start = file.left(256).trimmed();
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.mid(3).trimmed();
    if (!start.toUpper().startsWith("<!DOCTYPE NETSCAPE-BOOKMARK-FILE-1>")) {
        result.problem = QStringLiteral("The file is not a bookmark file.");
        return result;
    }
    xmlInitParser();
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(file.constData(), int(file.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                           | HTML_PARSE_NONET),
        &xmlFreeDoc);
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) {
        result.problem = QStringLiteral("The file is not a bookmark file.");
        return result;
    }
    Walker(result, engineTemplate).walk(root, result.top, 0);
    return result;
}
