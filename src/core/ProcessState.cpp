/*
 * Builds the shared state on the first call and returns that same object afterwards.
 */
#include "ProcessState.h"

ProcessState &Process()
{
    static ProcessState state;
    return state;
}
