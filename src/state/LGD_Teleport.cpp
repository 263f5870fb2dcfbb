#include "state/LGD_Teleport.h"

#include "maps/LD_MapTree.h"
#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgTeleportItem>;
using T = TLcfgTeleportItem;

constexpr TFieldDesc TeleportFields[] = {
    F::Int<&T::MapId>(1, "MapId"),
    F::Int<&T::X>(2, "X"),
    F::Int<&T::Y>(3, "Y"),
    F::Flag<&T::SwitchOn>(4, "SwitchOn"),
    F::Int<&T::SwitchId>(5, "SwitchId"),
};
static_assert(AscendingIds(TeleportFields));

}  // namespace

const TRecordSchema TLcfgTeleportItem::Fields{"Teleport", TeleportFields};

void TLcfgTeleportItem::SetPlace(int32_t ToMapId, int32_t ToX, int32_t ToY, bool TurnSwitchOn, int32_t ToSwitchId) {
  MapId = ToMapId;
  X = ToX;
  Y = ToY;
  SwitchOn = TurnSwitchOn ? 1 : 0;
  SwitchId = ToSwitchId;
}

// ---- The list -------------------------------------------------------------------------------

TLcfgTeleport::TLcfgTeleport() { GetOrCreate(EscapeId); }

void TLcfgTeleport::Reset() {
  Clear();
  GetOrCreate(EscapeId);
}

TLcfgTeleportItem& TLcfgTeleport::EscapeEntry() { return GetOrCreate(EscapeId); }

const TLcfgTeleportItem& TLcfgTeleport::EscapeEntry() const { return ItemById(EscapeId); }

size_t TLcfgTeleport::DestinationCount() const { return Count() - (Find(EscapeId) ? 1 : 0); }

void TLcfgTeleport::AddDestination(int32_t MapId, int32_t X, int32_t Y, bool SwitchOn, int32_t SwitchId) {
  if (MapId < 1) return;
  GetOrCreate(MapId).SetPlace(MapId, X, Y, SwitchOn, SwitchId);
}

void TLcfgTeleport::RemoveDestination(int32_t MapId) {
  if (MapId < 1 || !Find(MapId)) return;
  size_t Index = 0;
  while (Items(Index)->Id != MapId) ++Index;
  // Removing from a list closes the gap in its ids; a destination's id is its map id, so the
  // items after it get theirs back.
  Delete(MapId);
  for (; Index < Count(); ++Index) Items(Index)->SetId(Items(Index)->Id + 1);
}

void TLcfgTeleport::LoadFromStream(TByteReader& Stream) {
  try {
    TCatalogOf::LoadFromStream(Stream);
  } catch (...) {
    GetOrCreate(EscapeId);
    throw;
  }
  GetOrCreate(EscapeId);
}

// ---- Using an entry --------------------------------------------------------------------------

// An area is a rectangle of its parent map; a tree whose areas point at areas is followed up to
// the first map, never further than the tree has items (a damaged tree may loop).
TTeleportTarget TLcfgTeleport::Destination(const TLcfgTeleportItem& Entry, const TLcfMapTree& MapTree) {
  int32_t MapId = Entry.MapId;
  for (size_t Hops = 0; Hops < MapTree.Count(); ++Hops) {
    const TLcfMapTreeItem* Item = MapTree.Find(MapId);
    if (!Item || !Item->IsArea()) break;
    MapId = Item->ParentId;
  }
  return {MapId, Entry.X, Entry.Y};
}

void TLcfgTeleport::Perform(const TLcfgTeleportItem& Entry, TMapWorld& World, const TMovePlayer& MovePlayer) {
  MovePlayer(Destination(Entry, World.MapTree));
  World.Player().Direction = World.Player().SpriteDirection = TLcfgCharacter::Down;
  if (Entry.SwitchOn) World.System().SetSwitch(Entry.SwitchId, 1);
  World.Map().Events.RefreshAll(World);
}
