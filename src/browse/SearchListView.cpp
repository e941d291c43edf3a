/*
 * Turns mouse, key and drop events on the search list into signals and leaves running, editing,
 * deleting and sorting to whoever receives them. The signals name no search, so a receiver asks
 * selectedRow, which can be -1. A drag out is built here from the selected row, while a drop is
 * accepted only when DragSource recognises a category.
 */
#include "SearchListView.h"

#include "browse/TreeDrag.h"
#include "platform/Drags.h"
#include "store/SearchListModel.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

SearchListView::SearchListView(SearchListModel &searches, QWidget *parent)
    : QTreeView(parent), m_searches(searches)
{
    setObjectName(DragSource::List);
    setModel(&searches);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's built-in drag stays off because mouseMoveEvent starts its own.
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Sections count from 0 and sortWanted from 1, so a click on section 1 asks for column 2, Last
    // Search.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit sortWanted(section + 1); });
}

int SearchListView::selectedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchListView::selectRow(int row)
{
    // A row out of range, such as the -1 of selectedRow, clears the current row.
    if (row < 0 || row >= m_searches.count()) {
        setCurrentIndex({});
        return;
    }
    setCurrentIndex(m_searches.index(row, SearchListModel::NameColumn));
}

void SearchListView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->position().toPoint();
    QTreeView::mousePressEvent(event);
}

void SearchListView::mouseMoveEvent(QMouseEvent *event)
{
    // With the left button down over a filled list, the base class gets no move events, so
    // dragging cannot carry the selection to other rows.
    if (!(event->buttons() & Qt::LeftButton) || m_searches.count() == 0) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    if (!Drags::pastStartDistance(m_pressPoint, event->position().toPoint()))
        return;
    // The selected row is dragged, not the one under the pointer: a drag begun below the last row
    // still carries the selection.
    const int row = selectedRow();
    if (row < 0)
        return;
    const SearchItem &item = m_searches.at(row);
    QDrag drag(this);
    drag.setMimeData(DragSource::makeDragData(DragSource::List, item.name));
    const QRect rect = visualRect(m_searches.index(row, SearchListModel::NameColumn));
    // The rectangle is empty when the name column is hidden, for one; the drag then goes without a
    // picture.
    if (!rect.isEmpty())
        drag.setPixmap(viewport()->grab(rect));
    Drags::run(drag, Qt::CopyAction);
}

void SearchListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // The menu request goes out before selectionTouched, so a directly connected receiver that
    // blocks on its menu delays the second signal until the menu closes.
    if (event->button() == Qt::RightButton)
        emit contextMenuWanted(event->globalPosition().toPoint());
    emit selectionTouched();
}

void SearchListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    emit runWanted();
}

void SearchListView::keyPressEvent(QKeyEvent *event)
{
    // Enter, Delete and F2 end here, which keeps the base class from also activating or editing
    // the row. Escape is reported and then passed on.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit runWanted();
        return;
    case Qt::Key_Delete:
        emit deleteWanted();
        return;
    case Qt::Key_F2:
        emit editWanted();
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

void SearchListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    emit selectionTouched();
}

namespace {
// Only a category may be dropped on the list.
void acceptCategories(QDragMoveEvent *event)
{
    // Used for both entering and moving, since Qt sends no moves to a widget that refused the
    // enter event.
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Category)
        event->acceptProposedAction();
    else
        event->ignore();
}
} // namespace

void SearchListView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptCategories(event);
}

void SearchListView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptCategories(event);
}

void SearchListView::dropEvent(QDropEvent *event)
{
    if (DragSource::kindOf(event->mimeData()) != DragSource::Kind::Category) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit categoryDropped();
}
