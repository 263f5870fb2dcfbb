/*
 * Lists the party's inventory with counts and colours each entry by whether TItemRules allows it
 * for the chosen actor or for the party. ShowFor and each Update while open keep the help line in
 * step with the cursor.
 */
#include "windows/LW_Item.h"

#include <cstdio>

#include "database/LD_Item.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/ListLayout.h"

TLcfItemWindow::TLcfItemWindow(const TWindowContext& Context, const TLcfItem& Items, const TLcfgSystem& System,
                               const TLcfgPartyInfo& Party, const TItemRules& Rules)
    : TLcfWindow(Context), Items_(Items), System_(System), Party_(Party), Rules_(Rules), HelpWindow_(Context) {}

void TLcfItemWindow::ShowFor(int32_t ActorId) {
  ActorId_ = ActorId;
  SetColumns(ListLayout::Columns);
  ListLayout::ShowHelpLine(HelpWindow_);
  const bool InMenu = System_.SceneId == ListLayout::MenuSceneId;
  ListLayout::SetupAt(*this, InMenu ? ListLayout::MenuList : ListLayout::LowerThird);
  SetItemCount(Party_.ItemEntryCount());
  SetActive(true);
  Refresh();
  UpdateHelp();
}

int32_t TLcfItemWindow::SelectedItem() const { return Party_.GetItemId(Index()); }

void TLcfItemWindow::UpdateHelp() {
  // An index past the last entry, as in an empty inventory, reads as item 0, which clears the help
  // text instead of looking up a record.
  const int32_t ItemId = Index() < ItemCount() ? SelectedItem() : 0;
  HelpWindow_.SetText(ItemId > 0 ? Items_.ItemById(ItemId).Description : std::string());
}

bool TLcfItemWindow::IsUsable(int32_t ItemId) const {
  // An ActorId_ of 0 or less asks about the party as a whole; a positive one asks whether that
  // actor may use the item.
  return ActorId_ <= 0 ? Rules_.IsItemUsable(ItemId) : Rules_.CanUseItem(ActorId_, ItemId);
}

void TLcfItemWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const int32_t ItemId = Party_.GetItemId(I);
  const int32_t Color = IsUsable(ItemId) ? ListLayout::UsableColor : ListLayout::UnusableColor;
  char Count[16];
  std::snprintf(Count, sizeof Count, ": %2d", Party_.GetItemCount(I));
  DrawText(X, Y, Items_.ItemById(ItemId).Name, Color);
  DrawText(X + ListLayout::FigureOffset, Y, Count, Color);
}

void TLcfItemWindow::Update() {
  TLcfWindow::Update();
  if (IsOpen()) UpdateHelp();
}

void TLcfItemWindow::Draw() {
  TLcfWindow::Draw();
  HelpWindow_.Draw();
}

void TLcfItemWindow::Close() {
  HelpWindow_.Close();
  TLcfWindow::Close();
}
