#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The copy of the program that runs on a program folder listens for a second
// start on it, which asks it to come forward and then ends: starting the
// program again (from the desktop's menu, say, with the window minimised)
// brings the running window back instead of doing nothing visible.
class RunningCopy : public QObject
{
    Q_OBJECT
public:
    explicit RunningCopy(const QString &programFolder, QObject *parent = nullptr);

    // The running copy: false when no one can be heard (the start goes on).
    bool listen();
    // The second start: whether the running copy got the request.
    static bool askToComeForward(const QString &programFolder);

signals:
    void comeForward();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
