// tessera: plays a game folder made by the game editor.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "shell/Startup.h"

namespace {

std::string ProgramPath(const char* Argv0) {
  char Buffer[PATH_MAX];
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer - 1);
  if (Length > 0) return std::string(Buffer, size_t(Length));
  return Argv0 ? Argv0 : "";
}

}  // namespace

int main(int Argc, char** Argv) {
  std::vector<std::string> Arguments(Argv + 1, Argv + Argc);
  return RunTessera(Arguments, ProgramPath(Argc > 0 ? Argv[0] : nullptr));
}
