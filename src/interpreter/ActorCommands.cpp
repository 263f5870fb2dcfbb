// The commands that change actors: experience and level, parameters, skills, equipment, HP, SP,
// conditions, recovery and damage, over the party or one actor; and an actor's name, title,
// sprite and face. An actor need not be in the party to be changed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/Saturate.h"

namespace {

enum EGainOrLose { Gain, Lose };
enum EActorTarget { EveryMember, OneActor, ActorInVariable };

// ---- Targets ---------------------------------------------------------------------------------

// p0 = 0 every member in party order, 1 actor p1, 2 the actor whose id variable p1 holds.
std::vector<TLcfgPlayerItem*> Targets(const TScriptCommand& C) {
  std::vector<TLcfgPlayerItem*> Actors;
  switch (C.P(0)) {
    case EveryMember:
      for (int32_t Slot = 0; Slot < C.Party().MemberCount(); ++Slot)
        Actors.push_back(C.Party().GetMember(C.Actors(), Slot));
      break;
    case OneActor: Actors.push_back(&C.Actors().ItemById(C.P(1))); break;
    case ActorInVariable: Actors.push_back(&C.Actors().ItemById(C.System().GetVariable(C.P(1)))); break;
    default: break;
  }
  return Actors;
}

using TActorChange = void (*)(TScriptCommand& C, TLcfgPlayerItem& Actor);

// The change made to each target; then, on the map, a party with nobody left standing ends the
// game.
template <TActorChange Change>
void ForEachTarget(TScriptCommand& C) {
  for (TLcfgPlayerItem* Actor : Targets(C)) Change(C, *Actor);
  if (C.World().OnMap()) C.World().Services.CheckGameOver();
}

// ---- Experience and level ----------------------------------------------------------------------

// With p5 set the news of a level-up waits in the message pool, one page per actor, and shows
// once the script lets the map go on.
template <class TGainWithNews>
void GainAnnounced(TScriptCommand& C, TGainWithNews GainWithNews) {
  std::vector<std::string> News;
  GainWithNews(C.P(5) != 0 ? &News : nullptr);
  for (const std::string& Line : News) C.World().Pool.Push(Line);
}

void ChangeExp(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = C.Operand(3);
  if (C.P(2) == Gain)
    GainAnnounced(C, [&](std::vector<std::string>* News) { Actor.GainExp(C.Database(), Amount, News); });
  if (C.P(2) == Lose) Actor.LoseExp(C.Database(), Amount);
}

void ChangeLevel(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = C.Operand(3);
  if (C.P(2) == Gain)
    GainAnnounced(C, [&](std::vector<std::string>* News) { Actor.GainLevels(C.Database(), Amount, News); });
  if (C.P(2) == Lose) Actor.LoseLevels(C.Database(), Amount);
}

// ---- Parameters and skills ---------------------------------------------------------------------

// p3 the parameter: 0 max HP, 1 max SP, 2 attack, 3 defense, 4 spirit, 5 agility.
void ChangeParameters(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = C.Operand(4);
  if (C.P(2) == Gain) Actor.ChangeBonus(C.Database(), C.P(3), Amount);
  if (C.P(2) == Lose) Actor.ChangeBonus(C.Database(), C.P(3), Saturated(-int64_t(Amount)));
}

// A skill the database lacks is never learned: the lookup raises "Invalid Skill".
void ChangeSkills(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t SkillId = C.Operand(3);
  if (C.P(2) == Gain) {
    C.Database().Skills.ItemById(SkillId);
    Actor.LearnSkill(SkillId);
  }
  if (C.P(2) == Lose) Actor.ForgetSkill(SkillId);
}

// ---- Equipment ---------------------------------------------------------------------------------

constexpr int32_t EverySlot = 5;

bool IsTwoHanded(const TLcfDataBase& Db, int32_t ItemId) {
  const TLcfItemItem* Item = Db.Items.Find(ItemId);
  return Item && Item->IsTwoHandedWeapon();
}

// The slot of the item's type; but an actor who fights with two weapons takes a second one-handed
// weapon into the free second hand while the first hand holds a one-handed weapon.
int32_t SlotFor(const TLcfDataBase& Db, const TLcfgPlayerItem& Actor, const TLcfItemItem& Item) {
  if (!Item.IsWeapon() || !Actor.Record(Db).TwoWeapons) return Item.SlotOfItem();
  const int32_t Held = Actor.EquipmentAt(SlotWeapon);
  const bool SecondHand = Held != 0 && Actor.EquipmentAt(SlotShield) == 0 && !Item.IsTwoHandedWeapon() &&
                          !IsTwoHanded(Db, Held);
  return SecondHand ? SlotShield : SlotWeapon;
}

// Equip: the item of operand (p3, p4), which the database must hold. Unequip: slot p3, or every
// slot in order for 5.
void ChangeEquipment(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const TLcfDataBase& Db = C.Database();
  if (C.P(2) == Gain) {
    const int32_t ItemId = C.Operand(3);
    const int32_t Slot = SlotFor(Db, Actor, Db.Items.ItemById(ItemId));
    if (Slot >= 0) Actor.Equip(Db, C.Party(), Slot, ItemId);
  }
  if (C.P(2) == Lose) {
    if (C.P(3) == EverySlot)
      for (int32_t Slot = 0; Slot < SlotCount; ++Slot) Actor.Unequip(Db, C.Party(), Slot);
    else
      Actor.Unequip(Db, C.Party(), C.P(3));
  }
}

// ---- HP, SP, conditions ------------------------------------------------------------------------

// A loss that reaches 0 kills with p5 set, and otherwise leaves 1 HP.
void ChangeHp(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = C.Operand(3);
  if (C.P(2) == Gain) Actor.GainHp(C.Database(), Amount);
  if (C.P(2) == Lose) Actor.LoseHp(C.World().Units(), Amount, C.P(5) != 0);
}

void ChangeSp(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = C.Operand(3);
  if (C.P(2) == Gain) Actor.GainSp(C.Database(), Amount);
  if (C.P(2) == Lose) Actor.LoseSp(C.Database(), Amount);
}

void ChangeCondition(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  if (C.P(2) == Gain) Actor.AddState(C.World().Units(), C.P(3));
  if (C.P(2) == Lose) Actor.RemoveState(C.World().Units(), C.P(3));
}

void FullRecovery(TScriptCommand& C, TLcfgPlayerItem& Actor) { Actor.FullRecover(C.Database()); }

// ---- Damage ------------------------------------------------------------------------------------

constexpr int32_t DefenseDivisor = 400, SpiritDivisor = 800, VarianceSteps = 10;

// The variance spreads the damage around itself by up to half of Variance tenths of it (at
// least 0..1 for any variance), drawn evenly. It goes up to 10, as the command offers: a larger
// one from a damaged script would make the damage negative, a heal.
int64_t Varied(TRandom& Random, int64_t Damage, int32_t Variance) {
  if (Variance <= 0) return Damage;
  const int64_t Spread = std::max<int64_t>(1, Damage * std::min(Variance, VarianceSteps) / VarianceSteps);
  return Damage - Spread / 2 + Random.Next(Saturated(Spread + 1));
}

// Attack p2 less p3 percent of a quarter of the defense and p4 percent of an eighth of the
// spirit, never below 0, then varied by p5.
int32_t DamageTo(const TScriptCommand& C, const TLcfgPlayerItem& Actor) {
  const TLcfDataBase& Db = C.Database();
  const int64_t Base = std::max<int64_t>(0, int64_t(C.P(2)) - int64_t(C.P(3)) * Actor.Defense(Db) / DefenseDivisor -
                                                int64_t(C.P(4)) * Actor.Spirit(Db) / SpiritDivisor);
  return Saturated(Varied(C.World().Map.Random, Base, C.P(5)));
}

// The damage may also go to variable p7 (when the low byte of p6 is set) as it is, and it may
// kill.
void Damage(TScriptCommand& C, TLcfgPlayerItem& Actor) {
  const int32_t Amount = DamageTo(C, Actor);
  if ((C.P(6) & 0xff) != 0) C.System().SetVariable(C.P(7), Amount);
  Actor.LoseHp(C.World().Units(), Amount, true);
}

// ---- Name, title and looks ---------------------------------------------------------------------

TLcfgPlayerItem& ActorOfLine(const TScriptCommand& C) { return C.Actors().ItemById(C.P(0)); }

void ChangeName(TScriptCommand& C) { ActorOfLine(C).SetName(C.Database(), C.Text()); }

void ChangeTitle(TScriptCommand& C) { ActorOfLine(C).SetTitle(C.Database(), C.Text()); }

// p2 set: translucent. The player shows the leader, who may be this actor.
void ChangeSprite(TScriptCommand& C) {
  ActorOfLine(C).SetCharSet(C.Database(), C.Text(), C.P(1), C.P(2) != 0);
  C.World().Map.Player().RefreshSprite(C.World().Map);
}

// The party state keeps no face images: whoever draws a member's face takes its cell from the
// actor as it is then (TLcfgPartyInfo::FaceCell), so there is nothing here to reload.
void ChangeFace(TScriptCommand& C) { ActorOfLine(C).SetFace(C.Database(), C.Text(), C.P(1)); }

constexpr TCommandEntry Commands[] = {
    {10410, ForEachTarget<ChangeExp>},
    {10420, ForEachTarget<ChangeLevel>},
    {10430, ForEachTarget<ChangeParameters>},
    {10440, ForEachTarget<ChangeSkills>},
    {10450, ForEachTarget<ChangeEquipment>},
    {10460, ForEachTarget<ChangeHp>},
    {10470, ForEachTarget<ChangeSp>},
    {10480, ForEachTarget<ChangeCondition>},
    {10490, ForEachTarget<FullRecovery>},
    {10500, ForEachTarget<Damage>},
    {10610, ChangeName},
    {10620, ChangeTitle},
    {10630, ChangeSprite},
    {10640, ChangeFace},
};

}  // namespace

std::span<const TCommandEntry> ActorCommands() { return Commands; }
