// The state every battler has, actor or enemy: hit and skill points, battle modifiers, the
// turns spent in each state, attribute rank shifts and the action chosen for this turn, with the
// rules that combine them. Each battler owns its action; which of these fields a battler saves
// is its own record's table. The rules read the database and the running game through the
// world they are given; a battler keeps no pointer to either.
#pragma once

#include "data/Catalog.h"
#include "database/LD_DataBase.h"
#include "database/LD_Monster.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TLcfgSaveData;
class TLcfgUnitItem;
class TRandom;

// Basic actions are numbered as in the enemies' action patterns (EMonsterBasicAct).
enum EActionKind : uint8_t { ActionBasic, ActionSkill, ActionTransform, ActionItem, ActionNone, ActionAuto };
// Sides are absolute: 1 and 2 always mean the party, whoever acts.
enum ETargetKind : uint8_t { TargetNone, TargetMember, TargetParty, TargetEnemy, TargetAllEnemies };
// The scenes whose rules differ, as the system state numbers them.
enum EUnitScene : uint8_t { UnitSceneField = 0, UnitSceneMenu = 1, UnitSceneBattle = 2 };
// What equipment (or an actor's own record) can grant a battler.
enum EBattlerFlag : uint8_t {
  FlagStrongDefense, FlagFirstStrike, FlagAttackTwice, FlagAttackAll, FlagIgnoreEvasion,
  FlagPreventCritical, FlagRaiseEvasion, FlagHalfSpCost, FlagNoTerrainDamage
};

// What the battler rules reach besides the battler: the running game's saved state (its
// database, the scene, the party, the teleport list, the player's vehicle, the screen), the one
// random generator and, while a battle is fought, its enemies in battle order.
struct TUnitWorld {
  TLcfgSaveData& State;
  TRandom& Random;
  std::span<TLcfgUnitItem* const> Enemies{};

  const TLcfDataBase& Database() const;
  uint8_t Scene() const;
  bool InBattle() const { return Scene() == UnitSceneBattle; }
};

// The chunks of one saved record as the file has them, read from a copy of its stream up to the
// record's closing 0: what a record checks before the generic reader, which trusts each chunk
// on its own. A chunk given twice counts as the reader takes it, by its last copy.
class TSavedChunks {
 public:
  explicit TSavedChunks(TByteReader Stream);
  bool Has(uint32_t Id) const { return Find(Id) != nullptr; }
  // 0 for an absent chunk.
  size_t Size(uint32_t Id) const;
  // The integer of an integer chunk; Absent when there is none.
  int32_t Int(uint32_t Id, int32_t Absent) const;

 private:
  const std::span<const uint8_t>* Find(uint32_t Id) const;
  std::vector<std::pair<uint32_t, std::span<const uint8_t>>> Chunks_;
};

// The action a battler takes this turn.
struct TLcfgUnitActItem {
  uint8_t Kind = ActionNone;
  uint8_t Basic = BasicAttack;
  int32_t SkillId = 0;      // also set while an item invokes a skill
  int32_t TransformId = 0;  // the enemy record to become
  int32_t ItemId = 0;
  int32_t SkillTopRow = 0;  // the skill window reopens at this row
  int32_t SwitchOnId = 0, SwitchOffId = 0;
  uint8_t TargetKind = TargetNone;
  int32_t TargetIndex = 0;  // party slot or enemy index from 0, for one member or one enemy

  void ResetAction() { *this = TLcfgUnitActItem(); }
  bool IsPlainAttack() const { return Kind == ActionBasic && Basic == BasicAttack; }
};

// The list id of a battler is its actor id, or for an enemy its position in the battle from 1.
class TLcfgUnitItem : public TCatalogItem {
 public:
  static constexpr int32_t MaxParam = 9999;
  static constexpr int32_t DeathState = TLcfStatusItem::DeathId;

  bool Present = true;  // enemies can be hidden until shown; actors always take part
  TLcfgUnitActItem Action;
  int32_t Hp = 0, Sp = 0;
  int32_t AttackMod = 0, DefenseMod = 0, SpiritMod = 0, AgilityMod = 0;
  std::vector<int8_t> AttributeShifts;  // per attribute id from 1: -1, 0 or +1 rank steps
  std::vector<uint16_t> StateTurns;     // per state id from 1: 0 unaffected, else turns spent from 1
  int32_t OrderValue = 0;               // turn order key of the current turn
  bool Charged = false;                 // the next plain attack deals double damage

  // Every field back to a battler that has just joined: present, no action, no modifiers,
  // shifts or states; then the fields of the battler's own table to their Clear values.
  void Clear() override;

  void ResetAction() { Action.ResetAction(); }
  bool IsAlive() const { return Present && Hp > 0; }

  // The tables are as long as the database's lists once a battle or a command has touched
  // them: Grow brings them to Count entries (new states 0, new shifts 0) and never shrinks.
  // Reads outside the table answer 0; writes outside it change nothing.
  void GrowStateTurns(int32_t Count);
  int32_t GetStateTurns(int32_t StateId) const;
  // Turns are kept in 16 bits and stop at their largest value rather than wrap to "unaffected".
  void SetStateTurns(int32_t StateId, int32_t Turns);
  bool HasState(int32_t StateId) const { return GetStateTurns(StateId) > 0; }

  void GrowAttributeShifts(int32_t Count);
  int32_t AttributeShift(int32_t AttributeId) const;
  void SetAttributeShift(int32_t AttributeId, int32_t Shift);

  // ---- What each kind of battler answers for itself ----------------------------------------
  virtual std::string GetName(const TLcfDataBase& Db) const = 0;
  virtual int32_t MaxHp(const TLcfDataBase& Db) const = 0;
  virtual int32_t MaxSp(const TLcfDataBase& Db) const = 0;
  // Attack (2), defense (3), spirit (4) or agility (5) before modifiers and states; 0 for any
  // other parameter.
  virtual int32_t BaseParam(const TLcfDataBase& Db, int32_t Param) const = 0;
  // Ranks 0..4 (A..E) before shifts.
  virtual int32_t AttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const = 0;
  virtual int32_t StateRank(const TLcfDataBase& Db, int32_t StateId) const = 0;
  virtual bool HasAttackAttribute(const TLcfDataBase&, int32_t) const { return false; }
  // Percent chance that a plain attack inflicts the state.
  virtual int32_t AttackStateChance(const TLcfDataBase&, int32_t) const { return 0; }
  // Percent by which equipment lowers the chance of receiving the state.
  virtual int32_t StateGuard(const TLcfDataBase&, int32_t) const { return 0; }
  virtual double CriticalChance(const TLcfDataBase& Db) const = 0;
  virtual int32_t GetHitRate(const TLcfDataBase& Db) const = 0;
  virtual bool Has(const TLcfDataBase&, EBattlerFlag) const { return false; }
  // SP spent per plain attack.
  virtual int32_t WeaponSpCost(const TLcfDataBase&) const { return 0; }
  virtual bool IsActor() const = 0;
  bool IsEnemy() const { return !IsActor(); }
  bool IsSameSide(const TLcfgUnitItem& Other) const { return IsActor() == Other.IsActor(); }
  virtual bool CanUseItem(const TUnitWorld&, int32_t) const { return false; }
  virtual bool CanUseSkill(const TUnitWorld& World, int32_t SkillId) const;
  virtual bool CanTakeCommand(const TLcfDataBase& Db) const;
  // Fills Action for a battler that is not commanded this turn.
  virtual void ChooseAction(const TUnitWorld& World) = 0;

  // ---- Hit and skill points -----------------------------------------------------------------
  // Each answers the change made. A battler at 0 HP neither gains nor loses HP; gaining never
  // lowers HP below 1, losing without CanKill stops at 1.
  int32_t GainHp(const TLcfDataBase& Db, int32_t Amount);
  int32_t LoseHp(const TUnitWorld& World, int32_t Amount, bool CanKill);
  int32_t GainSp(const TLcfDataBase& Db, int32_t Amount);
  int32_t LoseSp(const TLcfDataBase& Db, int32_t Amount);

  // ---- Parameters ---------------------------------------------------------------------------
  // The battle modifier of a parameter 2..5 stays within -(base div 2)..base; answers the change.
  int32_t RaiseParam(const TLcfDataBase& Db, int32_t Param, int32_t Amount);
  int32_t LowerParam(const TLcfDataBase& Db, int32_t Param, int32_t Amount);
  int32_t ParamMod(int32_t Param) const;
  // Base and modifier within 1..9999, halved while a state halves it; 0 for parameters not 2..5.
  int32_t Param(const TLcfDataBase& Db, int32_t Param) const;
  int32_t Attack(const TLcfDataBase& Db) const { return Param(Db, ParamAttack); }
  int32_t Defense(const TLcfDataBase& Db) const { return Param(Db, ParamDefense); }
  int32_t Spirit(const TLcfDataBase& Db) const { return Param(Db, ParamSpirit); }
  int32_t Agility(const TLcfDataBase& Db) const { return Param(Db, ParamAgility); }

  // ---- Attribute ranks ----------------------------------------------------------------------
  int32_t EffectiveAttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const;
  // One step each way at most, and never past rank A or E; false when nothing moved.
  bool LowerAttributeRank(const TLcfDataBase& Db, int32_t AttributeId);
  bool RaiseAttributeRank(const TLcfDataBase& Db, int32_t AttributeId);

  // ---- States -------------------------------------------------------------------------------
  // A state outranked by 10 or more priority points by another current state goes at once, the
  // new one included. "Invalid Condition" for a state the database lacks.
  void AddState(const TUnitWorld& World, int32_t StateId);
  void RemoveState(const TUnitWorld& World, int32_t StateId);
  // The current states in id order that the database knows.
  std::vector<const TLcfStatusItem*> CurrentStates(const TLcfDataBase& Db) const;
  // Highest priority, the higher id among equals; 0 when none.
  int32_t WorstState(const TLcfDataBase& Db) const;
  std::string StateName(const TLcfDataBase& Db) const;
  int32_t StateColor(const TLcfDataBase& Db) const;
  int32_t HitRateFactor(const TLcfDataBase& Db) const;
  // States cleared with none of their side effects, HP and SP full.
  void FullRecover(const TLcfDataBase& Db);
  bool CanAct(const TLcfDataBase& Db) const;
  bool AttacksEnemiesAtRandom(const TLcfDataBase& Db) const;
  bool AttacksAlliesAtRandom(const TLcfDataBase& Db) const;
  bool IsPermanentlyDisabled(const TLcfDataBase& Db) const;

  // ---- Battle -------------------------------------------------------------------------------
  void RollOrder(const TLcfDataBase& Db, TRandom& Random);
  int32_t AttackDamage(const TLcfDataBase& Db, const TLcfgUnitItem& Target) const;
  int32_t SkillPower(const TLcfDataBase& Db, TRandom& Random, const TLcfSkillItem& Skill,
                     const TLcfgUnitItem& Target) const;
  bool IsSkillUseful(const TLcfDataBase& Db, const TLcfSkillItem& Skill) const;
  // Modifiers, shifts, the action and the states that end with a battle go.
  void EndBattle(const TUnitWorld& World);

 protected:
  bool HasRestriction(const TLcfDataBase& Db, uint8_t Restriction) const;
};
