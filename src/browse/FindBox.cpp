#include "FindBox.h"

#include "find/SearchIndex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>

FindBox::FindBox(SearchIndex &index, QWidget *listParent) : QLineEdit(listParent), m_index(index)
{
    setObjectName(QStringLiteral("findBox"));
    setPlaceholderText(QStringLiteral("Find searches (Ctrl+F)"));
    setClearButtonEnabled(true);

    m_list = new QListView(listParent);
    m_list->setObjectName(QStringLiteral("findResults"));
    m_list->setModel(&m_results);
    // The typing goes on in the box; the list only shows and takes clicks.
    m_list->setFocusPolicy(Qt::NoFocus);
    // Rows of two lines, as wide as the list: a text too long is elided.
    m_list->setUniformItemSizes(true);
    m_results.setRowHeight(2 * m_list->fontMetrics().lineSpacing() + 4);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::Box);
    // Two lines a row: alternate shading tells the rows apart.
    m_list->setAlternatingRowColors(true);
    // A long path keeps its first and last categories in sight.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->hide();
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &clicked) {
        activate(clicked.row(), false);
    });

    // Esc gives the focus back to where it was before the box had it; the
    // list closes when the focus goes elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == this && old && old->window() == window())
            m_returnTo = old;
        else if (old == this && now != this)
            closeList();
    });
    connect(this, &QLineEdit::textEdited, this, &FindBox::refresh);
    connect(&m_index, &SearchIndex::found, this, [this](const QString &typed, const FindOutcome &outcome) {
        if (m_finding && typed == text()) {
            m_finding = false;
            showOutcome(outcome);
        }
    });
    // The results follow every change of the data while they are shown.
    connect(&m_index, &SearchIndex::changed, this, [this] {
        if (m_list->isVisible())
            refresh();
    });
    connect(&m_index, &SearchIndex::ready, this, [this] {
        if (hasFocus() && !text().isEmpty())
            refresh();
    });
}

void FindBox::start()
{
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void FindBox::refresh()
{
    // Until the index is ready a find has nothing to say.
    if (text().trimmed().isEmpty() || !m_index.isReady()) {
        m_index.stopFinding();
        m_finding = false;
        m_results.setOutcome({}, false);
        m_list->hide();
        return;
    }
    // A large index answers later; the rows shown stay until it does.
    m_finding = true;
    m_index.findInBackground(text(), MaxRows);
}

void FindBox::findNow()
{
    if (m_finding || !m_list->isVisible()) {
        m_finding = false;
        if (text().trimmed().isEmpty() || !m_index.isReady())
            refresh();
        else
            showOutcome(m_index.find(text(), MaxRows));
    }
}

void FindBox::showOutcome(const FindOutcome &outcome)
{
    m_results.setOutcome(outcome);
    if (m_results.rowCount() == 0) {
        m_list->hide();
        return;
    }
    m_list->setCurrentIndex(m_results.index(0));
    placeList();
    m_list->show();
    m_list->raise();
}

void FindBox::placeList()
{
    QWidget *area = m_list->parentWidget();
    const int rowHeight = std::max(m_list->sizeHintForRow(0), fontMetrics().height() * 2);
    const int rows = std::min(m_results.rowCount(), 12);
    const int width = std::min(std::max(this->width(), 480), area->width());
    const int height = std::min(rows * rowHeight + 2 * m_list->frameWidth(),
                                area->height() - geometry().bottom() - 2);
    const int left = std::clamp(geometry().right() - width + 1, 0, area->width() - width);
    m_list->setGeometry(left, geometry().bottom() + 1, width, std::max(height, 0));
}

void FindBox::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    if (m_list->isVisible())
        placeList();
}

void FindBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (m_list->isVisible())
        placeList();
}

void FindBox::closeList()
{
    m_list->hide();
}

void FindBox::step(int by)
{
    const int shown = int(m_results.outcome().rows.size());
    if (shown == 0)
        return;
    const int row = std::clamp(m_list->currentIndex().row() + by, 0, shown - 1);
    m_list->setCurrentIndex(m_results.index(row));
    m_list->scrollTo(m_results.index(row));
}

void FindBox::activate(int row, bool run)
{
    const FoundSearch *found = m_results.at(row);
    if (!found)
        return;
    const FoundSearch chosen = *found;
    closeList();
    m_returnTo.clear();
    run ? emit runWanted(chosen) : emit showWanted(chosen);
}

void FindBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!m_list->isVisible())
            refresh();
        else
            step(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (m_list->isVisible())
            step(event->key() == Qt::Key_PageDown ? 10 : -10);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // What was typed last is what Enter picks from.
        findNow();
        if (m_list->isVisible())
            activate(std::max(m_list->currentIndex().row(), 0),
                     event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    case Qt::Key_Escape: {
        closeList();
        QPointer<QWidget> back = m_returnTo;
        m_returnTo.clear();
        if (back)
            back->setFocus(Qt::OtherFocusReason);
        return;
    }
    default:
        QLineEdit::keyPressEvent(event);
    }
}
