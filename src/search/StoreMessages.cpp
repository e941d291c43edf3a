/*
 * Turns the problems held in a store result into message boxes: one function picks the text and
 * title for a problem, the other shows them and passes on whether the result was ok.
 */
#include "StoreMessages.h"

#include "core/MessageTitles.h"
#include "platform/MessageBox.h"

StoreMessage messageFor(StoreProblem problem)
{
    // Texts given here are decoded as Latin-1, so they have to stay within that character set.
    const auto serious = [](const char *text) {
        return StoreMessage{QString::fromLatin1(text), MessageTitles::Serious};
    };
    switch (problem) {
    case StoreProblem::PrepareFolders:
        return serious("Problem preparing data folders.");
    case StoreProblem::LoadTree:
        return serious("Problem loading Subject Category data.");
    case StoreProblem::SaveTree:
        return serious("Problem saving Subject Category data.");
    case StoreProblem::UpdateTree:
        return serious("Problem updating Subject Category data.");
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
    // The switch has no default, so a compiler can warn about a problem without a text. Each new
    // StoreProblem needs its own case, as reaching this point is undefined behaviour.
    Q_UNREACHABLE();
    return {};
}

bool showProblems(const StoreResult &result)
{
    // One box per problem, in the order of the result; a result without problems shows nothing.
    for (StoreProblem problem : result.problems()) {
        const StoreMessage m = messageFor(problem);
        MessageBox::show(m.text, m.title, MessageBox::Critical);
    }
    return result.ok();
}
