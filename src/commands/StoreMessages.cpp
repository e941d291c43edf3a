/*
 * Turns the problems the data store reports into message boxes. showProblems goes through the
 * failures of a result in their order, has messageFor pick the wording and title for each kind,
 * and shows one box after another with the file and reason as details, so a caller can report an
 * operation and test its outcome in one expression.
 */
#include "StoreMessages.h"

#include "core/MessageTitles.h"
#include "platform/MessageBox.h"

#include <QDir>

StoreMessage messageFor(StoreProblem problem)
{
    const auto serious = [](const char *text) {
        return StoreMessage{QString::fromLatin1(text), MessageTitles::Serious};
    };
    // There is no default case, so a compiler that warns of unhandled enumerators can point to a
    // StoreProblem added without a message; a value outside the cases would run into undefined
    // behaviour at Q_UNREACHABLE.
    switch (problem) {
    case StoreProblem::PrepareFolders:
        return serious("Problem preparing data folders.");
    case StoreProblem::LoadTree:
        return serious("Problem loading Subject Category data.");
    case StoreProblem::SaveTree:
        return serious("Problem saving Subject Category data.");
    case StoreProblem::UpdateTree:
        return serious("Problem updating Subject Category data.");
    // Text and title match the error trap in CategoryCommands::CreateCategory, so both routes read
    // the same to the user.
    case StoreProblem::AddCategory:
        return {QStringLiteral("Problem Creating New Category."), MessageTitles::Critical};
    case StoreProblem::LoadSearches:
        return serious("Problem loading Search Item data.");
    case StoreProblem::SaveSearches:
        return serious("Problem saving Seekwell data.");
    case StoreProblem::UpdateSearches:
        return serious("Problem updating Web Search data.");
    case StoreProblem::Synchronise:
        return serious("Problem synchronizing data files.");
    case StoreProblem::LoadConfig:
        return serious("Problem loading Configuration settings.");
    case StoreProblem::SaveConfig:
        return serious("Problem saving configuration settings.");
    }
    Q_UNREACHABLE();
    return {};
}

bool showProblems(const StoreResult &result)
{
    for (const StoreFailure &failure : result.failures()) {
        const StoreMessage m = messageFor(failure.kind);
        // What failed and why go into the details, and to standard error.
        QString details;
        // With a file but no reason, the details are the path alone.
        if (!failure.file.isEmpty())
            details = QDir::toNativeSeparators(failure.file)
                      + (failure.reason.isEmpty() ? QString() : QStringLiteral(": ") + failure.reason);
        MessageBox::show({m.text, m.title, MessageBox::Critical, MessageBox::Ok, MessageBox::Ok, {},
                          details});
    }
    return result.ok();
}
