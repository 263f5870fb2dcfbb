// The shop scene: the party buys goods for gold and sells items from the inventory for half their
// price, then leaves back to the map. While an item is chosen the party's sprites show who can
// use it and, for equipment, whether it would raise or lower each member's parameters. The
// scene is permanent and reset on leaving; a script's shop command hands it its request (Open)
// and switches the scene id to it, and the scene starts on its first update.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "interpreter/ScriptWorld.h"
#include "shell/Scene.h"
#include "windows/LW_Gold.h"
#include "windows/LW_Help.h"
#include "windows/LW_Shop.h"
#include "windows/LW_ShopNumber.h"

struct TLcfVocabularyShop;
class TLcfItemItem;
class TLcfgPlayerItem;

class TLcfShopScene : public TLcfScene {
 public:
  enum EShopState : uint8_t {
    StateTopMenu, StateBuyList, StateBuyQuantity, StateBought, StateSellList, StateSellQuantity, StateSold,
    StateCount
  };
  enum EShopType : int32_t { BuyAndSell, BuyOnly, SellOnly };
  // The choices of the top menu, in their order.
  enum ETopChoice : int32_t { ChoiceBuy, ChoiceSell, ChoiceLeave };
  // What the party sprites show over a member who may use the chosen equipment.
  enum EIndicator : int32_t { IndicatorBetter, IndicatorSame, IndicatorWorse, IndicatorEquipped };
  static constexpr int32_t MessageFrames = 30;
  static constexpr int32_t FadeStep = 20;

  explicit TLcfShopScene(TGame& Game);

  // What the script asked for: the kind of shop, its texts, the goods and where the outcome
  // goes. Taken when the scene starts; a kind or a text set the shop does not know acts as the
  // first one.
  void Open(TShopRequest Request);

  void Reset() override;
  void Update() override;
  void Draw() override;

  // The indicator over party member Slot for ItemId, or none (-1) for an item that is no
  // equipment or that the member may not use.
  int32_t IndicatorFor(int32_t Slot, int32_t ItemId);
  // Whether the member may use the item: its actor set, and no shield for two weapons.
  bool MayUse(const TLcfgPlayerItem& Actor, const TLcfItemItem& Item) const;

  EShopState ShopState = StateTopMenu;
  bool Started = false;
  EShopType ShopType = BuyAndSell;
  int32_t MessageSet = 0;
  std::vector<int32_t> Goods;
  // Told 1 on entering and 0 after any purchase or sale; none when nobody listens.
  std::function<void(int32_t)> ResultTarget;
  int32_t MessageTime = 0;
  int32_t SellItemId = 0;
  int32_t TextX = 8, LineChars = 50;

  TLcfHelpWindow HelpWindow;
  TLcfWindow TopWindow;
  TLcfShopTextWindow MessageWindow;
  TLcfShopBuyItemWindow BuyWindow;
  TLcfShopSellItemWindow SellWindow;
  TLcfShopItemNumberWindow QuantityWindow;
  TLcfWindow PartyWindow;
  TLcfWindow CountWindow;
  TLcfGoldWindow GoldWindow;

 private:
  std::array<TLcfWindow*, 9> AllWindows();
  void EnterShop();
  void CheckGoods() const;
  void PlaceWindows();
  void ChooseTextLayout();
  void PreloadPartySprites();
  void Tell(int32_t Result);

  const TLcfVocabularyShop& Texts() const;
  void ShowTopMenu(bool First);
  void ShowItemInfo(int32_t ItemId);
  void BeginBuy();
  void BeginBuyQuantity();
  void Buy();
  void BeginSell();
  void BeginSellQuantity();
  void Sell();
  void LeaveShop();
  // Cancel in a list: back to the top menu, or out of a shop that has none.
  void LeaveList();

  // One frame of each state.
  void UpdateTopMenu();
  void UpdateBuyList();
  void UpdateBuyQuantity();
  void UpdateBought();
  void UpdateSellList();
  void UpdateSellQuantity();
  void UpdateSold();
  bool Pressed(uint16_t Button) const;
  void Play(ESystemSound Sound);

  void DrawParty(int32_t ItemId);
  void DrawPartySprites(int32_t ItemId);
  void DrawFace();
  // The item the party sprites describe in the current state.
  int32_t ShownItem() const;

  int32_t ShownIndex_ = -1;  // the list entry whose item the help and count windows show
};
