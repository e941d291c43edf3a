#include "TextOrder.h"

#include <thread>

TextOrder::TextOrder(const QLocale &locale)
    : m_collator(locale), m_bytes(locale.language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey TextOrder::key(const QString &text) const
{
    // The C locale's keys are the text's own bytes, whatever the collator's
    // case setting: folding first makes them case-blind there too.
    return m_collator.sortKey(text.toCaseFolded());
}

std::vector<QCollatorSortKey> TextOrder::keys(const QStringList &texts) const
{
    const auto keysOf = [](const TextOrder &order, const QStringList &list, qsizetype from,
                           qsizetype to) {
        std::vector<QCollatorSortKey> made;
        made.reserve(size_t(to - from));
        for (qsizetype i = from; i < to; ++i)
            made.push_back(order.key(list[i]));
        return made;
    };
    // Below this, a second thread costs more than it saves.
    constexpr qsizetype Shared = 4096;
    const qsizetype half = texts.size() / 2;
    if (texts.size() < Shared || std::thread::hardware_concurrency() < 2)
        return keysOf(*this, texts, 0, texts.size());
    const TextOrder own(m_collator.locale());
    std::vector<QCollatorSortKey> second;
    std::thread helper([&] { second = keysOf(own, texts, half, texts.size()); });
    std::vector<QCollatorSortKey> all = keysOf(*this, texts, 0, half);
    helper.join();
    all.insert(all.end(), std::make_move_iterator(second.begin()),
               std::make_move_iterator(second.end()));
    return all;
}

int TextOrder::compare(const QString &a, const QString &b) const
{
    return key(a).compare(key(b));
}

bool TextOrder::inOrder(const QStringList &texts) const
{
    if (m_bytes) {
        QByteArray previous;
        for (const QString &text : texts) {
            QByteArray current = text.toCaseFolded().toUtf8();
            if (qstrcmp(previous, current) > 0)
                return false;
            previous = std::move(current);
        }
        return true;
    }
    // The collator's own comparison agrees with its keys.
    QString previous;
    for (const QString &text : texts) {
        QString current = text.toCaseFolded();
        if (m_collator.compare(previous, current) > 0)
            return false;
        previous = std::move(current);
    }
    return true;
}
