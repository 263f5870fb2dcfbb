/*
 * Runs a shop that a script requested through Open, one state at a time. The first Update calls
 * EnterShop, which checks the goods, opens every window, enters the first state for the shop type,
 * reports 1 and fades in. After that, Update calls the handler indexed by ShopState, and the Begin
 * functions switch states and refresh the message and item windows. Buy and Sell change gold and
 * items, report 0 and hold their message for MessageFrames updates. Draw shows only the current
 * state's windows, and LeaveShop resets everything and hands the scene id back to the field.
 */
#include "scenes/LS_Shop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "database/LD_Item.h"
#include "database/LD_Player.h"
#include "database/LD_Vocabulary.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"

namespace {

// The scene's windows, in screen pixels.
constexpr TRect HelpPlace{0, 0, 320, 32};
// The message window spans the bottom from 160 down, below the top band.
constexpr TRect TopPlace{0, 32, 320, 160};
constexpr TRect MessagePlace{0, 160, 320, 240};
// BuyPlace and QuantityPlace are the same rect, so the quantity window takes the buy list's place.
// The party, count and gold panels stack down the right column from x 184, from 32 to 160.
constexpr TRect BuyPlace{0, 32, 184, 160};
constexpr TRect SellPlace{0, 32, 320, 160};
constexpr TRect QuantityPlace{0, 32, 184, 160};
constexpr TRect PartyPlace{184, 32, 320, 80};
constexpr TRect CountPlace{184, 80, 320, 128};
constexpr TRect GoldPlace{184, 128, 320, 160};

// The shop's texts start right of a face on the left and are cut shorter beside any face; the
// menu's cursor stays clear of it.
constexpr int32_t TextXBesideFace = 80, TextXAlone = 8;
// Lines are cut from 50 to 38 characters whenever a face is shown, on either side.
constexpr int32_t LineCharsBesideFace = 38, LineCharsAlone = 50;
constexpr int32_t CursorWidthBesideFace = 220, CursorWidthAlone = 292;
// Both face positions lie inside the message window, which starts at y 160.
constexpr TPoint FaceOnLeft{16, 176}, FaceOnRight{256, 176};

// The count window: the labels, then the held and the equipped counts.
constexpr int32_t LabelX = 8, CountX = 116, HeldY = 8, EquippedY = 24, LabelColor = 1, CountColor = 0;

// The party's sprites stand in a row facing down; the indicators hang by their right feet.
constexpr int32_t SpriteX = 200, SpriteY = 68, SpriteStep = 32, FacingDown = 2;
// Each indicator sits 8 pixels right of and 8 above its sprite, and moves along by SpriteStep per
// slot just as the sprites do.
constexpr int32_t IndicatorX = 208, IndicatorY = 60;
// The walk pattern is FrameCounter / 12 % 4; at frame 50 that is 4 % 4 = 0. StandingPattern is
// used for members who may not use the item.
constexpr int32_t WalkFrames = 12, WalkPatterns = 4, StandingPattern = 1;
// Indicators cycle the same way: at frame 50, 50 / 8 % 4 gives pattern 2.
constexpr int32_t IndicatorFrames = 8, IndicatorPatterns = 4;
constexpr int32_t NoIndicator = -1;

// A shop of a kind it does not know sells and buys.
TLcfShopScene::EShopType ShopTypeOf(int32_t Type) {
  // This relies on the enum running 0, 1, 2 from BuyAndSell to SellOnly, so a type of 5 or -1
  // falls back to BuyAndSell.
  return Type >= TLcfShopScene::BuyAndSell && Type <= TLcfShopScene::SellOnly ? TLcfShopScene::EShopType(Type)
                                                                                : TLcfShopScene::BuyAndSell;
}

// An item counts as equipment when it has a slot; IndicatorFor tries it in that same slot.
bool IsEquipment(const TLcfItemItem& Item) { return Item.SlotOfItem() >= 0; }

}  // namespace

TLcfShopScene::TLcfShopScene(TGame& Game)
    : TLcfScene(Game),
      HelpWindow(Game.Windows()),
      TopWindow(Game.Windows()),
      MessageWindow(Game.Windows()),
      BuyWindow(Game.Windows(), Game.Database->Items, Game.SaveData->Party),
      SellWindow(Game.Windows(), Game.Database->Items, Game.SaveData->Party),
      QuantityWindow(Game.Windows(), Game.Database->Items, Game.Database->Vocabulary),
      PartyWindow(Game.Windows()),
      CountWindow(Game.Windows()),
      GoldWindow(Game.Windows(), Game.SaveData->Party, Game.Database->Vocabulary) {}

// Open only stores the request; nothing is shown until the next Update sees Started false. Goods
// and the result callback are moved in, leaving the request's copies empty.
void TLcfShopScene::Open(TShopRequest Request) {
  ShopType = ShopTypeOf(Request.ShopType);
  MessageSet = Request.MessageSet;
  Goods = std::move(Request.Goods);
  ResultTarget = std::move(Request.Result);
}

void TLcfShopScene::Reset() {
  TLcfScene::Reset();
  // With Started false, the next Update runs EnterShop again from scratch.
  Started = false;
  ShopState = StateTopMenu;
  MessageTime = 0;
  SellItemId = 0;
  // -1 matches no list entry, although each Begin function overwrites it with the real index.
  ShownIndex_ = -1;
  // The request is spent: the next shop brings its own.
  ShopType = BuyAndSell;
  MessageSet = 0;
  Goods.clear();
  ResultTarget = nullptr;
  // Every window is closed, so a later EnterShop reopens each of them through PlaceWindows.
  for (TLcfWindow* Window : AllWindows()) Window->Close();
}

// Only Reset uses this list; a window missing from it would stay open into the next shop.
std::array<TLcfWindow*, 9> TLcfShopScene::AllWindows() {
  return {&HelpWindow, &TopWindow,   &MessageWindow, &BuyWindow,  &SellWindow,
          &QuantityWindow, &PartyWindow, &CountWindow,  &GoldWindow};
}

// ---- Entering and leaving --------------------------------------------------------------------------

// Goods the database lacks stop the game with the item list's own message before anything of
// the shop shows.
void TLcfShopScene::CheckGoods() const {
  // The lookup's result is discarded; it runs for its failure on an unknown id. EnterShop calls it
  // before the board is cleared.
  for (const int32_t ItemId : Goods) Game_.Database->Items.ItemById(ItemId);
}

void TLcfShopScene::ChooseTextLayout() {
  const TLcfgSystem& System = *Game_.System;
  const bool Face = System.FaceShown();
  // A face on the right leaves the text at x 8 but still shortens the lines, because LineChars
  // looks only at whether a face is shown.
  TextX = Face && System.FaceRight == 0 ? TextXBesideFace : TextXAlone;
  LineChars = Face ? LineCharsBesideFace : LineCharsAlone;
}

void TLcfShopScene::PlaceWindows() {
  const auto OpenPanel = [](TLcfWindow& Window, const TRect& Place) {
    // The places are turned into a width and a height here; each window keeps the rect's left and
    // top.
    Window.Open(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
  };
  OpenPanel(HelpWindow, HelpPlace);
  OpenPanel(TopWindow, TopPlace);
  const int32_t CursorWidth = Game_.System->FaceShown() ? CursorWidthBesideFace : CursorWidthAlone;
  // TextX and LineChars must already be set by ChooseTextLayout, which is why EnterShop calls that
  // first.
  MessageWindow.OpenAt(MessagePlace, TextX, LineChars, CursorWidth);
  // The buy list is built from Goods, so Open must have filled them; Reset clears them.
  BuyWindow.OpenGoods(BuyPlace, Goods);
  SellWindow.OpenInventory(SellPlace);
  QuantityWindow.OpenAt(QuantityPlace);
  OpenPanel(PartyWindow, PartyPlace);
  OpenPanel(CountWindow, CountPlace);
  OpenPanel(GoldWindow, GoldPlace);
}

// A sheet that cannot be read is kept blank: the member is simply not seen.
void TLcfShopScene::PreloadPartySprites() {
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // Loading each member's char set by name lets DrawPartySprites find it later through IndexOf.
  // Slots with no member are skipped.
  for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot)
    if (const TLcfgPlayerItem* Actor = Party.GetMember(Game_.SaveData->Actors, Slot))
      Game_.MapGraphics->LoadCharSet(Actor->GetCharSet(*Game_.Database).Name);
}

void TLcfShopScene::Tell(int32_t Result) {
  // With no callback set (Reset clears it), the result is dropped.
  if (ResultTarget) ResultTarget(Result);
}

void TLcfShopScene::EnterShop() {
  // The order matters: goods are checked before anything is cleared, and the layout and windows
  // exist before the first state writes into them.
  CheckGoods();
  Game_.Draw->Board().Clear();
  ChooseTextLayout();
  PlaceWindows();
  Started = true;
  // Only BuyAndSell shows the top menu; the other two go straight to their list, and LeaveList
  // then leaves the shop.
  switch (ShopType) {
    case BuyOnly: BeginBuy(); break;
    case SellOnly: BeginSell(); break;
    default: ShowTopMenu(true); break;
  }
  // Until something is traded, the script hears that nothing was.
  Tell(1);
  PreloadPartySprites();
  FadeIn(FadeStep);
}

void TLcfShopScene::LeaveShop() {
  // Reset closes the windows and drops the request, so a later Open starts clean. Setting the
  // scene id hands control to the field.
  FadeOut(FadeStep);
  Game_.Draw->Board().Clear();
  Game_.Draw->Present();
  Reset();
  Game_.System->SceneId = uint8_t(TSceneId::Field);
}

// ---- The states ----------------------------------------------------------------------------------------

// A text set the vocabulary does not have speaks with the first one.
const TLcfVocabularyShop& TLcfShopScene::Texts() const {
  const TLcfVocabulary& Vocabulary = Game_.Database->Vocabulary;
  const TLcfVocabularyShop* Set = Vocabulary.ShopTexts(MessageSet);
  // The fallback dereferences ShopTexts(0) unchecked, so text set 0 has to exist.
  return Set ? *Set : *Vocabulary.ShopTexts(0);
}

void TLcfShopScene::ShowTopMenu(bool First) {
  ShopState = StateTopMenu;
  // The top menu shows no item description.
  HelpWindow.SetText("");
  const TLcfVocabularyShop& Say = Texts();
  // The three choices are in the same order as the Choices table in UpdateTopMenu, which maps the
  // cursor index to a state.
  MessageWindow.ShowMenu(First ? Say.ShopGreeting : Say.ShopGreetingAgain, {Say.ShopBuy, Say.ShopSell, Say.ShopLeave});
}

void TLcfShopScene::ShowItemInfo(int32_t ItemId) {
  const TLcfVocabulary& Terms = Game_.Database->Vocabulary;
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // Ids of 0 or below show an empty description and counts of 0, without a database lookup.
  const bool Some = ItemId > 0;
  HelpWindow.SetText(Some ? Game_.Database->Items.ItemById(ItemId).Description : std::string());
  char Held[16], Equipped[16];
  // "%2d" pads to two cells, so 5 shows as " 5"; 16 bytes hold any int32_t.
  std::snprintf(Held, sizeof Held, "%2d", Some ? Party.HeldCount(ItemId) : 0);
  std::snprintf(Equipped, sizeof Equipped, "%2d", Some ? Party.EquippedCount(Game_.SaveData->Actors, ItemId) : 0);
  // The count window is refreshed, then both labels and both counts are drawn again on each call.
  CountWindow.Refresh();
  CountWindow.DrawText(LabelX, HeldY, Terms.HeldLabel, LabelColor, true);
  CountWindow.DrawText(LabelX, EquippedY, Terms.EquippedLabel, LabelColor, true);
  CountWindow.DrawText(CountX, HeldY, Held, CountColor, true);
  CountWindow.DrawText(CountX, EquippedY, Equipped, CountColor, true);
}

void TLcfShopScene::BeginBuy() {
  ShopState = StateBuyList;
  MessageWindow.ShowLine(Texts().ShopBuyWhich);
  BuyWindow.Redraw();
  BuyWindow.SetActive(true);
  // Recording the index here lets UpdateBuyList redraw the info only when the cursor actually
  // moves.
  ShownIndex_ = BuyWindow.Index();
  ShowItemInfo(BuyWindow.SelectedItem());
}

void TLcfShopScene::BeginBuyQuantity() {
  ShopState = StateBuyQuantity;
  MessageWindow.ShowLine(Texts().ShopBuyHowMany);
  const int32_t ItemId = BuyWindow.SelectedItem();
  const int32_t Price = ShopRules::PriceOf(Game_.Database->Items.ItemById(ItemId));
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // With 1000 gold and a price of 300, Affordable is 3; if only 2 more fit beside the held count,
  // 2 is the limit. A price below 1 caps only by space.
  const int32_t Affordable = Price < 1 ? TLcfgPartyInfo::MaxItemCount : Party.Gold / Price;
  QuantityWindow.Choose(ItemId, std::min(Affordable, TLcfgPartyInfo::MaxItemCount - Party.HeldCount(ItemId)), false);
}

void TLcfShopScene::Buy() {
  TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // The item comes from the quantity window, which Choose set, not from the list, whose cursor
  // could have moved.
  const int32_t ItemId = QuantityWindow.ItemId();
  // The quantity never costs more than the party has, so the total fits the gold.
  Party.LoseGold(int32_t(std::min<int64_t>(QuantityWindow.Total(), TLcfgPartyInfo::MaxGold)));
  Party.GainItem(ItemId, QuantityWindow.Quantity());
  ShopState = StateBought;
  MessageWindow.ShowLine(Texts().ShopBought);
  GoldWindow.Refresh();
  // The info is redrawn before the quantity window is emptied, so the counts show the new
  // holdings.
  ShowItemInfo(ItemId);
  BuyWindow.Redraw();
  Tell(0);
  QuantityWindow.Empty();
  // UpdateBought counts this down one per update and returns to the list at 0.
  MessageTime = MessageFrames;
}

void TLcfShopScene::BeginSell() {
  ShopState = StateSellList;
  MessageWindow.ShowLine(Texts().ShopSellWhich);
  SellWindow.Redraw();
  SellWindow.SetActive(true);
  ShownIndex_ = SellWindow.Index();
  ShowItemInfo(SellWindow.SelectedItem());
}

void TLcfShopScene::BeginSellQuantity() {
  ShopState = StateSellQuantity;
  MessageWindow.ShowLine(Texts().ShopSellHowMany);
  // SellItemId outlives the list entry: if the last one is sold, Sell and ShownItem still know
  // which item it was.
  SellItemId = SellWindow.SelectedItem();
  // The quantity is capped only by what the party holds.
  QuantityWindow.Choose(SellItemId, Game_.SaveData->Party.HeldCount(SellItemId), true);
}

void TLcfShopScene::Sell() {
  TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // A price beyond any the editor allows must not wrap the gold round.
  Party.GainGold(int32_t(std::min<int64_t>(QuantityWindow.Total(), TLcfgPartyInfo::MaxGold)));
  Party.LoseItem(SellItemId, QuantityWindow.Quantity());
  ShopState = StateSold;
  MessageWindow.ShowLine(Texts().ShopSold);
  GoldWindow.Refresh();
  Tell(0);
  ShowItemInfo(SellItemId);
  // The list is redrawn after LoseItem, so an item sold out disappears or its count drops.
  SellWindow.Redraw();
  QuantityWindow.Empty();
  MessageTime = MessageFrames;
}

void TLcfShopScene::LeaveList() {
  if (ShopType != BuyAndSell)
    LeaveShop();
  else
    ShowTopMenu(false);
}

// ---- Once a frame -----------------------------------------------------------------------------------------

bool TLcfShopScene::Pressed(uint16_t Button) const { return (Game_.Input->Trigger & Button) != 0; }

void TLcfShopScene::Play(ESystemSound Sound) { Game_.Sound->PlaySystemSound(Sound); }

void TLcfShopScene::UpdateTopMenu() {
  MessageWindow.Update();
  if (Pressed(GameButton::Decision)) {
    // An index outside 0..2 is clamped, so 5 picks LeaveShop and -1 picks BeginBuy.
    Play(ESystemSound::Decision);
    constexpr std::array<void (TLcfShopScene::*)(), 3> Choices{&TLcfShopScene::BeginBuy, &TLcfShopScene::BeginSell,
                                                               &TLcfShopScene::LeaveShop};
    (this->*Choices[size_t(std::clamp(MessageWindow.Index(), 0, int32_t(Choices.size()) - 1))])();
  } else if (Pressed(GameButton::Cancel)) {
    Play(ESystemSound::Cancel);
    LeaveShop();
  }
}

void TLcfShopScene::UpdateBuyList() {
  BuyWindow.Update();
  if (BuyWindow.Index() != ShownIndex_) {
    ShownIndex_ = BuyWindow.Index();
    ShowItemInfo(BuyWindow.SelectedItem());
  }
  if (Pressed(GameButton::Decision)) {
    // CanBuy decides; a refusal keeps the list active and only buzzes.
    if (BuyWindow.CanBuy(BuyWindow.SelectedItem())) {
      Play(ESystemSound::Decision);
      BeginBuyQuantity();
    } else {
      Play(ESystemSound::Buzzer);
    }
  } else if (Pressed(GameButton::Cancel)) {
    Play(ESystemSound::Cancel);
    LeaveList();
  }
}

void TLcfShopScene::UpdateBuyQuantity() {
  QuantityWindow.Update();
  if (Pressed(GameButton::Decision)) {
    Play(ESystemSound::Decision);
    Buy();
  } else if (Pressed(GameButton::Cancel)) {
    Play(ESystemSound::Cancel);
    // The quantity is emptied, and BeginBuy restores the list and its info window.
    QuantityWindow.Empty();
    BeginBuy();
  }
}

void TLcfShopScene::UpdateBought() {
  if (MessageTime > 0) --MessageTime;
  // From 30, the thirtieth update reaches 0 and calls BeginBuy in that same update; a count
  // already at 0 returns at once.
  if (MessageTime == 0) BeginBuy();
}

// Only what the shop pays something for can be sold; a negative price counts as nothing.
void TLcfShopScene::UpdateSellList() {
  SellWindow.Update();
  if (SellWindow.Index() != ShownIndex_) {
    ShownIndex_ = SellWindow.Index();
    ShowItemInfo(SellWindow.SelectedItem());
  }
  if (Pressed(GameButton::Decision)) {
    const int32_t ItemId = SellWindow.SelectedItem();
    // ItemId > 0 is tested first, so an empty entry is never looked up.
    if (ItemId > 0 && ShopRules::PriceOf(Game_.Database->Items.ItemById(ItemId)) != 0) {
      Play(ESystemSound::Decision);
      BeginSellQuantity();
    } else {
      Play(ESystemSound::Buzzer);
    }
  } else if (Pressed(GameButton::Cancel)) {
    Play(ESystemSound::Cancel);
    LeaveList();
  }
}

void TLcfShopScene::UpdateSellQuantity() {
  QuantityWindow.Update();
  if (Pressed(GameButton::Decision)) {
    Play(ESystemSound::Decision);
    Sell();
  } else if (Pressed(GameButton::Cancel)) {
    Play(ESystemSound::Cancel);
    // The quantity is emptied before BeginSell redraws the sell list.
    QuantityWindow.Empty();
    BeginSell();
  }
}

void TLcfShopScene::UpdateSold() {
  if (MessageTime > 0) --MessageTime;
  // This works like UpdateBought and returns to the sell list.
  if (MessageTime == 0) BeginSell();
}

void TLcfShopScene::Update() {
  // The first frame both enters the shop and runs the first state's handler.
  if (!Started) EnterShop();
  // The table's order must match EShopState; its StateCount size gives every state an entry.
  static constexpr std::array<void (TLcfShopScene::*)(), StateCount> StateUpdates{
      &TLcfShopScene::UpdateTopMenu,  &TLcfShopScene::UpdateBuyList,  &TLcfShopScene::UpdateBuyQuantity,
      &TLcfShopScene::UpdateBought,   &TLcfShopScene::UpdateSellList, &TLcfShopScene::UpdateSellQuantity,
      &TLcfShopScene::UpdateSold};
  (this->*StateUpdates[ShopState])();
}

// ---- Drawing -------------------------------------------------------------------------------------------------

int32_t TLcfShopScene::ShownItem() const {
  // In the buy states the sprites follow the list cursor. Elsewhere they show SellItemId, which is
  // 0 after Reset, so no item is shown until something is chosen for sale.
  switch (ShopState) {
    case StateBuyList:
    case StateBuyQuantity:
    case StateBought: return BuyWindow.SelectedItem();
    default: return SellItemId;
  }
}

void TLcfShopScene::Draw() {
  // Nothing is drawn before EnterShop has opened the windows.
  if (!Started) return;
  HelpWindow.Draw();
  if (ShopState == StateTopMenu) {
    TopWindow.Draw();
    MessageWindow.Draw();
  } else {
    MessageWindow.Draw();
    // The nullptr for StateTopMenu is never reached, since that state takes the other branch.
    // Bought and Sold still draw the emptied quantity window.
    const std::array<TLcfWindow*, StateCount> ListOf{nullptr,         &BuyWindow,      &QuantityWindow, &QuantityWindow,
                                                     &SellWindow,     &QuantityWindow, &QuantityWindow};
    ListOf[ShopState]->Draw();
    // The sell list is full width and covers the party column, so the party panels are left out in
    // that state.
    if (ShopState != StateSellList) DrawParty(ShownItem());
  }
  // The face is drawn last, over the message window.
  DrawFace();
}

void TLcfShopScene::DrawParty(int32_t ItemId) {
  PartyWindow.Draw();
  CountWindow.Draw();
  GoldWindow.Draw();
  DrawPartySprites(ItemId);
}

void TLcfShopScene::DrawFace() {
  const TLcfgSystem& System = *Game_.System;
  TPrismSheet& Face = Game_.Skin->FaceSheet;
  // A face sheet with no width is skipped even when the system says a face is shown.
  if (!System.FaceShown() || Face.Width() <= 0) return;
  const TPoint At = System.FaceRight ? FaceOnRight : FaceOnLeft;
  Game_.Draw->Board().Draw(At.X, At.Y, Face.GetBounds(), Face);
}

bool TLcfShopScene::MayUse(const TLcfgPlayerItem& Actor, const TLcfItemItem& Item) const {
  if (!Item.InActorSet(Actor.Id)) return false;
  // A two-weapon member gets no shield, whatever its actor set says.
  return !(Item.ItemType == ItemShield && Actor.Record(*Game_.Database).TwoWeapons);
}

// The member's parameters are compared with the item in its slot and as they are; the five slots
// are put back afterwards, whatever the trial changed (a two-handed weapon empties the other hand).
int32_t TLcfShopScene::IndicatorFor(int32_t Slot, int32_t ItemId) {
  TLcfgPlayerItem* Actor = Game_.SaveData->Party.GetMember(Game_.SaveData->Actors, Slot);
  // Empty slots and ids of 0 or below get no indicator.
  if (!Actor || ItemId <= 0) return NoIndicator;
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfItemItem& Item = Db.Items.ItemById(ItemId);
  if (!IsEquipment(Item) || !MayUse(*Actor, Item)) return NoIndicator;
  // An item already worn shows Equipped without any trial.
  if (Actor->IsEquipped(ItemId)) return IndicatorEquipped;

  // Kept is a full copy of the equipment, restored after each trial, so no trial leaks into the
  // save data.
  const auto Kept = Actor->Equipment;
  const int32_t Before = Actor->ParamSum(Db);
  const auto SumWith = [&](int32_t EquipSlot) {
    Actor->SetEquipmentRaw(Db, EquipSlot, ItemId);
    const int32_t Sum = Actor->ParamSum(Db);
    Actor->Equipment = Kept;
    return Sum;
  };
  const int32_t After = SumWith(Item.SlotOfItem());
  if (After > Before) return IndicatorBetter;
  // A two-weapon member may also gain by holding the weapon in the shield slot; that trial counts
  // only toward Better.
  if (Item.IsWeapon() && Actor->Record(Db).TwoWeapons && SumWith(SlotShield) > Before) return IndicatorBetter;
  // With Before 120: After 125 gives Better, 118 gives Worse, and 120 gives Same.
  return After < Before ? IndicatorWorse : IndicatorSame;
}

void TLcfShopScene::DrawPartySprites(int32_t ItemId) {
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  TPrismBoard& Board = Game_.Draw->Board();
  TLcfCharSetGraphic& Sprites = Game_.MapGraphics->CharSets;
  const int32_t FrameCounter = Game_.System->FrameCounter;
  // The frame counter drives the walk and the blink, so all members step and blink together.
  const int32_t Walking = FrameCounter / WalkFrames % WalkPatterns;
  const int32_t Blink = FrameCounter / IndicatorFrames % IndicatorPatterns;
  const TLcfItemItem* Item = ItemId > 0 ? &Db.Items.ItemById(ItemId) : nullptr;

  const bool KeptTransparent = Sprites.Transparent;
  const int32_t KeptLevel = Sprites.Level;
  // The sheet's transparency and level are saved and set for the shop, then put back after the
  // loop so the map draws as before.
  Sprites.Transparent = true;
  Sprites.Level = 0;
  for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot) {
    const TLcfgPlayerItem* Actor = Party.GetMember(Game_.SaveData->Actors, Slot);
    if (!Actor) continue;
    const TLcfgPlayerItem::TCharSet Look = Actor->GetCharSet(Db);
    const int32_t Index = Sprites.IndexOf(Look.Name);
    // SheetOf can return nothing for a char set that failed to load; the member is still drawn
    // through DrawFrame.
    if (TPrismSheet* Sheet = Sprites.SheetOf(Index)) {
      // The map's flashes and screen tone do not follow the party into the shop.
      Sheet->Color1.Reset(true);
      Sheet->Color2.Reset(true);
    }
    // With no item chosen everyone walks in colour; otherwise members who may not use it stand
    // greyed.
    const bool Walks = !Item || MayUse(*Actor, *Item);
    Sprites.Grey = !Walks;
    // Slot 2 stands at x 200 + 64 = 264, and its indicator at 272, y 60.
    Sprites.DrawFrame(Board, SpriteX + SpriteStep * Slot, SpriteY, TLcfCharSetGraphic::BushNone,
                      Walks ? Walking : StandingPattern, FacingDown, Look.Index, Index);
    const int32_t Indicator = IndicatorFor(Slot, ItemId);
    if (Indicator != NoIndicator)
      Game_.Skin->Skin.DrawIcon(Board, IndicatorX + SpriteStep * Slot, IndicatorY, Blink, Indicator);
  }
  // Grey is cleared so a greyed last member does not grey whatever draws next.
  Sprites.Grey = false;
  Sprites.Transparent = KeptTransparent;
  Sprites.Level = KeptLevel;
}
