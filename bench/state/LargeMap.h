// A large map of plain passable tiles for the map-play benchmarks: the database with one
// chipset, a map unit of Side x Side tiles, the whole save data and services that do nothing.
// A benchmark adds its events to Unit, places the player, then calls Enter.
#pragma once

#include <memory>
#include <string>

#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/MapWorld.h"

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
  explicit TLargeMap(int32_t Side) : Random(7) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(0x0f);
    Chips.UpperFlags.fill(0x1f);  // an empty upper chip: passable, drawn above
    Database.Terrains.GetOrCreate(1);
    MapTree.GetOrCreate(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(Side, Side);
    for (int32_t Y = 0; Y < Side; ++Y)
      for (int32_t X = 0; X < Side; ++X) Unit.LowerLayer.SetTile(X, Y, 5000);
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Player.MapId = 1;
  }

  TMapWorld World(const TMapInput& Input = {}) {
    return {Database, MapTree, *State, Random, Services, Input, false, false};
  }
  // Builds the map state and its events around the player.
  void Enter() {
    TMapWorld W = World();
    State->Map.Enter(W, true);
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random;
  TQuietServices Services;
};
