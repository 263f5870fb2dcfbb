// A small game for the battler, actor and party rules: a database whose first actor ("Ann")
// has flat parameter curves (HP 100, SP 20, attack 80, defense 40, spirit 30, agility 50 at
// every level), the whole save data with every actor reset, a seeded generator and the battle's
// enemies as plain battlers of fixed values. A test adds the items, skills and states it needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "state/LGD_Player.h"
#include "state/SaveData.h"

// An enemy of fixed parameters: enough of a battler for the rules that rate targets.
class TFixedEnemy : public TLcfgUnitItem {
 public:
  int32_t FixedMaxHp = 100, FixedDefense = 20, FixedSpirit = 10;

  std::string GetName(const TLcfDataBase&) const override { return "Slime"; }
  int32_t MaxHp(const TLcfDataBase&) const override { return FixedMaxHp; }
  int32_t MaxSp(const TLcfDataBase&) const override { return 0; }
  int32_t BaseParam(const TLcfDataBase&, int32_t Param) const override {
    const int32_t Values[] = {0, 0, 10, FixedDefense, FixedSpirit, 10};
    return Param >= 0 && Param < 6 ? Values[Param] : 0;
  }
  int32_t AttributeRank(const TLcfDataBase&, int32_t) const override { return 2; }
  int32_t StateRank(const TLcfDataBase&, int32_t) const override { return 2; }
  double CriticalChance(const TLcfDataBase&) const override { return 0; }
  int32_t GetHitRate(const TLcfDataBase&) const override { return 90; }
  bool IsActor() const override { return false; }
  void ChooseAction(const TUnitWorld&) override {}
  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
inline const TRecordSchema TFixedEnemy::Fields{"FixedEnemy", {}};

struct TBattlerFixture {
  static constexpr int32_t FlatHp = 100, FlatSp = 20, FlatAttack = 80, FlatDefense = 40, FlatSpirit = 30, FlatAgility = 50;

  TBattlerFixture() : Random(7) {
    TLcfPlayerItem& Actor = Db.Actors.GetOrCreate(1);
    Actor.Name = "Ann";
    Actor.Title = "Knight";
    Actor.MaxLevel = 99;
    SetFlatCurves(Actor);
    // The tests choose the members themselves: no starting party.
    Db.System.PartySize = 0;
    State = std::make_unique<TLcfgSaveData>(Db);
  }

  static void SetFlatCurves(TLcfPlayerItem& Actor) {
    const int32_t Values[] = {FlatHp, FlatSp, FlatAttack, FlatDefense, FlatSpirit, FlatAgility};
    for (int32_t P = 0; P < ParamCount; ++P)
      for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L)
        Actor.ParamCurves[size_t(P * TLcfPlayerItem::CurveLevels + L)] = uint16_t(Values[P]);
  }

  // The world of a scene: 0 the field, 1 the menu, 2 a battle against Foes.
  TUnitWorld World(uint8_t Scene) {
    State->System.SceneId = Scene;
    Foes.clear();
    for (auto& Enemy : Enemies) Foes.push_back(Enemy.get());
    return {*State, Random, Foes};
  }

  TFixedEnemy& AddEnemy(int32_t Hp) {
    Enemies.push_back(std::make_unique<TFixedEnemy>());
    Enemies.back()->Hp = Hp;
    Enemies.back()->Id = int32_t(Enemies.size());
    return *Enemies.back();
  }

  TLcfgPlayerItem& Ann() { return State->Actors.ItemById(1); }

  TLcfItemItem& AddItem(int32_t Id, uint8_t Type) {
    TLcfItemItem& Item = Db.Items.GetOrCreate(Id);
    Item.ItemType = Type;
    return Item;
  }
  TLcfStatusItem& AddState(int32_t Id, int32_t Priority) {
    TLcfStatusItem& State = Db.States.GetOrCreate(Id);
    State.Priority = Priority;
    return State;
  }
  TLcfSkillItem& AddSkill(int32_t Id, uint8_t Type, uint8_t Scope) {
    TLcfSkillItem& Skill = Db.Skills.GetOrCreate(Id);
    Skill.SkillType = Type;
    Skill.Scope = Scope;
    return Skill;
  }

  TLcfDataBase Db;
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random;
  std::vector<std::unique_ptr<TFixedEnemy>> Enemies;
  std::vector<TLcfgUnitItem*> Foes;
};
