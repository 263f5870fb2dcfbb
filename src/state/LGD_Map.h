// The saved state of the map the player is on: the scroll position, the runtime events, and
// the changes that commands made to the map (tile substitutions, chipset, encounter rate and
// panorama). It owns the event list; the map unit it was built from is read-only and apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "state/LGD_Event.h"

class TLcfgMap : public TCatalogBaseItem {
 public:
  static constexpr size_t ChipCount = 144;  // chips of one layer of a chipset
  static constexpr int32_t LowerChipBase = 5000, UpperChipBase = 10000;
  static constexpr int32_t EncounterStepsOfMapTree = -1;

  TLcfgMap();

  int32_t ScrollX = 0, ScrollY = 0;  // the view's top-left corner in 16ths of a pixel
  int32_t EncounterSteps = EncounterStepsOfMapTree;
  int32_t ChipSetId = 0;  // 0: the map unit's own chipset
  TLcfgEvent Events;  // Clear leaves them: they are built on entering a map
  // The chip shown in place of each chip of the lower and upper layers; identity at start.
  std::array<uint8_t, ChipCount> LowerSubst{}, UpperSubst{};
  // A panorama set by command; empty: the map unit's panorama settings hold.
  std::string PanoramaName;
  uint8_t PanoramaScrollH = 0, PanoramaScrollV = 0;
  uint8_t PanoramaAutoH = 0;
  int32_t PanoramaSpeedH = 0;
  uint8_t PanoramaAutoV = 0;
  int32_t PanoramaSpeedV = 0;

  // Not saved. The loader clears it before reading a save made before the map was edited: the
  // saved events are then skipped and the events built on entering the map stay.
  bool LoadSavedEvents = true;

  // The tile shown for a lower-layer (5000..5143) or upper-layer (10000..10143) chip id; other
  // ids, and chips whose substitute is not a chip, as they are.
  int32_t SubstitutedLowerTile(int32_t TileId) const;
  int32_t SubstitutedUpperTile(int32_t TileId) const;
  // Layer 0 (lower) or 1 (upper): every chip now shown as Old is shown as New. Chips outside
  // 0..143 change nothing.
  void SubstituteTile(int32_t Layer, int32_t Old, int32_t New);

  // The id of the last event in the list standing on (X, Y); 0 when none does.
  int32_t EventIdAt(int32_t X, int32_t Y) const;
  // The upper-layer tile id shown by the last event standing on (X, Y) that is below the
  // player, not walk-through and shows a chipset tile, other than ExcludeId; 0 when none.
  int32_t BelowTileEventAt(int32_t X, int32_t Y, int32_t ExcludeId) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
