// TLcfTeleportWindow: the destinations of a teleport skill as a two-column list in the lower
// third of the screen, each under the name of its map. It reads the teleport list and the map
// tree it is given and owns neither; the escape place, the list's first entry, is not shown.
#pragma once

#include <cstdint>

#include "windows/GameWindows.h"

class TLcfgTeleport;
class TLcfMapTree;

class TLcfTeleportWindow : public TLcfWindow {
 public:
  TLcfTeleportWindow(const TWindowContext& Context, const TLcfgTeleport& Teleports, const TLcfMapTree& MapTree);

  // Opens the list with the cursor active on the first destination.
  void ShowList();
  // The teleport entry under the cursor, counted as the list counts its items (the escape
  // place is 0); 0 when there is no destination to choose.
  int32_t SelectedEntry() const;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfgTeleport& Teleports_;
  const TLcfMapTree& MapTree_;
};
