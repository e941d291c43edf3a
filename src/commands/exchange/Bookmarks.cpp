#include "Bookmarks.h"

#include "browse/ListSort.h"
#include "browser/ServiceAddress.h"
#include "commands/exchange/ExportWriters.h"
#include "core/SearchSite.h"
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

// Reads the tags of a bookmark file as the parser meets them. Only the lists
// (DL) make the folders: entries (DT) and paragraphs are left to the parser,
// which may close them late or never, so a folder holds any number of links.
class Reader
{
public:
    Reader(BookmarkImport &result, const QString &engineTemplate, const QList<SearchEngine> &known)
        : m_result(result), m_template(engineTemplate), m_known(known)
    {
        m_result.folders.push_back({QStringLiteral("Imported Bookmarks"), -1, {}});
        m_depth.push_back(0);
    }

    void start(QByteArrayView name, const xmlChar **attributes)
    {
        if (m_collecting == Collecting::Title && (name == "dl" || name == "a" || name == "h3"))
            endTitle();
        if (name == "h3") {
            startText(Collecting::Title);
        } else if (name == "dl") {
            openList();
        } else if (name == "a") {
            if (m_inLink)
                endLink();
            m_inLink = true;
            m_pendingTitle.reset();
            m_address.reset();
            for (const xmlChar **a = attributes; a && a[0]; a += 2) {
                if (QByteArrayView(reinterpret_cast<const char *>(a[0])).compare("href", Qt::CaseInsensitive) == 0)
                    m_address = a[1] ? QString::fromUtf8(reinterpret_cast<const char *>(a[1])).trimmed()
                                     : QString();
            }
            startText(Collecting::Link);
        }
    }

    void end(QByteArrayView name)
    {
        if (name == "h3" && m_collecting == Collecting::Title)
            endTitle();
        else if (name == "a" && m_inLink)
            endLink();
        else if (name == "dl" && !m_lists.empty())
            m_lists.pop_back();
    }

    void text(const xmlChar *characters, int length)
    {
        if (m_collecting == Collecting::None)
            return;
        const qsizetype room = MaxTextBytes - m_text.size();
        if (room > 0)
            m_text.append(reinterpret_cast<const char *>(characters), std::min<qsizetype>(room, length));
    }

    void finish()
    {
        if (m_inLink)
            endLink();
    }

private:
    enum class Collecting { None, Title, Link };
    // Names and titles are cut far shorter; a longer text is not kept whole.
    static constexpr qsizetype MaxTextBytes = 64 * 1024;
    static constexpr int TooDeep = -1;
    static constexpr qsizetype SkippedListed = 20;

    int current() const { return m_lists.empty() ? 0 : m_lists.back(); }

    void startText(Collecting what)
    {
        m_collecting = what;
        m_text.clear();
    }

    QString collected()
    {
        m_collecting = Collecting::None;
        return QString::fromUtf8(m_text).simplified();
    }

    void endTitle() { m_pendingTitle = collected(); }

    // A list after a title is that folder's; any other stays in the folder it is in.
    void openList()
    {
        const int parent = current();
        if (!m_pendingTitle) {
            m_lists.push_back(parent);
            return;
        }
        const int depth = parent == TooDeep ? MaxBookmarkDepth + 1 : m_depth[size_t(parent)] + 1;
        if (depth > MaxBookmarkDepth) {
            m_lists.push_back(TooDeep);
        } else {
            QString title = cutTo(ReplaceDoubleQuotes(*m_pendingTitle), 40);
            if (title.trimmed().isEmpty())
                title = QStringLiteral("Folder");
            m_result.folders.push_back({title, parent, {}});
            m_depth.push_back(depth);
            m_lists.push_back(int(m_result.folders.size() - 1));
        }
        m_pendingTitle.reset();
    }

    void endLink()
    {
        m_inLink = false;
        QString name = collected();
        ++m_result.links;
        const int folder = current();
        if (folder == TooDeep)
            return skip(QStringLiteral("in a folder more than %1 deep").arg(MaxBookmarkDepth), name);
        if (!m_address || m_address->isEmpty())
            return skip(QStringLiteral("no address"), name);
        // A keyword bookmark is an engine, named after the bookmark.
        if (const QString engine = openSearchTemplate(*m_address);
            m_address->contains(QLatin1String("%s")) && isEngineTemplate(engine)) {
            adopt(engine, name.isEmpty() ? QUrl(*m_address).host() : name);
            ++m_result.engineLinks;
            return;
        }
        std::optional<SearchInAddress> found = searchAndEngineIn(*m_address, m_template);
        if (!found || found->keywords.trimmed().isEmpty())
            return skip(QStringLiteral("no search in the address"), name);
        if (name.isEmpty())
            name = found->keywords;
        const QString site = found->engine.isEmpty() || found->engine == m_template
                                 ? QString()
                                 : adopt(found->engine, siteName(*m_address));
        m_result.folders[size_t(folder)].searches.append(
            {cutTo(ReplaceDoubleQuotes(name), 256),
             SearchSite::withSite(ReplaceDoubleQuotes(found->keywords), site)});
        ++m_result.searches;
    }

    // An engine's host, without a leading "www.".
    static QString siteName(const QString &address)
    {
        QString host = QUrl(address).host();
        if (host.startsWith(QLatin1String("www.")))
            host.remove(0, 4);
        return host;
    }

    // The name of the engine with that template: a known one, one this file
    // brought already, or a new one.
    QString adopt(const QString &engine, const QString &wanted)
    {
        for (const QList<SearchEngine> *list : {&m_known, static_cast<const QList<SearchEngine> *>(&m_result.newEngines)}) {
            for (const SearchEngine &e : *list) {
                if (e.address == engine)
                    return e.name;
            }
        }
        QList<SearchEngine> all = m_known;
        all += m_result.newEngines;
        QString shown = wanted;
        const QString name = freeEngineName(all, cutTo(ReplaceDoubleQuotes(shown), 40));
        m_result.newEngines.append({name, engine});
        return name;
    }

    void skip(const QString &reason, const QString &name)
    {
        ++m_result.skipped;
        ++m_result.skippedFor[reason];
        if (m_result.skippedLinks.size() < SkippedListed)
            m_result.skippedLinks << cutTo(name, 80) + QStringLiteral(" <")
                                         + cutTo(m_address.value_or(QString()), 200)
                                         + QStringLiteral(">: ") + reason;
    }

    BookmarkImport &m_result;
    const QString &m_template;
    const QList<SearchEngine> &m_known;
    // The folder of each open list, TooDeep past the limit.
    std::vector<int> m_lists;
    std::vector<int> m_depth; // of each folder
    std::optional<QString> m_pendingTitle;
    std::optional<QString> m_address;
    bool m_inLink = false;
    Collecting m_collecting = Collecting::None;
    QByteArray m_text;
};

// The indentation of a folder's lines: by depth, as browsers write it, up to
// a point, so that a very deep tree does not fill its file with blanks.
QByteArray indentFor(size_t depth)
{
    constexpr size_t Deepest = 8;
    return QByteArray(qsizetype(std::min(depth, Deepest) * 4), ' ');
}

// A folder per category, its searches, then its sub-folders, walked without
// recursion: a tree may be far deeper than the call stack.
void writeFolders(QByteArray &out, const SubjectCategory &top,
                  const std::function<SearchList(const QString &)> &searchesOf,
                  const std::function<QString(const QString &)> &linkFor, const LastSearchDates &dates)
{
    // The open folders: each with the next of its children to write.
    std::vector<std::pair<const SubjectCategory *, size_t>> open;
    const auto start = [&](const SubjectCategory &node) {
        const QByteArray indent = indentFor(open.size() + 1);
        out += indent + "<DT><H3>" + htmlText(node.text).toUtf8() + "</H3>\n";
        out += indent + "<DL><p>\n";
        for (const SearchItem &search : searchesOf(node.key)) {
            out += indent + "    <DT><A HREF=\"" + htmlText(linkFor(search.keywords)).toUtf8() + '"';
            if (const std::optional<qint64> when = unixTime(dates, search.lastSearch))
                out += " ADD_DATE=\"" + QByteArray::number(*when) + '"';
            out += '>' + htmlText(search.name).toUtf8() + "</A>\n";
        }
        open.push_back({&node, 0});
    };
    start(top);
    while (!open.empty()) {
        auto &[node, next] = open.back();
        if (next < node->children.size()) {
            start(*node->children[next++]);
        } else {
            open.pop_back();
            out += indentFor(open.size() + 1) + "</DL><p>\n";
        }
    }
}

} // namespace

int bookmarkDepth(const SubjectCategory &top)
{
    int deepest = 0;
    std::vector<std::pair<const SubjectCategory *, int>> pending{{&top, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto &child : node->children)
            pending.push_back({child.get(), depth + 1});
    }
    return deepest;
}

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
    writeFolders(out, top, searchesOf, linkFor, dates);
    out += "</DL><p>\n";
    return out;
}

std::optional<SearchInAddress> searchAndEngineIn(const QString &address, const QString &engineTemplate)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    // A form's "+" is a blank.
    const QString encodedQuery = url.query(QUrl::FullyEncoded);
    const QUrlQuery query(QString(encodedQuery).replace(u'+', QLatin1String("%20")));
    for (const char *key : {"q", "query", "p", "search", "text", "wd", "k", "sKeyword"}) {
        if (!query.hasQueryItem(QLatin1String(key)))
            continue;
        SearchInAddress found{query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded), {}};
        if (qstrcmp(key, "sKeyword") == 0)
            return found; // the service's own
        // The engine: the same address with {searchTerms} for the value.
        QStringList items = encodedQuery.split(u'&');
        for (QString &item : items) {
            const QString name = item.section(u'=', 0, 0);
            if (QUrl::fromPercentEncoding(name.toUtf8()) == QLatin1String(key)) {
                item = name + QStringLiteral("={searchTerms}");
                break;
            }
        }
        found.engine = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded)
                       + u'?' + items.join(u'&');
        if (!isEngineTemplate(found.engine))
            found.engine.clear();
        return found;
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
    return SearchInAddress{QUrl::fromPercentEncoding(match.captured(1).replace(u'+', u' ').toUtf8()),
                       engineTemplate};
}

std::optional<QString> searchInAddress(const QString &address, const QString &engineTemplate)
{
    if (std::optional<SearchInAddress> found = searchAndEngineIn(address, engineTemplate))
        return found->keywords;
    return std::nullopt;
}

QString BookmarkImport::skippedText() const
{
    if (skipped == 0)
        return {};
    QStringList lines;
    for (auto it = skippedFor.cbegin(); it != skippedFor.cend(); ++it)
        lines << QStringLiteral("%1 skipped: %2").arg(it.value()).arg(it.key());
    lines << QString() << (skippedLinks.size() < skipped ? QStringLiteral("The first of them:")
                                                         : QStringLiteral("Skipped:"));
    lines << skippedLinks;
    return lines.join(u'\n');
}

struct BookmarkParser::State
{
    State(const QString &engine, const QList<SearchEngine> &engines)
        : engineTemplate(engine), known(engines), reader(result, engineTemplate, known)
    {
    }

    // Whether the start of the file, once there is enough of it, is a
    // bookmark file's.
    bool startIsBookmarkFile() const
    {
        QByteArray start = head.left(256).trimmed();
        if (start.startsWith("\xEF\xBB\xBF"))
            start = start.mid(3).trimmed();
        return start.toUpper().startsWith("<!DOCTYPE NETSCAPE-BOOKMARK-FILE-1>");
    }

    bool refuse()
    {
        result.problem = QStringLiteral("The file is not a bookmark file.");
        return false;
    }

    // The parser hands over tags and text as it meets them and builds no
    // tree, so neither the number of links nor unclosed entries meet a limit
    // of its own.
    bool startParser()
    {
        handler.startElement = [](void *self, const xmlChar *name, const xmlChar **attributes) {
            static_cast<Reader *>(self)->start(reinterpret_cast<const char *>(name), attributes);
        };
        handler.endElement = [](void *self, const xmlChar *name) {
            static_cast<Reader *>(self)->end(reinterpret_cast<const char *>(name));
        };
        handler.characters = [](void *self, const xmlChar *text, int length) {
            static_cast<Reader *>(self)->text(text, length);
        };
        handler.ignorableWhitespace = handler.characters;
        xmlInitParser();
        parser.reset(htmlCreatePushParserCtxt(&handler, &reader, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8));
        if (!parser)
            return refuse();
        // The file's size is bounded above; the parser's own limits on a
        // text's length are not wanted.
        htmlCtxtUseOptions(parser.get(), HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                             | HTML_PARSE_NONET | XML_PARSE_HUGE);
        return true;
    }

    void parse(QByteArrayView bytes, bool last)
    {
        // The parser takes an int's worth at a time.
        constexpr qsizetype Step = 64 * 1024 * 1024;
        do {
            const qsizetype n = std::min(bytes.size(), Step);
            // Where the parser's last look for a tag's end stopped: kept, it
            // can make the next look start past the end it wants, and the
            // parser then waits for the end of the file.
            parser->checkIndex = 0;
            htmlParseChunk(parser.get(), bytes.data(), int(n), last && n == bytes.size());
            bytes = bytes.sliced(n);
        } while (!bytes.isEmpty());
    }

    const QString engineTemplate;
    const QList<SearchEngine> known;
    BookmarkImport result;
    Reader reader;
    htmlSAXHandler handler{};
    std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> parser{nullptr, &htmlFreeParserCtxt};
    QByteArray head; // the start, until it is known to be a bookmark file's
    bool started = false;
    bool failed = false;
};

BookmarkParser::BookmarkParser(const QString &engineTemplate, const QList<SearchEngine> &known)
    : d(std::make_unique<State>(engineTemplate, known))
{
}

BookmarkParser::~BookmarkParser() = default;

bool BookmarkParser::feed(QByteArrayView piece)
{
    if (d->failed)
        return false;
    if (piece.contains('\0')) {
        d->failed = true;
        return d->refuse();
    }
    if (!d->started) {
        d->head += piece;
        if (d->head.size() < 512)
            return true;
        d->started = true;
        if (!d->startIsBookmarkFile() || !d->startParser()) {
            d->failed = true;
            return d->refuse();
        }
        d->parse(d->head, false);
        d->head = QByteArray();
        return true;
    }
    d->parse(piece, false);
    return true;
}

int BookmarkParser::linksRead() const
{
    return d->result.links;
}

BookmarkImport BookmarkParser::finish()
{
    if (!d->failed && !d->started) {
        d->started = true;
        if (!d->startIsBookmarkFile() || !d->startParser()) {
            d->refuse();
            return std::move(d->result);
        }
        d->parse(d->head, false);
    }
    if (d->failed)
        return std::move(d->result);
    d->parse({}, true);
    d->reader.finish();
    return std::move(d->result);
}

BookmarkImport readBookmarks(const QByteArray &file, const QString &engineTemplate,
                             const QList<SearchEngine> &known)
{
    if (file.size() > MaxBookmarkFileBytes) {
        BookmarkImport result;
        result.folders.push_back({QStringLiteral("Imported Bookmarks"), -1, {}});
        result.problem = QStringLiteral("The file is too large for a bookmark file.");
        return result;
    }
    BookmarkParser parser(engineTemplate, known);
    parser.feed(file);
    return parser.finish();
}
