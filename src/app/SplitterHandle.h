#pragma once

#include <QWidget>

// The handle between the tree and the list (imgSplitter): it reports the
// press, the pointer's moves within it and the release.
class SplitterHandle : public QWidget
{
    Q_OBJECT
public:
    explicit SplitterHandle(QWidget *parent = nullptr);

signals:
    void pressed();
    // The pointer's x position within the handle, in pixels.
    void moved(int x);
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
