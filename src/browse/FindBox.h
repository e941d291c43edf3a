#pragma once

#include "find/FindResults.h"

#include <QLineEdit>
#include <QPointer>

class QListView;
class SearchIndex;

// The find box of the toolbar row. Typing lists the matching searches of every
// category under it; Down and Up move in the list, Enter (or a click) asks to
// show the search, Shift+Enter to run it, Esc closes the list and gives the
// focus back to where it was.
class FindBox : public QLineEdit
{
    Q_OBJECT
public:
    // The result list is a child of `listParent`, laid over its other controls.
    FindBox(SearchIndex &index, QWidget *listParent);

    static constexpr int MaxRows = 200;

    // Ctrl+F: the focus comes here with the text selected.
    void start();
    QListView *resultList() const { return m_list; }
    const FindResults &results() const { return m_results; }
    // A find for the text typed is still on its way.
    bool finding() const { return m_finding; }

signals:
    void showWanted(const FoundSearch &found);
    void runWanted(const FoundSearch &found);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    // The results of the text typed, found here and now when they are not shown yet.
    void findNow();
    void showOutcome(const FindOutcome &outcome);
    void placeList();
    void closeList();
    void step(int by);
    void activate(int row, bool run);

    SearchIndex &m_index;
    FindResults m_results;
    QListView *m_list = nullptr;
    QPointer<QWidget> m_returnTo;
    bool m_finding = false;
};
