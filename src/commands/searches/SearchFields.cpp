/*
 * Holds the text rules of the search dialogs apart from their widgets: switching between keywords
 * and a quoted phrase, and checking the fields. Double quotes are for display; the stored form has
 * single ones.
 */
#include "SearchFields.h"

#include "store/TextRules.h"

void PhraseSwitch::keywordsChanged(const QString &text)
{
    m_enabled = !text.isEmpty();
    if (!m_enabled)
        m_phrase = false;
}

QString PhraseSwitch::toggle(const QString &text)
{
    if (!m_phrase) {
        m_phrase = true;
        return u'"' + text + u'"';
    }
    m_phrase = false;
    // A lone quote both starts and ends the text, hence the length test. If the user removed a
    // quote, the text stays and only the mode changes.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QString PhraseSwitch::open(const QString &stored)
{
    m_enabled = !stored.isEmpty();
    // 'red fox' has 9 characters, so mid(1, 7) takes the words between the quotes.
    m_phrase = stored.size() >= 2 && stored.startsWith(u'\'') && stored.endsWith(u'\'');
    if (!m_phrase)
        return stored;
    return u'"' + stored.mid(1, stored.size() - 2) + u'"';
}

SearchFields CheckSearchFields(const QString &name, const QString &keywords)
{
    SearchFields fields;
    QString n = name;
    QString k = keywords;
    fields.name = ReplaceDoubleQuotes(n);
    fields.keywords = ReplaceDoubleQuotes(k);
    fields.ok = !fields.name.isEmpty() && !fields.keywords.isEmpty();
    // With both fields empty, the name gets the focus.
    if (!fields.ok)
        fields.focus = fields.name.isEmpty() ? SearchFields::Focus::Name
                                             : SearchFields::Focus::Keywords;
    return fields;
}

QString categoryNameFrom(const QString &typed)
{
    QString name = typed;
    return ReplaceDoubleQuotes(name);
}
