#include "state/LGD_PartyInfo.h"

#include <algorithm>
#include <limits>

namespace {

using F = TFieldMaker<TLcfgPartyInfo>;
using P = TLcfgPartyInfo;

// The per-entry arrays are written as long as the item list that the count chunk states.
size_t InventoryLength(const TCatalogBaseItem& B) { return static_cast<const P&>(B).Items.size(); }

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

constexpr int32_t MaxId = std::numeric_limits<uint16_t>::max();
bool HoldsId(int32_t Id) { return Id >= 1 && Id <= MaxId; }

int32_t ClampTo(int64_t Value, int32_t Low, int32_t High) { return int32_t(std::clamp<int64_t>(Value, Low, High)); }

}  // namespace

const TRecordSchema TLcfgPartyInfo::Fields{"TLcfgPartyInfo", PartyInfoFields};

// A save made elsewhere could list more members than the party's four slots, or inventory
// arrays of different lengths; every entry kept has its id, count and uses.
void TLcfgPartyInfo::LoadFromStream(TByteReader& Stream) {
  TCatalogBaseItem::LoadFromStream(Stream);
  if (Members.size() > size_t(MaxMembers)) Members.resize(size_t(MaxMembers));
  const size_t Entries = std::min(Items.size(), ItemCounts.size());
  Items.resize(Entries);
  ItemCounts.resize(Entries);
  ItemUses.resize(Entries, 0);
}

// ---- Members -----------------------------------------------------------------------------------

int32_t TLcfgPartyInfo::MemberId(int32_t Slot) const {
  return Slot >= 0 && Slot < MemberCount() ? Members[size_t(Slot)] : 0;
}

bool TLcfgPartyInfo::IsMember(int32_t ActorId) const {
  return std::find(Members.begin(), Members.end(), ActorId) != Members.end();
}

bool TLcfgPartyInfo::AddMember(int32_t ActorId) {
  if (MemberCount() >= MaxMembers || !HoldsId(ActorId) || IsMember(ActorId)) return false;
  Members.push_back(uint16_t(ActorId));
  return true;
}

int32_t TLcfgPartyInfo::RemoveMember(int32_t ActorId) {
  const auto Found = std::find(Members.begin(), Members.end(), ActorId);
  if (Found == Members.end()) return -1;
  const int32_t Slot = int32_t(Found - Members.begin());
  Members.erase(Found);
  return Slot;
}

// ---- Inventory ---------------------------------------------------------------------------------

int32_t TLcfgPartyInfo::ItemPosition(int32_t ItemId) const {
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

int32_t TLcfgPartyInfo::HeldCount(int32_t ItemId) const { return GetItemCount(ItemPosition(ItemId)); }

void TLcfgPartyInfo::GainItem(int32_t ItemId, int32_t Count) {
  if (!HoldsId(ItemId) || Count <= 0) return;
  const int32_t Position = ItemPosition(ItemId);
  if (Position >= 0) {
    ItemCounts[size_t(Position)] = uint8_t(ClampTo(int64_t(ItemCounts[size_t(Position)]) + Count, 0, MaxItemCount));
    return;
  }
  const size_t Place = size_t(std::lower_bound(Items.begin(), Items.end(), uint16_t(ItemId)) - Items.begin());
  Items.insert(Items.begin() + ptrdiff_t(Place), uint16_t(ItemId));
  ItemCounts.insert(ItemCounts.begin() + ptrdiff_t(Place), uint8_t(std::min(Count, MaxItemCount)));
  ItemUses.insert(ItemUses.begin() + ptrdiff_t(Place), 0);
}

void TLcfgPartyInfo::LoseItem(int32_t ItemId, int32_t Count) {
  const int32_t Position = ItemPosition(ItemId);
  if (Count <= 0 || Position < 0) return;
  const size_t At = size_t(Position);
  ItemCounts[At] = uint8_t(ClampTo(int64_t(ItemCounts[At]) - Count, 0, MaxItemCount));
  ItemUses[At] = 0;
  if (ItemCounts[At] == 0) RemoveEntry(At);
}

void TLcfgPartyInfo::RemoveEntry(size_t Position) {
  Items.erase(Items.begin() + ptrdiff_t(Position));
  ItemCounts.erase(ItemCounts.begin() + ptrdiff_t(Position));
  ItemUses.erase(ItemUses.begin() + ptrdiff_t(Position));
}

// ---- Gold and timer ----------------------------------------------------------------------------

void TLcfgPartyInfo::GainGold(int32_t Amount) { Gold = ClampTo(int64_t(Gold) + Amount, 0, MaxGold); }

void TLcfgPartyInfo::LoseGold(int32_t Amount) { Gold = ClampTo(int64_t(Gold) - Amount, 0, MaxGold); }

void TLcfgPartyInfo::SetTimer(int32_t Seconds) {
  Timer = ClampTo(int64_t(Seconds) * FramesPerSecond + (FramesPerSecond - 1), 0, MaxTimer);
}

void TLcfgPartyInfo::StartTimer(bool Visible, bool InBattle) {
  TimerActive = true;
  TimerVisible = Visible;
  TimerInBattle = InBattle;
}

void TLcfgPartyInfo::StopTimer() { TimerActive = TimerVisible = TimerInBattle = false; }

// ---- Counters ----------------------------------------------------------------------------------

bool TLcfgPartyInfo::IsTurn(int32_t Interval, int32_t First) const {
  if (Interval == 0) return Turns == First;
  // In 64 bits, so that no remainder of a script's extreme values overflows.
  return Turns >= First && int64_t(Turns) % Interval == int64_t(First) % Interval;
}
