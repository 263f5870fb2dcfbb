// The demo game played end to end by the real player, headless on the frame clock: each replay
// of tests/e2e/replays presses its keys from the logos through the title into the town and
// on. A run is judged by the state it leaves (its --save-state file, read back here) and by
// screenshots compared byte for byte with the pictures committed beside the replays; a picture
// that differs is written beside its expected one as NAME.actual.png for a person to look at.
// Battle tests run the same way: the program fights one troop with the test party and ends.
// Each run plays on its own copy of the demo, so a save it writes stays in its scratch folder and
// a save a person made in the build's demo folder is never seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The party's battle counters.
struct TCounters {
  int32_t Battles = 0, Victories = 0, Defeats = 0, Escapes = 0;
};

// An actor's hit points and the item ids of its slots, weapon to accessory.
struct TActorOutcome {
  int32_t ActorId, Hp;
  std::array<uint16_t, 5> Equipment;
};

// Where a replay leaves the game. Switches not listed must be off; the variables listed must
// hold their values, the party must hold the listed copies of each item (item id, count), the
// listed actors their experience (actor id, experience) and their hit points and equipment, and
// the game folder exactly the listed save files.
struct TOutcome {
  uint8_t SceneId;
  int32_t MapId, X, Y;
  std::vector<int32_t> SwitchesOn;
  std::vector<std::pair<int32_t, int32_t>> Variables;
  int32_t Gold;
  std::vector<uint16_t> Members;
  std::vector<std::pair<int32_t, int32_t>> Held = {};
  TCounters Counters = {};
  std::vector<std::pair<int32_t, int32_t>> Experience = {};
  std::vector<TActorOutcome> Actors = {};
  std::vector<std::string> SaveFiles = {};
};

// A replay played up to Frames. One input file may be stopped at several frames, each a case
// of its own.
struct TReplay {
  const char* Name;
  const char* Input;  // replays/<Input>.txt
  int Seed, Frames;
  std::vector<TShot> Shots;
  TOutcome Outcome;
  const char* Words = "";  // the positional words, such as "TestPlay"
};

constexpr uint8_t FieldScene = 0, TitleScene = 6, GameOverScene = 7;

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
  // The south exit of the town leads onto the fields, where no step has been taken yet.
  {"into-greenmere-fields", "greenmere-encounter", 1, 740,
   {{740, "greenmere-fields"}},
   {FieldScene, 3, 22, 1, {}, {}, 0, StartParty}},
  // A step on the fields meets two slimes; won, they leave 4 experience and 6 gold each and a
  // Potion, and the battle is counted.
  {"greenmere-encounter", "greenmere-encounter", 1, 2560,
   {{1020, "slimes-appear"}, {1140, "slime-target"}, {2420, "slimes-spoils"}},
   {FieldScene, 3, 17, 10, {}, {}, 12, StartParty, {{1, 1}}, {1, 1}, {{1, 8}, {2, 8}}}},
  // The starting party loses to the Golem: a defeat that may not continue goes to the game-over
  // scene without counting the battle, and Decision there starts the game anew at the title.
  {"golem-defeat", "golem-defeat", 1, 3690,
   {{3690, "game-over"}},
   {GameOverScene, 6, 9, 6, {}, {}, 0, StartParty}, "TestPlay"},
  {"golem-defeat-to-title", "golem-defeat", 1, 3960,
   {{3960, "title-after-game-over"}},
   {TitleScene, 0, 0, 0, {}, {}, 0, StartParty}, "TestPlay"},
  // After the slimes the Potion heals Lyra to her 38 HP, Rowan keeps his 51, and her Leather Cap
  // goes into the bag; saved into file 1, dropped with F12 and continued from the title, the game
  // is back on the fields as it was saved.
  {"menu-save-and-continue", "menu-save-and-continue", 1, 3560,
   {{2735, "menu-potion-on-lyra"}, {2945, "menu-equip-helmet"}, {3085, "save-list"},
    {3335, "title-with-a-save"}, {3395, "load-list"}, {3560, "continued-on-the-fields"}},
   {FieldScene, 3, 17, 10, {}, {}, 12, StartParty, {{1, 0}, {15, 1}}, {1, 1}, {{1, 8}, {2, 8}},
    {{1, 51, {7, 11, 12, 0, 0}}, {2, 38, {9, 0, 14, 0, 0}}}, {"Save01.lsd"}}},
  // The chest's 100G less two Potions at 30G, plus half of a Great Potion's 120G.
  {"merrow-item-shop", "merrow-item-shop", 1, 1700,
   {{1335, "shop-buy-list"}, {1390, "shop-buy-quantity"}, {1555, "shop-sell-quantity"}},
   {FieldScene, 2, 13, 6, {1}, {}, 100, StartParty, {{1, 2}, {2, 1}}}},
};
// clang-format on

// Failures name the case instead of dumping its bytes.
void PrintTo(const TReplay& Replay, std::ostream* Out) {
  *Out << Replay.Input << ".txt up to frame " << Replay.Frames;
}

// A battle test: `BattleTest x x <Troop>` fights that troop with the database's test party and
// ends the program after the battle, before its input runs out.
struct TBattleTest {
  const char* Name;
  const char* Input;  // replays/<Input>.txt
  const char* Troop;  // the fourth word
  int LastInputFrame;
  std::vector<TShot> Shots;
  int32_t ExpGained, Gold;  // the troop's spoils
};

// clang-format off
const TBattleTest BattleTests[] = {
  // The wolf leaves 9 experience and 12 gold.
  {"wolf", "battle-test-auto", "3", 1202, {{390, "battle-test-victory"}}, 9, 12},
  // The Golem's 200 and 300 and its two slimes' 4 and 6 each: the slimes its page revealed count.
  {"golem", "battle-test-golem", "7", 4808,
   {{2560, "golem-calls-slimes"}, {2740, "golem-with-slimes"}}, 208, 312},
};
// clang-format on

void PrintTo(const TBattleTest& Test, std::ostream* Out) { *Out << "BattleTest x x " << Test.Troop; }

// One run of the player on the demo.
struct TDemoRun {
  std::string Key;  // the run is played once per key, however many tests look at it
  std::string Input;
  int Seed, Frames;
  std::vector<TShot> Shots;
  std::string Words;
};

// What a run left behind, read before its scratch folder goes.
struct TPlayed {
  TRun Run;
  std::string SaveState;
  std::map<std::string, std::string> Pictures;  // by picture name; empty when none was written
  std::vector<std::string> SaveFiles;            // the save files in its copy of the game, by name
  bool WroteUserData = false;                    // anything in its user data folder
};

// The folders the build keeps inside the demo folder for its own steps hold no game file.
bool IsBuildFolder(const fs::path& Entry) {
  return Entry.filename() == "CMakeFiles" || fs::exists(Entry / "cmake_install.cmake");
}

bool IsSaveFile(const fs::path& Entry) {
  const std::string Name = Entry.filename().string();
  return Name.rfind("Save", 0) == 0 && Entry.extension() == ".lsd";
}

// The demo's game files, without its saves, copied into Home/game.
std::string CopyOfTheDemo(const TTestFolder& Home) {
  const fs::path Game = Home / "game";
  fs::create_directories(Game);
  for (const fs::directory_entry& Entry : fs::directory_iterator(DemoFolder)) {
    if (IsBuildFolder(Entry.path()) || IsSaveFile(Entry.path())) continue;
    fs::copy(Entry.path(), Game / Entry.path().filename(), fs::copy_options::recursive);
  }
  return Game.string();
}

std::vector<std::string> SaveFilesIn(const fs::path& Game) {
  std::vector<std::string> Names;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Game))
    if (IsSaveFile(Entry.path())) Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string RunArguments(const TDemoRun& Run, const TTestFolder& Home, const std::string& Game) {
  std::string Arguments = "--headless --fast --seed " + std::to_string(Run.Seed) + " --frames " +
                          std::to_string(Run.Frames) + " --input '" +
                          (ReplayFolder / (Run.Input + ".txt")).string() + "' --game '" + Game +
                          "' --save-state '" + (Home / "state.lsd") + "'";
  for (const TShot& Shot : Run.Shots)
    Arguments += " --screenshot '" + std::to_string(Shot.Frame) + ":" + (Home / Shot.Picture) + ".png'";
  return Arguments + " " + Run.Words;
}

const TPlayed& Played(const TDemoRun& Run) {
  static std::map<std::string, TPlayed> Runs;
  const auto Found = Runs.find(Run.Key);
  if (Found != Runs.end()) return Found->second;
  const TTestFolder Home;
  TPlayed Played;
  const std::string Game = CopyOfTheDemo(Home);
  Played.Run = Play(Home, RunArguments(Run, Home, Game));
  Played.SaveState = ReadFile(Home / "state.lsd");
  Played.SaveFiles = SaveFilesIn(Game);
  Played.WroteUserData = fs::exists(Home / "share");
  for (const TShot& Shot : Run.Shots) Played.Pictures[Shot.Picture] = ReadFile(Home / Shot.Picture + ".png");
  return Runs.emplace(Run.Key, std::move(Played)).first->second;
}

const TPlayed& Played(const TReplay& Replay) {
  return Played({Replay.Name, Replay.Input, Replay.Seed, Replay.Frames, Replay.Shots, Replay.Words});
}

// The picture a battle test would have taken once its input had run out, had it still run.
constexpr const char* AfterInputPicture = "after-the-input";

// A battle test that does not end would wait for keys forever; the frame limit, far past the
// input, turns that into a failure.
constexpr int StuckBattleFrames = 600;

const TPlayed& Played(const TBattleTest& Test) {
  std::vector<TShot> Shots = Test.Shots;
  Shots.push_back({Test.LastInputFrame, AfterInputPicture});
  return Played({std::string("battle-test-") + Test.Name, Test.Input, 1, Test.LastInputFrame + StuckBattleFrames,
                 Shots, std::string("BattleTest x x ") + Test.Troop});
}

// The screen after the shot's frame must be the committed picture; one that differs is written
// beside it for a person to look at.
void ExpectCommittedPicture(const TShot& Shot, const std::string& Picture) {
  const fs::path Expected = ReplayFolder / (std::string(Shot.Picture) + ".png");
  const fs::path Actual = ReplayFolder / (std::string(Shot.Picture) + ".actual.png");
  if (Picture.empty()) {
    ADD_FAILURE() << "no screenshot after frame " << Shot.Frame;
    return;
  }
  if (fs::exists(Expected) && ReadFile(Expected.string()) == Picture) {
    fs::remove(Actual);
    return;
  }
  std::ofstream(Actual, std::ios::binary) << Picture;
  ADD_FAILURE() << "after frame " << Shot.Frame << " the screen differs from " << Expected.string()
                << "; it is written to " << Actual.string();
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

// The demo's database, loaded once for a suite, reads the save states the runs leave.
class DemoRunTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Database_ = std::make_unique<TLcfDataBase>();
    Database_->LoadFromFile((DemoFolder / "data/$$$.B").string());
  }
  static void TearDownTestSuite() { Database_.reset(); }

  // The run, which must have ended cleanly and silently with its state written.
  static const TPlayed& Cleanly(const TPlayed& Run) {
    EXPECT_EQ(Run.Run.ExitCode, 0) << Run.Run.Output;
    EXPECT_EQ(Run.Run.Output, "");
    return Run;
  }

  static std::unique_ptr<TLcfgSaveData> LoadState(const std::string& File) {
    auto State = std::make_unique<TLcfgSaveData>(*Database_);
    State->LoadFromBytes(AsBytes(File));
    return State;
  }

  static std::unique_ptr<TLcfDataBase> Database_;
};

std::unique_ptr<TLcfDataBase> DemoRunTest::Database_;

class DemoReplay : public DemoRunTest, public testing::WithParamInterface<TReplay> {
 protected:
  const TPlayed& PlayedCleanly() { return Cleanly(Played(GetParam())); }
};

class DemoBattleTest : public DemoRunTest, public testing::WithParamInterface<TBattleTest> {
 protected:
  const TPlayed& PlayedCleanly() { return Cleanly(Played(GetParam())); }
};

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
  EXPECT_EQ(State->Party.Battles, Expected.Counters.Battles);
  EXPECT_EQ(State->Party.Victories, Expected.Counters.Victories);
  EXPECT_EQ(State->Party.Defeats, Expected.Counters.Defeats);
  EXPECT_EQ(State->Party.Escapes, Expected.Counters.Escapes);
  for (const auto& [Id, Exp] : Expected.Experience) {
    const TLcfgPlayerItem* Actor = State->Actors.Find(Id);
    ASSERT_NE(Actor, nullptr) << "actor " << Id;
    EXPECT_EQ(Actor->Exp, Exp) << "actor " << Id;
  }
  for (const TActorOutcome& Outcome : Expected.Actors) {
    const TLcfgPlayerItem* Actor = State->Actors.Find(Outcome.ActorId);
    ASSERT_NE(Actor, nullptr) << "actor " << Outcome.ActorId;
    EXPECT_EQ(Actor->Hp, Outcome.Hp) << "actor " << Outcome.ActorId;
    EXPECT_EQ(Actor->Equipment, Outcome.Equipment) << "actor " << Outcome.ActorId;
  }
}

// Saves go into the game's folder, which is writable here, and never into the user's.
TEST_P(DemoReplay, SavesIntoTheGameFolderOnly) {
  const TPlayed& Run = PlayedCleanly();
  EXPECT_EQ(Run.SaveFiles, GetParam().Outcome.SaveFiles);
  EXPECT_FALSE(Run.WroteUserData);
}

TEST_P(DemoReplay, ShowsTheCommittedPictures) {
  const TPlayed& Run = PlayedCleanly();
  for (const TShot& Shot : GetParam().Shots) ExpectCommittedPicture(Shot, Run.Pictures.at(Shot.Picture));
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

TEST_P(DemoBattleTest, EndsTheProgramAfterTheBattle) {
  const TPlayed& Run = PlayedCleanly();
  EXPECT_EQ(Run.Pictures.at(AfterInputPicture), "")
      << "still running after frame " << GetParam().LastInputFrame << ", the input's last";
}

// Every member of the test party joined at its level, lived through the battle and gained the
// troop's experience; the gold is the troop's alone.
TEST_P(DemoBattleTest, TheTestPartyTakesTheTroopsSpoils) {
  const TPlayed& Run = PlayedCleanly();
  ASSERT_FALSE(Run.SaveState.empty());
  const auto State = LoadState(Run.SaveState);
  const TLcfTestPlayer& TestParty = Database_->System.TestParty;
  std::vector<uint16_t> TestMembers;
  for (size_t I = 0; I < TestParty.Count(); ++I) {
    const TLcfTestPlayerItem& Entry = *TestParty.Items(I);
    TestMembers.push_back(uint16_t(Entry.ActorId));
    const TLcfgPlayerItem* Actor = State->Actors.Find(Entry.ActorId);
    ASSERT_NE(Actor, nullptr) << "actor " << Entry.ActorId;
    EXPECT_GT(Actor->Hp, 0) << "actor " << Entry.ActorId;
    EXPECT_EQ(Actor->Exp, Actor->ExpForLevel(*Database_, Entry.Level) + GetParam().ExpGained)
        << "actor " << Entry.ActorId;
  }
  EXPECT_EQ(State->Party.Members, TestMembers);
  EXPECT_EQ(State->Party.Gold, GetParam().Gold);
}

TEST_P(DemoBattleTest, ShowsTheCommittedPictures) {
  const TPlayed& Run = PlayedCleanly();
  for (const TShot& Shot : GetParam().Shots) ExpectCommittedPicture(Shot, Run.Pictures.at(Shot.Picture));
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoBattleTest, testing::ValuesIn(BattleTests),
                         [](const testing::TestParamInfo<TBattleTest>& Info) { return TestName(Info.param.Name); });

// The troop of a battle test is a whole number; anything else stops the program with the troop
// list's own error before a battle begins.
TEST(DemoBattleTestWords, ATroopThatIsNoNumberIsRefused) {
  const TTestFolder Home;
  const TRun Run = Play(Home, "--headless --fast --frames 300 --game '" + DemoFolder.string() + "' BattleTest x x abc");
  EXPECT_NE(Run.ExitCode, 0);
  EXPECT_NE(Run.Output.find("Invalid Monsters Group"), std::string::npos) << Run.Output;
}
