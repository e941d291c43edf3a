#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Remembers the order in which the program's windows were first shown, so that
// the exit can close them newest first.
class WindowOrder : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows while it lives.
    WindowOrder();
    // Closes every window still open, newest first, except `keep`.
    void closeOthersNewestFirst(const QWidget *keep) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_opened;
};
