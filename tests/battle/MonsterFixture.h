// A small battle for the enemy tests: the battler fixture's game (actor 1 "Ann" of flat
// parameters) with Ann in the party and the scene set to the battle, enemy records and troops
// the test adds, services that paint each named picture as a block of one colour and record the
// sounds, and the enemy list over an empty game folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "battle/LGD_Monster.h"
#include "data/GameFolder.h"
#include "state/BattlerFixture.h"

class TPaintingServices : public TMonsterServices {
 public:
  struct TPicture {
    int32_t Width = 8, Height = 8;
    TPrismPaletteEntry Color{};
  };
  // Index 1 of every painted picture carries the colour; index 0 stays see-through.
  static constexpr uint8_t Ink = 1;

  void LoadMonsterImage(const std::string& Name, TPrismSheet& Sheet) override {
    Loaded.push_back(Name);
    const auto Found = Pictures.find(Name);
    if (Found == Pictures.end()) return;
    const TPicture& Picture = Found->second;
    Sheet.SetSize(Picture.Width, Picture.Height);
    Sheet.FillArea(Sheet.GetBounds(), Ink);
    Sheet.SetPaletteEntry(Ink, Picture.Color.Red, Picture.Color.Green, Picture.Color.Blue);
    Sheet.UpdatePalette();
  }
  void PlaySystemSound(ESystemSound Sound) override { SystemSounds.push_back(Sound); }
  void PlayAnimationSound(const std::string& Path, int32_t, int32_t, int32_t) override { AnimationSounds.push_back(Path); }

  std::map<std::string, TPicture> Pictures;
  std::vector<std::string> Loaded;
  std::vector<ESystemSound> SystemSounds;
  std::vector<std::string> AnimationSounds;
};

struct TMonsterFixture {
  TMonsterFixture() : Folder(Scratch.Path().string()), Monsters(Folder, Services) {
    Game.State->Party.Members = {1};
    Game.State->System.SceneId = UnitSceneBattle;
  }

  // Enemy record Id named Name, its picture painted Width x Height in Color, with no action
  // pattern (a cleared record has one).
  TLcfMonsterItem& AddMonster(int32_t Id, const std::string& Name, int32_t Width = 8, int32_t Height = 8,
                              TPrismPaletteEntry Color = {255, 0, 0, 0}) {
    TLcfMonsterItem& Monster = Db().Enemies.GetOrCreate(Id);
    Monster.Name = Name;
    Monster.GraphicName = Name;
    Monster.Actions.Clear();
    Services.Pictures[Name] = {Width, Height, Color};
    return Monster;
  }
  TLcfMonGroupMonsterItem& AddMember(int32_t TroopId, int32_t MonsterId, int32_t X, int32_t Y, bool Hidden = false) {
    TLcfMonGroupItem& Troop = Db().Troops.GetOrCreate(TroopId);
    TLcfMonGroupMonsterItem& Member = Troop.Members.Append();
    Member.MonsterId = MonsterId;
    Member.X = X;
    Member.Y = Y;
    Member.Hidden = Hidden;
    return Member;
  }
  // A pattern of the record: Kind with its Basic or SkillId, always possible unless changed.
  TLcfMonsterActItem& AddPattern(int32_t MonsterId, int32_t Rating, uint8_t Kind = ActBasic, uint8_t Basic = BasicAttack,
                                 int32_t SkillId = 0) {
    TLcfMonsterActItem& Pattern = Db().Enemies.ItemById(MonsterId).Actions.Append();
    Pattern.Rating = Rating;
    Pattern.Kind = Kind;
    Pattern.Basic = Basic;
    Pattern.SkillId = SkillId;
    return Pattern;
  }

  TLcfDataBase& Db() { return Game.Db; }
  TUnitWorld World() { return {*Game.State, Game.Random, Monsters.Battlers()}; }
  TLcfgMonsterItem& Enemy(size_t Index) { return Monsters.ItemAt(Index); }

  TBattlerFixture Game;
  TPaintingServices Services;
  TTestFolder Scratch;
  TGameFolder Folder;
  TLcfgMonster Monsters;
};
