#include "CharacterLimit.h"

#include <QLineEdit>
#include <QWidget>

CharacterLimit::CharacterLimit(int characters, QObject *parent)
    : QValidator(parent), m_characters(characters)
{
}

QValidator::State CharacterLimit::validate(QString &input, int &pos) const
{
    // Cut after the last whole character that fits; a pair of surrogates
    // counts once and is never split.
    int count = 0;
    qsizetype end = 0;
    while (end < input.size()) {
        const qsizetype next =
            end + (input[end].isHighSurrogate() && end + 1 < input.size()
                           && input[end + 1].isLowSurrogate()
                       ? 2
                       : 1);
        if (++count > m_characters)
            break;
        end = next;
    }
    if (end < input.size()) {
        input.truncate(end);
        pos = int(qMin<qsizetype>(pos, end));
    }
    return Acceptable;
}

void limitCharactersOf(QWidget &dialog)
{
    for (QLineEdit *box : dialog.findChildren<QLineEdit *>()) {
        const int characters = box->maxLength();
        // The default limit of a line edit means none was designed.
        if (characters >= 32767)
            continue;
        box->setMaxLength(2 * characters);
        box->setValidator(new CharacterLimit(characters, box));
    }
}
