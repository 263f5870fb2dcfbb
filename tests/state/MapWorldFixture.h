// A small world for the rules of map play: a database with one chipset whose flags a test sets,
// a map unit of the size the test asks for, the whole save data, a seeded generator, and map
// services that record what was asked of them. Tiles are plain lower chips (5000..) and upper
// chips (10000..); every chip starts passable from all four sides, and upper chips are drawn
// above the characters as an empty upper chip is, so the lower layer decides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/MapWorld.h"

// Records every request; loads nothing (the test has prepared the map unit already).
class TRecordingMapServices : public TMapServices {
 public:
  void LoadMapUnit(int32_t MapId) override { LoadedMaps.push_back(MapId); }
  TPanoramaSize LoadPanorama(const std::string& Name) override {
    Panoramas.push_back(Name);
    return Name.empty() ? TPanoramaSize{16, 16} : PanoramaSize;
  }
  void LoadCharSet(const std::string& Name) override { CharSets.push_back(Name); }
  void PlaySound(const TLcfSound& Sound) override { Sounds.push_back(Sound.Name); }
  void RunParallel(TLcfgEventItem& Event) override { ParallelRuns.push_back(Event.Id); }
  void PlayMusic(const TLcfMusic& Music) override { Musics.push_back(Music.Name); }
  void PlaySystemSound(ESystemSound Sound) override { SystemSounds.push_back(Sound); }
  void StartBattle(const TBattleRequest& Request) override { Battles.push_back(Request); }

  TPanoramaSize PanoramaSize{320, 240};  // what any named panorama picture measures
  std::vector<int32_t> LoadedMaps;
  std::vector<std::string> Panoramas, CharSets, Sounds;
  std::vector<int32_t> ParallelRuns;
  std::vector<std::string> Musics;
  std::vector<ESystemSound> SystemSounds;
  std::vector<TBattleRequest> Battles;
};

// A character that moves only by its forced route, outside the map's character list.
class TWalker : public TLcfgCharacter {
 public:
  explicit TWalker(int32_t TileX, int32_t TileY, int32_t Speed = 3) {
    Clear();
    X = TileX;
    Y = TileY;
    MoveSpeed = Speed;
    CharSetName = "Walker";
  }
};

struct TMapWorldFixture {
  static constexpr uint8_t AllSides = 0x0f, AboveFlag = 0x10;
  static constexpr int32_t LowerChip = 5000, UpperChip = 10000;

  explicit TMapWorldFixture(int32_t Width = 20, int32_t Height = 15, uint8_t ScrollType = ScrollNone,
                            uint64_t Seed = 1)
      : Random(Seed) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(AllSides);
    Chips.UpperFlags.fill(AllSides | AboveFlag);
    MapTree.GetOrCreate(0);
    MapTree.GetOrCreate(1).Name = "Map0001";
    Unit.Id = 1;
    Unit.ChipSetId = 1;
    Unit.SetScrollType(ScrollType);
    Unit.SetSize(Width, Height);
    Unit.LowerLayer.Fill();
    for (int32_t Y = 0; Y < Height; ++Y)
      for (int32_t X = 0; X < Width; ++X) Unit.LowerLayer.SetTile(X, Y, uint16_t(LowerChip));
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Map.SetChipSet(Database, 0);
    State->Player.MapId = 1;
  }

  TMapWorld World() { return {Database, MapTree, *State, Random, Services, Input, TestPlayMode, MessageWindowExists}; }

  TLcfChipSetItem& Chips() { return Database.ChipSets.ItemById(1); }
  TLcfgMap& Map() { return State->Map; }
  TLcfgParty& Player() { return State->Player; }

  // Lower chip Chip (0..143) with Flags at (X, Y); the chip's flags apply wherever it lies.
  void SetLower(int32_t X, int32_t Y, int32_t Chip, uint8_t Flags) {
    Unit.LowerLayer.SetTile(X, Y, uint16_t(LowerChip + Chip));
    Chips().LowerFlags[size_t(TLcfChipSetItem::TileIndex(LowerChip + Chip))] = Flags;
  }
  void SetUpper(int32_t X, int32_t Y, int32_t Chip, uint8_t Flags) {
    Unit.UpperLayer.SetTile(X, Y, uint16_t(UpperChip + Chip));
    Chips().UpperFlags[size_t(TLcfChipSetItem::TileIndex(UpperChip + Chip))] = Flags;
  }
  // A wall: lower chip 1, passable from no side.
  void Block(int32_t X, int32_t Y) { SetLower(X, Y, 1, 0); }

  // A map event with one page (a sprite, layer 1, moving as MoveType) at (X, Y). The test
  // adds pages or changes this one before entering the map.
  TLcfEventPageItem& AddEvent(int32_t Id, int32_t X, int32_t Y, uint8_t MoveType = 0) {
    TLcfEventItem& Event = Unit.Events.GetOrCreate(Id);
    Event.X = X;
    Event.Y = Y;
    TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
    Page.CharSetName = "Sprite";
    Page.Layer = 1;
    Page.MoveType = MoveType;
    return Page;
  }

  // An event whose page has a one-line script, starts by Trigger and stands on Layer.
  TLcfEventPageItem& AddScriptedEvent(int32_t Id, int32_t X, int32_t Y, uint8_t Trigger, uint8_t Layer = 1) {
    TLcfEventPageItem& Page = AddEvent(Id, X, Y);
    Page.Trigger = Trigger;
    Page.Layer = Layer;
    Page.Script.Add({10110, 0, "Hello", {}});
    Page.Script.Add({});
    return Page;
  }
  // The player's map entered as a teleport does: the view placed and the events built.
  void Enter() {
    TMapWorld W = World();
    Map().Enter(W, true);
  }
  // One frame of the field for the characters: each of them updated once, the player among them.
  void RunFrame() {
    TMapWorld W = World();
    for (int32_t I = 0; I < Map().CharacterCount(); ++I) Map().CharacterAt(I)->Updated = false;
    for (int32_t I = 0; I < Map().CharacterCount(); ++I) Map().CharacterAt(I)->Update(W);
  }
  void RunFrames(int32_t N) {
    for (int32_t I = 0; I < N; ++I) RunFrame();
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random;
  TRecordingMapServices Services;
  // What World() hands the player as the field's buttons and windows.
  TMapInput Input;
  bool TestPlayMode = false;
  bool MessageWindowExists = false;
};
