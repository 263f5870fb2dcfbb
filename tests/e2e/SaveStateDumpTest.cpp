// A replay's --save-state file looked into as a person would: `gamekit dump` shows the map the
// replay ended on, where the party stands and the switches its scripts turned on, and
// `gamekit build` of that dump writes the file back byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

namespace fs = std::filesystem;
using TJson = nlohmann::ordered_json;

const fs::path ReplayFolder = fs::path(TESSERA_SOURCE_DIR) / "tests/e2e/replays";
const fs::path DemoFolder = fs::path(TESSERA_BINARY_DIR) / "demo";
const std::string Gamekit = TESSERA_BINARY_DIR "/gamekit";

// A replay played up to Frames, and where its save state must say it left the game.
struct TDumpCase {
  const char* Name;
  const char* Input;  // replays/<Input>.txt
  int Frames;
  int32_t MapId, X, Y;
  std::vector<int32_t> SwitchesOn;  // every other switch is off
};

const TDumpCase Cases[] = {
    // The elder's last line turns switch 8 on; Garrick joining turns switch 2 on.
    {"ElderAndGarrick", "elder-and-garrick", 1070, 1, 12, 9, {2, 8}},
    // Through the elder's door into his house, which is a map of its own.
    {"InsideTheElderHouse", "elder-house-door", 720, 2, 34, 8, {}},
};

void PrintTo(const TDumpCase& Case, std::ostream* Out) { *Out << Case.Input << ".txt up to frame " << Case.Frames; }

// A command's exit code and what it printed on stdout and stderr.
TRun RunCommand(const std::string& Command) {
  TRun Run;
  FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
  if (!Pipe) return Run;
  std::array<char, 4096> Buffer;
  while (size_t N = fread(Buffer.data(), 1, Buffer.size(), Pipe)) Run.Output.append(Buffer.data(), N);
  const int Status = pclose(Pipe);
  Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Run;
}

// The replay's state file, its dump and the file built from the dump, read before the scratch
// folder goes.
struct TDumped {
  TRun Play, Dump, Build;
  std::string SaveState, Json, Rebuilt;
};

TDumped PlayDumpAndBuild(const TDumpCase& Case) {
  const TTestFolder Home;
  const std::string State = Home / "state.lsd", Json = Home / "state.json", Rebuilt = Home / "rebuilt.lsd";
  TDumped Result;
  Result.Play = Play(Home, "--headless --fast --seed 1 --frames " + std::to_string(Case.Frames) + " --input '" +
                               (ReplayFolder / (std::string(Case.Input) + ".txt")).string() + "' --game '" +
                               DemoFolder.string() + "' --save-state '" + State + "'");
  Result.SaveState = ReadFile(State);
  Result.Dump = RunCommand("'" + Gamekit + "' dump '" + State + "' -o '" + Json + "'");
  Result.Json = ReadFile(Json);
  Result.Build = RunCommand("'" + Gamekit + "' build '" + Json + "' '" + Rebuilt + "'");
  Result.Rebuilt = ReadFile(Rebuilt);
  return Result;
}

// Each replay is played and dumped once however many tests look at it.
const TDumped& Dumped(const TDumpCase& Case) {
  static std::map<std::string, TDumped> Runs;
  const auto Found = Runs.find(Case.Name);
  if (Found != Runs.end()) return Found->second;
  return Runs.emplace(Case.Name, PlayDumpAndBuild(Case)).first->second;
}

// The ids of the switches that are on, from the dump's switch array (id 1 first).
std::vector<int32_t> SwitchesOn(const TJson& Switches) {
  std::vector<int32_t> On;
  for (size_t I = 0; I < Switches.size(); ++I)
    if (Switches[I] != 0) On.push_back(int32_t(I + 1));
  return On;
}

class SaveStateDump : public testing::TestWithParam<TDumpCase> {
 protected:
  // The run and the dump, both of which must have ended cleanly.
  const TDumped& DumpedCleanly() {
    const TDumped& Run = Dumped(GetParam());
    EXPECT_EQ(Run.Play.ExitCode, 0) << Run.Play.Output;
    EXPECT_FALSE(Run.SaveState.empty()) << "no save state was written";
    EXPECT_EQ(Run.Dump.ExitCode, 0) << Run.Dump.Output;
    return Run;
  }
};

}  // namespace

TEST_P(SaveStateDump, ShowsTheMapThePositionAndTheSwitchesTheReplayLeft) {
  const TDumped& Run = DumpedCleanly();
  const TJson Document = TJson::parse(Run.Json, nullptr, false);
  ASSERT_FALSE(Document.is_discarded()) << "the dump is not JSON:\n" << Run.Json;
  EXPECT_EQ(Document.value("header", ""), "LcfSaveData");
  const TJson& Body = Document.at("body");
  const TDumpCase& Expected = GetParam();
  const TJson& Player = Body.at("Player");
  EXPECT_EQ(Player.value("MapId", -1), Expected.MapId);
  EXPECT_EQ(Player.value("X", -1), Expected.X);
  EXPECT_EQ(Player.value("Y", -1), Expected.Y);
  // A game that never turned a switch on may leave the array out.
  const TJson Switches = Body.at("System").value("Switches", TJson::array());
  ASSERT_TRUE(Switches.is_array()) << "the switches are not shown readably: " << Switches.dump();
  EXPECT_EQ(SwitchesOn(Switches), Expected.SwitchesOn);
}

TEST_P(SaveStateDump, BuildsBackIntoTheSameBytes) {
  const TDumped& Run = DumpedCleanly();
  ASSERT_EQ(Run.Build.ExitCode, 0) << Run.Build.Output;
  EXPECT_EQ(Run.Rebuilt.size(), Run.SaveState.size());
  EXPECT_TRUE(Run.Rebuilt == Run.SaveState) << "gamekit build of the dump differs from the save state";
}

INSTANTIATE_TEST_SUITE_P(Demo, SaveStateDump, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TDumpCase>& Info) { return std::string(Info.param.Name); });
