#pragma once

#include "find/SearchIndex.h"

#include <QAbstractListModel>

// The rows a find gave, best first, and a last row "and N more" when the
// index found more than it shows; one row "No search matches" when a find
// that was made found nothing.
class FindResults : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // `looked`: a find was made (not merely nothing typed).
    void setOutcome(FindOutcome outcome, bool looked = true);
    const FindOutcome &outcome() const { return m_outcome; }
    // The height each row asks for; its width is the view's.
    void setRowHeight(int height) { m_rowHeight = height; }
    // The search of a row; null for the "more" row.
    const FoundSearch *at(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    FindOutcome m_outcome;
    bool m_looked = false;
    int m_rowHeight = 0;
};
