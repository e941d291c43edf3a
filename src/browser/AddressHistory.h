#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;

// A browser window's address history in its address box: most recent first,
// an address that comes again moves to the top. Picking an entry, or Enter
// in the box, asks for that address, except while the history is rewritten.
class AddressHistory : public QObject
{
    Q_OBJECT
public:
    explicit AddressHistory(QComboBox &box);

    // The first address of a window: the box's text and first entry.
    void start(const QString &address);
    // The address the browser arrived at.
    void arrived(const QString &address);
    QStringList entries() const;

signals:
    void addressWanted(const QString &address);

private:
    QComboBox &m_box;
    bool HistoryUpdating = false;
};
