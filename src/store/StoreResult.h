#pragma once

#include "platform/FileOps.h"

#include <QList>
#include <QString>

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

// One problem: its kind, the file and the system's reason, where known.
struct StoreFailure
{
    StoreProblem kind;
    QString file;
    QString reason;
};

// The problems one routine met, in the order it met them. A routine goes on
// with its next step after a failed one, so one call can meet several.
class StoreResult
{
public:
    StoreResult() = default;
    StoreResult(StoreProblem problem) { m_failures.append({problem, {}, {}}); }
    // A problem with a file, and why, as the last failed file operation said.
    static StoreResult failed(StoreProblem problem, const QString &file);

    bool ok() const { return m_failures.isEmpty(); }
    explicit operator bool() const { return ok(); }
    QList<StoreProblem> problems() const
    {
        QList<StoreProblem> kinds;
        for (const StoreFailure &failure : m_failures)
            kinds.append(failure.kind);
        return kinds;
    }
    const QList<StoreFailure> &failures() const { return m_failures; }

    // Records `problem` when `succeeded` is false; returns `succeeded`.
    bool check(bool succeeded, StoreProblem problem)
    {
        if (!succeeded)
            m_failures.append({problem, {}, {}});
        return succeeded;
    }
    // The same, with the file it concerns and the reason.
    bool check(bool succeeded, StoreProblem problem, const QString &file);
    StoreResult &operator+=(const StoreResult &other)
    {
        m_failures += other.m_failures;
        return *this;
    }

private:
    QList<StoreFailure> m_failures;
};

inline StoreResult StoreResult::failed(StoreProblem problem, const QString &file)
{
    StoreResult result;
    result.m_failures.append({problem, file, lastFileProblem()});
    return result;
}

inline bool StoreResult::check(bool succeeded, StoreProblem problem, const QString &file)
{
    if (!succeeded)
        m_failures.append({problem, file, lastFileProblem()});
    return succeeded;
}
