#pragma once

#include "store/StoreResult.h"

#include <QString>

// The message, title and icon the user sees for a data problem.
struct StoreMessage
{
    QString text;
    QString title;
};
StoreMessage messageFor(StoreProblem problem);

// Shows the message of each problem, in the order met; returns whether there was none.
bool showProblems(const StoreResult &result);
