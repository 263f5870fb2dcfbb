// One frame of the shop, headless: the goods list with the cursor on a weapon, so each of the
// four party members walks with its indicator worked out from its parameters before and after;
// the help, count and gold windows beside. The game folder is written by the benchmark: the
// members' sprite sheet and a system graphic it paints itself. The frame's update and its draw
// are also timed alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchDevice.h"
#include "BenchPictures.h"
#include "GameFixture.h"
#include "TestFolder.h"
#include "devices/CadenzaBridge.h"
#include "graphics/PrismPng.h"
#include "platform/Platform.h"
#include "scenes/LS_Shop.h"
#include "shell/Game.h"
#include "state/LGD_System.h"

namespace {

constexpr int32_t PartySize = 4;
constexpr int32_t Sword = 1, Club = 2, Helmet = 3, Potion = 4;
constexpr size_t ShopSlot = size_t(TSceneId::Shop);

// A sprite sheet of eight characters in stripes, see-through round each frame.
TPrismBitmap SpriteSheet() {
  TPrismBitmap Picture;
  Picture.Allocate(288, 256, 8);
  for (int32_t Y = 0; Y < 256; ++Y)
    for (int32_t X = 0; X < 288; ++X)
      if (X % 24 > 3 && X % 24 < 20 && Y % 32 > 2) Picture.ScanLine(Y)[X] = uint8_t(1 + (X + 3 * Y) / 5 % 9);
  for (int I = 0; I < 256; ++I)
    Picture.Palette[size_t(I)] = {uint8_t(I * 40), uint8_t(250 - I * 20), uint8_t(I * 70), 0};
  return Picture;
}

void WritePicture(const TTestFolder& Root, const std::string& Name, const TPrismBitmap& Picture) {
  const std::vector<uint8_t> Png = EncodePng(Picture);
  Root.Write(Name, std::string(Png.begin(), Png.end()));
}

// Four actors on one sprite sheet, each wielding a club; the shop sells a sword, a club, a
// helmet and a potion. The last actor may not use the sword, so one member stands grey.
TLcfDataBase ShopDatabase() {
  TLcfDataBase Db;
  Db.System.SystemGraphic = "Skin";
  Db.System.PartySize = PartySize;
  Db.System.PartyIds.assign(size_t(PartySize) * 2, 0);
  for (int32_t Id = 1; Id <= PartySize; ++Id) {
    TLcfPlayerItem& Actor = Db.Actors.GetOrCreate(Id);
    Actor.Name = "Hero" + std::to_string(Id);
    Actor.CharSetName = "Heroes";
    Actor.CharSetIndex = Id - 1;
    Actor.InitialLevel = 10 * Id;
    Actor.TwoWeapons = Id == 2;
    Actor.InitialEquipment = {uint16_t(Club), 0, 0, 0, 0};
    Db.System.PartyIds[size_t(Id - 1) * 2] = uint8_t(Id);
  }
  const auto AddItem = [&](int32_t Id, const char* Name, uint8_t Type, int32_t Attack) -> TLcfItemItem& {
    TLcfItemItem& Item = Db.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.Description = std::string("A fine ") + Name + " for any hero";
    Item.ItemType = Type;
    Item.Price = 40 * Id;
    Item.AttackBonus = Attack;
    return Item;
  };
  AddItem(Sword, "Sword", ItemWeapon, 20).ActorSet = {1, 1, 1, 0};
  AddItem(Club, "Club", ItemWeapon, 8);
  AddItem(Helmet, "Helmet", ItemHelmet, 0).DefenseBonus = 6;
  AddItem(Potion, "Potion", ItemMedicine, 0);
  TLcfVocabulary& Words = Db.Vocabulary;
  Words.Currency = "G";
  Words.HeldLabel = "Held";
  Words.EquippedLabel = "Worn";
  Words.Shops[0].ShopBuyWhich = "What would you like to buy?";
  return Db;
}

// The game with its shop scene, entered as a buy-only shop with the cursor on the sword.
class TShopBench {
 public:
  TShopBench() : Device_(FastHeadlessDevice()) {
    WriteGameData(Root_, ShopDatabase());
    WritePicture(Root_, "game/data/Heroes.png", SpriteSheet());
    WritePicture(Root_, "game/data/Skin.png", BenchSystemImage());
    TProgramValues Values;
    Values.GameFolder = Root_ / "game/";
    Values.GameFolderName = "game";
    Values.ScreenMode = TScreenMode::smWindow;
    Values.Seed = 1;
    Game_ = std::make_unique<TGame>(*Device_, Audio_, Values);
    Game_->Start();
    Game_->SaveData->ResetAll();
    Game_->ApplySystemState();
    Game_->SaveData->Party.Gold = 5000;
    Game_->Scenes[ShopSlot] = std::make_unique<TLcfShopScene>(*Game_);
    Shop().Reset();
    Shop().Open({TLcfShopScene::BuyOnly, 0, {Sword, Club, Helmet, Potion}, {}});
    Game_->System->SceneId = uint8_t(TSceneId::Shop);
    // The fade-in runs its own frames inside the first update.
    Game_->RunFrame(&Shop());
  }

  TLcfShopScene& Shop() { return static_cast<TLcfShopScene&>(*Game_->Scenes[ShopSlot]); }
  // The frame counter moves the walk and the indicators' blink as the main loop would.
  void NextFrame() { ++Game_->System->FrameCounter; }
  // Still on the sword in the goods list, the whole party on show with its sheet loaded.
  bool AsMeasured() {
    TLcfShopScene& Scene = Shop();
    return Game_->System->SceneId == uint8_t(TSceneId::Shop) && Scene.ShopState == TLcfShopScene::StateBuyList &&
           Scene.BuyWindow.SelectedItem() == Sword && Game_->SaveData->Party.MemberCount() == PartySize &&
           Game_->MapGraphics->CharSets.IndexOf("Heroes") >= 0 &&
           Game_->MapGraphics->CharSets.SheetOf(Game_->MapGraphics->CharSets.IndexOf("Heroes"))->Width() > 0;
  }

 private:
  TTestFolder Root_;
  std::unique_ptr<Platform> Device_;
  TCadenzaBridge Audio_;  // no library loaded: silent
  std::unique_ptr<TGame> Game_;
};

// Built once for every benchmark: loading the game is not what is measured.
TShopBench& Bench() {
  static TShopBench Shop;
  return Shop;
}

void Check(benchmark::State& State, TShopBench& Shop) {
  if (!Shop.AsMeasured()) State.SkipWithError("the shop left the goods list, the sword or a member");
}

void BM_ShopFrame(benchmark::State& State) {
  TShopBench& Shop = Bench();
  TLcfShopScene& Scene = Shop.Shop();
  Check(State, Shop);
  for (auto _ : State) {
    Shop.NextFrame();
    Scene.Update();
    Scene.Draw();
  }
  Check(State, Shop);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

void BM_ShopUpdate(benchmark::State& State) {
  TShopBench& Shop = Bench();
  TLcfShopScene& Scene = Shop.Shop();
  for (auto _ : State) {
    Shop.NextFrame();
    Scene.Update();
  }
  Check(State, Shop);
}
BENCHMARK(BM_ShopUpdate)->Unit(benchmark::kMicrosecond);

void BM_ShopDraw(benchmark::State& State) {
  TShopBench& Shop = Bench();
  TLcfShopScene& Scene = Shop.Shop();
  for (auto _ : State) {
    Shop.NextFrame();
    Scene.Draw();
  }
  Check(State, Shop);
}
BENCHMARK(BM_ShopDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
