/*
 * Declares the map tree file's records as field tables and resolves per-map settings by walking
 * parent links. The encounter, tree-item and start-position records are read and written through
 * schema tables that are checked at compile time for ascending ids. After the item catalog, the
 * tree's body holds the tree order, a reserved value and the start positions, which ReadBody and
 * WriteBody keep in the same order. The music, backdrop and flag modes are inherited:
 * FirstDeciding walks from a map up through its parents until one item sets its own mode.
 * CandidateTroops gathers troops from a map and from its areas.
 */
#include "maps/LD_MapTree.h"

namespace {

using FE = TFieldMaker<TLcfEncountItem>;
constexpr TFieldDesc EncountFields[] = {
    // A new entry names troop 1, while the value not written is 0.
    FE::Int<&TLcfEncountItem::TroopId>(1, "TroopId", 0).ClearedTo(1),
};

using F = TFieldMaker<TLcfMapTreeItem>;
using MI = TLcfMapTreeItem;
// Leaves a field as it is on Clear (chunks 1..7).
void Keep(TCatalogBaseItem&, const TFieldDesc&) {}
// Because chunks 1..7 are kept, clearing an item resets its settings but leaves its name and
// parent link, so it keeps its place in the tree.
constexpr TFieldDesc MapTreeItemFields[] = {
    F::Text<&MI::Name>(1, "Name").OmitEmpty().ClearedBy(Keep),
    F::Int<&MI::ParentId>(2, "ParentId").ClearedBy(Keep),
    F::Int<&MI::Reserved3>(3, "Reserved3").ClearedBy(Keep),
    F::Fixed<&MI::ItemType>(4, "ItemType").ClearedBy(Keep),
    F::Int<&MI::Reserved5>(5, "Reserved5").ClearedBy(Keep),
    F::Int<&MI::Reserved6>(6, "Reserved6").ClearedBy(Keep),
    F::Flag<&MI::Reserved7>(7, "Reserved7").ClearedBy(Keep),
    F::Fixed<&MI::MusicMode>(11, "MusicMode"),
    F::Record<&MI::Music>(12, "Music"),
    F::Fixed<&MI::BackdropMode>(21, "BackdropMode"),
    F::Text<&MI::Backdrop>(22, "Backdrop").OmitEmpty(),
    F::Fixed<&MI::TeleportMode>(31, "TeleportMode"),
    F::Fixed<&MI::EscapeMode>(32, "EscapeMode"),
    F::Fixed<&MI::SaveMode>(33, "SaveMode"),
    F::List<&MI::Encounters>(41, "Encounters"),
    F::Int<&MI::EncounterSteps>(44, "EncounterSteps", 25),
    F::Fixed<&MI::AreaRect>(51, "AreaRect").Shown(EDataFormat::Int32),
};
// A table whose ids are out of order fails to build rather than misreading files.
static_assert(AscendingIds(MapTreeItemFields));

using FS = TFieldMaker<TLcfMapStartPosition>;
using SP = TLcfMapStartPosition;
using PL = TLcfMapStartPosition::TPlace;
// The four places share TPlace; each field reaches a member of a member, with one group of ids per
// vehicle or party.
constexpr TFieldDesc StartFields[] = {
    FS::Int<&SP::Party, &PL::MapId>(1, "PartyMapId"),
    FS::Int<&SP::Party, &PL::X>(2, "PartyX"),
    FS::Int<&SP::Party, &PL::Y>(3, "PartyY"),
    FS::Int<&SP::Boat, &PL::MapId>(11, "BoatMapId"),
    FS::Int<&SP::Boat, &PL::X>(12, "BoatX"),
    FS::Int<&SP::Boat, &PL::Y>(13, "BoatY"),
    FS::Int<&SP::Ship, &PL::MapId>(21, "ShipMapId"),
    FS::Int<&SP::Ship, &PL::X>(22, "ShipX"),
    FS::Int<&SP::Ship, &PL::Y>(23, "ShipY"),
    FS::Int<&SP::Airship, &PL::MapId>(31, "AirshipMapId"),
    FS::Int<&SP::Airship, &PL::X>(32, "AirshipX"),
    FS::Int<&SP::Airship, &PL::Y>(33, "AirshipY"),
};
static_assert(AscendingIds(StartFields));

}  // namespace

const TRecordSchema TLcfEncountItem::Fields{"TLcfEncountItem", EncountFields};
const TRecordSchema TLcfMapTreeItem::Fields{"TLcfMapTreeItem", MapTreeItemFields};
const TRecordSchema TLcfMapStartPosition::Fields{"TLcfMapStartPosition", StartFields};
// The tree's file is not one record: gamekit knows its body by the header.
const TFileSchema TLcfMapTree::File{TLcfMapTree::Header, &TLcfMapTreeItem::Fields, false};

// ---- Items ----------------------------------------------------------------------------------

uint8_t TLcfMapTreeItem::FlagMode(EMapFlagKind Kind) const {
  // A Kind value outside these three cases falls through to MapInherit.
  switch (Kind) {
    case EMapFlagKind::Teleport:
      return TeleportMode;
    case EMapFlagKind::Escape:
      return EscapeMode;
    case EMapFlagKind::Save:
      return SaveMode;
  }
  return MapInherit;
}

// ---- The tree -------------------------------------------------------------------------------

void TLcfMapTree::Reset() {
  // Clear empties only the catalog; the tree order, the reserved value and the start point live
  // outside it, so each is reset here.
  Clear();
  TreeOrder.clear();
  Reserved = 0;
  StartingPoint.Clear();
}

void TLcfMapTree::Load(const TGameFolder& Game) {
  const auto Path = Game.FindGameFile("data\\$$$.F");
  if (!Path) throw EFileError(Game.ExpectedPath("data\\$$$.F"));
  LoadFromFile(*Path);
}

void TLcfMapTree::LoadFromFile(const std::string& FileName) { LoadGameFile(*this, ReadWholeFile(FileName)); }

// The rest of the stream is taken as a whole file, header included.
void TLcfMapTree::LoadFromStream(TByteReader& Stream) { LoadGameFile(*this, Stream.Rest()); }

void TLcfMapTree::SaveToStream(TByteWriter& Stream) const { SaveGameFile(*this, Stream); }

void TLcfMapTree::ReadBody(TByteReader& Stream) {
  TCatalogOf::LoadFromStream(Stream);
  const uint32_t N = Stream.Ber();
  // Every id takes at least one byte: a count the file cannot hold is damage.
  if (N > Stream.Remaining()) Stream.Fail();
  // The check above bounds this reservation by the bytes that are left.
  TreeOrder.reserve(N);
  // The id stored is the one on the item that ItemById answers, not the raw number that was read.
  for (uint32_t I = 0; I < N; ++I) TreeOrder.push_back(ItemById(Stream.BerInt()).Id);
  Reserved = Stream.BerInt();
  StartingPoint.LoadFromStream(Stream);
}

void TLcfMapTree::WriteBody(TByteWriter& Stream) const {
  TCatalogOf::SaveToStream(Stream);
  // The same order as ReadBody; changing one of them means changing the other.
  Stream.Ber(uint32_t(TreeOrder.size()));
  for (int32_t Id : TreeOrder) Stream.BerInt(Id);
  Stream.BerInt(Reserved);
  StartingPoint.SaveToStream(Stream);
}

// An exchange, so the previous contents end up in Loaded.
void TLcfMapTree::TakeContents(TLcfMapTree& Loaded) {
  Swap(Loaded);
  TreeOrder.swap(Loaded.TreeOrder);
  std::swap(Reserved, Loaded.Reserved);
  SwapFields(StartingPoint, Loaded.StartingPoint);
}

template <class Decides>
const TLcfMapTreeItem* TLcfMapTree::FirstDeciding(int32_t MapId, Decides&& Decide) const {
  // A damaged tree may link parents in a loop: no walk is longer than the tree.
  int32_t Id = MapId;
  // Id 0 ends the walk at the root. In a tree of 3 items whose parents form a loop, at most 4
  // items are looked at before the answer is null.
  for (size_t Steps = 0; Id != 0 && Steps <= Count(); ++Steps) {
    const TLcfMapTreeItem& Item = ItemById(Id);
    if (Decide(Item)) return &Item;
    Id = Item.ParentId;
  }
  return nullptr;
}

const TLcfMapTreeItem* TLcfMapTree::ResolveMusic(int32_t MapId) const {
  return FirstDeciding(MapId, [](const TLcfMapTreeItem& I) { return I.MusicMode != MapInherit; });
}

std::optional<bool> TLcfMapTree::ResolveFlag(int32_t MapId, EMapFlagKind Kind) const {
  const TLcfMapTreeItem* Item = FirstDeciding(MapId, [Kind](const TLcfMapTreeItem& I) { return I.FlagMode(Kind) != MapInherit; });
  // No map on the path decides, so the caller picks the default.
  if (!Item) return std::nullopt;
  // Any mode but "forbidden" allows, as a mode 1 does.
  return Item->FlagMode(Kind) != MapForbidden;
}

const TLcfMapTreeItem* TLcfMapTree::ResolveBackdrop(int32_t MapId) const {
  return FirstDeciding(MapId, [](const TLcfMapTreeItem& I) { return I.BackdropMode != MapInherit; });
}

// Only the map itself and its direct area children count, and an area only when its rectangle
// holds (X, Y). An empty filter admits every troop. A troop listed twice is returned twice, in
// catalog order and then encounter order.
std::vector<int32_t> TLcfMapTree::CandidateTroops(int32_t MapId, int32_t X, int32_t Y, int32_t Terrain,
                                                  const TTroopFilter& MayAppear) const {
  std::vector<int32_t> Troops;
  for (size_t I = 0; I < Count(); ++I) {
    const TLcfMapTreeItem& Item = *Items(I);
    const bool Counts = Item.Id == MapId || (Item.IsArea() && Item.ParentId == MapId && Item.AreaRect.Contains(X, Y));
    if (!Counts) continue;
    for (size_t E = 0; E < Item.Encounters.Count(); ++E) {
      const int32_t Troop = Item.Encounters.Items(E)->TroopId;
      if (!MayAppear || MayAppear(Troop, Terrain)) Troops.push_back(Troop);
    }
  }
  return Troops;
}
