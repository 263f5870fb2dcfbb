// Runs the real tessera program and collects what it printed and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TestFolder.h"

struct TRun {
  int ExitCode = -1;
  std::string Output;  // stdout and stderr together
};

// Runs the player with Arguments (quoted by the caller) and a user configuration and data
// folder of its own under Home, so no setting or save of the machine's user is seen.
inline TRun Play(const TTestFolder& Home, const std::string& Arguments) {
  const std::string Command = "env -u TESSERA_PACKAGE XDG_CONFIG_HOME='" + (Home / "cfg") +
                              "' XDG_DATA_HOME='" + (Home / "share") + "' '" TESSERA_BINARY_DIR
                              "/tessera' " + Arguments + " 2>&1";
  TRun Run;
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return Run;
  std::array<char, 4096> Buffer;
  while (size_t N = fread(Buffer.data(), 1, Buffer.size(), Pipe)) Run.Output.append(Buffer.data(), N);
  const int Status = pclose(Pipe);
  Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Run;
}

inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}
