// One frame of the field scene on the demo's town after New Game, headless: the update (common
// events, the player standing, the townsfolk walking their random routes, the map interpreter)
// and the draw of the whole screen. Update and Draw are also timed alone, to show which half a
// change moved.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "BenchDevice.h"
#include "devices/CadenzaBridge.h"
#include "platform/Platform.h"
#include "scenes/LS_Field.h"
#include "shell/Game.h"
#include "state/LGD_Character.h"

namespace {

constexpr int32_t TownMap = 1;
// The fade-in and the first steps of the townsfolk, before anything is timed.
constexpr int WarmupFrames = 120;

TProgramValues DemoValues() {
  TProgramValues Values;
  Values.GameFolder = TESSERA_BINARY_DIR "/demo/";
  Values.GameFolderName = "demo";
  Values.ScreenMode = TScreenMode::smWindow;
  Values.ShowLogos = false;
  Values.Seed = 1;
  return Values;
}

// The demo started as New Game on the title starts it, and played for a few seconds of frames.
class TDemoTown {
 public:
  TDemoTown() : Device_(FastHeadlessDevice()), Game_(*Device_, Audio_, DemoValues()) {
    Game_.Start();
    Game_.Scenes[FieldSlot] = std::make_unique<TLcfFieldScene>(Game_);
    Field().Reset();
    Field().NewGame();
    for (int I = 0; I < WarmupFrames; ++I) Game_.RunFrame(&Field());
  }

  TLcfFieldScene& Field() { return static_cast<TLcfFieldScene&>(*Game_.Scenes[FieldSlot]); }
  // The frame counter moves as the main loop moves it: the tiles' and sprites' animation
  // follows it.
  void NextFrame() { ++Game_.System->FrameCounter; }
  // Still on the town, with nothing else taking the frame.
  bool StillInTown() const {
    return Game_.System->SceneId == uint8_t(TSceneId::Field) && Game_.SaveData->Player.MapId == TownMap &&
           !Game_.Message->IsShown();
  }
  // Where each event of the map stands.
  std::vector<std::pair<int32_t, int32_t>> EventPlaces() const {
    const TLcfgEvent& Events = Game_.SaveData->Map.Events;
    std::vector<std::pair<int32_t, int32_t>> Places;
    for (size_t I = 0; I < Events.Count(); ++I) Places.emplace_back(Events.Items(I)->X, Events.Items(I)->Y);
    return Places;
  }

 private:
  static constexpr size_t FieldSlot = size_t(TSceneId::Field);
  std::unique_ptr<Platform> Device_;
  TCadenzaBridge Audio_;  // no library loaded: silent
  TGame Game_;
};

// Built once for every benchmark: loading the game is not what is measured.
TDemoTown& DemoTown() {
  static TDemoTown Town;
  return Town;
}

// The timed frames must have been town frames with the townsfolk walking: the run is refused
// when the game left the town, and the number of events that stand elsewhere than before is
// shown beside the time.
void Check(benchmark::State& State, const TDemoTown& Town, const std::vector<std::pair<int32_t, int32_t>>& Before) {
  if (!Town.StillInTown()) State.SkipWithError("the demo left the town or opened a message");
  const std::vector<std::pair<int32_t, int32_t>> After = Town.EventPlaces();
  int32_t Moved = 0;
  for (size_t I = 0; I < Before.size() && I < After.size(); ++I) Moved += Before[I] != After[I];
  State.counters["events_moved"] = Moved;
}

void BM_FieldFrame(benchmark::State& State) {
  TDemoTown& Town = DemoTown();
  TLcfFieldScene& Field = Town.Field();
  const auto Before = Town.EventPlaces();
  for (auto _ : State) {
    Town.NextFrame();
    Field.Update();
    Field.Draw();
  }
  Check(State, Town, Before);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldUpdate(benchmark::State& State) {
  TDemoTown& Town = DemoTown();
  TLcfFieldScene& Field = Town.Field();
  const auto Before = Town.EventPlaces();
  for (auto _ : State) {
    Town.NextFrame();
    Field.Update();
  }
  Check(State, Town, Before);
}
BENCHMARK(BM_FieldUpdate)->Unit(benchmark::kMicrosecond);

void BM_FieldDraw(benchmark::State& State) {
  TDemoTown& Town = DemoTown();
  TLcfFieldScene& Field = Town.Field();
  const auto Before = Town.EventPlaces();
  for (auto _ : State) {
    Town.NextFrame();
    Field.Draw();
  }
  Check(State, Town, Before);
}
BENCHMARK(BM_FieldDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
