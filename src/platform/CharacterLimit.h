#pragma once

#include <QValidator>

class QWidget;

// Keeps a text box to a number of characters (code points), where the box's
// own length limit counts UTF-16 units and so lets an emoji count twice.
class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int characters, QObject *parent);
    State validate(QString &input, int &pos) const override;

private:
    int m_characters;
};

// Turns the length limit of every line edit of a dialog, as designed, into a
// limit of characters.
void limitCharactersOf(QWidget &dialog);
