#include "state/LGD_Map.h"

#include <algorithm>
#include <limits>

namespace {

using F = TFieldMaker<TLcfgMap>;
using M = TLcfgMap;

// Clear leaves the events, and a save whose events no longer fit the map unit is skipped here.
constexpr TFieldDesc EventsChunk() {
  TFieldDesc D = F::List<&M::Events>(11, "Events");
  D.Read = [](TCatalogBaseItem& B, TByteReader& In, const TFieldDesc&) {
    TLcfgMap& Map = static_cast<TLcfgMap&>(B);
    if (Map.LoadSavedEvents) Map.Events.LoadFromStream(In);
  };
  D.Clear = nullptr;
  return D;
}

template <std::array<uint8_t, TLcfgMap::ChipCount> TLcfgMap::*Table>
void ClearToIdentity(TCatalogBaseItem& B, const TFieldDesc&) {
  auto& Chips = static_cast<TLcfgMap&>(B).*Table;
  for (size_t I = 0; I < Chips.size(); ++I) Chips[I] = uint8_t(I);
}

template <std::array<uint8_t, TLcfgMap::ChipCount> TLcfgMap::*Table>
constexpr TFieldDesc SubstChunk(uint32_t Id, std::string_view Name) {
  return F::Fixed<Table>(Id, Name).Shown(EDataFormat::UInt8).ClearedBy(&ClearToIdentity<Table>);
}

constexpr TFieldDesc MapFields[] = {
    F::Int<&M::ScrollX>(1, "ScrollX"),
    F::Int<&M::ScrollY>(2, "ScrollY"),
    F::Int<&M::EncounterSteps>(3, "EncounterSteps", M::EncounterStepsOfMapTree),
    F::Int<&M::ChipSetId>(5, "ChipSetId"),
    EventsChunk(),
    SubstChunk<&M::LowerSubst>(21, "LowerSubst"),
    SubstChunk<&M::UpperSubst>(22, "UpperSubst"),
    F::Text<&M::PanoramaName>(32, "PanoramaName").OmitEmpty(),
    F::Flag<&M::PanoramaScrollH>(33, "PanoramaScrollH"),
    F::Flag<&M::PanoramaScrollV>(34, "PanoramaScrollV"),
    F::Flag<&M::PanoramaAutoH>(35, "PanoramaAutoH"),
    F::Int<&M::PanoramaSpeedH>(36, "PanoramaSpeedH"),
    F::Flag<&M::PanoramaAutoV>(37, "PanoramaAutoV"),
    F::Int<&M::PanoramaSpeedV>(38, "PanoramaSpeedV"),
};
static_assert(AscendingIds(MapFields));

int32_t Substituted(const std::array<uint8_t, TLcfgMap::ChipCount>& Chips, int32_t Base, int32_t TileId) {
  if (TileId < Base || TileId >= Base + int32_t(Chips.size())) return TileId;
  const uint8_t Chip = Chips[size_t(TileId - Base)];
  return Chip < Chips.size() ? Base + Chip : TileId;
}

bool IsChip(int32_t Chip) { return Chip >= 0 && Chip < int32_t(TLcfgMap::ChipCount); }

}  // namespace

const TRecordSchema TLcfgMap::Fields{"TLcfgMap", MapFields};

TLcfgMap::TLcfgMap() { ClearFields(*this); }

int32_t TLcfgMap::SubstitutedLowerTile(int32_t TileId) const { return Substituted(LowerSubst, LowerChipBase, TileId); }
int32_t TLcfgMap::SubstitutedUpperTile(int32_t TileId) const { return Substituted(UpperSubst, UpperChipBase, TileId); }

void TLcfgMap::SubstituteTile(int32_t Layer, int32_t Old, int32_t New) {
  if (!IsChip(Old) || !IsChip(New) || (Layer != 0 && Layer != 1)) return;
  auto& Chips = Layer == 0 ? LowerSubst : UpperSubst;
  std::replace(Chips.begin(), Chips.end(), uint8_t(Old), uint8_t(New));
}

int32_t TLcfgMap::EventIdAt(int32_t X, int32_t Y) const {
  int32_t Found = 0;
  for (size_t I = 0; I < Events.Count(); ++I) {
    const TLcfgEventItem& Event = *Events.Items(I);
    if (Event.X == X && Event.Y == Y) Found = Event.Id;
  }
  return Found;
}

int32_t TLcfgMap::BelowTileEventAt(int32_t X, int32_t Y, int32_t ExcludeId) const {
  int32_t Found = 0;
  for (size_t I = 0; I < Events.Count(); ++I) {
    const TLcfgEventItem& Event = *Events.Items(I);
    if (Event.X != X || Event.Y != Y || Event.Through || Event.Layer != 0 || !Event.CharSetName.empty() ||
        Event.Id == ExcludeId)
      continue;
    // A damaged index must not overflow; no chip is that far anyway.
    Found = int32_t(std::min<int64_t>(int64_t(UpperChipBase) + Event.CharSetIndex, std::numeric_limits<int32_t>::max()));
  }
  return Found;
}
