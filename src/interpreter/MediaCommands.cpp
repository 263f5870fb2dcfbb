#include "interpreter/ScriptCommand.h"

std::span<const TCommandEntry> MediaCommands() { return {}; }
