// The demo game played end to end by the real player, headless on the frame clock: each replay
// of tests/e2e/replays presses its keys from the logos through the title into the town and
// on. A run is judged by the state it leaves (its --save-state file, read back here) and by
// screenshots compared byte for byte with the pictures committed beside the replays; a picture
// that differs is written beside its expected one as NAME.actual.png for a person to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PlayerRun.h"
#include "database/LD_DataBase.h"
#include "state/SaveData.h"

namespace {

namespace fs = std::filesystem;

const fs::path ReplayFolder = fs::path(TESSERA_SOURCE_DIR) / "tests/e2e/replays";
const fs::path DemoFolder = fs::path(TESSERA_BINARY_DIR) / "demo";

struct TShot {
  int Frame;
  const char* Picture;  // replays/<Picture>.png
};

// Where a replay leaves the game. Switches not listed must be off; the variables listed must
// hold their values, and the party must hold the listed copies of each item (item id, count).
struct TOutcome {
  uint8_t SceneId;
  int32_t MapId, X, Y;
  std::vector<int32_t> SwitchesOn;
  std::vector<std::pair<int32_t, int32_t>> Variables;
  int32_t Gold;
  std::vector<uint16_t> Members;
  std::vector<std::pair<int32_t, int32_t>> Held = {};
};

// A replay played up to Frames. One input file may be stopped at several frames, each a case
// of its own.
struct TReplay {
  const char* Name;
  const char* Input;  // replays/<Input>.txt
  int Seed, Frames;
  std::vector<TShot> Shots;
  TOutcome Outcome;
};

constexpr uint8_t FieldScene = 0, TitleScene = 6;

// The demo's start party, and the party once Garrick joined.
const std::vector<uint16_t> StartParty = {1, 2}, WithGarrick = {1, 2, 3};

// clang-format off
const TReplay Replays[] = {
  // Gold 0 takes the well's "Toss one" to the empty purse; "Step back" ends it too. Variable 2,
  // the number input's, is never asked for.
  {"well-with-empty-purse", "well-with-empty-purse", 1, 1060,
   {{760, "well-choice"}, {820, "well-purse-empty"}, {1010, "well-step-back"}},
   {FieldScene, 1, 16, 9, {}, {{2, 0}}, 0, StartParty}},
  // The elder's last line turns switch 8 on; Garrick's adds actor 3 and switch 2.
  {"elder-and-garrick", "elder-and-garrick", 1, 1070,
   {{720, "elder-speaks"}, {1010, "garrick-joins"}},
   {FieldScene, 1, 12, 9, {2, 8}, {}, 0, WithGarrick}},
  // The chest: switch 1, 100 gold and two of item 2. The well takes one coin; the number input writes variable 2.
  {"garden-chest-and-well", "garden-chest-and-well", 1, 1440,
   {{870, "chest-opened"}, {1390, "well-number-input"}, {1440, "well-wishes"}},
   {FieldScene, 1, 16, 9, {1}, {{2, 3}}, 99, StartParty, {{2, 2}}}},
  // The door's teleport leads inside; the exit's leads back beside the door.
  {"elder-house-inside", "elder-house-door", 1, 720,
   {{720, "elder-house-inside"}},
   {FieldScene, 2, 34, 8, {}, {}, 0, StartParty}},
  {"elder-house-door", "elder-house-door", 1, 840,
   {{840, "elder-house-left"}},
   {FieldScene, 1, 14, 6, {}, {}, 0, StartParty}},
  // F12 drops the game in play: the title shows over a reset state, and New Game starts afresh.
  {"before-back-to-title", "back-to-title", 1, 825, {},
   {FieldScene, 1, 17, 8, {8}, {}, 0, StartParty}},
  {"title-after-reset", "back-to-title", 1, 960,
   {{960, "title-after-reset"}},
   {TitleScene, 0, 0, 0, {}, {}, 0, StartParty}},
  {"back-to-title", "back-to-title", 1, 1120, {},
   {FieldScene, 1, 15, 12, {}, {}, 0, StartParty}},
};
// clang-format on

// Failures name the case instead of dumping its bytes.
void PrintTo(const TReplay& Replay, std::ostream* Out) {
  *Out << Replay.Input << ".txt up to frame " << Replay.Frames;
}

// What a run left behind, read before its scratch folder goes.
struct TPlayed {
  TRun Run;
  std::string SaveState;
  std::map<std::string, std::string> Pictures;  // by picture name
};

std::string ReplayArguments(const TReplay& Replay, const TTestFolder& Home) {
  std::string Arguments = "--headless --fast --seed " + std::to_string(Replay.Seed) + " --frames " +
                          std::to_string(Replay.Frames) + " --input '" +
                          (ReplayFolder / (std::string(Replay.Input) + ".txt")).string() + "' --game '" +
                          DemoFolder.string() + "' --save-state '" + (Home / "state.lsd") + "'";
  for (const TShot& Shot : Replay.Shots)
    Arguments += " --screenshot '" + std::to_string(Shot.Frame) + ":" + (Home / Shot.Picture) + ".png'";
  return Arguments;
}

// Each replay is played once however many tests look at it.
const TPlayed& Played(const TReplay& Replay) {
  static std::map<std::string, TPlayed> Runs;
  const auto Found = Runs.find(Replay.Name);
  if (Found != Runs.end()) return Found->second;
  const TTestFolder Home;
  TPlayed Played;
  Played.Run = Play(Home, ReplayArguments(Replay, Home));
  Played.SaveState = ReadFile(Home / "state.lsd");
  for (const TShot& Shot : Replay.Shots) Played.Pictures[Shot.Picture] = ReadFile(Home / Shot.Picture + ".png");
  return Runs.emplace(Replay.Name, std::move(Played)).first->second;
}

// "talk-to-elder" as "TalkToElder".
std::string TestName(const std::string& ReplayName) {
  std::string Name;
  bool WordStart = true;
  for (const char C : ReplayName) {
    if (C == '-') {
      WordStart = true;
      continue;
    }
    Name += WordStart ? char(std::toupper(static_cast<unsigned char>(C))) : C;
    WordStart = false;
  }
  return Name;
}

TBytes AsBytes(const std::string& Text) { return TBytes(Text.begin(), Text.end()); }

class DemoReplay : public testing::TestWithParam<TReplay> {
 protected:
  static void SetUpTestSuite() {
    Database_ = std::make_unique<TLcfDataBase>();
    Database_->LoadFromFile((DemoFolder / "data/$$$.B").string());
  }
  static void TearDownTestSuite() { Database_.reset(); }

  // The replay's run, which must have ended cleanly and silently with its state written.
  const TPlayed& PlayedCleanly() {
    const TPlayed& Run = Played(GetParam());
    EXPECT_EQ(Run.Run.ExitCode, 0) << Run.Run.Output;
    EXPECT_EQ(Run.Run.Output, "");
    return Run;
  }

  std::unique_ptr<TLcfgSaveData> LoadState(const std::string& File) {
    auto State = std::make_unique<TLcfgSaveData>(*Database_);
    State->LoadFromBytes(AsBytes(File));
    return State;
  }

  static std::unique_ptr<TLcfDataBase> Database_;
};

std::unique_ptr<TLcfDataBase> DemoReplay::Database_;

std::vector<int32_t> SwitchesOn(const TLcfgSystem& System) {
  std::vector<int32_t> On;
  for (int32_t Id = 1; Id <= System.SwitchCount; ++Id)
    if (System.GetSwitch(Id)) On.push_back(Id);
  return On;
}

}  // namespace

TEST_P(DemoReplay, LeavesTheGameWhereItsKeysLead) {
  const TPlayed& Run = PlayedCleanly();
  ASSERT_FALSE(Run.SaveState.empty());
  const auto State = LoadState(Run.SaveState);
  const TOutcome& Expected = GetParam().Outcome;
  EXPECT_EQ(State->System.SceneId, Expected.SceneId);
  EXPECT_EQ(State->Player.MapId, Expected.MapId);
  EXPECT_EQ(State->Player.X, Expected.X);
  EXPECT_EQ(State->Player.Y, Expected.Y);
  EXPECT_EQ(SwitchesOn(State->System), Expected.SwitchesOn);
  for (const auto& [Id, Value] : Expected.Variables) EXPECT_EQ(State->System.GetVariable(Id), Value) << "variable " << Id;
  EXPECT_EQ(State->Party.Gold, Expected.Gold);
  EXPECT_EQ(State->Party.Members, Expected.Members);
  for (const auto& [Item, Count] : Expected.Held) EXPECT_EQ(State->Party.HeldCount(Item), Count) << "item " << Item;
}

TEST_P(DemoReplay, ShowsTheCommittedPictures) {
  const TPlayed& Run = PlayedCleanly();
  for (const TShot& Shot : GetParam().Shots) {
    const fs::path Expected = ReplayFolder / (std::string(Shot.Picture) + ".png");
    const fs::path Actual = ReplayFolder / (std::string(Shot.Picture) + ".actual.png");
    const std::string& Picture = Run.Pictures.at(Shot.Picture);
    ASSERT_FALSE(Picture.empty()) << "no screenshot after frame " << Shot.Frame;
    if (fs::exists(Expected) && ReadFile(Expected.string()) == Picture) {
      fs::remove(Actual);
      continue;
    }
    std::ofstream(Actual, std::ios::binary) << Picture;
    ADD_FAILURE() << "after frame " << Shot.Frame << " the screen differs from " << Expected.string()
                  << "; it is written to " << Actual.string();
  }
}

// The state a run leaves is a whole save: loaded and saved again it gives back its own bytes.
TEST_P(DemoReplay, ItsSaveStateLoadsIntoTheSameState) {
  const TPlayed& Run = PlayedCleanly();
  ASSERT_FALSE(Run.SaveState.empty());
  const auto State = LoadState(Run.SaveState);
  EXPECT_TRUE(State->SaveToBytes() == AsBytes(Run.SaveState));
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoReplay, testing::ValuesIn(Replays),
                         [](const testing::TestParamInfo<TReplay>& Info) { return TestName(Info.param.Name); });
