// One frame of the player walking on a large map with the view following: the step decided from
// the held key, the touch checks over the map's events, the scroll and the anchor. The events
// stand off the player's row, so every frame pays for looking at them without starting any.
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/MapWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t MapSide = 500, EventCount = 100, Row = 250;
constexpr int32_t FirstColumn = 10, LastColumn = 480;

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

struct TWalkMap {
  TWalkMap() : Random(7) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(0x0f);
    Chips.UpperFlags.fill(0x1f);
    Database.Terrains.GetOrCreate(1);
    MapTree.GetOrCreate(1).EncounterSteps = 0;
    Unit.ChipSetId = 1;
    Unit.SetSize(MapSide, MapSide);
    for (int32_t Y = 0; Y < MapSide; ++Y)
      for (int32_t X = 0; X < MapSide; ++X) Unit.LowerLayer.SetTile(X, Y, 5000);
    for (int32_t I = 1; I <= EventCount; ++I) {
      TLcfEventItem& Event = Unit.Events.GetOrCreate(I);
      Event.X = 5 * I;
      Event.Y = Row - 2;
      TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
      Page.CharSetName = "Villager";
      Page.Layer = 1;
      Page.Trigger = 1;  // player touch
    }
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Player.MapId = 1;
    State->Player.X = FirstColumn;
    State->Player.Y = Row;
    TMapWorld W = World();
    State->Map.Enter(W, true);
  }

  TMapWorld World() {
    TMapInput Walking;
    Walking.Dir4 = 6;
    return {Database, MapTree, *State, Random, Services, Walking, false, false};
  }

  void Frame(TMapWorld& W) {
    TLcfgParty& Player = State->Player;
    Player.Updated = false;
    Player.Update(W);
    if (Player.X >= LastColumn && Player.StepRemain == 0) Player.MoveTo(W, 1, FirstColumn, Row);
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random;
  TQuietServices Services;
};

void BM_PlayerWalkFrame(benchmark::State& S) {
  TWalkMap Walk;
  TMapWorld W = Walk.World();
  for (auto _ : S) Walk.Frame(W);
}
BENCHMARK(BM_PlayerWalkFrame);

}  // namespace
