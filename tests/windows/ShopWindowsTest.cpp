#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "devices/MultiInput.h"
#include "database/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "windows/LW_Shop.h"
#include "windows/LW_ShopNumber.h"

namespace {

// Goods: Sword (4) at 30, Shield (5) at 500, Rag (6) at 0 and Cursed (7) at a negative price.
class ShopWindowsTest : public TWindowFixture {
 protected:
  ShopWindowsTest() {
    AddItem(4, "Sword", 30);
    AddItem(5, "Shield", 500);
    AddItem(6, "Rag", 0);
    AddItem(7, "Cursed", -40);
    Database_.Vocabulary.Currency = "G";
    Party_.Gold = 100;
  }
  void AddItem(int32_t Id, const std::string& Name, int32_t Price) {
    TLcfItemItem& Item = Database_.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.Price = Price;
  }
  // The text colours (0 or 3) inked in the first 40 pixels of entry I's cell.
  static std::vector<int> NameColors(const TLcfWindow& Window, int I) {
    const TRect Cell = Window.CursorRect(I);
    std::vector<int> Colors;
    for (int Color : {0, 3})
      if (HasIndex(Window.Image(), {Cell.Left + 4, Cell.Top, Cell.Left + 40, Cell.Bottom}, InkOf(Color)))
        Colors.push_back(Color);
    return Colors;
  }
  // One frame of Window with the input repeating Buttons: the input sends one held direction at
  // a time, but the window takes whatever the frame's signal holds.
  void FrameWithButtons(TLcfWindow& Window, uint16_t Buttons) {
    Input_.Update();
    Input_.Repeat = Buttons;
    Window.Update();
  }

  TLcfDataBase Database_;
  TLcfgPartyInfo Party_;
};

constexpr TRect ListPlace{0, 32, 184, 160};

// The quantity window with one sword chosen to buy: the name at (8, 40), "x " at 140, the
// quantity at 158 under a 12-pixel cursor, the total six digits wide ending where the currency
// begins at 176 - 6 per byte, the currency in colour 1.
TEST_F(ShopWindowsTest, TheQuantityWindowShowsTheItemTheQuantityAndTheTotal) {
  for (const bool Selling : {false, true}) {
    TLcfShopItemNumberWindow Window(Context_, Database_.Items, Database_.Vocabulary);
    Window.OpenAt(ListPlace);
    Window.Choose(4, 8, Selling);
    Frame(Window);
    auto Expected = FrameSheet(184, 128);
    Cursor(*Expected, {158, 40, 170, 56}, 0);
    Text(*Expected, 8, 40, "Sword", 0);
    Text(*Expected, 140, 40, "x ", 0);
    Text(*Expected, 158, 40, " 1", 0);
    Text(*Expected, 134, 72, Selling ? "    15" : "    30", 0);
    Text(*Expected, 170, 72, "G", 1);
    EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "") << Selling;
    EXPECT_EQ(FirstBoardDifference(Board(), 0, 32, *Expected), "") << Selling;
  }
}

TEST_F(ShopWindowsTest, AnEmptiedQuantityWindowShowsOnlyItsFrame) {
  TLcfShopItemNumberWindow Window(Context_, Database_.Items, Database_.Vocabulary);
  Window.OpenAt(ListPlace);
  Window.Choose(4, 8, false);
  Window.Empty();
  Frame(Window, VirtualKey::Right);
  EXPECT_EQ(FirstDifference(Window.Image(), *FrameSheet(184, 128)), "");
  EXPECT_EQ(CursorPlays(), 0);
}

// Right +1, Left -1, Up +10, Down -10, all keys of a frame together; the result is kept within
// 1..the maximum, the upper bound first. Only a change sounds and redraws.
TEST_F(ShopWindowsTest, QuantityKeysAddTogetherAndStopAtTheBounds) {
  using namespace GameButton;
  struct Case {
    int32_t Max;
    std::vector<uint16_t> Frames;
    int32_t Quantity;
    int CursorSounds;
  } const Cases[] = {
      {8, {Up}, 8, 1},
      {20, {Up, Right}, 12, 2},
      {20, {Up | Right}, 12, 1},
      {20, {Up | Left}, 10, 1},
      {20, {Up | Down | Right}, 2, 1},
      {99, {Up, Down, Down}, 1, 2},
      {5, {Left}, 1, 0},
      {5, {Right, Right, Up, Right}, 5, 3},
      {0, {Right, Up}, 1, 0},
  };
  for (const Case& C : Cases) {
    TLcfShopItemNumberWindow Window(Context_, Database_.Items, Database_.Vocabulary);
    Window.OpenAt(ListPlace);
    Window.Choose(4, C.Max, false);
    TakeSounds();
    for (const uint16_t Buttons : C.Frames) FrameWithButtons(Window, Buttons);
    EXPECT_EQ(Window.Quantity(), C.Quantity) << "max " << C.Max;
    EXPECT_EQ(Window.Total(), 30 * C.Quantity);
    EXPECT_EQ(CursorPlays(), C.CursorSounds) << "max " << C.Max;
  }
}

// One row of the goods: the name, and the price six digits wide 132 pixels right of it; the
// cursor on the first row. The shield costs more than the party's 100 gold: greyed.
TEST_F(ShopWindowsTest, TheGoodsShowNameAndPriceGreyedWhenOutOfReach) {
  TLcfShopBuyItemWindow Window(Context_, Database_.Items, Party_);
  Window.OpenGoods(ListPlace, {4, 5});
  Frame(Window);
  auto Expected = FrameSheet(184, 128);
  Cursor(*Expected, {4, 8, 180, 24}, 0);
  Text(*Expected, 8, 8, "Sword", 0);
  Text(*Expected, 140, 8, "    30", 0);
  Text(*Expected, 8, 24, "Shield", 3);
  Text(*Expected, 140, 24, "   500", 3);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
}

// Greyed when the party cannot pay for one or already carries 99; a negative price shows and
// costs nothing.
TEST_F(ShopWindowsTest, GoodsAreGreyedByGoldAndByAFullStack) {
  struct Case {
    int32_t Gold, ItemId, Held;
    int Color;
  } const Cases[] = {
      {100, 4, 0, 0}, {29, 4, 0, 3}, {30, 4, 0, 0}, {100, 4, 98, 0}, {100, 4, 99, 3}, {0, 7, 0, 0}, {0, 6, 0, 0},
  };
  for (const Case& C : Cases) {
    TLcfgPartyInfo Party;
    Party.Gold = C.Gold;
    Party.GainItem(C.ItemId, C.Held);
    TLcfShopBuyItemWindow Window(Context_, Database_.Items, Party);
    Window.OpenGoods(ListPlace, {C.ItemId});
    EXPECT_EQ(NameColors(Window, 0), std::vector<int>{C.Color}) << C.Gold << " " << C.ItemId << " " << C.Held;
    EXPECT_EQ(Window.CanBuy(C.ItemId), C.Color == 0);
  }
  TLcfShopBuyItemWindow Window(Context_, Database_.Items, Party_);
  Window.OpenGoods(ListPlace, {7});
  auto Expected = FrameSheet(184, 128);
  Cursor(*Expected, {4, 8, 180, 24}, 0);
  Text(*Expected, 8, 8, "Cursed", 0);
  Text(*Expected, 140, 8, "     0", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
}

// An empty goods list keeps one empty row: the cursor stands on it and selects nothing.
TEST_F(ShopWindowsTest, EmptyGoodsLeaveOneEmptyRowThatSelectsNothing) {
  TLcfShopBuyItemWindow Window(Context_, Database_.Items, Party_);
  Window.OpenGoods(ListPlace, {});
  EXPECT_EQ(Window.ItemCount(), 1);
  Frame(Window, VirtualKey::Down);
  Frame(Window, VirtualKey::Up);
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(Window.SelectedItem(), 0);
  EXPECT_FALSE(Window.CanBuy(Window.SelectedItem()));
  auto Expected = FrameSheet(184, 128);
  Cursor(*Expected, {4, 8, 180, 24}, 0);
  Frame(Window);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
}

// The inventory in two columns, the count 120 pixels right of the name, greyed when the shop
// pays nothing for it; a cursor past the end of a shrunk list moves back onto its last entry.
TEST_F(ShopWindowsTest, TheInventoryGreysWhatSellsForNothingAndKeepsTheCursorInside) {
  Party_.GainItem(4, 3);
  Party_.GainItem(6, 12);
  Party_.GainItem(7, 1);
  TLcfShopSellItemWindow Window(Context_, Database_.Items, Party_);
  Window.OpenInventory({0, 32, 320, 160});
  Frame(Window);
  auto Expected = FrameSheet(320, 128);
  Cursor(*Expected, {4, 8, 156, 24}, 0);
  Text(*Expected, 8, 8, "Sword", 0);
  Text(*Expected, 128, 8, ":  3", 0);
  Text(*Expected, 168, 8, "Rag", 3);
  Text(*Expected, 288, 8, ": 12", 3);
  Text(*Expected, 8, 24, "Cursed", 3);
  Text(*Expected, 128, 24, ":  1", 3);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");

  Frame(Window, VirtualKey::Down);
  EXPECT_EQ(Window.SelectedItem(), 7);
  Party_.LoseItem(7, 1);
  Window.Redraw();
  EXPECT_EQ(Window.Index(), 1);
  EXPECT_EQ(Window.SelectedItem(), 6);
  Party_.LoseItem(4, 3);
  Party_.LoseItem(6, 12);
  Window.Redraw();
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(Window.SelectedItem(), 0);
}

// Lines are cut to whole characters: a double-byte character that would pass the limit goes
// whole, and a lone lead byte at the end is kept as the single byte it is.
TEST(ShopTextTest, TextIsCutToWholeCharacters) {
  struct Case {
    std::string Text;
    int32_t Bytes;
    std::string Cut;
  } const Cases[] = {
      {"Welcome!", 50, "Welcome!"},
      {"Welcome!", 3, "Wel"},
      {"ab\x82\xa0" "c", 3, "ab"},
      {"ab\x82\xa0" "c", 4, "ab\x82\xa0"},
      {"ab\x82", 3, "ab\x82"},
      {"abc", -1, ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(ShopRules::CutText(C.Text, C.Bytes), C.Cut) << C.Text << " " << C.Bytes;
}

}  // namespace
