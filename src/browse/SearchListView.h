#pragma once

#include <QTreeView>

class SearchListModel;

// The search list control: report view of the shown category's searches. A
// drag always carries the selected search; a category dropped here shows
// itself.
class SearchListView : public QTreeView
{
    Q_OBJECT
public:
    explicit SearchListView(SearchListModel &searches, QWidget *parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);

signals:
    // Double click, or Enter.
    void runWanted();
    // Delete, F2: delete or modify the selected search.
    void deleteWanted();
    void editWanted();
    void escapePressed();
    // Right button released: the Web Searches menu opens here.
    void contextMenuWanted(const QPoint &globalPos);
    // A click, a key or a mouse button released in the list.
    void selectionTouched();
    void categoryDropped();
    // A header was clicked: 1 Name, 2 Last Search, 3 Address.
    void sortWanted(int column);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    SearchListModel &m_searches;
    QPoint m_pressPoint; // where the left button went down
};
