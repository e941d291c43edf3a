#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>

class CategoryTree;
class QTimer;
class SubjectCategory;

// The category tree control: selects on mouse down, starts a category drag on
// the first movement, takes drops of categories and searches, scrolls by itself
// while a drag hovers in an edge band, and marks the node a drop would hit.
class CategoryTreeView : public QTreeView
{
    Q_OBJECT
public:
    // `autoScroll` is the main window's Timer1.
    CategoryTreeView(CategoryTree &tree, QTimer &autoScroll, QWidget *parent = nullptr);

    SubjectCategory *dropMarking() const;
    void clearDropMarking();
    void forgetDraggedCategory() { m_dragged = nullptr; }

signals:
    // The keys moved the selection to another category.
    void movedByKeys();
    // Enter or Space: show the selected category now. Delete, F2: delete or
    // rename it.
    void showWanted();
    void deleteWanted();
    void renameWanted();
    // Right button released: the Categories menu opens here.
    void contextMenuWanted(const QPoint &globalPos);
    // Something was dropped; `target` is the marked node, or none.
    void searchDropped(SubjectCategory *target);
    void categoryDropped(SubjectCategory *dragged, SubjectCategory *target);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    void setDropMarking(const QModelIndex &index);
    void scrollOneLine();

    CategoryTree &m_tree;
    QTimer &m_timer;
    QPersistentModelIndex m_marking;
    SubjectCategory *m_dragged = nullptr;
    QPoint m_dragPoint;
    QPoint m_pressPoint; // where the left button went down
    // -1 scrolls up, 1 down, on each tick of the timer.
    int m_scrollDirection = 0;
};
