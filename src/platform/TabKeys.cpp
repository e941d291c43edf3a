#include "TabKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {
class CtrlTabTypesATab : public QObject
{
public:
    explicit CtrlTabTypesATab(QPlainTextEdit &box) : QObject(&box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
                if (!m_box.isReadOnly())
                    m_box.insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit &m_box;
};
} // namespace

void tabMovesFocus(QPlainTextEdit &box)
{
    box.setTabChangesFocus(true);
    box.installEventFilter(new CtrlTabTypesATab(box));
}
