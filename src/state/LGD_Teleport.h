// The places the party can jump to with a teleport skill, and the one place an escape skill
// leads to. One list of the save data: scripts edit it, the menu lists and uses it. The escape
// place is item 0 and is always there; every other item is keyed by its map id.
#pragma once

#include <cstdint>
#include <functional>

#include "data/Catalog.h"

class TLcfMapTree;
struct TMapWorld;

// Where a teleport or escape lands the party.
struct TTeleportTarget {
  int32_t MapId = 0;
  int32_t X = 0, Y = 0;
  bool operator==(const TTeleportTarget&) const = default;
};

class TLcfgTeleportItem : public TCatalogItem {
 public:
  // Saved fields, in the order of their chunks.
  int32_t MapId = 0;
  int32_t X = 0, Y = 0;    // the tile arrived on
  uint8_t SwitchOn = 0;    // turn SwitchId on on arrival
  int32_t SwitchId = 0;

  void SetPlace(int32_t ToMapId, int32_t ToX, int32_t ToY, bool TurnSwitchOn, int32_t ToSwitchId);

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

class TLcfgTeleport : public TCatalogOf<TLcfgTeleportItem> {
 public:
  static constexpr int32_t EscapeId = 0;

  // The escape place, unset (map 0).
  TLcfgTeleport();
  // A new game: no destinations, the escape place unset.
  void Reset();
  TLcfgTeleportItem& EscapeEntry();
  const TLcfgTeleportItem& EscapeEntry() const;
  // The items after the escape place, in map id order.
  size_t DestinationCount() const;

  // One destination per map: adding a map again replaces its place and switch. Map ids below 1
  // name no map and change nothing, so the escape place cannot be overwritten or removed here.
  void AddDestination(int32_t MapId, int32_t X, int32_t Y, bool SwitchOn, int32_t SwitchId);
  // The other destinations keep their ids, which are their map ids. A map that is not in the
  // list changes nothing.
  void RemoveDestination(int32_t MapId);

  // The place Entry leads to: an area of the map tree leads to the map it lies on.
  static TTeleportTarget Destination(const TLcfgTeleportItem& Entry, const TLcfMapTree& MapTree);
  // The menu's teleport and escape skills. Changing the map is the field's: MovePlayer takes the
  // player off any vehicle and onto the destination's map and tile. Then the player faces down,
  // the entry's switch is turned on and the map's events re-check their pages.
  using TMovePlayer = std::function<void(const TTeleportTarget&)>;
  static void Perform(const TLcfgTeleportItem& Entry, TMapWorld& World, const TMovePlayer& MovePlayer);

  // A save that lacks the escape place gets it unset.
  void LoadFromStream(TByteReader& Stream) override;
};
