/*
 * Recolours the selection of an item view whenever keyboard focus enters or leaves it. An object
 * attaches itself to the view as child and event filter and paints once for the focus state it
 * finds. After that each focus event of the view leads to a new palette, and the event goes on to
 * the view as usual.
 */
#include "FocusedSelection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

FocusedSelection::FocusedSelection(QAbstractItemView &view) : QObject(&view), m_view(view)
{
    view.installEventFilter(this);
    show(view.hasFocus());
}

void FocusedSelection::follow(QAbstractItemView &view)
{
    // The view is the QObject parent, so it deletes this object and the reference held here cannot
    // outlive it by normal means.
    new FocusedSelection(view);
}

bool FocusedSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_view && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        show(event->type() == QEvent::FocusIn);
    return QObject::eventFilter(watched, event);
}

void FocusedSelection::show(bool focused)
{
    // Read from the application, not from the view: the view's own highlight was overwritten by
    // the last call, and a faded colour could not be turned back.
    const QPalette desktop = QApplication::palette(&m_view);
    QColor highlight = desktop.color(QPalette::Active, QPalette::Highlight);
    QColor text = desktop.color(QPalette::Active, QPalette::HighlightedText);
    if (!focused) {
        const QColor inactive = desktop.color(QPalette::Inactive, QPalette::Highlight);
        if (inactive != highlight) {
            highlight = inactive;
            text = desktop.color(QPalette::Inactive, QPalette::HighlightedText);
        } else {
            // A desktop without an inactive colour of its own: the highlight
            // faded into the background, with the ordinary text on it.
            const QColor base = m_view.palette().color(QPalette::Base);
            // With a highlight red of 0.2 on a white base the result is 0.35 * 0.2 + 0.65 * 1.0 =
            // 0.72.
            highlight = QColor::fromRgbF(
                float(0.35 * highlight.redF() + 0.65 * base.redF()),
                float(0.35 * highlight.greenF() + 0.65 * base.greenF()),
                float(0.35 * highlight.blueF() + 0.65 * base.blueF()));
            text = m_view.palette().color(QPalette::Text);
        }
    }
    QPalette palette = m_view.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, text);
    }
    m_view.setPalette(palette);
}
