#include "TextOrder.h"

TextOrder::TextOrder(const QLocale &locale) : m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey TextOrder::key(const QString &text) const
{
    // The C locale's keys are the text's own bytes, whatever the collator's
    // case setting: folding first makes them case-blind there too.
    return m_collator.sortKey(text.toCaseFolded());
}

int TextOrder::compare(const QString &a, const QString &b) const
{
    return key(a).compare(key(b));
}
