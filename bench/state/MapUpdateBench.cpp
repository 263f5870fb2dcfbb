// One frame of map play on a large map: 200 randomly walking events and the player, each
// updated once, as the field does every frame. Steps test the tiles and the characters in the
// way, so this is where collision lookups show.
#include "LargeMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t MapSide = 500, EventCount = 200;

// The events crowd the middle of the map, so they meet each other and the player.
struct TCrowd : TLargeMap {
  TCrowd() : TLargeMap(MapSide) {
    for (int32_t I = 1; I <= EventCount; ++I) {
      TLcfEventItem& Event = Unit.Events.GetOrCreate(I);
      Event.X = 240 + I % 20;
      Event.Y = 240 + I / 20;
      TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
      Page.CharSetName = "Walker";
      Page.Layer = 1;
      Page.MoveType = 1;  // random
      Page.MoveFrequency = 8;
      Page.MoveSpeed = 4;
    }
    State->Player.X = State->Player.Y = 250;
    Enter();
  }

  void Frame(TMapWorld& W) {
    TLcfgMap& Map = State->Map;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Updated = false;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Update(W);
  }
};

void BM_MapFrame200Walkers(benchmark::State& S) {
  TCrowd Large;
  TMapWorld W = Large.World();
  for (int I = 0; I < 600; ++I) Large.Frame(W);  // spread the crowd out first
  int64_t Walking = 0, Frames = 0;
  for (auto _ : S) {
    Large.Frame(W);
    for (size_t I = 0; I < Large.State->Map.Events.Count(); ++I) Walking += Large.State->Map.Events.Items(I)->StepRemain > 0;
    ++Frames;
  }
  // How many of the walkers are in the middle of a step in an average frame.
  S.counters["WalkingPerFrame"] = double(Walking) / double(std::max<int64_t>(Frames, 1));
}
BENCHMARK(BM_MapFrame200Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace
