#pragma once

#include "TestFolder.h"
#include "store/Notes.h"
#include "store/TextRules.h"

#include <QDateTime>
#include <QRandomGenerator>

// A large collection in the current program folder: 5,000 categories, fifty
// under the root and fifty under each of the first 99; 10,000 searches in
// each of "c0" and "c1", with dates over twenty years, two in every other
// category, and a note for every tenth category.
inline void writeBigCollection()
{
    QByteArray tree;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray parent = i < 50 ? QByteArray("R") : "c" + QByteArray::number(i / 50 - 1);
        tree += "\"" + parent + "\",4,\"c" + QByteArray::number(i) + "\",\"Category "
                + QByteArray::number(i) + "\"\r\n";
    }
    TestFolder::write("SEARCHTreeview.dat", tree);
    QRandomGenerator random(11);
    const QDateTime base(QDate(2001, 1, 1), QTime(0, 0));
    for (const char *key : {"c0", "c1"}) {
        QByteArray searches;
        for (int i = 0; i < 10000; ++i) {
            const QString date = LastSearchText(base.addSecs(60 * random.bounded(12000000)));
            searches += "\"Search number " + QByteArray::number(i) + "\",\"keyword text "
                        + QByteArray::number(random.bounded(100000)) + " more words\",\""
                        + date.toUtf8() + "\"\r\n";
        }
        TestFolder::write(QStringLiteral("SearchFiles/%1.dat").arg(key), searches);
    }
    for (int i = 2; i < 5000; ++i)
        TestFolder::write(QStringLiteral("SearchFiles/c%1.dat").arg(i),
                          "\"First of " + QByteArray::number(i) + "\",\"words " + QByteArray::number(i)
                              + "\",\"\"\r\n\"Second\",\"more\",\"\"\r\n");
    for (int i = 0; i < 5000; i += 10)
        TestFolder::write(QStringLiteral("SearchCatNotes/c%1.dat").arg(i), "\"a note\"\r\n");
}

// The collection of the finder's figures, in the current program folder: the
// large collection's 5,000 categories holding 100,000 searches, in categories
// of 2 to 20,000 ("c0" 20,000, "c1" 10,000, "c2" to "c9" about 5,000 each, the
// rest 2 to 10), names and keyword texts of a few words, some accented, and a
// note for every tenth search.
inline void writeFindCollection()
{
    writeBigCollection();
    static const char *const words[] = {
        "astronomy", "exoplanet", "transit",  "survey",   "bread",    "sourdough", "caf\xC3\xA9",
        "r\xC3\xA9sum\xC3\xA9", "na\xC3\xAFve", "Z\xC3\xBCrich", "garden",   "tomato",    "river",
        "mountain",  "history",   "roman",    "empire",   "python",   "compiler",  "kernel",
        "weather",   "forecast",  "election", "football", "recipe",   "museum",    "painting",
        "telescope", "galaxy",    "nebula",   "protein",  "vaccine",  "climate",   "ocean"};
    constexpr int WordCount = int(sizeof words / sizeof *words);
    QRandomGenerator random(29);
    const auto some = [&](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ' ';
            text += words[random.bounded(WordCount)];
        }
        return text;
    };
    int total = 0;
    QList<int> sizes(5000);
    sizes[0] = 20000;
    sizes[1] = 10000;
    for (int i = 10; i < 5000; ++i)
        sizes[i] = 2 + i % 9;
    for (int i = 0; i < 5000; ++i)
        total += sizes[i];
    // c2 to c9 make up the rest of the 100,000.
    const int rest = 100000 - total;
    for (int i = 2; i < 10; ++i)
        sizes[i] = rest / 8 + (i == 2 ? rest % 8 : 0);
    int number = 0;
    for (int c = 0; c < 5000; ++c) {
        QByteArray searches;
        for (int s = 0; s < sizes[c]; ++s, ++number) {
            const QByteArray name = some(2 + random.bounded(3)) + ' ' + QByteArray::number(number);
            const QByteArray keywords = some(3 + random.bounded(4)) + " k" + QByteArray::number(number);
            searches += "\"" + name + "\",\"" + keywords + "\",\"\"\r\n";
            if (number % 10 == 0)
                TestFolder::write("SearchNotes/" + Notes::WebNoteKey(QString::fromUtf8(keywords))
                                      + ".dat",
                                  "\"A note on " + some(8) + "\"\r\n");
        }
        TestFolder::write(QStringLiteral("SearchFiles/c%1.dat").arg(c), searches);
    }
}
