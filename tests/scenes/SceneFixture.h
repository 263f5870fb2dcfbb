// A running game for scene tests: a fake platform whose clock moves only with the game's own
// waits, an audio library that records its calls, and a game folder the test fills in.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakePlatform.h"
#include "GameFixture.h"
#include "RecordingAudio.h"
#include "shell/Game.h"
#include "shell/Scene.h"

class TSceneFixture : public ::testing::Test {
 protected:
  // Builds the game from the database as the test left it, as the main window does; call
  // once, before the scene.
  TGame& StartGame(const TProgramValues& Overrides = {}) {
    TProgramValues Values = Overrides;
    Values.GameFolder = WriteGameData(Root_, Database_) + "/";
    Values.GameFolderName = "game";
    Game_ = std::make_unique<TGame>(Device_, Audio_, Values);
    // Scenes start on the black screen the reset leaves.
    if (StartBlack_) Game_->Draw->Board().Brightness = 0;
    Game_->Start();
    Audio_.Take();
    return *Game_;
  }

  // One pass of the main loop for Scene.
  void Frame(TLcfScene& Scene) { Game_->RunFrame(&Scene); }
  void Press(uint8_t Key) { Device_.InjectKey(Key, true); }
  void Release(uint8_t Key) { Device_.InjectKey(Key, false); }
  // A key pressed for one frame of Scene and released again.
  void Tap(TLcfScene& Scene, uint8_t Key) {
    Press(Key);
    Frame(Scene);
    Release(Key);
    Frame(Scene);
  }
  uint64_t Frames() const { return Game_->Draw->FrameNumber(); }
  // The screen pixel at (X, Y) as 5-6-5.
  uint16_t Pixel(int X, int Y) const { return Device_.LastBoard.Pixels[Y * Device_.LastBoard.Pitch + X]; }

  bool StartBlack_ = true;
  TTestFolder Root_;
  TLcfDataBase Database_;
  TFakePlatform Device_;
  TRecordingAudio Audio_;
  std::unique_ptr<TGame> Game_;
};
