#include "scenes/LS_Shop.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "graphics/PrismPng.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"

namespace {

using TCounts = std::map<int32_t, int32_t>;  // item id -> copies held

enum EItem : int32_t { Sword = 4, Potion = 5, Rag = 6, Cursed = 7, Shield = 8 };
const std::vector<int32_t> AllGoods{Sword, Potion, Cursed, Shield};

// Actors 1 "Ann" and 2 "Bo" (two weapons) of flat parameters; Ann alone in the party unless a
// test adds Bo. Goods: a sword at 30, a potion at 15, a rag at 0, a cursed ring at -50 and a
// shield at 500.
struct ShopSceneFixture : TSceneFixture {
  ShopSceneFixture() {
    AddActor(1, "Ann", false);
    AddActor(2, "Bo", true);
    Database_.System.PartySize = 1;
    Database_.System.PartyIds = {1, 0, 2, 0};
    AddItem(Sword, "Sword", 30, ItemWeapon);
    AddItem(Potion, "Potion", 15, ItemMedicine);
    AddItem(Rag, "Rag", 0, ItemOrdinary);
    AddItem(Cursed, "Cursed", -50, ItemAccessory);
    AddItem(Shield, "Shield", 500, ItemShield);
    TLcfVocabulary& Words = Database_.Vocabulary;
    Words.Currency = "G";
    Words.HeldLabel = "Held";
    Words.EquippedLabel = "Worn";
    Words.Shops[0].ShopGreeting = "Hello";
    Words.Shops[2].ShopGreeting = "Hi";
  }
  void AddActor(int32_t Id, const std::string& Name, bool TwoWeapons) {
    TLcfPlayerItem& Actor = Database_.Actors.GetOrCreate(Id);
    Actor.Name = Name;
    Actor.TwoWeapons = TwoWeapons;
    for (auto& Value : Actor.ParamCurves) Value = 50;
  }
  TLcfItemItem& AddItem(int32_t Id, const std::string& Name, int32_t Price, uint8_t Type) {
    TLcfItemItem& Item = Database_.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.Price = Price;
    Item.ItemType = Type;
    return Item;
  }

  // The game started with the test skin, the party's gold and inventory set, and the shop
  // entered on its first frame.
  TLcfShopScene& EnterShop(int32_t ShopType, int32_t Gold, const TCounts& Held = {},
                           std::vector<int32_t> Goods = AllGoods, int32_t MessageSet = 0) {
    if (!Game_) {
      StartGame();
      Game_->Skin->Skin.AssignImage(MakeTestSystemImage());
    }
    TLcfgPartyInfo& Party = Game_->SaveData->Party;
    Party.Gold = Gold;
    for (const auto& [ItemId, Count] : Held) Party.GainItem(ItemId, Count);
    Scene = std::make_unique<TLcfShopScene>(*Game_);
    Scene->Reset();
    Result = -1;
    Scene->Open({ShopType, MessageSet, std::move(Goods), [this](int32_t Value) { Result = Value; }});
    Game_->System->SceneId = uint8_t(TSceneId::Shop);
    Frame(*Scene);
    return *Scene;
  }
  // Taps by name, one after the other: D decision, C cancel, U/N/L/R the directions, and Wn
  // n frames without a key.
  void Keys(const std::string& Script) {
    const std::map<std::string, uint8_t> Names{{"D", VirtualKey::Return}, {"C", VirtualKey::Escape},
                                               {"U", VirtualKey::Up},     {"N", VirtualKey::Down},
                                               {"L", VirtualKey::Left},   {"R", VirtualKey::Right}};
    std::istringstream Words(Script);
    for (std::string Word; Words >> Word;) {
      if (Word[0] == 'W') {
        for (int I = std::stoi(Word.substr(1)); I > 0; --I) FrameInShop();
      } else {
        Press(Names.at(Word));
        FrameInShop();
        Release(Names.at(Word));
        FrameInShop();
      }
    }
  }
  // The main loop runs the shop only while the scene id names it.
  void FrameInShop() {
    if (Game_->System->SceneId == uint8_t(TSceneId::Shop)) Frame(*Scene);
  }
  int32_t Held(int32_t ItemId) const { return Game_->SaveData->Party.HeldCount(ItemId); }
  int32_t Gold() const { return Game_->SaveData->Party.Gold; }
  TLcfgPlayerItem& Actor(int32_t Id) { return Game_->SaveData->Actors.ItemById(Id); }

  std::unique_ptr<TLcfShopScene> Scene;
  int32_t Result = -1;
};

// The text colour 0 of the test skin.
bool HasInk(const TPrismSheet& Sheet, const TRect& Rect) {
  for (int Y = Rect.Top; Y < Rect.Bottom; ++Y)
    for (int X = Rect.Left; X < Rect.Right; ++X)
      if (Sheet.ScanLine(Y)[X] == 176) return true;
  return false;
}

using S = TLcfShopScene;
constexpr int InShop = -1;  // the scene is still the shop

// Whole trades from the keys: what the party pays and gets, what the script is told (1 nothing
// traded, 0 something), and where the shop stands afterwards.
TEST_F(ShopSceneFixture, TradesFromTheKeys) {
  struct Case {
    const char* Name;
    int32_t ShopType, Gold;
    TCounts Held;
    std::string Keys;
    int32_t GoldAfter;
    TCounts HeldAfter;
    int32_t Result;
    S::EShopState State;
    int SceneAfter = InShop;
    std::vector<int32_t> Goods = AllGoods;
  } const Cases[] = {
      {"two swords", 0, 250, {}, "D D R D", 190, {{Sword, 2}}, 0, S::StateBought},
      {"as many as 250 gold buys at 30", 0, 250, {}, "D D U D", 10, {{Sword, 8}}, 0, S::StateBought},
      {"as many as fit beside 95", 0, 250, {{Sword, 95}}, "D D U D", 130, {{Sword, 99}}, 0, S::StateBought},
      {"a full stack is refused", 0, 250, {{Sword, 99}}, "D D", 250, {{Sword, 99}}, 1, S::StateBuyList},
      {"an unaffordable shield is refused", 0, 250, {}, "D N N N D", 250, {{Shield, 0}}, 1, S::StateBuyList},
      {"a negative price costs nothing", 0, 999990, {}, "D N N D U U D", 999990, {{Cursed, 21}}, 0, S::StateBought},
      {"sell 3 at 15 for 21", 0, 0, {{Potion, 5}}, "N D D R R D", 21, {{Potion, 2}}, 0, S::StateSold},
      {"sell all", 0, 0, {{Potion, 5}}, "N D D U D W30", 35, {{Potion, 0}}, 0, S::StateSellList},
      {"a price of 0 does not sell", 0, 0, {{Rag, 4}}, "N D D", 0, {{Rag, 4}}, 1, S::StateSellList},
      {"a negative price does not sell", 0, 0, {{Cursed, 1}}, "N D D", 0, {{Cursed, 1}}, 1, S::StateSellList},
      {"an empty inventory sells nothing", 0, 0, {}, "N D D R", 0, {}, 1, S::StateSellList},
      {"cancel the quantity", 0, 250, {}, "D D R C", 250, {{Sword, 0}}, 1, S::StateBuyList},
      {"cancel the list", 0, 250, {}, "D C", 250, {}, 1, S::StateTopMenu},
      {"leave by choice", 0, 250, {}, "N N D", 250, {}, 1, S::StateTopMenu, 0},
      {"leave by cancel", 0, 250, {}, "C", 250, {}, 1, S::StateTopMenu, 0},
      {"trade, then leave", 0, 250, {}, "D D D W30 C C", 220, {{Sword, 1}}, 0, S::StateTopMenu, 0},
      {"buy only: no top menu", 1, 250, {}, "", 250, {}, 1, S::StateBuyList},
      {"buy only: cancel leaves", 1, 250, {}, "C", 250, {}, 1, S::StateTopMenu, 0},
      {"sell only: no top menu", 2, 0, {{Potion, 1}}, "D D", 7, {{Potion, 0}}, 0, S::StateSold},
      {"sell only: cancel leaves", 2, 0, {}, "C", 0, {}, 1, S::StateTopMenu, 0},
      {"an unknown kind buys and sells", 7, 250, {}, "", 250, {}, 1, S::StateTopMenu},
      {"a negative kind buys and sells", -1, 250, {}, "N D", 250, {}, 1, S::StateSellList},
      {"empty goods: the list stands", 1, 250, {}, "N D U D", 250, {}, 1, S::StateBuyList, InShop, {}},
      {"empty goods: cancel leaves", 1, 250, {}, "N C", 250, {}, 1, S::StateTopMenu, 0, {}},
  };
  for (const Case& C : Cases) {
    Game_.reset();
    TLcfShopScene& Shop = EnterShop(C.ShopType, C.Gold, C.Held, C.Goods);
    Keys(C.Keys);
    EXPECT_EQ(Gold(), C.GoldAfter) << C.Name;
    for (const auto& [ItemId, Count] : C.HeldAfter) EXPECT_EQ(Held(ItemId), Count) << C.Name << " item " << ItemId;
    EXPECT_EQ(Result, C.Result) << C.Name;
    EXPECT_EQ(int(Shop.ShopState), int(C.State)) << C.Name;
    EXPECT_EQ(Shop.Started, C.SceneAfter == InShop) << C.Name;
    EXPECT_EQ(Game_->System->SceneId, C.SceneAfter == InShop ? uint8_t(TSceneId::Shop) : uint8_t(C.SceneAfter))
        << C.Name;
  }
}

// The quantity offered is min(what the gold buys, 99 - held); a price below 1 buys up to 99.
TEST_F(ShopSceneFixture, TheLargestQuantityFollowsGoldAndRoomLeft) {
  struct Case {
    int32_t Gold, Held, Row, Max;
  } const Cases[] = {
      {250, 0, 0, 8},     {250, 95, 0, 4}, {30, 0, 0, 1}, {999999, 0, 0, 99},
      {999999, 90, 0, 9}, {0, 0, 2, 99},   {0, 98, 2, 1},
  };
  for (const Case& C : Cases) {
    Game_.reset();
    const int32_t ItemId = AllGoods[size_t(C.Row)];
    TLcfShopScene& Shop = EnterShop(1, C.Gold, {{ItemId, C.Held}});
    for (int32_t Row = 0; Row < C.Row; ++Row) Keys("N");
    Keys("D");
    ASSERT_EQ(Shop.ShopState, S::StateBuyQuantity) << C.Gold << " " << C.Held;
    EXPECT_EQ(Shop.QuantityWindow.MaxQuantity(), C.Max) << C.Gold << " " << C.Held;
  }
}

// The bought message stays 30 frames; then the list returns by itself, its rows drawn anew.
TEST_F(ShopSceneFixture, TheMessageStaysThirtyFramesThenTheListReturns) {
  TLcfShopScene& Shop = EnterShop(1, 60);
  Keys("D R D");
  EXPECT_EQ(Shop.ShopState, S::StateBought);
  EXPECT_EQ(Shop.MessageTime, 29);  // the tap's second frame counted one
  Keys("W28");
  EXPECT_EQ(Shop.ShopState, S::StateBought);
  Keys("W1");
  EXPECT_EQ(Shop.ShopState, S::StateBuyList);
  EXPECT_FALSE(Shop.BuyWindow.CanBuy(Sword));  // the gold is spent
  EXPECT_EQ(Shop.QuantityWindow.ItemId(), 0);
}

// Goods the database lacks stop the game with the item list's message.
TEST_F(ShopSceneFixture, GoodsWithoutARecordStopWithInvalidItem) {
  try {
    EnterShop(0, 0, {}, {Sword, 99});
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Item");
  }
}

// A set of texts the vocabulary does not have speaks with the first; the others with their own.
TEST_F(ShopSceneFixture, AnUnknownTextSetSpeaksWithTheFirst) {
  const auto Greeting = [&](int32_t Set) {
    TLcfShopScene& Shop = EnterShop(0, 0, {}, AllGoods, Set);
    const TPrismSheet& Image = Shop.MessageWindow.Image();
    return std::vector<uint8_t>(Image.Pixels.begin(), Image.Pixels.end());
  };
  const auto First = Greeting(0);
  EXPECT_EQ(Greeting(3), First);
  EXPECT_EQ(Greeting(-1), First);
  EXPECT_NE(Greeting(1), First);
  EXPECT_NE(Greeting(2), First);
  EXPECT_NE(Greeting(2), Greeting(1));
}

// Beside a face the texts start right of it (on the left) and are cut to 38 bytes, the menu's
// cursor 220 wide; without one they start at 8, 50 bytes, the cursor 292 wide. The face is drawn
// at (16, 176) or (256, 176).
TEST_F(ShopSceneFixture, AFaceMovesAndShortensTheTexts) {
  struct Case {
    std::string FaceName;
    int32_t FaceRight;
    int32_t TextX, LineChars, CursorWidth;
  } const Cases[] = {
      {"", 0, 8, 50, 292},
      {"Faces", 0, 80, 38, 220},
      {"Faces", 1, 8, 38, 220},
  };
  Database_.Vocabulary.Shops[0].ShopGreeting = std::string(60, 'W');
  for (const Case& C : Cases) {
    Game_.reset();
    StartGame();
    Game_->Skin->Skin.AssignImage(MakeTestSystemImage());
    Game_->System->FaceName = C.FaceName;
    Game_->System->FaceRight = C.FaceRight;
    Game_->System->ScriptMessage = 1;
    TPrismSheet& Face = Game_->Skin->FaceSheet;
    Face.SetSize(48, 48);
    Face.SetPaletteEntry(1, 255, 0, 0);
    Face.UpdatePalette();
    Face.FillArea({0, 0, 48, 48}, 1);
    TLcfShopScene& Shop = EnterShop(0, 0);
    EXPECT_EQ(Shop.TextX, C.TextX);
    EXPECT_EQ(Shop.LineChars, C.LineChars);
    const TRect Cursor = Shop.MessageWindow.CursorRect(0);
    EXPECT_EQ(Cursor.Left, C.TextX + 6);
    EXPECT_EQ(Cursor.Width(), C.CursorWidth);
    EXPECT_EQ(Cursor.Top, 24);

    const TPrismSheet& Image = Shop.MessageWindow.Image();
    const int32_t LastX = C.TextX + 6 * (C.LineChars - 1);
    EXPECT_TRUE(HasInk(Image, {LastX, 8, LastX + 6, 24})) << C.FaceName << C.FaceRight;
    EXPECT_FALSE(HasInk(Image, {LastX + 6, 8, LastX + 18, 24})) << C.FaceName << C.FaceRight;

    Shop.Draw();
    const TPrismBoard& Board = Game_->Draw->Board();
    const bool Shown = !C.FaceName.empty();
    EXPECT_EQ(Board.ScanLine(200)[40] == 0xF800, Shown && !C.FaceRight) << C.FaceName << C.FaceRight;
    EXPECT_EQ(Board.ScanLine(200)[280] == 0xF800, Shown && C.FaceRight) << C.FaceName << C.FaceRight;
  }
}

// Over each member who may use the chosen equipment: 3 when it is worn already, else 0, 1 or 2 as
// the parameter total would rise, stay or fall with it in its slot (a two-handed weapon emptying
// the other hand); an actor with two weapons also tries the second hand, and takes no shield.
// The members' equipment is as it was afterwards.
TEST_F(ShopSceneFixture, IndicatorsCompareTheParameterTotals) {
  AddItem(10, "Club", 10, ItemWeapon).AttackBonus = 10;
  AddItem(11, "Blade", 10, ItemWeapon).AttackBonus = 20;
  AddItem(12, "Stick", 10, ItemWeapon).AttackBonus = 10;
  AddItem(13, "Twig", 10, ItemWeapon).AttackBonus = 5;
  TLcfItemItem& Bow = AddItem(14, "Bow", 10, ItemWeapon);
  Bow.AttackBonus = 50;
  Bow.ActorSet = {0, 0};
  AddItem(15, "Buckler", 10, ItemShield).DefenseBonus = 5;
  TLcfItemItem& Great = AddItem(16, "Great", 10, ItemWeapon);
  Great.AttackBonus = 12;
  Great.TwoHanded = 1;
  Database_.System.PartySize = 2;
  TLcfShopScene& Shop = EnterShop(0, 0);
  Actor(1).Equipment = {10, 15, 0, 0, 0};
  Actor(2).Equipment = {11, 0, 0, 0, 0};
  const auto AnnKept = Actor(1).Equipment, BoKept = Actor(2).Equipment;

  constexpr int32_t None = -1, Better = S::IndicatorBetter, Same = S::IndicatorSame, Worse = S::IndicatorWorse,
                    Worn = S::IndicatorEquipped;
  struct Case {
    int32_t ItemId, Ann, Bo;
  } const Cases[] = {
      {11, Better, Worn}, {12, Same, Better}, {13, Worse, Better}, {10, Worn, Better}, {14, None, None},
      {15, Worn, None},   {16, Worse, Worse}, {Potion, None, None}, {Cursed, Same, Same}, {0, None, None},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Shop.IndicatorFor(0, C.ItemId), C.Ann) << C.ItemId;
    EXPECT_EQ(Shop.IndicatorFor(1, C.ItemId), C.Bo) << C.ItemId;
    EXPECT_EQ(Shop.IndicatorFor(2, C.ItemId), None) << C.ItemId;
    EXPECT_EQ(Actor(1).Equipment, AnnKept) << C.ItemId;
    EXPECT_EQ(Actor(2).Equipment, BoKept) << C.ItemId;
  }
}

// The indicators stand at (208 + 32 i, 60): the skin's icon of column (frame div 8) mod 4 and of
// the indicator's row.
TEST_F(ShopSceneFixture, IndicatorsAreDrawnFromTheSkinBesideEachMember) {
  AddItem(10, "Club", 10, ItemWeapon).AttackBonus = 10;
  AddItem(11, "Blade", 10, ItemWeapon).AttackBonus = 20;
  Database_.System.PartySize = 2;
  StartGame();
  Game_->Skin->Skin.AssignImage(MakeTestSystemImage());
  Actor(1).Equipment = {10, 0, 0, 0, 0};
  Actor(2).Equipment = {11, 0, 0, 0, 0};
  TLcfShopScene& Shop = EnterShop(1, 0, {}, {11});
  const auto WordOfIcon = [](int Column, int Row) {
    const int Index = 128 + 4 * Row + Column;
    return uint16_t((Index & 31) << 11 | (Index >> 5) << 5);
  };
  for (int Step = 0; Step < 5; ++Step) {
    Keys("W3");
    Shop.Draw();
    const int Blink = Game_->System->FrameCounter / 8 % 4;
    const TPrismBoard& Board = Game_->Draw->Board();
    EXPECT_EQ(Board.ScanLine(61)[209], WordOfIcon(Blink, S::IndicatorBetter));
    EXPECT_EQ(Board.ScanLine(67)[215], WordOfIcon(Blink, S::IndicatorBetter));
    EXPECT_EQ(Board.ScanLine(61)[241], WordOfIcon(Blink, S::IndicatorEquipped));
    EXPECT_NE(Board.ScanLine(61)[273], WordOfIcon(Blink, S::IndicatorBetter));
  }
}

// A member who may use the chosen item walks in colour (pattern (frame div 12) mod 4); one who
// may not stands still (pattern 1) in grey. Ann's sheet marks frame f of her walk down with a red,
// green or blue pixel at the frame's (12, 16), seen on the screen at (200, 52).
TEST_F(ShopSceneFixture, MembersWhoCannotUseTheItemStandInGrey) {
  TLcfItemItem& Bow = AddItem(9, "Bow", 10, ItemWeapon);
  Bow.ActorSet = {0};
  Database_.Actors.GetOrCreate(1).CharSetName = "Ann";
  StartGame();
  Game_->Skin->Skin.AssignImage(MakeTestSystemImage());
  TPrismBitmap Sheet;
  Sheet.Allocate(288, 256, 8);
  Sheet.Palette[1] = {255, 0, 0, 0};
  Sheet.Palette[2] = {0, 255, 0, 0};
  Sheet.Palette[3] = {0, 0, 255, 0};
  for (int Frame = 0; Frame < 3; ++Frame) Sheet.ScanLine(2 * 32 + 16)[Frame * 24 + 12] = uint8_t(1 + Frame);
  const std::vector<uint8_t> Png = EncodePng(Sheet);
  Root_.Write("game/data/Ann.png", std::string(Png.begin(), Png.end()));
  TLcfShopScene& Shop = EnterShop(1, 0, {}, {Sword, 9});

  const uint16_t Red = 0xF800, Green = 0x07E0, Blue = 0x001F;
  const uint16_t Walk[] = {Red, Green, Blue, Green};
  const auto PixelAfterDraw = [&] {
    Shop.Draw();
    return Game_->Draw->Board().ScanLine(52)[200];
  };
  for (int Step = 0; Step < 8; ++Step) {
    Keys("W5");
    EXPECT_EQ(PixelAfterDraw(), Walk[Game_->System->FrameCounter / 12 % 4]) << Game_->System->FrameCounter;
  }
  Keys("N");
  const uint16_t Standing = PixelAfterDraw();
  const int R = Standing >> 11, G = Standing >> 5 & 63, B = Standing & 31;
  EXPECT_EQ(R, B);
  EXPECT_NEAR(G / 2, R, 1);
  EXPECT_GT(R, 0);
  for (int Step = 0; Step < 8; ++Step) {
    Keys("W5");
    EXPECT_EQ(PixelAfterDraw(), Standing) << Game_->System->FrameCounter;
  }
  Keys("U");
  EXPECT_EQ(PixelAfterDraw(), Walk[Game_->System->FrameCounter / 12 % 4]);
}

}  // namespace
