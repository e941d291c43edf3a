// Built only by the test "upward_include_refused": the data layer reaching up
// to the commands' layer, which its include folders do not offer.
#include "store/TreeFile.h"
#include "commands/MainWindowOps.h"
