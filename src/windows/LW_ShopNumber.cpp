/*
 * Asks how many copies of one item to trade and shows the total. Choose sets the item, its maximum
 * and whether the party is selling, then resets the quantity to 1. Each frame, Update passes the
 * repeated buttons to ChangeQuantity, which sums their steps and clamps the result; when the
 * result changes, Update plays the cursor sound and repaints. Refresh draws the name, the quantity
 * and the total only while an item is chosen. OpenAt and Empty clear ItemId_, which leaves only
 * the frame.
 */
#include "windows/LW_ShopNumber.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>

#include "database/LD_Item.h"
#include "database/LD_Vocabulary.h"
#include "devices/MultiInput.h"
#include "windows/LW_Shop.h"

namespace {

constexpr int32_t NormalColor = 0, CurrencyColor = 1;
// The item's line: its name, the "x " sign, then the quantity, under the cursor.
constexpr int32_t NameX = 8, LineY = 40, TimesX = 140, QuantityX = 158, QuantityWidth = 12;
// The total's line: six digits, then the currency, which ends at x 176.
constexpr int32_t TotalY = 72, CurrencyEnd = 176, TotalWidth = 36;

// What each key adds; all keys held on one frame add together.
struct TQuantityKey {
  uint16_t Button;
  int32_t Step;
};
// Steps for keys held on the same frame add up: Right and Up together give +11, and Right and Left
// cancel out.
constexpr TQuantityKey QuantityKeys[] = {
    {GameButton::Right, 1}, {GameButton::Left, -1}, {GameButton::Up, 10}, {GameButton::Down, -10}};

}  // namespace

TLcfShopItemNumberWindow::TLcfShopItemNumberWindow(const TWindowContext& Context, const TLcfItem& Items,
                                                   const TLcfVocabulary& Terms)
    : TLcfWindow(Context), Items_(Items), Terms_(Terms) {}

void TLcfShopItemNumberWindow::OpenAt(const TRect& Place) {
  ItemId_ = 0;
  Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
  // There is a single cell, so the cursor always sits on the quantity.
  SetItemCount(1);
  Refresh();
}

void TLcfShopItemNumberWindow::Choose(int32_t ItemId, int32_t MaxQuantity, bool Selling) {
  ItemId_ = ItemId, MaxQuantity_ = MaxQuantity, Selling_ = Selling;
  Quantity_ = 1;
  Refresh();
  SetActive(true);
}

void TLcfShopItemNumberWindow::Empty() {
  ItemId_ = 0;
  SetCursorVisible(false);
  Refresh();
}

int64_t TLcfShopItemNumberWindow::Total() const {
  if (ItemId_ <= 0) return 0;
  const int64_t Price = ShopRules::PriceOf(Items_.ItemById(ItemId_));
  // Selling halves the price and drops the remainder: price 15 gives 7, and 3 copies give 21. The
  // product is 64-bit, so a large price times the quantity cannot overflow.
  return (Selling_ ? Price / 2 : Price) * Quantity_;
}

TRect TLcfShopItemNumberWindow::CursorRect(int32_t) const {
  // The cursor stays on the quantity figure, from x 158 to 170, whatever the index.
  return {QuantityX, LineY, QuantityX + QuantityWidth, LineY + ItemHeight()};
}

TRect TLcfShopItemNumberWindow::ItemRect(int32_t I) const { return CursorRect(I); }

void TLcfShopItemNumberWindow::Refresh() {
  TLcfWindow::Refresh();
  if (ItemId_ <= 0) return;
  // Right-aligns the currency at six pixels per byte. A one-byte term starts at 170, and the
  // six-digit total starts 36 pixels earlier, at 134.
  const int32_t CurrencyLeft = CurrencyEnd - 6 * int32_t(Terms_.Currency.size());
  char Quantity[16], Total[24];
  std::snprintf(Quantity, sizeof Quantity, "%2d", Quantity_);
  std::snprintf(Total, sizeof Total, "%6" PRId64, this->Total());
  DrawText(NameX, LineY, Items_.ItemById(ItemId_).Name, NormalColor, true);
  DrawText(TimesX, LineY, "x ", NormalColor, true);
  DrawText(QuantityX, LineY, Quantity, NormalColor, true);
  DrawText(CurrencyLeft - TotalWidth, TotalY, Total, NormalColor, true);
  DrawText(CurrencyLeft, TotalY, Terms_.Currency, CurrencyColor, true);
}

// The upper bound is applied first, so a maximum below one still leaves one.
bool TLcfShopItemNumberWindow::ChangeQuantity(uint16_t Repeat) {
  int64_t Wanted = Quantity_;
  for (const TQuantityKey& Key : QuantityKeys)
    if (Repeat & Key.Button) Wanted += Key.Step;
  // The upper bound is applied before the lower one. Wanted 12 with a maximum of 10 gives 10, and
  // a maximum of 0 gives 0, which is then raised to 1.
  const int32_t Next = int32_t(std::max<int64_t>(1, std::min<int64_t>(Wanted, MaxQuantity_)));
  // An unchanged quantity, such as Right pressed at the maximum, returns false, so Update plays no
  // sound and does not repaint.
  if (Next == Quantity_) return false;
  Quantity_ = Next;
  return true;
}

void TLcfShopItemNumberWindow::Update() {
  TLcfWindow::Update();
  // Keys are ignored while the panel is closed, inactive or has no item.
  if (!IsOpen() || !IsActive() || ItemId_ <= 0) return;
  if (!ChangeQuantity(Context_.Input.Repeat)) return;
  Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
  Refresh();
  DrawCell(Index(), true);
}
