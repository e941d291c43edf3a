/*
 * Turns mouse, key and drag events on the category tree into selection, marking, scrolling and
 * signals; the receivers of the signals do the actual moving, deleting and renaming. A press
 * selects a node and keeps it in m_dragged, and enough movement then starts a drag. While it runs,
 * dragMoveEvent marks the row under the pointer and starts or stops the shared timer, and
 * dropEvent hands m_dragged and the target on. m_dragged must therefore last until the drag has
 * ended.
 */
#include "CategoryTreeView.h"

#include "browse/TreeBranchStyle.h"
#include "browse/TreeDrag.h"
#include "core/Twips.h"
#include "platform/Drags.h"
#include "store/CategoryTree.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

CategoryTreeView::CategoryTreeView(CategoryTree &tree, QTimer &autoScroll, QWidget *parent)
    : QTreeView(parent), m_tree(tree), m_timer(autoScroll)
{
    setObjectName(DragSource::Tree);
    setModel(&tree);
    setHeaderHidden(true);
    // Lines between the nodes and plus and minus expanders.
    auto *branches = new TreeBranchStyle;
    // setStyle takes no ownership, so the view becomes the style's parent and deletes it.
    branches->setParent(this);
    setStyle(branches);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Drags are started and scrolled by hand, as the tree's rules say.
    setDragEnabled(false);
    setAutoScroll(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    // While the tree scrolls, rows pass under a pointer at rest, so each tick marks afresh from
    // the last drag point before it scrolls one more line.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        setDropMarking(indexAt(m_dragPoint));
        scrollOneLine();
    });
}

SubjectCategory *CategoryTreeView::dropMarking() const
{
    return m_tree.nodeAt(m_marking);
}

void CategoryTreeView::clearDropMarking()
{
    setDropMarking({});
}

void CategoryTreeView::setDropMarking(const QModelIndex &index)
{
    if (QModelIndex(m_marking) == index)
        return;
    // Kept as a persistent index, it follows its row when others are inserted or removed. The
    // whole viewport is redrawn because the old and the new row both change.
    m_marking = index;
    viewport()->update();
}

void CategoryTreeView::scrollOneLine()
{
    verticalScrollBar()->triggerAction(m_scrollDirection < 0 ? QAbstractSlider::SliderSingleStepSub
                                                              : QAbstractSlider::SliderSingleStepAdd);
}

void CategoryTreeView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressPoint = event->position().toPoint();
    setDropMarking(index);
    // The expander still opens and closes; the list is not reloaded here.
    QTreeView::mousePressEvent(event);
    if (!index.isValid())
        return;
    // Selects the row even for a press on the expander, where QTreeView by itself only opens or
    // closes the branch.
    setCurrentIndex(index);
    m_dragged = m_tree.nodeAt(index);
}

void CategoryTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const SubjectCategory *marked = dropMarking();
    if (!marked || !m_dragged) {
        m_dragged = nullptr;
        return;
    }
    // The drag starts past the desktop's drag distance; the node is its picture.
    if (!Drags::pastStartDistance(m_pressPoint, event->position().toPoint()))
        return;
    QDrag drag(this);
    // The drag data is made from the tree's name and the node's text; the node itself stays in
    // m_dragged, where dragMoveEvent and dropEvent find it while the drag runs.
    drag.setMimeData(DragSource::makeDragData(DragSource::Tree, m_dragged->text));
    const QRect row = visualRect(m_tree.indexFor(m_dragged));
    if (!row.isEmpty())
        drag.setPixmap(viewport()->grab(row));
    Drags::run(drag, Qt::MoveAction);
    // Dropped, refused or cancelled: the drag is over.
    m_timer.stop();
    clearDropMarking();
    m_dragged = nullptr;
}

void CategoryTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        // Sent before the marking is cleared, so directly connected slots run with the node still
        // marked.
        emit contextMenuWanted(event->globalPosition().toPoint());
        clearDropMarking();
    } else if (event->button() == Qt::LeftButton) {
        m_timer.stop();
        clearDropMarking();
    }
}

void CategoryTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // "Top" is never left collapsed.
    if (m_tree.nodeAt(currentIndex()) == m_tree.root())
        expand(currentIndex());
}

void CategoryTreeView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit showWanted();
        return;
    case Qt::Key_Delete:
        emit deleteWanted();
        return;
    case Qt::Key_F2:
        emit renameWanted();
        return;
    default:
        break;
    }
    if (event->key() == Qt::Key_Escape)
        clearDropMarking();
    // Compared after the base class has handled the key, so only a real move is reported: Left on
    // an open branch closes it, the current row stays, and no signal goes out. The keys handled
    // above never reach this point.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    if (currentIndex() != before)
        emit movedByKeys();
}

void CategoryTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Other) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CategoryTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Other) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    setDropMarking(indexAt(pos));
    m_dragPoint = pos;
    switch (scrollBandAt(pixelsToTwips(pos.y()), pixelsToTwips(viewport()->height()))) {
    case ScrollBand::Up:
        m_scrollDirection = -1;
        // Starting a running timer begins its interval anew, so a tick comes only after one full
        // interval without another move event in a band.
        m_timer.start();
        break;
    case ScrollBand::Down:
        m_scrollDirection = 1;
        m_timer.start();
        break;
    case ScrollBand::None:
        m_timer.stop();
        break;
    }
    // A category is never shown as going where the drop would refuse it:
    // onto itself, its own parent or one of its own sub-categories.
    const SubjectCategory *target = m_tree.nodeAt(indexAt(pos));
    // Tested after the timer is set, so the tree still scrolls while the pointer is over a refused
    // row. A category drag with no m_dragged, as when it did not begin in this tree, is refused as
    // well. Searches skip this test.
    if (DragSource::kindOf(event->mimeData()) == DragSource::Kind::Category
        && (!m_dragged || !target
            || categoryDrop(m_tree, m_dragged->key, target->key) != CategoryDrop::Moved)) {
        setDropMarking({});
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CategoryTreeView::dropEvent(QDropEvent *event)
{
    SubjectCategory *target = m_tree.nodeAt(indexAt(event->position().toPoint()));
    setDropMarking(m_tree.indexFor(target));
    switch (DragSource::kindOf(event->mimeData())) {
    case DragSource::Kind::Search:
        event->acceptProposedAction();
        emit searchDropped(target);
        break;
    case DragSource::Kind::Category:
        event->acceptProposedAction();
        // Reached while mouseMoveEvent is still inside Drags::run, which is why m_dragged is still
        // set for a drag from this tree.
        emit categoryDropped(m_dragged, target);
        break;
    case DragSource::Kind::Other:
        event->ignore();
        break;
    }
}

void CategoryTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (index == QModelIndex(m_marking)) {
        QStyleOptionViewItem marked = option;
        // The paler highlight goes down first and the base class draws the row over it. The state
        // is changed on a copy because the option is const.
        painter->fillRect(option.rect, palette().color(QPalette::Highlight).lighter(160));
        marked.state |= QStyle::State_MouseOver;
        QTreeView::drawRow(painter, marked, index);
        return;
    }
    QTreeView::drawRow(painter, option, index);
}
