// The main window of the game: builds every long-lived object in start-up order, runs the
// frame loop over the scene table, and returns everything to the title on a reset.
#pragma once

#include <memory>

#include "shell/Game.h"

class TLcfTestPlayerItem;

class TFormLcfGameMain {
 public:
  TFormLcfGameMain(Platform& Device, TAudioLibrary& Audio, TProgramValues Values);
  ~TFormLcfGameMain();

  // Runs the game until the window closes; the process exit code.
  int Run();

  TGame& Game() { return *Game_; }

  void FormCreate();
  void FormShow();
  void FormCloseQuery();
  void FormDestroy();
  void PrismDrawMain();
  void ResetGame();
  void StartBattleTest();

 private:
  void CreateScenes();
  void JoinTestParty(const TLcfTestPlayerItem& Entry);

  std::unique_ptr<TGame> Game_;
  bool Shown_ = false;
  bool Destroyed_ = false;
};
