/*
 * Runs the shop's three windows: a text panel, the goods to buy and the inventory to sell. Each
 * one opens at a TRect through OpenAtPlace, sets its columns and row count, and then calls
 * Refresh. Each list paints its rows through its own DrawItem and greys a row by the shop's rules.
 * The lists' Redraw repaints every row, then draws the cursor's cell again. ShopRules keeps prices
 * at zero or above and cuts text so that no double-byte character is split.
 */
#include "windows/LW_Shop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "database/LD_Item.h"
#include "graphics/GR_Font.h"
#include "state/LGD_PartyInfo.h"

namespace {

// Text colour indices for DrawText: ordinary rows use 0 and rows the party cannot act on use 3.
constexpr int32_t NormalColor = 0, GreyedColor = 3;

// The shopkeeper's line stands on the first text row; the menu's choices on the three below.
constexpr int32_t LineHeight = 16, FirstLineY = 8;
// Equals the size of the Choices array that ShowMenu takes, and is the panel's item count.
constexpr int32_t ChoiceCount = 3;
// The choices begin with two spaces, so the cursor starts six pixels right of the text and the
// words stand clear of its left edge.
constexpr int32_t CursorLeftOfText = 6;

// Where a row's figure stands right of its name: the price in the goods, the count in the
// inventory.
constexpr int32_t PriceOffset = 132, CountOffset = 120;
constexpr int32_t SellColumns = 2;

void OpenAtPlace(TLcfWindow& Window, const TRect& Place) {
  Window.Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
}

}  // namespace

// ---- Shop rules ----------------------------------------------------------------------------------

int32_t ShopRules::PriceOf(const TLcfItemItem& Item) { return std::max(0, Item.Price); }

// Steps through the text one character at a time, so End always lands on a character boundary.
// With Bytes 3 and the text "ab" followed by one two-byte character, End reaches 2, then 4 > 3
// breaks, and "ab" is returned. A negative Bytes becomes 0 and gives an empty string.
std::string ShopRules::CutText(std::string_view Text, int32_t Bytes) {
  size_t End = 0;
  const size_t Limit = size_t(std::max(0, Bytes));
  while (End < Text.size()) {
    // A lead byte in the last position has no partner, so it counts as one byte.
    const size_t Width = IsLeadByte(uint8_t(Text[End])) && End + 1 < Text.size() ? 2 : 1;
    if (End + Width > Limit) break;
    End += Width;
  }
  return std::string(Text.substr(0, End));
}

// ---- Text panel ----------------------------------------------------------------------------------

void TLcfShopTextWindow::OpenAt(const TRect& Place, int32_t TextX, int32_t LineChars, int32_t CursorWidth) {
  TextX_ = TextX, LineChars_ = LineChars;
  SetColumns(1);
  OpenAtPlace(*this, Place);
  // The cursor lies over the choices, which stand one line below the greeting.
  SetLeftMargin(TextX + CursorLeftOfText + 4);
  SetTopMargin(FirstLineY + LineHeight);
  SetItemWidth(CursorWidth - 8);
  SetItemCount(ChoiceCount);
  Refresh();
}

void TLcfShopTextWindow::DrawLine(int32_t Line, std::string_view Text) {
  DrawText(TextX_, FirstLineY + Line * LineHeight, ShopRules::CutText(Text, LineChars_), NormalColor, true);
}

void TLcfShopTextWindow::ShowLine(std::string_view Text) {
  // Hides the cursor because no choice is shown beneath a single line.
  SetCursorVisible(false);
  Refresh();
  DrawLine(0, Text);
}

void TLcfShopTextWindow::ShowMenu(std::string_view Greeting, const std::array<std::string_view, 3>& Choices) {
  Refresh();
  DrawLine(0, Greeting);
  for (int32_t I = 0; I < ChoiceCount; ++I) DrawLine(I + 1, "  " + std::string(Choices[size_t(I)]));
  SetActive(true);
}

// ---- Goods -----------------------------------------------------------------------------------------

TLcfShopBuyItemWindow::TLcfShopBuyItemWindow(const TWindowContext& Context, const TLcfItem& Items,
                                             const TLcfgPartyInfo& Party)
    : TLcfWindow(Context), Items_(Items), Party_(Party) {}

void TLcfShopBuyItemWindow::OpenGoods(const TRect& Place, std::vector<int32_t> Goods) {
  Goods_ = std::move(Goods);
  SetColumns(1);
  OpenAtPlace(*this, Place);
  // An empty list still gets one row; SelectedItem returns 0 on it and DrawItem draws nothing
  // there.
  SetItemCount(std::max<int32_t>(1, int32_t(Goods_.size())));
  Refresh();
  SetActive(true);
}

void TLcfShopBuyItemWindow::Redraw() {
  Refresh();
  DrawCell(Index(), true);
}

int32_t TLcfShopBuyItemWindow::SelectedItem() const {
  // The cast to size_t turns a negative index into a very large one, so it also falls through to
  // 0.
  return size_t(Index()) < Goods_.size() ? Goods_[size_t(Index())] : 0;
}

// Both tests must pass. With price 50 and 50 gold the first holds, since the test is <=. A party
// already at MaxItemCount is refused whatever its gold.
bool TLcfShopBuyItemWindow::CanBuy(int32_t ItemId) const {
  if (ItemId <= 0) return false;
  return ShopRules::PriceOf(Items_.ItemById(ItemId)) <= Party_.Gold &&
         Party_.HeldCount(ItemId) < TLcfgPartyInfo::MaxItemCount;
}

void TLcfShopBuyItemWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  if (size_t(I) >= Goods_.size()) return;
  const int32_t ItemId = Goods_[size_t(I)];
  const TLcfItemItem& Item = Items_.ItemById(ItemId);
  const int32_t Color = CanBuy(ItemId) ? NormalColor : GreyedColor;
  char Price[16];
  // Right-aligns the price in six characters, so 1234 becomes "  1234".
  std::snprintf(Price, sizeof Price, "%6d", ShopRules::PriceOf(Item));
  DrawText(X, Y, Item.Name, Color);
  DrawText(X + PriceOffset, Y, Price, Color);
}

// ---- Inventory ---------------------------------------------------------------------------------------

TLcfShopSellItemWindow::TLcfShopSellItemWindow(const TWindowContext& Context, const TLcfItem& Items,
                                               const TLcfgPartyInfo& Party)
    : TLcfWindow(Context), Items_(Items), Party_(Party) {}

// An empty inventory keeps one row for the cursor to stand on.
void TLcfShopSellItemWindow::CountEntries() { SetItemCount(std::max(1, Party_.ItemEntryCount())); }

void TLcfShopSellItemWindow::OpenInventory(const TRect& Place) {
  SetColumns(SellColumns);
  OpenAtPlace(*this, Place);
  CountEntries();
  Refresh();
  SetActive(true);
}

void TLcfShopSellItemWindow::Redraw() {
  CountEntries();
  // Pulls the cursor back when selling has emptied an entry: five entries down to four with the
  // cursor on 4 moves it to 3. CountEntries never sets fewer than one row, so the index never goes
  // below 0.
  if (Index() >= ItemCount()) SetIndex(ItemCount() - 1);
  Refresh();
  DrawCell(Index(), true);
}

int32_t TLcfShopSellItemWindow::SelectedItem() const { return Party_.GetItemId(Index()); }

void TLcfShopSellItemWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  if (I >= Party_.ItemEntryCount()) return;
  const TLcfItemItem& Item = Items_.ItemById(Party_.GetItemId(I));
  // A record whose price is zero or negative greys out, because PriceOf gives it 0.
  const int32_t Color = ShopRules::PriceOf(Item) > 0 ? NormalColor : GreyedColor;
  char Count[16];
  // The count takes two columns after ": ", so 7 becomes ":  7".
  std::snprintf(Count, sizeof Count, ": %2d", Party_.GetItemCount(I));
  DrawText(X, Y, Item.Name, Color);
  DrawText(X + CountOffset, Y, Count, Color);
}
