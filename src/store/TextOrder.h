#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The one alphabetical order of the texts the program sorts: category texts
// at load, insert and rename, and the list's name and keyword sorts. Letters
// are compared without regard to case in every language, the C locale
// included, and a comparison always agrees with the sort keys.
class TextOrder
{
public:
    explicit TextOrder(const QLocale &locale = QLocale());

    QCollatorSortKey key(const QString &text) const;
    // The keys of many texts, in their order; a long list is shared out
    // between two threads, each with a collator of its own.
    std::vector<QCollatorSortKey> keys(const QStringList &texts) const;
    // Below zero when a sorts before b, zero when they sort together.
    int compare(const QString &a, const QString &b) const;
    // Whether the texts already stand in this order: the common case of a file
    // this program wrote, told without making a key for each text.
    bool inOrder(const QStringList &texts) const;

private:
    QCollator m_collator;
    bool m_bytes; // the C locale, whose keys are the folded text's UTF-8 bytes
};
