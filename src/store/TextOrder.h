#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>

// The one alphabetical order of the texts the program sorts: category texts
// at load, insert and rename, and the list's name and keyword sorts. Letters
// are compared without regard to case in every language, the C locale
// included, and a comparison always agrees with the sort keys.
class TextOrder
{
public:
    explicit TextOrder(const QLocale &locale = QLocale());

    QCollatorSortKey key(const QString &text) const;
    // Below zero when a sorts before b, zero when they sort together.
    int compare(const QString &a, const QString &b) const;

private:
    QCollator m_collator;
};
