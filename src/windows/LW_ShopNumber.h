// TLcfShopItemNumberWindow: how many copies of one item the shop trades, with the total they cost
// or bring. Right and Left add or take one, Up and Down ten, all at once within 1..the maximum
// the scene allows. The shop scene owns it; it reads the item records and the vocabulary.
#pragma once

#include <cstdint>

#include "windows/GameWindows.h"

class TLcfItem;
class TLcfVocabulary;

class TLcfShopItemNumberWindow : public TLcfWindow {
 public:
  TLcfShopItemNumberWindow(const TWindowContext& Context, const TLcfItem& Items, const TLcfVocabulary& Terms);

  // Opens the empty panel at Place.
  void OpenAt(const TRect& Place);
  // One copy of ItemId chosen, at most MaxQuantity; Selling counts half the price.
  void Choose(int32_t ItemId, int32_t MaxQuantity, bool Selling);
  // The panel without an item and without the cursor.
  void Empty();

  int32_t ItemId() const { return ItemId_; }
  int32_t Quantity() const { return Quantity_; }
  int32_t MaxQuantity() const { return MaxQuantity_; }
  bool Selling() const { return Selling_; }
  // What the chosen copies cost, or bring when selling.
  int64_t Total() const;

  // The quantity's cell: the cursor blinks over the figure alone.
  TRect CursorRect(int32_t I) const override;
  TRect ItemRect(int32_t I) const override;
  void Refresh() override;
  void Update() override;

 protected:
  // The cursor does not move between items: the keys change the quantity instead.
  void MoveCursor() override {}

 private:
  bool ChangeQuantity(uint16_t Repeat);

  const TLcfItem& Items_;
  const TLcfVocabulary& Terms_;
  int32_t ItemId_ = 0;
  int32_t Quantity_ = 1, MaxQuantity_ = 1;
  bool Selling_ = false;
};
