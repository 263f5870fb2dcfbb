#include "shell/GameMain.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include "graphics/PrismBoard.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_Title.h"
#include "shell/Scene.h"

namespace {

using TSceneMaker = std::unique_ptr<TLcfScene> (*)(TGame&);

template <class T>
std::unique_ptr<TLcfScene> MakeScene(TGame& game) {
  return std::make_unique<T>(game);
}

struct TSceneEntry {
  const char* Name;
  TSceneMaker Make;  // none: a scene this version does not have yet
};

// The scenes by id, in the order they are created.
constexpr TSceneEntry SceneTable[SceneCount] = {
    {"field", nullptr},        {"menu", nullptr},  {"battle", nullptr},
    {"shop", nullptr},         {"name entry", nullptr},
    {"save and load", nullptr}, {"title", &MakeScene<TLcfTitleScene>},
    {"game over", &MakeScene<TLcfGameOverScene>}, {"debug", nullptr}};

// Scenes are built one by one as the game grows; running into one that is missing is an error
// with its name, not a silent black loop.
[[noreturn]] void MissingScene(uint8_t id) {
  throw std::runtime_error(std::string("The ") + SceneTable[id].Name +
                           " scene is not available in this version of tessera");
}

// The frames a held F12 must be released for, and then the frames of calm before the title.
constexpr int ResetCalmFrames = 20;

}  // namespace

TFormLcfGameMain::TFormLcfGameMain(Platform& device, TAudioLibrary& audio, TProgramValues values)
    : Game_(std::make_unique<TGame>(device, audio, std::move(values))) {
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
  TGame& game = *Game_;
  for (int id = 0; id < SceneCount; ++id) {
    if (game.Scenes[id] || !SceneTable[id].Make) continue;
    game.Scenes[id] = SceneTable[id].Make(game);
    game.Scenes[id]->Reset();
  }
}

void TFormLcfGameMain::FormCloseQuery() {
  TGame& game = *Game_;
  if (!game.Draw) return;
  TPrismBoard& board = game.Draw->Board();
  for (int buffer = 0; buffer < 2; ++buffer) {
    board.Clear();
    game.Draw->Present();
  }
  game.Audio.CadenzaRelease();
}

void TFormLcfGameMain::FormDestroy() {
  if (Destroyed_) return;
  Destroyed_ = true;
  Game_->Audio.CadenzaRelease();
  Game_->Input.reset();
  for (auto& scene : Game_->Scenes) scene.reset();
}

int TFormLcfGameMain::Run() {
  if (!Shown_) {
    // Loading the game's files can fail; that ends the program like any escaped error.
    try {
      FormShow();
      Shown_ = true;
    } catch (const std::exception& error) {
      Game_->Device.ShowMessage(Game_->Values.Title, error.what());
      return 1;
    }
  }
  const int code = Game_->Draw->Run(Game_->Values.Title);
  FormCloseQuery();
  return code;
}

void TFormLcfGameMain::PrismDrawMain() {
  TGame& game = *Game_;
  ResetGame();
  for (;;) {
    if (game.Values.BattleTestMode && game.System->SceneId != uint8_t(TSceneId::Battle)) {
      game.Draw->RequestClose();
      return;
    }
    game.RunFrame(SceneToRun(game.System->SceneId));
  }
}

TLcfScene* TFormLcfGameMain::SceneToRun(uint8_t id) const {
  if (id >= SceneCount) return nullptr;
  TLcfScene* scene = Game_->Scene(id);
  if (!scene) MissingScene(id);
  return scene;
}

void TFormLcfGameMain::ResetGame() {
  TGame& game = *Game_;
  game.Audio.CadenzaStopMusic();
  game.Audio.CadenzaStopSound();
  TPrismBoard& board = game.Draw->Board();
  board.Clear();
  board.Brightness = 0;
  game.Draw->Present();
  game.SaveData->ResetAll();
  game.ApplySystemState();
  // The debug scene keeps its cursor across resets.
  for (TSceneId id : {TSceneId::Field, TSceneId::Menu, TSceneId::Battle, TSceneId::Shop,
                      TSceneId::Name, TSceneId::SaveFile, TSceneId::Title, TSceneId::GameOver}) {
    if (TLcfScene* scene = game.Scene(uint8_t(id))) scene->Reset();
  }
  while (game.Device.IsKeyDown(VirtualKey::F(12))) game.Draw->WaitFrame();
  for (int frame = 0; frame < ResetCalmFrames; ++frame) game.Draw->WaitFrame();
  if (game.Values.BattleTestMode) {
    StartBattleTest();
  } else {
    game.System->SceneId = uint8_t(TSceneId::Title);
  }
}

void TFormLcfGameMain::StartBattleTest() {
  throw std::runtime_error("The battle test is not available in this version of tessera");
}

