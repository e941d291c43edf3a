/*
 * Keeps the address box's list in order of last arrival and turns a pick or Enter into
 * addressWanted. Asking for an address does not record it; arrived does.
 */
#include "AddressHistory.h"

#include <QComboBox>
#include <QLineEdit>

AddressHistory::AddressHistory(QComboBox &box) : QObject(&box), m_box(box)
{
    m_box.setEditable(true);
    // Typed text is not added by the box itself.
    m_box.setInsertPolicy(QComboBox::NoInsert);
    auto wanted = [this] {
        if (!HistoryUpdating)
            emit addressWanted(m_box.currentText());
    };
    connect(&m_box, &QComboBox::activated, this, wanted);
    connect(m_box.lineEdit(), &QLineEdit::returnPressed, this, wanted);
}

void AddressHistory::start(const QString &address)
{
    m_box.setEditText(address);
    m_box.insertItem(0, address);
}

void AddressHistory::arrived(const QString &address)
{
    HistoryUpdating = true;
    // With A, B, C listed, arriving at C gives C, A, B. Addresses that differ in case stay
    // separate entries.
    const int found = m_box.findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_box.removeItem(found);
    m_box.insertItem(0, address);
    m_box.setCurrentIndex(0);
    HistoryUpdating = false;
}

QStringList AddressHistory::entries() const
{
    QStringList list;
    for (int i = 0; i < m_box.count(); ++i)
        list << m_box.itemText(i);
    return list;
}
