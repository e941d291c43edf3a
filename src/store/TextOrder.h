#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct UCollator;

// The one alphabetical order of the texts the program sorts: category texts
// at load, insert and rename, and the list's name and keyword sorts. Letters
// are compared without regard to case in every language, the C locale
// included, and a comparison always agrees with the sort keys.
class TextOrder
{
public:
    // The sort keys of many texts, side by side in one buffer.
    class Keys
    {
    public:
        qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
        bool less(qsizetype a, qsizetype b) const;

    private:
        friend class TextOrder;
        QByteArray m_bytes;
        std::vector<quint32> m_starts{0};
    };

    explicit TextOrder(const QLocale &locale = QLocale());
    ~TextOrder();
    TextOrder(const TextOrder &) = delete;
    TextOrder &operator=(const TextOrder &) = delete;

    // The keys of many texts, in their order; a long list is shared out
    // between two threads, each with a collator of its own.
    Keys keys(const QStringList &texts) const;
    // Below zero when a sorts before b, zero when they sort together.
    int compare(const QString &a, const QString &b) const;
    // Whether the texts already stand in this order: the common case of a file
    // this program wrote, told without making a key for each text.
    bool inOrder(const QStringList &texts) const;

private:
    struct CloseCollator
    {
        void operator()(UCollator *collator) const;
    };
    using Collator = std::unique_ptr<UCollator, CloseCollator>;

    Collator openCollator() const;
    void appendKeys(const UCollator *collator, const QStringList &texts, qsizetype from,
                    qsizetype to, Keys &keys) const;

    QByteArray m_localeId;
    Collator m_collator; // none in the C locale, whose keys are the folded UTF-8 bytes
};
