// One frame of map play on a large map: 200 randomly walking events and the player, each
// updated once, as the field does every frame. Steps test the tiles and the characters in the
// way, so this is where collision lookups show.
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/MapWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t MapSide = 500, EventCount = 200;

class TQuietServices : public TMapServices {
 public:
  void LoadMapUnit(int32_t) override {}
  TPanoramaSize LoadPanorama(const std::string&) override { return {}; }
  void LoadCharSet(const std::string&) override {}
  void PlaySound(const TLcfSound&) override {}
  void RunParallel(TLcfgEventItem&) override {}
  void PlayMusic(const TLcfMusic&) override {}
  void PlaySystemSound(ESystemSound) override {}
  void StartBattle(const TBattleRequest&) override {}
};

struct TLargeMap {
  TLargeMap() : Random(7) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(0x0f);
    Chips.UpperFlags.fill(0x0f);
    MapTree.GetOrCreate(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(MapSide, MapSide);
    for (int32_t Y = 0; Y < MapSide; ++Y)
      for (int32_t X = 0; X < MapSide; ++X) Unit.LowerLayer.SetTile(X, Y, 5000);
    // The events crowd the middle of the map, so they meet each other and the player.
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
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Player.MapId = 1;
    State->Player.X = State->Player.Y = 250;
    TMapWorld W = World();
    State->Map.Enter(W, true);
  }

  TMapWorld World() { return {Database, MapTree, *State, Random, Services, {}, false, false}; }

  void Frame(TMapWorld& W) {
    TLcfgMap& Map = State->Map;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Updated = false;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Update(W);
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random;
  TQuietServices Services;
};

void BM_MapFrame200Walkers(benchmark::State& S) {
  TLargeMap Large;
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
