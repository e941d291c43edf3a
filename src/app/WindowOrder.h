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
    // Starts watching the application's windows (once).
    static void watch();
    // Closes every window still open, newest first, except `keep`.
    static void closeOthersNewestFirst(const QWidget *keep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static WindowOrder &instance();
    QList<QPointer<QWidget>> m_opened;
};
