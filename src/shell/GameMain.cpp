#include "shell/GameMain.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

#include "battle/LS_Battle.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_Player.h"
#include "scenes/LS_Debug.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_Menu.h"
#include "scenes/LS_Name.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Shop.h"
#include "scenes/LS_Title.h"
#include "shell/Scene.h"

namespace {

using TSceneMaker = std::unique_ptr<TLcfScene> (*)(TGame&);

template <class T>
std::unique_ptr<TLcfScene> MakeScene(TGame& Game) {
  return std::make_unique<T>(Game);
}

// The scenes by id, in the order they are created.
constexpr TSceneMaker SceneTable[SceneCount] = {
    &MakeScene<TLcfFieldScene>, &MakeScene<TLcfMenuScene>,     &MakeScene<TLcfBattleScene>,
    &MakeScene<TLcfShopScene>,  &MakeScene<TLcfNameScene>,     &MakeScene<TLcfSaveFileScene>,
    &MakeScene<TLcfTitleScene>, &MakeScene<TLcfGameOverScene>, &MakeScene<TLcfDebugScene>};

// The frames a held F12 must be released for, and then the frames of calm before the title.
constexpr int ResetCalmFrames = 20;

// The battle test gives the party this many of every item usable in battle, and sets each
// member's level by lowering it this far first.
constexpr int32_t TestItemCount = 99, MaxLevelDrop = 100;

// The troop of a battle test: the fourth word, a whole decimal number.
int32_t TestTroopId(const std::vector<std::string>& Words) {
  int32_t Id = 0;
  const std::string Word = Words.size() > 3 ? Words[3] : std::string();
  const char* First = Word.data() + (Word.starts_with('+') ? 1 : 0);
  const char* Last = Word.data() + Word.size();
  const auto [End, Error] = std::from_chars(First, Last, Id);
  if (Word.empty() || Error != std::errc() || End != Last) throw std::runtime_error("Invalid Monsters Group");
  return Id;
}

}  // namespace

TFormLcfGameMain::TFormLcfGameMain(Platform& Device, TAudioLibrary& Audio, TProgramValues Values)
    : Game_(std::make_unique<TGame>(Device, Audio, std::move(Values))) {
  FormCreate();
}

TFormLcfGameMain::~TFormLcfGameMain() { FormDestroy(); }

// The display was made with the game; the main loop runs from its idle time.
void TFormLcfGameMain::FormCreate() { Game_->Draw->OnMain = [this] { PrismDrawMain(); }; }

void TFormLcfGameMain::FormShow() {
  Game_->Start();
  CreateScenes();
}

// A scene already in its slot (put there by a test or a tool) is kept.
void TFormLcfGameMain::CreateScenes() {
  TGame& Game = *Game_;
  for (int Id = 0; Id < SceneCount; ++Id) {
    if (Game.Scenes[Id]) continue;
    Game.Scenes[Id] = SceneTable[Id](Game);
    Game.Scenes[Id]->Reset();
  }
}

void TFormLcfGameMain::FormCloseQuery() {
  TGame& Game = *Game_;
  TPrismBoard& Board = Game.Draw->Board();
  for (int Buffer = 0; Buffer < 2; ++Buffer) {
    Board.Clear();
    Game.Draw->Present();
  }
  Game.Audio.CadenzaRelease();
}

void TFormLcfGameMain::FormDestroy() {
  if (Destroyed_) return;
  Destroyed_ = true;
  Game_->Audio.CadenzaRelease();
  Game_->Input.reset();
  for (auto& Scene : Game_->Scenes) Scene.reset();
}

int TFormLcfGameMain::Run() {
  if (!Shown_) {
    // Loading the game's files can fail; that ends the program like any escaped error.
    try {
      FormShow();
      Shown_ = true;
    } catch (const std::exception& Error) {
      Game_->Device.ShowMessage(Game_->Values.Title, Error.what());
      return 1;
    }
  }
  const int Code = Game_->Draw->Run(Game_->Values.Title);
  FormCloseQuery();
  return Code;
}

void TFormLcfGameMain::PrismDrawMain() {
  TGame& Game = *Game_;
  ResetGame();
  for (;;) {
    if (Game.Values.BattleTestMode && Game.System->SceneId != uint8_t(TSceneId::Battle)) {
      Game.Draw->RequestClose();
      return;
    }
    Game.RunFrame(Game.Scene(Game.System->SceneId));
  }
}


void TFormLcfGameMain::ResetGame() {
  TGame& Game = *Game_;
  Game.Audio.CadenzaStopMusic();
  Game.Audio.CadenzaStopSound();
  TPrismBoard& Board = Game.Draw->Board();
  Board.Clear();
  Board.Brightness = 0;
  Game.Draw->Present();
  Game.SaveData->ResetAll();
  Game.ApplySystemState();
  // The debug scene keeps its cursor across resets.
  for (TSceneId Id : {TSceneId::Field, TSceneId::Menu, TSceneId::Battle, TSceneId::Shop,
                      TSceneId::Name, TSceneId::SaveFile, TSceneId::Title, TSceneId::GameOver}) {
    if (TLcfScene* Scene = Game.Scene(uint8_t(Id))) Scene->Reset();
  }
  while (Game.Device.IsKeyDown(VirtualKey::F(12))) Game.Draw->WaitFrame();
  for (int Frame = 0; Frame < ResetCalmFrames; ++Frame) Game.Draw->WaitFrame();
  if (Game.Values.BattleTestMode) {
    StartBattleTest();
  } else {
    Game.System->SceneId = uint8_t(TSceneId::Title);
  }
}

void TFormLcfGameMain::StartBattleTest() {
  TGame& Game = *Game_;
  const TLcfDataBase& Db = *Game.Database;
  TLcfgSaveData& State = *Game.SaveData;
  auto& Battle = static_cast<TLcfBattleScene&>(*Game.Scene(uint8_t(TSceneId::Battle)));
  State.System.SceneId = uint8_t(TSceneId::Battle);
  Battle.BackdropName = Db.System.TestBackdrop;
  Battle.TestBattle = true;
  Battle.TroopId = TestTroopId(Game.Values.Words);
  while (State.Party.MemberCount() > 0) State.Party.RemoveMember(State.Party.MemberId(0));
  for (size_t I = 0; I < Db.System.TestParty.Count(); ++I) JoinTestParty(*Db.System.TestParty.Items(I));
  const TUnitWorld World{State, Game.Random};
  for (int32_t ItemId = 1; ItemId <= int32_t(Db.Items.Count()); ++ItemId)
    if (State.Party.IsItemUsable(World, ItemId)) State.Party.GainItem(ItemId, TestItemCount);
  Game.Sound->PlayMusic(State.System.GetSystemMusic(TLcfgSystem::EMusicSlot::Battle));
  Game.Sound->PlaySystemSound(ESystemSound::BattleStart);
}

// The member joins at the entry's level with the entry's equipment (what the member may wear of
// it), healed of everything.
void TFormLcfGameMain::JoinTestParty(const TLcfTestPlayerItem& Entry) {
  TGame& Game = *Game_;
  const TLcfDataBase& Db = *Game.Database;
  TLcfgSaveData& State = *Game.SaveData;
  TLcfgPlayerItem* Actor = State.Actors.Find(Entry.ActorId);
  if (!Actor || !State.Party.AddMember(Entry.ActorId)) return;
  Actor->LoseLevels(Db, MaxLevelDrop);
  Actor->GainLevels(Db, std::max(Entry.Level, 1) - 1, nullptr);
  for (int32_t Slot = 0; Slot < int32_t(Entry.Equipment.size()); ++Slot) Actor->SetEquipmentRaw(Db, Slot, 0);
  for (int32_t Slot = 0; Slot < int32_t(Entry.Equipment.size()); ++Slot) {
    const int32_t ItemId = Entry.Equipment[size_t(Slot)];
    if (ItemId > 0 && Actor->CanEquip(Db, Slot, ItemId)) Actor->Equip(Db, State.Party, Slot, ItemId);
  }
  Actor->FullRecover(Db);
}

