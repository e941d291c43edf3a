#pragma once

#include <QObject>

class QAbstractItemView;

// A view's selection in the highlight colour while the view has the keyboard
// focus, and in the desktop's inactive colour while it has not: of two panes
// side by side, the one that keys act on is the one that looks it.
class FocusedSelection : public QObject
{
    Q_OBJECT
public:
    static void follow(QAbstractItemView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusedSelection(QAbstractItemView &view);
    void show(bool focused);

    QAbstractItemView &m_view;
};
