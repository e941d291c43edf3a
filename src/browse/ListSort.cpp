/*
 * Sorts search lists by date or by text, finds the row for a new entry, and turns date texts into
 * minute counts and back. A date sort reads each text once into a number, orders row numbers by
 * it, builds the reordered list and then rewrites the texts whose standard form differs.
 * LastSearchDates learns the month and day names from LastSearchText when constructed, so that
 * later texts are put together without it. Where that fails, writing falls back on LastSearchText.
 */
#include "ListSort.h"

#include "store/SearchListModel.h"
#include "store/TextOrder.h"
#include "store/TextRules.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace {

constexpr qint64 MinutesPerDay = 24 * 60;

bool isDigit(QChar c)
{
    // ASCII digits only, because digitsAt gets the value by subtracting u'0'; QChar::isDigit also
    // accepts digits of other scripts.
    return c >= u'0' && c <= u'9';
}

// Reads `count` digits at `pos`; -1 when they are not all digits.
int digitsAt(QStringView text, qsizetype pos, int count)
{
    // Checked before any character is read, so callers may pass a position past the end and just
    // get -1.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

const QString &textOf(const SearchItem &item, int column)
{
    // Any column but AddressColumn means the name. The overload for a whole list makes the same
    // choice, and both must agree or sortedRow would compare unlike texts.
    return column == SearchListModel::AddressColumn ? item.keywords : item.name;
}

QString textOf(const SearchList &items, qsizetype row, int column)
{
    return column == SearchListModel::AddressColumn ? items.keywords(row) : items.name(row);
}

} // namespace

LastSearchDates::LastSearchDates(const QLocale &locale) : m_locale(locale)
{
    const QLocale english = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        m_englishMonths[m] = english.monthName(m, QLocale::ShortFormat);

    // Take the names out of what LastSearchText writes, and check that they
    // put the same texts together again; otherwise every text is written by
    // LastSearchText itself.
    bool ok = true;
    // All twelve probes share this ending, so the month name is what lies between the first ", "
    // and it. "Wed, Jan 10, 2001 11:12" has 23 characters, the tail 15 and the comma is at 3: 23 -
    // 15 - 3 - 2 leaves the 3 characters of "Jan".
    const QString tail = QStringLiteral(" 10, 2001 11:12");
    for (int m = 1; m <= 12 && ok; ++m) {
        const QString text = LastSearchText(QDateTime(QDate(2001, m, 10), QTime(11, 12)), locale);
        const qsizetype comma = text.indexOf(QLatin1String(", "));
        ok = comma > 0 && text.endsWith(tail) && text.size() > comma + 2 + tail.size();
        if (ok)
            m_monthNames[m] = text.mid(comma + 2, text.size() - tail.size() - comma - 2);
    }
    for (int d = 1; d <= 7 && ok; ++d) {
        // 1 January 2001 was a Monday.
        const QString text = LastSearchText(QDateTime(QDate(2001, 1, d), QTime(11, 12)), locale);
        const qsizetype comma = text.indexOf(QLatin1String(", "));
        ok = comma > 0;
        if (ok)
            m_dayNames[d] = text.left(comma);
    }
    // Must be set before the probes, since write() looks at it: while false it would call
    // LastSearchText and the comparison would prove nothing. The probes mix days and hours of one
    // and two digits, and a single mismatch turns the tables off.
    m_tables = ok;
    for (const QDateTime &probe : {QDateTime(QDate(2004, 1, 5), QTime(14, 5)),
                                   QDateTime(QDate(1999, 10, 31), QTime(23, 59)),
                                   QDateTime(QDate(2026, 12, 16), QTime(9, 0))}) {
        const qint64 minutes = probe.date().toJulianDay() * MinutesPerDay
                               + probe.time().hour() * 60 + probe.time().minute();
        m_tables = m_tables && write(minutes) == LastSearchText(probe, locale);
    }
}

// Tries the user's month names before the English ones. The blank required after the name keeps a
// short name from matching the start of a longer one, as "Jan" in "January 5". `length` is set
// only when a month is found.
std::optional<int> LastSearchDates::monthAt(QStringView rest, qsizetype &length) const
{
    for (const auto *names : {&m_monthNames, &m_englishMonths}) {
        for (int m = 1; m <= 12; ++m) {
            const QString &name = (*names)[m];
            if (!name.isEmpty() && rest.startsWith(name, Qt::CaseInsensitive)
                && rest.size() > name.size() && rest[name.size()] == u' ') {
                length = name.size();
                return m;
            }
        }
    }
    return std::nullopt;
}

std::optional<qint64> LastSearchDates::read(const QString &text) const
{
    // The day name runs to the first ", " ("Mon, " in English).
    const qsizetype comma = text.indexOf(QLatin1String(", "));
    if (text.isEmpty() || comma < 0)
        return std::nullopt;
    const QStringView rest = QStringView(text).mid(comma + 2);
    qsizetype length = 0;
    const std::optional<int> month = monthAt(rest, length);
    if (!month)
        return std::nullopt;
    // For "Jan 5, 2004 14:05" `length` is 3 and the day starts at 4. Two digits fail on "5,", so
    // one is read and `pos` ends at 5, on the ", ". The year is then at 7, the hour at 12 and the
    // minute at 15, and the size must be 12 + 5 = 17.
    qsizetype pos = length + 1;
    int day = digitsAt(rest, pos, 2);
    pos += 2;
    if (day < 0) {
        day = digitsAt(rest, pos - 2, 1);
        pos -= 1;
    }
    if (day < 0 || rest.mid(pos, 2) != QLatin1String(", "))
        return std::nullopt;
    pos += 2;
    const int year = digitsAt(rest, pos, 4);
    pos += 4;
    if (year < 0 || rest.mid(pos, 1) != QLatin1String(" "))
        return std::nullopt;
    pos += 1;
    const int hour = digitsAt(rest, pos, 2);
    const int minute = digitsAt(rest, pos + 3, 2);
    // A minute that was read proves that rest[pos + 2] exists, so the test of `minute` has to come
    // before that access. The size test refuses text after the minutes.
    if (hour < 0 || minute < 0 || rest[pos + 2] != u':' || rest.size() != pos + 5)
        return std::nullopt;
    // Digits alone do not make a date: 30 February gets this far and is refused here.
    const QDate date(year, *month, day);
    if (!date.isValid() || hour > 23 || minute > 59)
        return std::nullopt;
    // A plain count of local minutes without time zone: 1 January 2001 is Julian day 2451911, so
    // 14:05 on it gives 2451911 * 1440 + 845 = 3530752685.
    return date.toJulianDay() * MinutesPerDay + hour * 60 + minute;
}

QString LastSearchDates::write(qint64 minutes) const
{
    // Undoes the sum made by read(): the quotient is the day, and a remainder of 845 gives 845 /
    // 60 = 14 hours and 5 minutes. This holds for counts that are not negative, which read()
    // ensures.
    const QDate date = QDate::fromJulianDay(minutes / MinutesPerDay);
    const int hour = int(minutes % MinutesPerDay) / 60;
    const int minute = int(minutes % 60);
    if (!m_tables)
        return LastSearchText(QDateTime(date, QTime(hour, minute)), m_locale);
    QString text;
    text.reserve(24);
    text += m_dayNames[date.dayOfWeek()];
    text += QLatin1String(", ");
    text += m_monthNames[date.month()];
    text += u' ';
    text += QString::number(date.day());
    text += QLatin1String(", ");
    // Padded because read() wants four digits: the year 800 becomes "0800".
    text += QString::number(date.year()).rightJustified(4, u'0');
    text += u' ';
    text += QChar(u'0' + hour / 10);
    text += QChar(u'0' + hour % 10);
    text += u':';
    text += QChar(u'0' + minute / 10);
    text += QChar(u'0' + minute % 10);
    return text;
}

SearchList sortedByLastSearch(const SearchList &items, const LastSearchDates &dates)
{
    const qsizetype n = items.size();
    std::vector<QString> texts(static_cast<size_t>(n));
    std::vector<std::optional<qint64>> when(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        texts[size_t(i)] = items.lastSearch(i);
        when[size_t(i)] = dates.read(texts[size_t(i)]);
    }
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Dates that could not be read take the smallest number and so sink to the end under this
    // descending order. They compare equal, and the stable sort keeps them as they stood.
    std::stable_sort(order.begin(), order.end(), [&when](qsizetype a, qsizetype b) {
        return when[size_t(a)].value_or(std::numeric_limits<qint64>::min())
               > when[size_t(b)].value_or(std::numeric_limits<qint64>::min());
    });
    SearchList sorted = items.reordered(order);
    // A text is written anew only where that changes it.
    for (qsizetype k = 0; k < n; ++k) {
        // `texts` and `when` are still indexed by the old rows; order[k] is the old row that now
        // stands at k.
        const size_t i = size_t(order[size_t(k)]);
        if (const std::optional<qint64> &w = when[i]) {
            const QString text = dates.write(*w);
            // "Mon, Jan 05, 2004 14:05" is readable but comes back as "Mon, Jan 5, 2004 14:05". A
            // wrong day name is also put right here, as read() skips it.
            if (text != texts[i])
                sorted.setLastSearch(k, text);
        }
    }
    return sorted;
}

SearchList sortedByText(const SearchList &items, int column)
{
    QStringList texts;
    texts.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        texts << textOf(items, i, column);
    // One key for each text, made before the sort, so that the many comparisons need not work on
    // the texts again. The keys go by old row number, as do the entries of `rows`.
    const TextOrder::Keys keys = TextOrder().keys(texts);
    std::vector<qsizetype> rows(static_cast<size_t>(items.size()));
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys.less(a, b); });
    return items.reordered(rows);
}

int sortedRow(const SearchList &items, const SearchItem &item, int column)
{
    const TextOrder order;
    const QString text = textOf(item, column);
    // A binary search, so the list must already be sorted by this column in TextOrder's order.
    // upper_bound stops at the first row greater than the text: "b" into a, b, b, c gives 3, and
    // an empty list gives 0.
    const auto after = std::upper_bound(items.begin(), items.end(), text,
                                        [&](const QString &t, const SearchItem &row) {
                                            return order.compare(t, textOf(row, column)) < 0;
                                        });
    return int(after - items.begin());
}

QString listTitleText(bool listIsEmpty, const QString &categoryText)
{
    if (listIsEmpty)
        return QStringLiteral(" Web Searches");
    return QStringLiteral(" Web Searches under ... ") + categoryText;
}
