#include "interpreter/ScriptCommand.h"

std::span<const TCommandEntry> SceneCommands() { return {}; }
