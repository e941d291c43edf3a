#pragma once

#include "TestFolder.h"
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
