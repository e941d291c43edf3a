#pragma once

#include <QString>

// The keyword box's switch between a keyword search and a phrase search: a
// phrase is the box's text between double quotes.
class PhraseSwitch
{
public:
    static inline const QString PhraseCaption = QStringLiteral("Make this a PHRASE Search");
    static inline const QString KeywordCaption = QStringLiteral("Make this a KEYWORD Search");

    bool phraseMode() const { return m_phrase; }
    bool enabled() const { return m_enabled; }
    QString caption() const { return m_phrase ? KeywordCaption : PhraseCaption; }

    // The keyword box changed: the switch is there only for a text.
    void keywordsChanged(const QString &text);
    // The switch pressed: the box's new text.
    QString toggle(const QString &text);
    // Opening on a stored keyword text: a stored phrase (single quotes at both
    // ends) is shown with double quotes again. Returns the text to show.
    QString open(const QString &stored);

private:
    bool m_phrase = false;
    bool m_enabled = false;
};

// The check of a search dialog's two fields, with double quotes made single.
struct SearchFields
{
    enum class Focus { None, Name, Keywords };
    bool ok = false;
    QString name;
    QString keywords;
    // Where the focus goes when the check fails.
    Focus focus = Focus::None;
};
SearchFields CheckSearchFields(const QString &name, const QString &keywords);

inline const QString SearchFieldsWarning =
    QStringLiteral("You must specify a Web Search Name and Keyword.");

// A category name as the dialogs take it: double quotes made single; empty
// when nothing was typed (blanks count as a name).
QString categoryNameFrom(const QString &typed);
