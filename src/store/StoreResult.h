#pragma once

#include <QList>

// What went wrong in a data-file routine. Each kind has one message, which the
// commands show; the data code shows nothing.
enum class StoreProblem {
    PrepareFolders,
    LoadTree,
    SaveTree,
    UpdateTree,
    AddCategory,
    LoadSearches,
    SaveSearches,
    UpdateSearches,
    Synchronise,
    LoadConfig,
    SaveConfig,
};

// The problems one routine met, in the order it met them. A routine goes on
// with its next step after a failed one, so one call can meet several.
class StoreResult
{
public:
    StoreResult() = default;
    StoreResult(StoreProblem problem) { m_problems.append(problem); }

    bool ok() const { return m_problems.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QList<StoreProblem> &problems() const { return m_problems; }

    // Records `problem` when `succeeded` is false; returns `succeeded`.
    bool check(bool succeeded, StoreProblem problem)
    {
        if (!succeeded)
            m_problems.append(problem);
        return succeeded;
    }
    StoreResult &operator+=(const StoreResult &other)
    {
        m_problems += other.m_problems;
        return *this;
    }

private:
    QList<StoreProblem> m_problems;
};
