#pragma once

#include "store/SearchFile.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// Reads and writes Last Search texts, "ddd, mmm d, yyyy HH:MM" in the user's
// language, fast enough to sort thousands of rows within a frame.
class LastSearchDates
{
public:
    explicit LastSearchDates(const QLocale &locale = QLocale());

    // The moment a text names, in minutes, read after its day name: "mmm d,
    // yyyy HH:MM". Month names of the user's language and English are both
    // read. Nothing for an empty or unreadable text.
    std::optional<qint64> read(const QString &text) const;
    // The text for a moment, as LastSearchText writes it.
    QString write(qint64 minutes) const;

private:
    std::optional<int> monthAt(QStringView rest, qsizetype &length) const;

    QLocale m_locale;
    bool m_tables = false; // false: the language's texts could not be taken apart
    std::array<QString, 8> m_dayNames;   // 1 = Monday
    std::array<QString, 13> m_monthNames; // 1 = January
    std::array<QString, 13> m_englishMonths;
};

// The date sort of the list: newest first; empty and unreadable dates count as
// the earliest. Rows of equal dates keep their order. Readable texts are written
// anew from their dates; the others stay as they were.
SearchList sortedByLastSearch(const SearchList &items, const LastSearchDates &dates = LastSearchDates());

// The list's built-in sort: ascending by the text of a column (name or keyword
// text), letters compared without regard to case. Equal texts keep their order.
SearchList sortedByText(const SearchList &items, int column);
// Where a new search goes in a list sorted by that column: after its equals.
int sortedRow(const SearchList &items, const SearchItem &item, int column);

// Whether the built-in sort is on, and the column it sorts by (the name until
// another is chosen).
struct BuiltInSort
{
    bool on = false;
    int column = 0;
};

// The caption above the list.
QString listTitleText(bool listIsEmpty, const QString &categoryText);
