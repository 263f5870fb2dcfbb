// The usability and status rules that the item and skill windows ask about, answered by the
// running party and actors. A scene builds one over its battler world and hands it to its
// windows; window tests pass small rules of their own instead.
#pragma once

#include <string>

#include "state/LGD_Unit.h"
#include "windows/LW_Item.h"
#include "windows/LW_Skill.h"

class TPartyRules : public TItemRules, public TSkillRules {
 public:
  explicit TPartyRules(const TUnitWorld& World) : World_(World) {}

  bool IsItemUsable(int32_t ItemId) const override;
  bool CanUseItem(int32_t ActorId, int32_t ItemId) const override;

  std::string ActorName(int32_t ActorId) const override;
  int32_t MaxHp(int32_t ActorId) const override;
  int32_t MaxSp(int32_t ActorId) const override;
  std::string StateName(int32_t ActorId) const override;
  int32_t StateColor(int32_t ActorId) const override;
  bool HasHalfSpCost(int32_t ActorId) const override;
  bool CanUseSkill(int32_t ActorId, int32_t SkillId) const override;

 private:
  // "Invalid Hero" for an actor the game does not have.
  const TLcfgPlayerItem& Actor(int32_t ActorId) const;

  TUnitWorld World_;
};
