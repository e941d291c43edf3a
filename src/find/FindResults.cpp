#include "FindResults.h"

#include <QSize>

namespace {
// A row shows no more of a text than a screen holds: the view lays out the
// whole text of each row it paints.
QString clipped(const QString &text)
{
    constexpr qsizetype Shown = 300;
    return text.size() <= Shown ? text : text.left(Shown) + u'\u2026';
}
} // namespace

void FindResults::setOutcome(FindOutcome outcome, bool looked)
{
    beginResetModel();
    m_outcome = std::move(outcome);
    m_looked = looked;
    endResetModel();
}

const FoundSearch *FindResults::at(int row) const
{
    return row >= 0 && row < m_outcome.rows.size() ? &m_outcome.rows[row] : nullptr;
}

int FindResults::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const qsizetype shown = m_outcome.rows.size();
    if (m_looked && m_outcome.total == 0)
        return 1;
    return int(shown + (m_outcome.total > shown ? 1 : 0));
}

QVariant FindResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const FoundSearch *found = at(index.row());
    if (role == Qt::DisplayRole) {
        if (!found && m_outcome.total == 0)
            return QStringLiteral("No search matches");
        if (!found)
            return QStringLiteral("and %1 more").arg(m_outcome.total - m_outcome.rows.size());
        return clipped(found->name) + QStringLiteral("  \u2014  ") + clipped(found->keywords) + u'\n'
               + found->path;
    }
    if (role == Qt::ToolTipRole && found)
        return found->path;
    if (role == Qt::SizeHintRole && m_rowHeight > 0)
        return QSize(1, m_rowHeight);
    return {};
}

Qt::ItemFlags FindResults::flags(const QModelIndex &index) const
{
    // The "more" and "no match" rows are only a line of text.
    return at(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}
