/*
 * Keeps each actor's saved state (level, experience, parameter bonuses, learned skills, the
 * equipment slots, HP, SP, state turns and the name, title, charset and face overrides) and
 * derives from it, together with the database record that Record finds by Id, the figures that
 * menus and battle read. Loading checks each count against its array and clamps the level, while
 * Reset builds a fresh record from the database. Equipment changes trade items with the party
 * inventory, and experience changes walk the level curve and teach skills on the way. In battle,
 * ChooseAction rates every known skill and the plain attack to fill in Action. TLcfgPlayer holds
 * one record per actor id and creates any database actor it lacks.
 */
#include "state/LGD_Player.h"

#include "state/Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Random.h"
#include "state/SaveData.h"

namespace {

using F = TFieldMaker<TLcfgPlayerItem>;
using P = TLcfgPlayerItem;
using CS = TLcfgPlayerItem::TCharSetOverride;
using FO = TLcfgPlayerItem::TFaceOverride;

// Chunk ids must ascend, which the static_assert below checks. Each count chunk (51, 81) pairs
// with the word array after it (52, 82), and LoadFromStream checks the two against each other.
// Name and title default to DatabaseText, the marker for "take the database's".
constexpr TFieldDesc PlayerStateFields[] = {
    F::Text<&P::NameOverride>(1, "NameOverride", P::DatabaseText),
    F::Text<&P::TitleOverride>(2, "TitleOverride", P::DatabaseText),
    F::Text<&P::CharSetOverride, &CS::Name>(11, "CharSetOverride").OmitEmpty(),
    F::Int<&P::CharSetOverride, &CS::Index>(12, "CharSetOverrideIndex"),
    F::Int<&P::CharSetOverride, &CS::Transparency>(13, "CharSetOverrideTransparency"),
    F::Text<&P::FaceOverride, &FO::Name>(21, "FaceOverride").OmitEmpty(),
    F::Int<&P::FaceOverride, &FO::Index>(22, "FaceOverrideIndex"),
    F::Int<&P::Level>(31, "Level", 1).AlwaysWritten(),
    F::Int<&P::Exp>(32, "Exp").AlwaysWritten(),
    F::Int<&P::MaxHpBonus>(33, "MaxHpBonus").AlwaysWritten(),
    F::Int<&P::MaxSpBonus>(34, "MaxSpBonus").AlwaysWritten(),
    F::Int<&P::AttackBonus>(41, "AttackBonus"),
    F::Int<&P::DefenseBonus>(42, "DefenseBonus"),
    F::Int<&P::SpiritBonus>(43, "SpiritBonus"),
    F::Int<&P::AgilityBonus>(44, "AgilityBonus"),
    F::CountOf<&P::Skills>(51, "SkillCount").AlwaysWritten(),
    F::Words<&P::Skills>(52, "Skills"),
    F::Fixed<&P::Equipment>(61, "Equipment").Shown(EDataFormat::UInt16),
    F::Int<&P::Hp>(71, "Hp").AlwaysWritten(),
    F::Int<&P::Sp>(72, "Sp").AlwaysWritten(),
    F::CountOf<&P::StateTurns>(81, "StateTurnCount"),
    F::Words<&P::StateTurns>(82, "StateTurns"),
};
static_assert(AscendingIds(PlayerStateFields));

// Skills are stored as uint16_t, so an id above this would be cut down when stored.
constexpr int32_t MaxSkillId = std::numeric_limits<uint16_t>::max();

}  // namespace

const TRecordSchema TLcfgPlayerItem::Fields{"TLcfgPlayerItem", PlayerStateFields};

// Gives 0 for a negative index and for one at or past the end of the list.
int32_t TLcfgPlayerItem::SkillAt(int32_t Index) const {
  return Index >= 0 && Index < SkillCount() ? Skills[size_t(Index)] : 0;
}

// Searched in full: a save made elsewhere need not keep the list in order.
bool TLcfgPlayerItem::KnowsSkill(int32_t SkillId) const {
  return std::find(Skills.begin(), Skills.end(), SkillId) != Skills.end();
}

// Ids outside 1..65535 and skills already known change nothing. Inserting at lower_bound keeps a
// sorted list sorted: {3, 7} learning 5 becomes {3, 5, 7}.
void TLcfgPlayerItem::LearnSkill(int32_t SkillId) {
  if (SkillId < 1 || SkillId > MaxSkillId || KnowsSkill(SkillId)) return;
  Skills.insert(std::lower_bound(Skills.begin(), Skills.end(), uint16_t(SkillId)), uint16_t(SkillId));
}

// Only the first match is erased; an unknown id changes nothing.
void TLcfgPlayerItem::ForgetSkill(int32_t SkillId) {
  const auto Found = std::find(Skills.begin(), Skills.end(), SkillId);
  if (Found != Skills.end()) Skills.erase(Found);
}

// Gives 0, the same as an empty slot, for a slot outside the equipment.
int32_t TLcfgPlayerItem::EquipmentAt(int32_t Slot) const {
  return Slot >= 0 && Slot < SlotCount ? Equipment[size_t(Slot)] : 0;
}

// Empty slots hold 0, so 0 is excluded here; otherwise every actor with a free slot would count as
// "equipping" item 0.
bool TLcfgPlayerItem::IsEquipped(int32_t ItemId) const {
  return ItemId != 0 && std::find(Equipment.begin(), Equipment.end(), ItemId) != Equipment.end();
}

// ---- Reset and loading -------------------------------------------------------------------------

namespace {


}  // namespace

const TLcfPlayerItem& TLcfgPlayerItem::Record(const TLcfDataBase& Db) const { return Db.Actors.ItemById(Id); }

// Level is set first because the experience, HP, SP and skill steps after it all read it.
// Experience becomes exactly the curve's value for that level, and HP and SP become the database's
// values for it. Skills are learned from every learning entry at or below the level. A starting
// item that CanEquip refuses for its slot leaves the slot empty.
void TLcfgPlayerItem::Reset(const TLcfDataBase& Db) {
  const TLcfPlayerItem& Actor = Record(Db);
  Clear();
  Level = std::clamp(Actor.InitialLevel, 1, LevelLimit);
  Exp = std::clamp(ExpForLevel(Db, Level), 0, MaxExp);
  Hp = Actor.GetParam(ParamMaxHp, Level);
  Sp = Actor.GetParam(ParamMaxSp, Level);
  for (size_t I = 0; I < Actor.Learning.Count(); ++I) {
    const TLcfPlayerLearningItem& Entry = *Actor.Learning.Items(I);
    if (Level >= Entry.Level) LearnSkill(Entry.SkillId);
  }
  for (int32_t Slot = 0; Slot < SlotCount; ++Slot) {
    const int32_t Item = Actor.InitialEquipmentAt(Slot);
    Equipment[size_t(Slot)] = uint16_t(CanEquip(Db, Slot, Item) ? Item : 0);
  }
}

// The counts are checked against the sizes of their chunks before the fields are read. A missing
// skill count claims every entry of its array, and a missing state count claims none. Example: a
// skills chunk of 10 bytes holds 5 words, so a count of 3 keeps the first 3 skills and a count of
// 6 fails the stream.
void TLcfgPlayerItem::LoadFromStream(TByteReader& Stream) {
  const TSavedChunks Chunks(Stream);
  // A count may leave entries of its array unused, but never claim more than the array holds.
  const auto Claims = [&](uint32_t CountId, uint32_t ArrayId, int32_t Absent) {
    const int32_t Count = Chunks.Int(CountId, Absent);
    if (Count < 0 || size_t(Count) > Chunks.Size(ArrayId) / 2) Stream.Fail();
    return size_t(Count);
  };
  const size_t SkillsClaimed = Claims(51, 52, int32_t(Chunks.Size(52) / 2));
  const size_t StatesClaimed = Claims(81, 82, 0);
  // An equipment chunk, when present, must be exactly the size of the fixed array, so no slot is
  // left half read.
  if (Chunks.Has(61) && Chunks.Size(61) != sizeof(Equipment)) Stream.Fail();
  TLcfgUnitItem::LoadFromStream(Stream);
  // Cuts the arrays down to what their counts claim; the checks above guarantee that this only
  // ever shrinks them.
  Skills.resize(SkillsClaimed);
  StateTurns.resize(StatesClaimed);
  // A level no game reaches would send the level rules on a walk through billions of levels.
  Level = std::clamp(Level, 1, LevelLimit);
}

// Every record is dropped, then each database actor is rebuilt from its starting values.
void TLcfgPlayer::Reset(const TLcfDataBase& Db) {
  Clear();
  AddMissing(Db);
}

// Only ids without a record are created and reset. Records already present, such as those read
// from a save, are left untouched.
void TLcfgPlayer::AddMissing(const TLcfDataBase& Db) {
  for (size_t I = 0; I < Db.Actors.Count(); ++I) {
    const int32_t ActorId = Db.Actors.Items(I)->Id;
    if (!Find(ActorId)) GetOrCreate(ActorId).Reset(Db);
  }
}

// ---- Looks -------------------------------------------------------------------------------------

std::string TLcfgPlayerItem::GetName(const TLcfDataBase& Db) const {
  // The database's name is used while the override holds the DatabaseText marker.
  return NameFromDatabase() ? Record(Db).Name : NameOverride;
}

void TLcfgPlayerItem::SetName(const TLcfDataBase& Db, const std::string& Name) {
  // Setting the database's own name stores the marker, so the actor follows the database's name
  // again.
  NameOverride = Name == Record(Db).Name ? std::string(DatabaseText) : Name;
}

std::string TLcfgPlayerItem::GetTitle(const TLcfDataBase& Db) const {
  return TitleFromDatabase() ? Record(Db).Title : TitleOverride;
}

void TLcfgPlayerItem::SetTitle(const TLcfDataBase& Db, const std::string& Title) {
  TitleOverride = Title == Record(Db).Title ? std::string(DatabaseText) : Title;
}

namespace {

// The transparency stored for a charset marked transparent; opaque is 0.
constexpr int32_t Translucent = 3;

TLcfgPlayerItem::TCharSet DatabaseCharSet(const TLcfPlayerItem& Actor) {
  return {Actor.CharSetName, Actor.CharSetIndex, Actor.CharSetTransparent ? Translucent : 0};
}

}  // namespace

// An override with an empty name means "none": the database's charset is given.
TLcfgPlayerItem::TCharSet TLcfgPlayerItem::GetCharSet(const TLcfDataBase& Db) const {
  if (CharSetOverride.Name.empty()) return DatabaseCharSet(Record(Db));
  return {CharSetOverride.Name, CharSetOverride.Index, CharSetOverride.Transparency};
}

void TLcfgPlayerItem::SetCharSet(const TLcfDataBase& Db, const std::string& Name, int32_t Index, bool Transparent) {
  const TCharSet Wanted{Name, Index, Transparent ? Translucent : 0};
  // A charset equal to the database's, transparency included, clears the override rather than
  // storing a copy of it.
  CharSetOverride = Wanted == DatabaseCharSet(Record(Db)) ? TCharSetOverride{} : TCharSetOverride{Name, Index, Wanted.Transparency};
}

TLcfgPlayerItem::TFace TLcfgPlayerItem::GetFace(const TLcfDataBase& Db) const {
  if (FaceOverride.Name.empty()) return {Record(Db).FaceName, Record(Db).FaceIndex};
  return {FaceOverride.Name, FaceOverride.Index};
}

void TLcfgPlayerItem::SetFace(const TLcfDataBase& Db, const std::string& Name, int32_t Index) {
  const TLcfPlayerItem& Actor = Record(Db);
  // Only a face that differs in name or index is kept as an override.
  FaceOverride = Name == Actor.FaceName && Index == Actor.FaceIndex ? TFaceOverride{} : TFaceOverride{Name, Index};
}

// ---- Parameters with equipment -----------------------------------------------------------------

namespace {

// The permanent bonus of each parameter 0..5, and what an equipped item adds to 2..5.
constexpr int32_t TLcfgPlayerItem::*Bonuses[ParamCount] = {
    &TLcfgPlayerItem::MaxHpBonus, &TLcfgPlayerItem::MaxSpBonus,   &TLcfgPlayerItem::AttackBonus,
    &TLcfgPlayerItem::DefenseBonus, &TLcfgPlayerItem::SpiritBonus, &TLcfgPlayerItem::AgilityBonus,
};
// HP and SP have no item bonus. BaseParam refuses every parameter outside Attack..Agility before
// reading this table, so its null entries are never dereferenced.
constexpr int32_t TLcfItemItem::*ItemBonuses[ParamCount] = {
    nullptr, nullptr, &TLcfItemItem::AttackBonus, &TLcfItemItem::DefenseBonus, &TLcfItemItem::SpiritBonus,
    &TLcfItemItem::AgilityBonus,
};

// Where each flag comes from: the actor's own record, a weapon, or armor of any kind.
enum class EFlagSource { Actor, Weapon, Armor };
struct TFlagRule {
  EFlagSource Source;
  bool TLcfItemItem::*ItemFlag;
};
// Indexed by EBattlerFlag. Only StrongDefense comes from the actor's record; weapon flags come
// from items IsWeapon accepts and the rest from items IsArmor accepts.
constexpr TFlagRule FlagRules[] = {
    {EFlagSource::Actor, nullptr},                            // StrongDefense
    {EFlagSource::Weapon, &TLcfItemItem::FirstStrike},        //
    {EFlagSource::Weapon, &TLcfItemItem::AttackTwice},        //
    {EFlagSource::Weapon, &TLcfItemItem::AttackAll},          //
    {EFlagSource::Weapon, &TLcfItemItem::IgnoreEvasion},      //
    {EFlagSource::Armor, &TLcfItemItem::PreventCritical},     //
    {EFlagSource::Armor, &TLcfItemItem::RaiseEvasion},        //
    {EFlagSource::Armor, &TLcfItemItem::HalfSpCost},          //
    {EFlagSource::Armor, &TLcfItemItem::NoTerrainDamage},     //
};
// Ties the table's length to the last flag, so adding a flag without a rule fails to compile.
static_assert(std::size(FlagRules) == FlagNoTerrainDamage + 1);

constexpr int32_t MaxParamValue = 999;
// The hit rate given when neither hand holds a weapon.
constexpr int32_t HitRateUnarmed = 90;

// The shield slot counts as a hand: for a two-weapon actor it holds the second weapon.
bool InHand(int32_t Slot) { return Slot == SlotWeapon || Slot == SlotShield; }

}  // namespace

// An item the database no longer has (a save from an older edition of the game) counts as no
// item rather than failing every rule that looks at the equipment.
template <class TVisit>
void TLcfgPlayerItem::ForEachEquipped(const TLcfDataBase& Db, TVisit Visit) const {
  for (int32_t Slot = 0; Slot < SlotCount; ++Slot)
    if (Equipment[size_t(Slot)] != 0)
      if (const TLcfItemItem* Item = Db.Items.Find(Equipment[size_t(Slot)])) Visit(Slot, *Item);
}

// The sum is taken in 64 bits so a huge saved bonus cannot overflow before the clamp; maximum HP
// never falls below 1.
int32_t TLcfgPlayerItem::MaxHp(const TLcfDataBase& Db) const {
  return ClampTo(int64_t(Record(Db).GetParam(ParamMaxHp, Level)) + MaxHpBonus, 1, MaxParamValue);
}

// Unlike HP, maximum SP may be 0.
int32_t TLcfgPlayerItem::MaxSp(const TLcfDataBase& Db) const {
  return ClampTo(int64_t(Record(Db).GetParam(ParamMaxSp, Level)) + MaxSpBonus, 0, MaxParamValue);
}

// Example: a level value of 50, a bonus of 10, a weapon adding 30 and a shield adding 5 give 95; a
// sum of 1200 gives 999, and a negative one gives 1.
int32_t TLcfgPlayerItem::BaseParam(const TLcfDataBase& Db, int32_t Param) const {
  if (Param < ParamAttack || Param > ParamAgility) return 0;
  int64_t Value = int64_t(Record(Db).GetParam(Param, Level)) + this->*Bonuses[Param];
  ForEachEquipped(Db, [&](int32_t, const TLcfItemItem& Item) { Value += Item.*ItemBonuses[Param]; });
  return ClampTo(Value, 1, MaxParamValue);
}

// Any non-weapon item carrying the attribute adds one rank, whatever the number of such items.
// Example: a database rank of 2 with resisting armor gives 3; a rank of 4 stays 4.
int32_t TLcfgPlayerItem::AttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const {
  bool Resists = false;
  ForEachEquipped(Db, [&](int32_t, const TLcfItemItem& Item) {
    Resists = Resists || (!Item.IsWeapon() && Item.InAttributeSet(AttributeId));
  });
  return std::clamp(int32_t(Record(Db).AttributeRank(AttributeId)) + (Resists ? 1 : 0), 0, 4);
}

// Equipment plays no part here; StateGuard gives its protection separately.
int32_t TLcfgPlayerItem::StateRank(const TLcfDataBase& Db, int32_t StateId) const { return Record(Db).StateRank(StateId); }

// Only weapons held in a hand count; an attribute on armor never makes an attack carry it.
bool TLcfgPlayerItem::HasAttackAttribute(const TLcfDataBase& Db, int32_t AttributeId) const {
  bool Carries = false;
  ForEachEquipped(Db, [&](int32_t Slot, const TLcfItemItem& Item) {
    Carries = Carries || (InHand(Slot) && Item.IsWeapon() && Item.InAttributeSet(AttributeId));
  });
  return Carries;
}

// Takes the highest chance among the hand weapons that inflict the state; the chances are never
// added together.
int32_t TLcfgPlayerItem::AttackStateChance(const TLcfDataBase& Db, int32_t StateId) const {
  int32_t Chance = 0;
  ForEachEquipped(Db, [&](int32_t Slot, const TLcfItemItem& Item) {
    if (InHand(Slot) && Item.IsWeapon() && Item.InStateSet(StateId)) Chance = std::max(Chance, Item.StateChance);
  });
  return Chance;
}

// Takes the highest guard among items IsArmor accepts, in any slot.
int32_t TLcfgPlayerItem::StateGuard(const TLcfDataBase& Db, int32_t StateId) const {
  int32_t Guard = 0;
  ForEachEquipped(Db, [&](int32_t, const TLcfItemItem& Item) {
    if (Item.IsArmor() && Item.InStateSet(StateId)) Guard = std::max(Guard, Item.StateChance);
  });
  return Guard;
}

// A rate of 0 would mean "one attack in none": it gives no critical chance.
double TLcfgPlayerItem::CriticalChance(const TLcfDataBase& Db) const {
  const TLcfPlayerItem& Actor = Record(Db);
  // Example: a critical rate of 30 gives 100 / 30 = 3.33.
  double Chance = Actor.CriticalEnabled && Actor.CriticalRate > 0 ? 100.0 / Actor.CriticalRate : 0;
  std::optional<int32_t> Bonus;
  ForEachEquipped(Db, [&](int32_t Slot, const TLcfItemItem& Item) {
    // The first hand weapon's bonus seeds the maximum, so a negative bonus still counts when it is
    // the only one; with no weapon the bonus is 0.
    if (InHand(Slot) && Item.IsWeapon()) Bonus = std::max(Bonus.value_or(Item.CriticalBonus), Item.CriticalBonus);
  });
  return Chance + Bonus.value_or(0);
}

// The highest hit rate among the hand weapons. Seeding the maximum from the first weapon means one
// weapon rated 70 gives 70, not the unarmed 90.
int32_t TLcfgPlayerItem::GetHitRate(const TLcfDataBase& Db) const {
  std::optional<int32_t> Rate;
  ForEachEquipped(Db, [&](int32_t Slot, const TLcfItemItem& Item) {
    if (InHand(Slot) && Item.IsWeapon()) Rate = std::max(Rate.value_or(Item.HitRate), Item.HitRate);
  });
  return Rate.value_or(HitRateUnarmed);
}

// Weapon and armor flags are looked for in every slot, not just the hands; one item with the flag
// is enough.
bool TLcfgPlayerItem::Has(const TLcfDataBase& Db, EBattlerFlag Flag) const {
  const TFlagRule& Rule = FlagRules[Flag];
  if (Rule.Source == EFlagSource::Actor) return Record(Db).StrongDefense;
  bool Found = false;
  ForEachEquipped(Db, [&](int32_t, const TLcfItemItem& Item) {
    const bool Kind = Rule.Source == EFlagSource::Weapon ? Item.IsWeapon() : Item.IsArmor();
    Found = Found || (Kind && Item.*Rule.ItemFlag);
  });
  return Found;
}

// Hand weapons' SP costs are summed in 64 bits, then clamped into 32.
int32_t TLcfgPlayerItem::WeaponSpCost(const TLcfDataBase& Db) const {
  int64_t Cost = 0;
  ForEachEquipped(Db, [&](int32_t Slot, const TLcfItemItem& Item) {
    if (InHand(Slot) && Item.IsWeapon()) Cost += Item.SpCost;
  });
  return ClampTo(Cost, INT32_MIN, INT32_MAX);
}

// Item 0 is never usable. Medicine is open to any actor, while other items need this actor in the
// item's actor set; the party then decides whether the running scene allows the item at all.
bool TLcfgPlayerItem::CanUseItem(const TUnitWorld& World, int32_t ItemId) const {
  if (ItemId == 0) return false;
  const TLcfItemItem& Item = World.Database().Items.ItemById(ItemId);
  if (Item.ItemType != ItemMedicine && !Item.InActorSet(Id)) return false;
  return World.State.Party.IsItemUsable(World, ItemId);
}

// An actor whose record fights automatically never takes a command, whatever its states allow.
bool TLcfgPlayerItem::CanTakeCommand(const TLcfDataBase& Db) const {
  return TLcfgUnitItem::CanTakeCommand(Db) && !Record(Db).AutoBattle;
}

// The weapon slot is tried first. The shield slot is tried only for a two-weapon actor, and only
// when the weapon slot holds no item the database finds. Example: a two-weapon actor with an empty
// weapon slot and a sword in the shield slot shows the sword's animation; with neither, the
// unarmed one.
int32_t TLcfgPlayerItem::AttackAnimation(const TLcfDataBase& Db) const {
  const TLcfPlayerItem& Actor = Record(Db);
  for (const int32_t Slot : {int32_t(SlotWeapon), int32_t(SlotShield)}) {
    if (Slot == SlotShield && !Actor.TwoWeapons) break;
    if (const TLcfItemItem* Item = Db.Items.Find(EquipmentAt(Slot))) return Item->Animation;
  }
  return Actor.UnarmedAnimation;
}

// A second strike shows only for a two-weapon actor whose first hand holds something; 0 otherwise.
int32_t TLcfgPlayerItem::SecondAttackAnimation(const TLcfDataBase& Db) const {
  if (!Record(Db).TwoWeapons || EquipmentAt(SlotWeapon) == 0) return 0;
  const TLcfItemItem* Item = Db.Items.Find(EquipmentAt(SlotShield));
  return Item ? Item->Animation : 0;
}

std::string TLcfgPlayerItem::SkillCommandLabel(const TLcfDataBase& Db) const {
  const TLcfPlayerItem& Actor = Record(Db);
  return Actor.CustomSkillCommand ? Actor.SkillCommandName : Db.Vocabulary.CommandSkill;
}

int32_t TLcfgPlayerItem::ParamSum(const TLcfDataBase& Db) const {
  return Attack(Db) + Defense(Db) + Spirit(Db) + Agility(Db);
}

// A parameter outside 0..ParamCount-1 changes nothing. The new bonus is clamped to ±MaxBonus, and
// HP and SP are then cut back: with 500 HP, lowering the maximum to 400 leaves 400.
void TLcfgPlayerItem::ChangeBonus(const TLcfDataBase& Db, int32_t Param, int32_t Amount) {
  if (Param < 0 || Param >= ParamCount) return;
  int32_t& Bonus = this->*Bonuses[Param];
  Bonus = ClampTo(int64_t(Bonus) + Amount, -MaxBonus, MaxBonus);
  CutHpAndSp(Db);
}

// Only lowers HP and SP, never raises them.
void TLcfgPlayerItem::CutHpAndSp(const TLcfDataBase& Db) {
  Hp = std::min(Hp, MaxHp(Db));
  Sp = std::min(Sp, MaxSp(Db));
}

// ---- Equipment ---------------------------------------------------------------------------------

namespace {

// The item type each slot takes.
constexpr uint8_t SlotTypes[SlotCount] = {ItemWeapon, ItemShield, ItemArmor, ItemHelmet, ItemAccessory};

bool ValidSlot(int32_t Slot) { return Slot >= 0 && Slot < SlotCount; }

// Swaps the weapon and shield slots; it is only called for a hand slot.
constexpr int32_t OtherHand(int32_t Slot) { return Slot == SlotWeapon ? SlotShield : SlotWeapon; }

}  // namespace

// Emptying a slot (item 0) is always allowed. Ids below 0 or above the database's item count are
// refused before any lookup, and so is an item the actor may not use. A slot outside the range
// accepts any item the actor may use. For a two-weapon actor the shield slot takes any weapon;
// otherwise the item's type must match the slot's.
bool TLcfgPlayerItem::CanEquip(const TLcfDataBase& Db, int32_t Slot, int32_t ItemId) const {
  if (ItemId == 0) return true;
  if (ItemId < 0 || size_t(ItemId) > Db.Items.Count()) return false;
  const TLcfItemItem* Item = Db.Items.Find(ItemId);
  if (!Item || !Item->InActorSet(Id)) return false;
  if (!ValidSlot(Slot)) return true;
  if (Slot == SlotShield && Record(Db).TwoWeapons) return Item->IsWeapon();
  return Item->ItemType == SlotTypes[Slot];
}

namespace {

// Both hands full with a two-handed weapon in either.
bool HandsClash(const TLcfDataBase& Db, const TLcfgPlayerItem& Actor) {
  const TLcfItemItem* Weapon = Db.Items.Find(Actor.EquipmentAt(SlotWeapon));
  const TLcfItemItem* Second = Db.Items.Find(Actor.EquipmentAt(SlotShield));
  if (!Actor.EquipmentAt(SlotWeapon) || !Actor.EquipmentAt(SlotShield)) return false;
  return (Weapon && Weapon->IsTwoHandedWeapon()) || (Second && Second->IsTwoHandedWeapon());
}

}  // namespace

// The old item goes back to the inventory before the new one is taken from it, so swapping works
// with a single copy held. Giving back item 0 changes nothing. The clash check runs even when the
// equip was refused. When the hands clash, the other hand is emptied into the inventory by a
// second call, which stops because one hand is then empty. Example: equipping a two-handed axe
// over a sword returns the shield as well.
void TLcfgPlayerItem::Equip(const TLcfDataBase& Db, TLcfgPartyInfo& Party, int32_t Slot, int32_t ItemId) {
  if (!ValidSlot(Slot)) return;
  const int32_t Old = Equipment[size_t(Slot)];
  if (CanEquip(Db, Slot, ItemId) && ItemId != Old) {
    Party.GainItem(Old, 1);
    Equipment[size_t(Slot)] = uint16_t(ItemId);
    Party.LoseItem(ItemId, 1);
  }
  if (InHand(Slot) && HandsClash(Db, *this)) Equip(Db, Party, OtherHand(Slot), 0);
}

// Writes the slot without CanEquip and without touching the inventory. A clash empties the other
// hand, and its item is not given back.
void TLcfgPlayerItem::SetEquipmentRaw(const TLcfDataBase& Db, int32_t Slot, int32_t ItemId) {
  if (!ValidSlot(Slot) || ItemId < 0 || ItemId > std::numeric_limits<uint16_t>::max()) return;
  Equipment[size_t(Slot)] = uint16_t(ItemId);
  if (InHand(Slot) && HandsClash(Db, *this)) Equipment[size_t(OtherHand(Slot))] = 0;
}

// Counts one entry for "nothing" plus each inventory entry the slot accepts; a slot outside the
// range has only the "nothing" entry.
int32_t TLcfgPlayerItem::EquipCandidateCount(const TLcfDataBase& Db, const TLcfgPartyInfo& Party, int32_t Slot) const {
  int32_t Count = 1;
  if (ValidSlot(Slot))
    for (int32_t Position = 0; Position < Party.ItemEntryCount(); ++Position)
      if (CanEquip(Db, Slot, Party.GetItemId(Position))) ++Count;
  return Count;
}

int32_t TLcfgPlayerItem::EquipCandidate(const TLcfDataBase& Db, const TLcfgPartyInfo& Party, int32_t Slot,
                                        int32_t Index) const {
  if (!ValidSlot(Slot) || Index < 0) return 0;
  for (int32_t Position = 0; Position < Party.ItemEntryCount(); ++Position) {
    const int32_t ItemId = Party.GetItemId(Position);
    // Counts down through the acceptable entries. An index one past them finds none and gives 0,
    // so "nothing" is the last candidate: with a potion, a sword and an axe held, a weapon slot
    // gives sword, axe, then 0.
    if (CanEquip(Db, Slot, ItemId) && Index-- == 0) return ItemId;
  }
  return 0;
}

// ---- Experience --------------------------------------------------------------------------------

namespace {

constexpr double ExpCeiling = TLcfgPlayerItem::MaxExp;

// A NaN or a sum below INT32_MIN gives INT32_MIN, because the negated comparison is true for both;
// sums above UnreachableExp stop there.
int32_t WholeExp(double Sum) {
  if (!(Sum > double(INT32_MIN))) return INT32_MIN;
  return int32_t(std::min(Sum, double(TLcfgPlayerItem::UnreachableExp)));
}

// The curve walks Level - 1 steps. Once the base is 0, or the factor is exactly 1, every further
// step adds the same amount, so the rest is counted at once: a database whose curve never grows
// (base 0) costs nothing for a level of two billion. Any other curve leaves the range within a
// few thousand steps, since the factor's distance from 1 then grows by the level's own factor.
int32_t CurveExp(int32_t ExpBase, int32_t Inflation, int32_t Correction, int64_t Level) {
  // The factor starts at 1.5 plus inflation over 100, and each step moves it toward 1 by the
  // damping. Example: base 10, inflation 0, correction 0, level 3: the first step adds 10, making
  // base 15 and factor 0.806 × 0.5 + 1 = 1.403; the second adds 15, giving 25.
  double Base = ExpBase, Factor = Inflation * 0.01 + 1.5, Sum = 0;
  const double Damping = double(Level) * 0.002 + 0.8;
  for (int64_t Steps = Level - 1; Steps > 0; --Steps) {
    // With the base at 0, or the factor at exactly 1, the base can no longer change, so the
    // remaining steps are multiplied out. Example: base 0, correction 5, level 1000 gives 999 × 5
    // = 4995.
    if (Base == 0 || Factor == 1) {
      const double Step = Correction + std::trunc(Base);
      const double End = Sum + Step * double(Steps);
      return End > ExpCeiling ? TLcfgPlayerItem::UnreachableExp : WholeExp(End);
    }
    Sum += Correction + std::trunc(Base);
    Base *= Factor;
    Factor = Damping * (Factor - 1) + 1;
    // Leaving the range ends the walk at once; no level beyond it is reachable.
    if (Sum > ExpCeiling) return TLcfgPlayerItem::UnreachableExp;
    if (!(Sum > -HUGE_VAL)) return INT32_MIN;  // drained below any level, or no number at all
  }
  return WholeExp(Sum);
}

}  // namespace

// The level is 64 bits so that callers may pass Level + 1 or Level - Count without overflow.
int32_t TLcfgPlayerItem::ExpForLevel(const TLcfDataBase& Db, int64_t ForLevel) const {
  const TLcfPlayerItem& Actor = Record(Db);
  return CurveExp(Actor.ExpBase, Actor.ExpInflation, Actor.ExpCorrection, ForLevel);
}

// Walks down from the database's maximum level, clamped, to the first level whose experience fits
// within MaxExp; level 1 is always reachable. Each call may evaluate the curve once for each level
// it passes.
int32_t TLcfgPlayerItem::MaxReachableLevel(const TLcfDataBase& Db) const {
  for (int32_t L = std::clamp(Record(Db).MaxLevel, 1, LevelLimit); L > 1; --L)
    if (ExpForLevel(Db, L) <= MaxExp) return L;
  return 1;
}

namespace {

std::string LevelUpLine(const TLcfDataBase& Db, const std::string& Name, int32_t Level) {
  // The first call only measures the line; the string is then sized to that length, and the second
  // call writes it with its terminator into the room std::string keeps past the end. A negative
  // measure gives an empty line.
  const int Length = std::snprintf(nullptr, 0, "%s  %s\x01%d\x01%s", Name.c_str(), Db.Vocabulary.LevelTerm.c_str(),
                                   Level, Db.Vocabulary.LevelUp.c_str());
  std::string Line(size_t(std::max(Length, 0)), '\0');
  std::snprintf(Line.data(), Line.size() + 1, "%s  %s\x01%d\x01%s", Name.c_str(), Db.Vocabulary.LevelTerm.c_str(), Level,
                Db.Vocabulary.LevelUp.c_str());
  return Line;
}

}  // namespace

void TLcfgPlayerItem::GainExp(const TLcfDataBase& Db, int64_t Amount, std::vector<std::string>* Lines) {
  const int32_t OldLevel = Level;
  // Clamping the amount first keeps the 64-bit sum from overflowing while still saturating a huge
  // gain or loss. A negative amount lowers experience here but never the level.
  Exp = ClampTo(int64_t(Exp) + std::clamp<int64_t>(Amount, -int64_t(MaxExp) - 1, int64_t(MaxExp) + 1), 0, MaxExp);
  const int32_t Top = MaxReachableLevel(Db);
  while (Level < Top && Exp >= ExpForLevel(Db, int64_t(Level) + 1)) ++Level;
  if (Level > OldLevel) {
    if (Lines) Lines->push_back(LevelUpLine(Db, GetName(Db), Level));
    const TLcfPlayerLearning& Learning = Record(Db).Learning;
    for (size_t I = 0; I < Learning.Count(); ++I) {
      const TLcfPlayerLearningItem& Entry = *Learning.Items(I);
      // Only learning entries for the levels just passed, above OldLevel and up to the new level,
      // are taught.
      if (Entry.Level <= OldLevel || Entry.Level > Level) continue;
      LearnSkill(Entry.SkillId);
      if (Lines) Lines->push_back(Db.Skills.ItemById(Entry.SkillId).Name + Db.Vocabulary.SkillLearned);
    }
    // The empty line ends the message page, so each actor's news is a page of its own.
    if (Lines) Lines->push_back(std::string());
  }
  CutHpAndSp(Db);
}

// The level is clamped first so that the walk down starts inside the level limit; it only ever
// lowers the level, stopping at 1.
void TLcfgPlayerItem::LoseExp(const TLcfDataBase& Db, int64_t Amount) {
  Exp = ClampTo(int64_t(Exp) - std::clamp<int64_t>(Amount, -int64_t(MaxExp) - 1, int64_t(MaxExp) + 1), 0, MaxExp);
  Level = std::clamp(Level, 1, LevelLimit);
  while (Level > 1 && Exp < ExpForLevel(Db, Level)) --Level;
  CutHpAndSp(Db);
}

void TLcfgPlayerItem::GainLevels(const TLcfDataBase& Db, int32_t Count, std::vector<std::string>* Lines) {
  // Gains exactly the difference to the target level's experience. Example: at level 5 with 400
  // experience, and 900 needed for level 7, two levels gain 500. An unreachable target saturates
  // experience and stops at the highest reachable level.
  GainExp(Db, int64_t(ExpForLevel(Db, int64_t(Level) + Count)) - Exp, Lines);
}

void TLcfgPlayerItem::LoseLevels(const TLcfDataBase& Db, int32_t Count) {
  // Loses experience down to exactly the target level's value. A target of 1 or below walks no
  // steps, so experience goes to 0 and the level to 1.
  LoseExp(Db, int64_t(Exp) - ExpForLevel(Db, int64_t(Level) - Count));
}

// ---- Steps -------------------------------------------------------------------------------------

namespace {

// Reads one step cost out of a state record: how many steps apart it strikes, how much it takes,
// and whether from HP or SP.
struct TStepCost {
  int32_t TLcfStatusItem::*Interval;
  int32_t TLcfStatusItem::*Amount;
  bool OnHp;
};
constexpr TStepCost StepCosts[] = {
    {&TLcfStatusItem::StepHpInterval, &TLcfStatusItem::StepHpAmount, true},
    {&TLcfStatusItem::StepSpInterval, &TLcfStatusItem::StepSpAmount, false},
};

}  // namespace

// A cost strikes when the party's step count is a multiple of its interval; an interval of 0 or
// below never strikes. Each cost that strikes, of each current state, takes its amount and flashes
// the screen once.
void TLcfgPlayerItem::ApplyStepEffects(const TUnitWorld& World) {
  const TLcfDataBase& Db = World.Database();
  const int32_t Steps = World.State.Party.Steps;
  for (const TLcfStatusItem* State : CurrentStates(Db))
    for (const TStepCost& Cost : StepCosts) {
      const int32_t Interval = State->*Cost.Interval;
      if (Interval <= 0 || Steps % Interval != 0) continue;
      if (Cost.OnHp)
        LoseHp(World, State->*Cost.Amount, false);
      else
        LoseSp(Db, State->*Cost.Amount);
      World.State.Screen.FlashScreen(31, 10, 10, 20, 6);
    }
}

// ---- Automatic action --------------------------------------------------------------------------

namespace {

bool AlliedScope(const TLcfSkillItem& Skill) {
  return Skill.Scope == ScopeSelf || Skill.Scope == ScopeOneAlly || Skill.Scope == ScopeAllAllies;
}

// The members whose actor records exist, in party order; ids without a record are left out.
std::vector<TLcfgUnitItem*> PartyBattlers(const TUnitWorld& World) {
  std::vector<TLcfgUnitItem*> Members;
  for (const uint16_t MemberId : World.State.Party.Members)
    if (TLcfgPlayerItem* Actor = World.State.Actors.Find(MemberId)) Members.push_back(Actor);
  return Members;
}

// True only for the first enemy still alive, so dead enemies ahead of it are passed over.
bool IsFirstLivingEnemy(const TUnitWorld& World, const TLcfgUnitItem& Target) {
  for (const TLcfgUnitItem* Enemy : World.Enemies)
    if (Enemy->IsAlive()) return Enemy == &Target;
  return false;
}

// A blow that takes all the target has left is worth half again as much.
double ShareOf(double Amount, double Whole) {
  // Example: 30 damage against 100 HP gives 0.3; 120 against 100 gives 1.5.
  const double Share = std::min(Amount, Whole) / Whole;
  return Share == 1 ? 1.5 : Share;
}

// The first of the best, over a list of battlers; -1 for an empty list.
template <class TRate>
int32_t BestIndex(std::span<TLcfgUnitItem* const> Battlers, TRate Rate) {
  int32_t Best = -1;
  double BestValue = 0;
  for (size_t I = 0; I < Battlers.size(); ++I) {
    const double Value = Rate(*Battlers[I]);
    if (Best < 0 || Value > BestValue) {
      Best = int32_t(I);
      BestValue = Value;
    }
  }
  return Best;
}

}  // namespace

// For allies, a dead target is worth something only to a skill that cures the death state. A
// living one is worth the share of its maximum HP the skill restores, capped by what is missing,
// less an eighth of the SP cost's share of the user's maximum SP. Example: healing 300 on a target
// at 800 of 1000 HP gives 0.2; a cost of 10 against 100 maximum SP takes off 0.0125. For enemies
// the SP share counts a quarter, and the first living enemy is worth 1.5 times plus 0.5.
double TLcfgPlayerItem::SkillTargetValue(const TUnitWorld& World, const TLcfSkillItem& Skill,
                                         const TLcfgUnitItem& Target) const {
  const TLcfDataBase& Db = World.Database();
  const int32_t OwnMaxSp = MaxSp(Db);
  if (AlliedScope(Skill)) {
    if (Target.Hp <= 0) return Skill.InStateSet(DeathState) ? Skill.BasePower / 1000.0 + 1 : 0;
    const int32_t TargetMaxHp = Target.MaxHp(Db);
    if (!Skill.AffectHp || TargetMaxHp <= 0) return 0;
    double Value = std::min<double>(SkillPower(Db, World.Random, Skill, Target), TargetMaxHp - Target.Hp) / TargetMaxHp;
    if (OwnMaxSp > 0) Value = std::max(Value - double(Skill.SpCost) / OwnMaxSp / 8, 0.0);
    return Value;
  }
  if (!Target.IsAlive() || !Skill.AffectHp) return 0;
  double Value = ShareOf(SkillPower(Db, World.Random, Skill, Target), Target.Hp);
  if (OwnMaxSp > 0) Value = std::max(Value - double(Skill.SpCost) / OwnMaxSp / 4, 0.0);
  if (IsFirstLivingEnemy(World, Target)) Value = Value * 1.5 + 0.5;
  return Value;
}

double TLcfgPlayerItem::SkillValue(const TUnitWorld& World, const TLcfSkillItem& Skill) const {
  // Only normal skills that the actor can use now are rated; others are worth 0.
  if (Skill.SkillType != SkillNormal || !CanUseSkill(World, Skill.Id)) return 0;
  const auto Rate = [&](const TLcfgUnitItem& Target) { return SkillTargetValue(World, Skill, Target); };
  const auto Max = [&](std::span<TLcfgUnitItem* const> Targets) {
    double Best = 0;
    for (const TLcfgUnitItem* T : Targets) Best = std::max(Best, Rate(*T));
    return Best;
  };
  const auto Sum = [&](std::span<TLcfgUnitItem* const> Targets) {
    double Total = 0;
    for (const TLcfgUnitItem* T : Targets) Total += Rate(*T);
    return Total;
  };
  const std::vector<TLcfgUnitItem*> Party = PartyBattlers(World);
  double Value = 0;
  // A single-target scope takes its best target and an all scope sums every target; any other
  // scope is worth 0.
  switch (Skill.Scope) {
    case ScopeOneEnemy: Value = Max(World.Enemies); break;
    case ScopeAllEnemies: Value = Sum(World.Enemies); break;
    case ScopeSelf: Value = Rate(*this); break;
    case ScopeOneAlly: Value = Max(Party); break;
    case ScopeAllAllies: Value = Sum(Party); break;
    default: break;
  }
  // A positive rating gets a random extra of Random.Next(100) / 100, so close choices vary.
  return Value > 0 ? Value + World.Random.Next(100) / 100.0 : Value;
}

double TLcfgPlayerItem::AttackTargetValue(const TUnitWorld& World, const TLcfgUnitItem& Target) const {
  if (!Target.IsAlive()) return 0;
  double Value = ShareOf(AttackDamage(World.Database(), Target), Target.Hp);
  if (IsFirstLivingEnemy(World, Target)) Value = Value * 1.5 + 0.5;
  // The first-enemy bonus applies before the factor of 1.5; only a positive value gets the random
  // extra.
  return Value > 0 ? World.Random.Next(100) / 100.0 + Value * 1.5 : Value;
}

// Gives 0 with no enemies, or when none is worth attacking.
double TLcfgPlayerItem::AttackValue(const TUnitWorld& World) const {
  double Best = 0;
  for (const TLcfgUnitItem* Enemy : World.Enemies) Best = std::max(Best, AttackTargetValue(World, *Enemy));
  return Best;
}

// An actor outside the party gets slot 0.
int32_t TLcfgPlayerItem::PartySlot(const TUnitWorld& World) const {
  const auto& Members = World.State.Party.Members;
  const auto Found = std::find(Members.begin(), Members.end(), Id);
  return Found == Members.end() ? 0 : int32_t(Found - Members.begin());
}

void TLcfgPlayerItem::ChooseAction(const TUnitWorld& World) {
  const TLcfDataBase& Db = World.Database();
  ResetAction();
  if (!CanAct(Db)) return;
  // A random attack on the enemies takes precedence over one on allies; the target is a random
  // index into the chosen side.
  if (AttacksEnemiesAtRandom(Db) || AttacksAlliesAtRandom(Db)) {
    const bool AtEnemies = AttacksEnemiesAtRandom(Db);
    Action.Kind = ActionBasic;
    Action.Basic = BasicAttack;
    Action.TargetKind = AtEnemies ? TargetEnemy : TargetMember;
    Action.TargetIndex = World.Random.Next(AtEnemies ? int32_t(World.Enemies.size()) : World.State.Party.MemberCount());
    return;
  }
  std::vector<double> Ratings;
  for (const uint16_t SkillId : Skills) {
    const TLcfSkillItem* Skill = Db.Skills.Find(SkillId);
    Ratings.push_back(Skill ? SkillValue(World, *Skill) : 0);
  }
  // Ratings line up with Skills by position; the best never counts as below 0.
  const double Best = std::max(0.0, Ratings.empty() ? 0.0 : *std::max_element(Ratings.begin(), Ratings.end()));
  const auto Chosen = std::find(Ratings.begin(), Ratings.end(), Best);
  // The attack wins ties, including the case where every skill rates 0, so a skill is chosen only
  // when it rates strictly above the attack.
  if (AttackValue(World) >= Best || Chosen == Ratings.end()) {
    Action.Kind = ActionBasic;
    Action.Basic = BasicAttack;
    if (Has(Db, FlagAttackAll)) {
      Action.TargetKind = TargetAllEnemies;
      return;
    }
    Action.TargetKind = TargetEnemy;
    // Without any enemy, BestIndex gives -1 and the target falls back to 0.
    Action.TargetIndex = std::max(0, BestIndex(World.Enemies, [&](const TLcfgUnitItem& T) { return AttackTargetValue(World, T); }));
    return;
  }
  // The chosen rating's position in Ratings is the position of its skill in Skills.
  const TLcfSkillItem& Skill = Db.Skills.ItemById(Skills[size_t(Chosen - Ratings.begin())]);
  Action.Kind = ActionSkill;
  Action.SkillId = Skill.Id;
  const auto Rate = [&](const TLcfgUnitItem& T) { return SkillTargetValue(World, Skill, T); };
  switch (Skill.Scope) {
    case ScopeOneEnemy:
      Action.TargetKind = TargetEnemy;
      Action.TargetIndex = std::max(0, BestIndex(World.Enemies, Rate));
      break;
    case ScopeAllEnemies: Action.TargetKind = TargetAllEnemies; break;
    case ScopeSelf:
      Action.TargetKind = TargetMember;
      Action.TargetIndex = PartySlot(World);
      break;
    case ScopeOneAlly:
      Action.TargetKind = TargetMember;
      Action.TargetIndex = std::max(0, BestIndex(PartyBattlers(World), Rate));
      break;
    // Every other scope, all allies included, targets the whole party.
    default: Action.TargetKind = TargetParty; break;
  }
}
