#include "windows/LW_Teleport.h"

#include "maps/LD_MapTree.h"
#include "state/LGD_Teleport.h"

namespace {

constexpr int32_t ListColumns = 2, NameColor = 0;
constexpr TRect Place{0, 160, 320, 240};

}  // namespace

TLcfTeleportWindow::TLcfTeleportWindow(const TWindowContext& Context, const TLcfgTeleport& Teleports,
                                       const TLcfMapTree& MapTree)
    : TLcfWindow(Context), Teleports_(Teleports), MapTree_(MapTree) {}

void TLcfTeleportWindow::ShowList() {
  SetColumns(ListColumns);
  Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
  // Entry 0 is the escape place; the destinations follow it.
  SetItemCount(int32_t(Teleports_.Count()) - 1);
  SetActive(true);
  Refresh();
}

int32_t TLcfTeleportWindow::SelectedEntry() const { return Index() < ItemCount() ? Index() + 1 : 0; }

void TLcfTeleportWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const size_t Entry = size_t(I) + 1;
  if (Entry >= Teleports_.Count()) return;
  // A destination whose map the tree no longer has shows an empty row rather than stopping.
  if (const TLcfMapTreeItem* Map = MapTree_.Find(Teleports_.Items(Entry)->MapId)) DrawText(X, Y, Map->Name, NameColor);
}
