// The state every battler has, actor or enemy: hit and skill points, battle modifiers, the
// turns spent in each state, attribute rank shifts and the action chosen for this turn. Each
// battler owns its action; which of these fields a battler saves is its own record's table.
#pragma once

#include "data/Catalog.h"
#include "database/LD_Monster.h"

#include <cstdint>
#include <vector>

// Basic actions are numbered as in the enemies' action patterns (EMonsterBasicAct).
enum EActionKind : uint8_t { ActionBasic, ActionSkill, ActionTransform, ActionItem, ActionNone, ActionAuto };
// Sides are absolute: 1 and 2 always mean the party, whoever acts.
enum ETargetKind : uint8_t { TargetNone, TargetMember, TargetParty, TargetEnemy, TargetAllEnemies };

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
};

// The list id of a battler is its actor id, or for an enemy its position in the battle from 1.
class TLcfgUnitItem : public TCatalogItem {
 public:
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
};
