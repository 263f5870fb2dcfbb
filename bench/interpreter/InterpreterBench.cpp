// The event interpreter on a small map: the frame of a script that loops without waiting (the
// most one frame can cost, since the line limit ends it), the copy of a long common event that a
// call makes, and the page refresh that every switch or variable command runs over the events.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchDevice.h"
#include "BenchPictures.h"
#include "data/ByteStream.h"
#include "data/GameFolder.h"
#include "devices/CadenzaBridge.h"
#include "devices/MultiInput.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/NullScriptServices.h"
#include "interpreter/ScriptWorld.h"
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "platform/Platform.h"
#include "state/MapWorld.h"
#include "windows/LW_Message.h"

namespace {

// Counts what the map asks for and loads nothing: the map unit is built in memory.
class TCountingMapServices : public TMapServices {
 public:
  void LoadMapUnit(int32_t) override { ++Requests; }
  TPanoramaSize LoadPanorama(const std::string&) override { return {16, 16}; }
  void LoadCharSet(const std::string&) override { ++Requests; }
  void PlaySound(const TLcfSound&) override { ++Requests; }
  void RunParallel(TLcfgEventItem&) override { ++Requests; }
  void PlayMusic(const TLcfMusic&) override { ++Requests; }
  void PlaySystemSound(ESystemSound) override { ++Requests; }
  void StartBattle(const TBattleRequest&) override { ++Requests; }
  int64_t Requests = 0;
};


class TQuietSounds : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound) override {}
};

class TFieldStage : public TMessageStage {
 public:
  EScene Scene() const override { return EScene::Field; }
  bool TestPlay() const override { return false; }
  int32_t PlayerScreenY() const override { return 120; }
};

constexpr int32_t MapWidth = 20, MapHeight = 15, LowerChip = 5000;

// The game data and the saved state of a 20 x 15 map of plain tiles with EventCount events in
// rows from the top left. Every event has three pages: none, one on switch 1, and one on its
// own switch, a variable and an item, which holds from the start. Switch 1 decides nothing
// while the third page holds, so toggling it changes no page.
struct TBenchGame {
  explicit TBenchGame(int32_t EventCount) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(0x0f);
    Chips.UpperFlags.fill(0x1f);
    MapTree.GetOrCreate(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(MapWidth, MapHeight);
    for (int32_t Y = 0; Y < MapHeight; ++Y)
      for (int32_t X = 0; X < MapWidth; ++X) Unit.LowerLayer.SetTile(X, Y, LowerChip);
    for (int32_t Id = 1; Id <= EventCount; ++Id) AddEvent(Id);
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Map.SetChipSet(Database, 0);
    State->Player.MapId = 1;
    State->Player.X = MapWidth - 1;
    State->Player.Y = MapHeight - 1;
    for (int32_t Id = 2; Id <= 9; ++Id) State->System.SetSwitch(Id, 1);
    State->System.SetVariable(1, 5);
    State->Party.GainItem(1, 1);
    TMapWorld W = MapWorld();
    State->Map.Enter(W, true);
  }

  TMapWorld MapWorld() { return {Database, MapTree, *State, Random, MapServices}; }

  void AddEvent(int32_t Id) {
    TLcfEventItem& Event = Unit.Events.GetOrCreate(Id);
    Event.X = (Id - 1) % MapWidth;
    Event.Y = (Id - 1) / MapWidth;
    for (int32_t PageId = 1; PageId <= 3; ++PageId) {
      TLcfEventPageItem& Page = Event.Pages.GetOrCreate(PageId);
      Page.CharSetName = "Townsfolk" + std::to_string(PageId);
      Page.CharSetIndex = PageId;
      Page.Layer = 1;
      Page.Script.Add({10110, 0, "Good evening.", {}});
      Page.Script.Add({});
    }
    TLcfEventCondition& OnSwitch = Event.Pages.ItemById(2).Condition;
    OnSwitch.Flags = ConditionSwitchA;
    OnSwitch.SwitchA = 1;
    TLcfEventCondition& Steady = Event.Pages.ItemById(3).Condition;
    Steady.Flags = ConditionSwitchA | ConditionVariable | ConditionItem;
    Steady.SwitchA = 2 + Id % 8;
    Steady.VariableId = 1;
    Steady.VariableValue = 5;
    Steady.ItemId = 1;
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random{7};
  TCountingMapServices MapServices;
};

// What a script reaches besides the map: a real message window on a bare board, buttons over a
// headless platform, and an audio library that is never loaded, so every call does nothing.
struct TBenchScriptWorld : TBenchGame {
  explicit TBenchScriptWorld(int32_t EventCount) : TBenchGame(EventCount) {
    Screen.SetSize(320, 240);
    Skin.AssignImage(BenchSystemImage());
    Face.SetSize(48, 48);
  }

  TScriptWorld World() { return {MapWorld(), Message, Pool, Input, Audio, Services}; }

  std::unique_ptr<Platform> Device = FastHeadlessDevice();
  TMultiInput Input{*Device};
  TCadenzaBridge Audio;
  TNullScriptServices Services;
  TLcfMessagePool Pool;
  TGameFolder Folder{"/nonexistent/"};
  TLcfSystemGraphic Skin{Folder};
  TPrismBoard Screen;
  TQuietSounds Sounds;
  TFieldStage Stage;
  TPrismSheet Face;
  TLcfMessageWindow Message{TWindowContext{Screen, Skin, Input, Sounds},
                            TMessageGame{Database, State->System, State->Party, State->Actors, Face}, Stage};
};

TLcfEventScriptList Script(std::initializer_list<TLcfEventScriptLine> Lines) {
  TLcfEventScriptList List;
  for (const TLcfEventScriptLine& Line : Lines) List.Add(Line);
  List.Add({});
  return List;
}

// A loop that toggles switch 1 with nothing to wait for: each frame runs up to the line limit.
// Arg: the events on the map, which every switch line refreshes.
void BM_RunawayLoopFrame(benchmark::State& S) {
  TBenchScriptWorld Game(int32_t(S.range(0)));
  Game.State->Interpreter.Start(0, Script({{12210, 0, "", {}}, {10210, 1, "", {0, 1, 0, 2}}, {22210, 0, "", {}}}));
  TScriptWorld W = Game.World();
  for (auto _ : S) {
    TLcfgScripter(W, Game.State->Interpreter).UpdateMap();
    benchmark::DoNotOptimize(Game.State->System.GetSwitch(1));
  }
  if (!Game.State->Interpreter.IsRunning()) S.SkipWithError("the loop ended");
  S.counters["LinesPerFrame"] = TLcfgBaseScripter::LinesPerFrame;
}
BENCHMARK(BM_RunawayLoopFrame)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A loop whose body is a branch that does not hold, around Arg lines: each pass runs three lines
// (the branch, its end, the end of loop), but the branch skips its body and the end of loop
// looks back for its head, so a pass reads twice the body. The frame's cost grows with the
// length of the script, not only with the lines run.
void BM_RunawayLoopOverSkippedBody(benchmark::State& S) {
  TBenchScriptWorld Game(0);
  TLcfEventScriptList Loop;
  Loop.Add({12210, 0, "", {}});
  Loop.Add({12010, 1, "", {0, 99, 0}});  // switch 99 is off
  for (int64_t I = 0; I < S.range(0); ++I) Loop.Add({10220, 2, "", {0, 50, 50, 1, 0, 1}});
  Loop.Add({22011, 1, "", {}});
  Loop.Add({22210, 0, "", {}});
  Loop.Add({});
  Game.State->Interpreter.Start(0, Loop);
  TScriptWorld W = Game.World();
  for (auto _ : S) TLcfgScripter(W, Game.State->Interpreter).UpdateMap();
  if (!Game.State->Interpreter.IsRunning() || Game.State->System.GetVariable(50) != 0) S.SkipWithError("the body ran");
}
BENCHMARK(BM_RunawayLoopOverSkippedBody)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A long common event as editors write them: messages with continuation lines, variable and
// switch commands, conditional branches with their ends.
TLcfEventScriptList LongCommonEvent(int32_t LineCount) {
  const TLcfEventScriptLine Pattern[] = {
      {10110, 0, "The lanterns of Merrow went out at dusk, all at once.", {}},
      {20110, 0, "Nobody saw who did it.", {}},
      {10220, 0, "", {0, 5, 5, 1, 0, 1, 0}},
      {12010, 0, "", {1, 5, 0, 10, 1, 0}},
      {10210, 1, "", {0, 4, 4, 0}},
      {10310, 1, "", {0, 0, 100}},
      {22011, 0, "", {}},
      {11410, 0, "", {5}},
  };
  TLcfEventScriptList List;
  for (int32_t I = 0; I + 1 < LineCount; ++I) List.Add(Pattern[size_t(I) % std::size(Pattern)]);
  List.Add({});
  return List;
}

// The frame a call pushes: a copy of the common event's 2000 lines. The pop is not timed.
void BM_PushLongCommonEvent(benchmark::State& S) {
  TBenchScriptWorld Game(0);
  TLcfCommonEventItem& Common = Game.Database.CommonEvents.GetOrCreate(1);
  Common.Script = LongCommonEvent(int32_t(S.range(0)));
  TScriptWorld W = Game.World();
  TLcfgScripter Scripter(W, Game.State->Interpreter);
  for (auto _ : S) {
    benchmark::DoNotOptimize(&Scripter.Push(Common.Script, 0));
    S.PauseTiming();
    Game.State->Interpreter.PopFrame();
    S.ResumeTiming();
  }
}
BENCHMARK(BM_PushLongCommonEvent)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A common event of Arg lines that calls itself first thing: the calls nest up to the limit,
// each frame with its own copy, until the error ends the chain. LinesHeld is what the stack
// holds at that moment, and grows with the length of the script.
void BM_CallChainToTheLimit(benchmark::State& S) {
  TBenchScriptWorld Game(0);
  TLcfCommonEventItem& Common = Game.Database.CommonEvents.GetOrCreate(1);
  TLcfEventScriptList Chain = LongCommonEvent(int32_t(S.range(0)));
  Chain.Items.front() = {12330, 0, "", {0, 1}};
  Common.Script = Chain;
  TScriptWorld W = Game.World();
  size_t LinesHeld = 0;
  for (auto _ : S) {
    Game.State->Interpreter.Start(0, Common.Script);
    try {
      TLcfgScripter(W, Game.State->Interpreter).UpdateMap();
      S.SkipWithError("the calls did not reach the limit");
    } catch (const ELcfError&) {
    }
    S.PauseTiming();
    LinesHeld = 0;
    for (size_t I = 0; I < Game.State->Interpreter.Stack.Count(); ++I)
      LinesHeld += Game.State->Interpreter.Stack.Items(I)->Script.Count();
    Game.State->Interpreter.Clear();
    S.ResumeTiming();
  }
  S.counters["LinesHeld"] = double(LinesHeld);
}
BENCHMARK(BM_CallChainToTheLimit)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond);

// The refresh after a command that changed nothing the pages read: every event keeps its page.
void BM_RefreshAllSteady(benchmark::State& S) {
  TBenchGame Game(int32_t(S.range(0)));
  TMapWorld W = Game.MapWorld();
  for (auto _ : S) Game.State->Map.Events.RefreshAll(W);
}
BENCHMARK(BM_RefreshAllSteady)->Arg(200)->Unit(benchmark::kMicrosecond);

// The refresh after a switch that every event's last page reads: all of them take on a new page
// (its sprite, movement and a fresh parallel interpreter) every time.
void BM_RefreshAllEveryPageChanges(benchmark::State& S) {
  TBenchGame Game(int32_t(S.range(0)));
  for (int32_t Id = 2; Id <= 9; ++Id) Game.State->System.SetSwitch(Id, 0);
  TMapWorld W = Game.MapWorld();
  uint8_t On = 0;
  for (auto _ : S) {
    On ^= 1;
    Game.State->System.SetSwitch(1, On);
    Game.State->Map.Events.RefreshAll(W);
  }
  if (Game.State->Map.Events.Items(0)->PageId() != (On ? 2 : 1)) S.SkipWithError("the pages did not change");
}
BENCHMARK(BM_RefreshAllEveryPageChanges)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
