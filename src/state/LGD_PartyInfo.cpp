/*
 * Holds the party's saved record and its rules: the members, an inventory kept sorted by item id
 * in three parallel arrays (ids, counts, uses), gold, the timer and the battle, turn and step
 * counters. The field table maps each value to its chunk id. Loading checks the chunk sizes
 * against the count chunks before the base loader reads them, then checks the values and sorts the
 * inventory. Every inventory change keeps the three arrays the same length and in the same order.
 * Whether an item can be used depends on the scene asking.
 */
#include "state/LGD_PartyInfo.h"

#include "state/Saturate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "state/MapWorld.h"
#include "state/SaveData.h"

namespace {

using F = TFieldMaker<TLcfgPartyInfo>;
using P = TLcfgPartyInfo;

// The per-entry arrays are written as long as the item list that the count chunk states.
size_t InventoryLength(const TCatalogBaseItem& B) { return static_cast<const P&>(B).Items.size(); }

// The static_assert below rejects any table whose chunk ids are not ascending. Both count chunks
// are written even when zero. The count and uses arrays are written as long as the item list.
constexpr TFieldDesc PartyInfoFields[] = {
    F::CountOf<&P::Members>(1, "MemberCount").AlwaysWritten(),
    F::Words<&P::Members>(2, "Members"),
    F::CountOf<&P::Items>(11, "ItemCount").AlwaysWritten(),
    F::Words<&P::Items>(12, "Items"),
    F::Bytes<&P::ItemCounts>(13, "ItemCounts", EDataFormat::UInt8).WrittenLength(&InventoryLength),
    F::Bytes<&P::ItemUses>(14, "ItemUses", EDataFormat::UInt8).WrittenLength(&InventoryLength),
    F::Int<&P::Gold>(21, "Gold"),
    F::Int<&P::Timer>(23, "Timer"),
    F::Flag<&P::TimerActive>(24, "TimerActive"),
    F::Flag<&P::TimerVisible>(25, "TimerVisible"),
    F::Flag<&P::TimerInBattle>(26, "TimerInBattle"),
    F::Int<&P::Battles>(32, "Battles"),
    // The three results are not saved in the order they are declared.
    F::Int<&P::Defeats>(33, "Defeats"),
    F::Int<&P::Escapes>(34, "Escapes"),
    F::Int<&P::Victories>(35, "Victories"),
    F::Int<&P::Turns>(41, "Turns"),
    F::Int<&P::Steps>(42, "Steps"),
};
static_assert(AscendingIds(PartyInfoFields));

// Ids are stored as uint16_t, so only 1..65535 fit; 0 and 70000 both fail.
constexpr int32_t MaxId = std::numeric_limits<uint16_t>::max();
bool HoldsId(int32_t Id) { return Id >= 1 && Id <= MaxId; }


}  // namespace

const TRecordSchema TLcfgPartyInfo::Fields{"TLcfgPartyInfo", PartyInfoFields};

void TLcfgPartyInfo::Reset(const TLcfDataBase& Db) {
  Clear();
  // The stored ids bound the loop, whatever size a damaged record claims.
  const int64_t Listed = std::min<int64_t>(Db.System.PartySize, int64_t(Db.System.PartyIds.size() / 2));
  for (int32_t I = 0; I < Listed; ++I) {
    // AddMember also drops duplicates and stops at MaxMembers, so a listed party can come out
    // shorter.
    const int32_t ActorId = Db.System.PartyMember(I);
    if (ActorId >= 1 && size_t(ActorId) <= Db.Actors.Count()) AddMember(ActorId);
  }
}

namespace {

// The count chunk, where the file has one, must state the entries of its array chunk.
void CheckCount(TByteReader& Stream, const TSavedChunks& Chunks, uint32_t CountId, uint32_t ArrayId, size_t EntrySize) {
  // For 2-byte entries, 7 bytes fail, and 6 bytes need a count chunk of 3 if one is present.
  const size_t Bytes = Chunks.Size(ArrayId);
  if (Bytes % EntrySize != 0) Stream.Fail();
  if (Chunks.Has(CountId) && Chunks.Int(CountId, 0) != int64_t(Bytes / EntrySize)) Stream.Fail();
}

// Takes a copy, so sorting does not reorder the caller's list.
bool HasRepeats(std::vector<uint16_t> Ids) {
  std::sort(Ids.begin(), Ids.end());
  return std::adjacent_find(Ids.begin(), Ids.end()) != Ids.end();
}

}  // namespace

void TLcfgPartyInfo::LoadFromStream(TByteReader& Stream) {
  // The chunks are checked first, before the base loader fills the arrays from them. Ids 1/2 are
  // the member count and list, 11/12 the item count and ids, 13 the counts (one byte per entry,
  // required), 14 the uses (optional).
  const TSavedChunks Chunks(Stream);
  CheckCount(Stream, Chunks, 1, 2, 2);
  CheckCount(Stream, Chunks, 11, 12, 2);
  const size_t Entries = Chunks.Size(12) / 2;
  if (Chunks.Size(13) != Entries || (Chunks.Has(14) && Chunks.Size(14) != Entries)) Stream.Fail();
  TCatalogBaseItem::LoadFromStream(Stream);
  // A file without chunk 14 gets zero uses, so every position indexes all three arrays; 3 items
  // give uses {0,0,0}.
  ItemUses.resize(Entries, 0);
  // An entry with count 0 is rejected, matching LoseItem, which removes entries that reach 0.
  const bool CountsInRange = std::all_of(ItemCounts.begin(), ItemCounts.end(),
                                         [](uint8_t Count) { return Count >= 1 && Count <= MaxItemCount; });
  // A repeated id would leave an entry that ItemPosition, which finds the first match, could never
  // reach.
  if (Members.size() > size_t(MaxMembers) || HasRepeats(Members) || HasRepeats(Items) || !CountsInRange) Stream.Fail();
  // GainItem inserts with lower_bound, which needs the ids in ascending order.
  SortInventory();
}

// Kept together: each entry's id, count and uses move as one.
void TLcfgPartyInfo::SortInventory() {
  // Sorts positions by id and rebuilds each array from them. Items {5,2} with counts {1,9} become
  // {2,5} and {9,1}.
  std::vector<size_t> Order(Items.size());
  for (size_t I = 0; I < Order.size(); ++I) Order[I] = I;
  std::sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Items[A] < Items[B]; });
  std::vector<uint16_t> SortedItems;
  TBytes SortedCounts, SortedUses;
  for (const size_t I : Order) {
    SortedItems.push_back(Items[I]);
    SortedCounts.push_back(ItemCounts[I]);
    SortedUses.push_back(ItemUses[I]);
  }
  Items.swap(SortedItems);
  ItemCounts.swap(SortedCounts);
  ItemUses.swap(SortedUses);
}

// ---- Members -----------------------------------------------------------------------------------

int32_t TLcfgPartyInfo::MemberId(int32_t Slot) const {
  // A slot outside the party gives 0 rather than an actor id.
  return Slot >= 0 && Slot < MemberCount() ? Members[size_t(Slot)] : 0;
}

bool TLcfgPartyInfo::IsMember(int32_t ActorId) const {
  return std::find(Members.begin(), Members.end(), ActorId) != Members.end();
}

bool TLcfgPartyInfo::AddMember(int32_t ActorId) {
  // False when the party is full, the id does not fit, or the actor is already a member.
  if (MemberCount() >= MaxMembers || !HoldsId(ActorId) || IsMember(ActorId)) return false;
  Members.push_back(uint16_t(ActorId));
  return true;
}

// Returns the slot it held, or -1 when absent; later members move up one slot.
int32_t TLcfgPartyInfo::RemoveMember(int32_t ActorId) {
  const auto Found = std::find(Members.begin(), Members.end(), ActorId);
  if (Found == Members.end()) return -1;
  const int32_t Slot = int32_t(Found - Members.begin());
  Members.erase(Found);
  return Slot;
}

TLcfgPlayerItem* TLcfgPartyInfo::GetMember(const TLcfgPlayer& Actors, int32_t Slot) const {
  // Null for an empty or out-of-range slot.
  return Slot >= 0 && Slot < MemberCount() ? &Actors.ItemById(Members[size_t(Slot)]) : nullptr;
}

std::vector<const TLcfgPlayerItem*> TLcfgPartyInfo::MemberActors(const TLcfgPlayer& Actors) const {
  std::vector<const TLcfgPlayerItem*> List;
  for (const uint16_t MemberId : Members) List.push_back(&Actors.ItemById(MemberId));
  return List;
}

std::optional<TLcfgPartyInfo::TFaceCell> TLcfgPartyInfo::FaceCell(const TLcfDataBase& Db, const TLcfgPlayer& Actors,
                                                                  int32_t Slot) const {
  // Faces sit four to a row; index 5 gives x = FaceSize, y = FaceSize. A negative index counts as
  // 0.
  const TLcfgPlayerItem* Actor = GetMember(Actors, Slot);
  if (!Actor) return std::nullopt;
  const TLcfgPlayerItem::TFace Face = Actor->GetFace(Db);
  constexpr int32_t FacesPerRow = 4;
  const int32_t Index = std::max(Face.Index, 0);
  return TFaceCell{Face.Name, Index % FacesPerRow * FaceSize, Index / FacesPerRow * FaceSize};
}

// ---- Inventory ---------------------------------------------------------------------------------

int32_t TLcfgPartyInfo::ItemPosition(int32_t ItemId) const {
  // A linear search; -1 when the item is not held.
  const auto Found = std::find(Items.begin(), Items.end(), ItemId);
  return Found == Items.end() ? -1 : int32_t(Found - Items.begin());
}

int32_t TLcfgPartyInfo::GetItemId(int32_t Position) const {
  return Position >= 0 && Position < ItemEntryCount() ? Items[size_t(Position)] : 0;
}

int32_t TLcfgPartyInfo::GetItemCount(int32_t Position) const {
  return Position >= 0 && Position < ItemEntryCount() ? ItemCounts[size_t(Position)] : 0;
}

int32_t TLcfgPartyInfo::GetItemUses(int32_t Position) const {
  return Position >= 0 && Position < ItemEntryCount() ? ItemUses[size_t(Position)] : 0;
}

// An unheld item's -1 falls outside the range in GetItemCount and gives 0.
int32_t TLcfgPartyInfo::HeldCount(int32_t ItemId) const { return GetItemCount(ItemPosition(ItemId)); }

int32_t TLcfgPartyInfo::EquippedCount(const TLcfgPlayer& Actors, int32_t ItemId) const {
  // Id 0 lies outside the valid ids and counts nothing. A member that Find cannot locate adds
  // nothing.
  if (ItemId == 0) return 0;
  int32_t Count = 0;
  for (const uint16_t MemberId : Members)
    if (const TLcfgPlayerItem* Actor = Actors.Find(MemberId))
      Count += int32_t(std::count(Actor->Equipment.begin(), Actor->Equipment.end(), ItemId));
  return Count;
}

void TLcfgPartyInfo::GainItem(int32_t ItemId, int32_t Count) {
  // An id outside 1..65535 or a count of 0 or less is ignored.
  if (!HoldsId(ItemId) || Count <= 0) return;
  const int32_t Position = ItemPosition(ItemId);
  if (Position >= 0) {
    // Adding to a held entry saturates at MaxItemCount instead of wrapping the byte.
    ItemCounts[size_t(Position)] = uint8_t(ClampTo(int64_t(ItemCounts[size_t(Position)]) + Count, 0, MaxItemCount));
    return;
  }
  // A new entry goes to its sorted place with no uses spent; its count is capped at MaxItemCount.
  const size_t Place = size_t(std::lower_bound(Items.begin(), Items.end(), uint16_t(ItemId)) - Items.begin());
  Items.insert(Items.begin() + ptrdiff_t(Place), uint16_t(ItemId));
  ItemCounts.insert(ItemCounts.begin() + ptrdiff_t(Place), uint8_t(std::min(Count, MaxItemCount)));
  ItemUses.insert(ItemUses.begin() + ptrdiff_t(Place), 0);
}

void TLcfgPartyInfo::LoseItem(int32_t ItemId, int32_t Count) {
  const int32_t Position = ItemPosition(ItemId);
  if (Count <= 0 || Position < 0) return;
  const size_t At = size_t(Position);
  // The count bottoms out at 0, and the spent uses restart whenever any of the item is lost.
  ItemCounts[At] = uint8_t(ClampTo(int64_t(ItemCounts[At]) - Count, 0, MaxItemCount));
  ItemUses[At] = 0;
  // An entry that reaches 0 is removed with its count and uses.
  if (ItemCounts[At] == 0) RemoveEntry(At);
}

void TLcfgPartyInfo::UseItemOnce(const TLcfDataBase& Db, int32_t ItemId) {
  const int32_t Position = ItemPosition(ItemId);
  if (Position < 0) return;
  // An item with 0 or fewer uses never wears out.
  const int32_t Uses = Db.Items.ItemById(ItemId).Uses;
  if (Uses <= 0) return;
  uint8_t& Spent = ItemUses[size_t(Position)];
  // Saturates at 255 rather than wrapping.
  if (Spent < std::numeric_limits<uint8_t>::max()) ++Spent;
  // With Uses 3 and two held, the third use leaves one item, and LoseItem sets its spent uses back
  // to 0.
  if (Spent >= Uses) LoseItem(ItemId, 1);
}

namespace {

bool AnyStateChanged(const TLcfDataBase& Db, const TLcfSkillItem& Skill) {
  for (size_t I = 0; I < Db.States.Count(); ++I)
    if (Skill.InStateSet(Db.States.Items(I)->Id)) return true;
  return false;
}

// A normal skill invoked by an item from the menu: only on the party's own side, by a member the
// item allows who can act, and only when it does something there.
bool NormalSkillUsableInMenu(const TUnitWorld& World, const TLcfItemItem& Item, const TLcfSkillItem& Skill) {
  // Enemy-targeting skills cannot be used from the menu.
  if (Skill.Scope == ScopeOneEnemy || Skill.Scope == ScopeAllEnemies) return false;
  const TLcfDataBase& Db = World.Database();
  const TLcfgSaveData& Game = World.State;
  bool SomeoneCan = false;
  for (const uint16_t MemberId : Game.Party.Members)
    SomeoneCan = SomeoneCan || (Item.InActorSet(MemberId) && Game.Actors.ItemById(MemberId).CanAct(Db));
  return SomeoneCan && (Skill.AffectHp || Skill.AffectSp || AnyStateChanged(Db, Skill));
}

bool SkillItemUsableInMenu(const TUnitWorld& World, const TLcfItemItem& Item) {
  const TLcfSkillItem& Skill = World.Database().Skills.ItemById(Item.SkillId);
  const TLcfgSaveData& Game = World.State;
  // Only the airship in the air keeps the party from jumping away; a boat or ship does not.
  const bool Grounded = Game.Player.Flying == 0;
  switch (Skill.SkillType) {
    // Teleport needs more than one teleport entry; escape needs an escape entry whose map id is
    // above 0.
    case SkillTeleport: return Game.System.TeleportAllowed && Game.Teleports.Count() > 1 && Grounded;
    case SkillEscape: return Game.System.EscapeAllowed && Game.Teleports.EscapeEntry().MapId > 0 && Grounded;
    case SkillSwitch: return Skill.UsableInField;
    case SkillNormal: return NormalSkillUsableInMenu(World, Item, Skill);
    default: return false;
  }
}

bool UsableInMenu(const TUnitWorld& World, const TLcfItemItem& Item) {
  switch (Item.ItemType) {
    case ItemMedicine:
    case ItemSkillBook:
    // Medicine, skill books and seeds always count as usable in the menu.
    case ItemSeed: return true;
    case ItemSwitch: return Item.UsableInMenu;
    case ItemSkill: return SkillItemUsableInMenu(World, Item);
    default: return false;
  }
}

bool UsableInBattle(const TUnitWorld& World, const TLcfItemItem& Item) {
  switch (Item.ItemType) {
    // In battle, teleport and escape skills never count; normal skills always do.
    case ItemMedicine: return !Item.NotInBattle;
    case ItemSwitch: return Item.UsableInBattle;
    case ItemSkill: {
      const TLcfSkillItem& Skill = World.Database().Skills.ItemById(Item.SkillId);
      return Skill.SkillType == SkillNormal || (Skill.SkillType == SkillSwitch && Skill.UsableInBattle);
    }
    default: return false;
  }
}

}  // namespace

bool TLcfgPartyInfo::IsItemUsable(const TUnitWorld& World, int32_t ItemId) const {
  if (ItemId == 0) return false;
  const TLcfItemItem& Item = World.Database().Items.ItemById(ItemId);
  // Only the menu and battle scenes allow items; any other scene, or id 0, gives false.
  if (World.Scene() == UnitSceneMenu) return UsableInMenu(World, Item);
  if (World.Scene() == UnitSceneBattle) return UsableInBattle(World, Item);
  return false;
}

void TLcfgPartyInfo::RemoveEntry(size_t Position) {
  // All three arrays lose the same position, which keeps them aligned.
  Items.erase(Items.begin() + ptrdiff_t(Position));
  ItemCounts.erase(ItemCounts.begin() + ptrdiff_t(Position));
  ItemUses.erase(ItemUses.begin() + ptrdiff_t(Position));
}

// ---- Gold and timer ----------------------------------------------------------------------------

void TLcfgPartyInfo::GainGold(int32_t Amount) { Gold = ClampTo(int64_t(Gold) + Amount, 0, MaxGold); }

// Like GainGold, the result stays within 0..MaxGold, so gold never goes negative.
void TLcfgPartyInfo::LoseGold(int32_t Amount) { Gold = ClampTo(int64_t(Gold) - Amount, 0, MaxGold); }

void TLcfgPartyInfo::SetTimer(int32_t Seconds) {
  // Counted in frames, with FramesPerSecond - 1 extra frames, so at 60 frames a second, 10 seconds
  // become 659 frames. Negative seconds give 0.
  Timer = ClampTo(int64_t(Seconds) * FramesPerSecond + (FramesPerSecond - 1), 0, MaxTimer);
}

void TLcfgPartyInfo::StartTimer(bool Visible, bool InBattle) {
  TimerActive = true;
  TimerVisible = Visible;
  TimerInBattle = InBattle;
}

void TLcfgPartyInfo::StopTimer() { TimerActive = TimerVisible = TimerInBattle = false; }

void TLcfgPartyInfo::UpdateTimer(TMapWorld& World) {
  // Counts down one frame per update while active.
  if (!TimerActive || Timer <= 0) return;
  --Timer;
  // Each time the count passes a whole-second boundary (599, 539, … at 60 frames a second) every
  // map event is refreshed.
  if (Timer % FramesPerSecond == FramesPerSecond - 1) World.Map().Events.RefreshAll(World);
  if (TimerSeconds() == 0) StopTimer();
}

// ---- Counters ----------------------------------------------------------------------------------

void TLcfgPartyInfo::Count(int32_t& Counter) {
  // Saturates at INT32_MAX instead of overflowing.
  if (Counter < std::numeric_limits<int32_t>::max()) ++Counter;
}

bool TLcfgPartyInfo::IsTurn(int32_t Interval, int32_t First) const {
  // Interval 0 matches only turn First; Interval 3 with First 2 matches turns 2, 5, 8 and so on.
  if (Interval == 0) return Turns == First;
  // In 64 bits, so that no remainder of a script's extreme values overflows.
  return Turns >= First && int64_t(Turns) % Interval == int64_t(First) % Interval;
}

// ---- Party figures -----------------------------------------------------------------------------

int32_t TLcfgPartyInfo::AverageAgility(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const {
  int64_t Sum = 0;
  for (const TLcfgPlayerItem* Actor : MemberActors(Actors)) Sum += Actor->Agility(Db);
  // Integer division truncates toward zero.
  const int64_t Average = Members.empty() ? 0 : Sum / int64_t(Members.size());
  // An average of 0, including for an empty party, is reported as 1.
  return Average == 0 ? 1 : int32_t(Average);
}

int32_t TLcfgPartyInfo::AverageLevel(const TLcfgPlayer& Actors) const {
  int64_t Sum = 0;
  for (const TLcfgPlayerItem* Actor : MemberActors(Actors)) Sum += Actor->Level;
  const int64_t Average = Members.empty() ? 0 : Sum / int64_t(Members.size());
  // An average of 0, including for an empty party, is reported as 1; any other average is clamped
  // into int32.
  return Average == 0 ? 1 : ClampTo(Average, INT32_MIN, INT32_MAX);
}

int32_t TLcfgPartyInfo::DamageRate(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const {
  // The percent of the party's strength that is missing, with HP counting twice as much as SP. An
  // empty party gives 0.
  if (Members.empty()) return 0;
  double Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
  for (const TLcfgPlayerItem* Actor : MemberActors(Actors)) {
    Hp += Actor->Hp;
    MaxHp += Actor->MaxHp(Db);
    Sp += Actor->Sp;
    MaxSp += Actor->MaxSp(Db);
  }
  // A party without any max SP (or max HP) counts as full there rather than dividing by 0.
  if (MaxHp == 0) MaxHp = 1;
  if (MaxSp == 0) MaxSp = 1;
  // With HP 50/100 and SP 10/20: 100 * (1 + 0.5) / 3 = 50, so the result is 50. A full party gives
  // 0.
  return 100 - int32_t(std::trunc(100 * (2 * Hp / MaxHp + Sp / MaxSp) / 3));
}

bool TLcfgPartyInfo::CanAnyoneAct(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const {
  const auto List = MemberActors(Actors);
  // False for an empty party.
  return std::any_of(List.begin(), List.end(), [&](const TLcfgPlayerItem* Actor) { return Actor->CanTakeCommand(Db); });
}
