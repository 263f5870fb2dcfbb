// The shop's own windows: the text panel with the shopkeeper's lines and the top menu, the list
// of goods to buy and the inventory to sell. The shop scene owns them; they read the item
// records and the party they are given, and own neither.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/GameWindows.h"

class TLcfItem;
class TLcfItemItem;
class TLcfgPartyInfo;

namespace ShopRules {

// What the shop charges for one copy. A negative price from the database counts as nothing, so
// buying can never pay the party and selling never has anything to give.
int32_t PriceOf(const TLcfItemItem& Item);
// The text cut to at most Bytes bytes, never through the middle of a double-byte character.
std::string CutText(std::string_view Text, int32_t Bytes);

}  // namespace ShopRules

// The panel at the bottom: one line of the shopkeeper's, or the greeting with the three
// choices of the top menu under the cursor.
class TLcfShopTextWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;

  // Opens the panel at its place. Texts start at TextX and are cut to LineChars bytes; the
  // menu's cursor is CursorWidth wide, so it stays clear of a face on either side.
  void OpenAt(const TRect& Place, int32_t TextX, int32_t LineChars, int32_t CursorWidth);
  // One line and no cursor.
  void ShowLine(std::string_view Text);
  // The greeting, then the choices below it with the cursor active over them; the cursor stays
  // on the choice it was on last.
  void ShowMenu(std::string_view Greeting, const std::array<std::string_view, 3>& Choices);

 private:
  void DrawLine(int32_t Line, std::string_view Text);

  int32_t TextX_ = 8, LineChars_ = 50;
};

// The goods: one row each, the name and the price, greyed when the party cannot pay for one or
// already holds as many as it can carry. An empty list still has its one row to stand on.
class TLcfShopBuyItemWindow : public TLcfWindow {
 public:
  TLcfShopBuyItemWindow(const TWindowContext& Context, const TLcfItem& Items, const TLcfgPartyInfo& Party);

  // Opens the list at Place with the cursor active on its first row.
  void OpenGoods(const TRect& Place, std::vector<int32_t> Goods);
  // Every row drawn again with the party as it is now; the cursor stays where it is.
  void Redraw();
  // The goods under the cursor; 0 on the empty row of an empty list.
  int32_t SelectedItem() const;
  // The party can pay for one and carry one more.
  bool CanBuy(int32_t ItemId) const;
  const std::vector<int32_t>& Goods() const { return Goods_; }

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfItem& Items_;
  const TLcfgPartyInfo& Party_;
  std::vector<int32_t> Goods_;
};

// The inventory in two columns, each entry with its count, greyed when the shop pays nothing for
// it.
class TLcfShopSellItemWindow : public TLcfWindow {
 public:
  TLcfShopSellItemWindow(const TWindowContext& Context, const TLcfItem& Items, const TLcfgPartyInfo& Party);

  // Opens the list at Place on its first entry.
  void OpenInventory(const TRect& Place);
  // The inventory as it is now; a cursor past the end of a list that has shrunk moves back onto
  // its last entry.
  void Redraw();
  // The item under the cursor; 0 when the inventory is empty.
  int32_t SelectedItem() const;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  void CountEntries();

  const TLcfItem& Items_;
  const TLcfgPartyInfo& Party_;
};
