/*
 * Each rule looks the actor up by id in the world's state and asks that record, passing the whole
 * world for the use checks and only the database for names, maxima, states and flags.
 */
#include "windows/LW_PartyRules.h"

#include "state/SaveData.h"

const TLcfgPlayerItem& TPartyRules::Actor(int32_t ActorId) const { return World_.State.Actors.ItemById(ActorId); }

// Whether an item is usable at all is asked of the party, with no actor involved.
bool TPartyRules::IsItemUsable(int32_t ItemId) const { return World_.State.Party.IsItemUsable(World_, ItemId); }

bool TPartyRules::CanUseItem(int32_t ActorId, int32_t ItemId) const { return Actor(ActorId).CanUseItem(World_, ItemId); }

std::string TPartyRules::ActorName(int32_t ActorId) const { return Actor(ActorId).GetName(World_.Database()); }

int32_t TPartyRules::MaxHp(int32_t ActorId) const { return Actor(ActorId).MaxHp(World_.Database()); }

int32_t TPartyRules::MaxSp(int32_t ActorId) const { return Actor(ActorId).MaxSp(World_.Database()); }

std::string TPartyRules::StateName(int32_t ActorId) const { return Actor(ActorId).StateName(World_.Database()); }

int32_t TPartyRules::StateColor(int32_t ActorId) const { return Actor(ActorId).StateColor(World_.Database()); }

// Half SP cost is a flag the actor record checks against the database.
bool TPartyRules::HasHalfSpCost(int32_t ActorId) const {
  return Actor(ActorId).Has(World_.Database(), FlagHalfSpCost);
}

bool TPartyRules::CanUseSkill(int32_t ActorId, int32_t SkillId) const {
  return Actor(ActorId).CanUseSkill(World_, SkillId);
}
