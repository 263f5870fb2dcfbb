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
    Values.GameFolder = WriteGameData(Root, Database) + "/";
    Values.GameFolderName = "game";
    Game = std::make_unique<TGame>(Device, Audio, Values);
    // Scenes start on the black screen the reset leaves.
    if (StartBlack) Game->Draw->Board().Brightness = 0;
    Game->Start();
    Audio.Take();
    return *Game;
  }

  // One pass of the main loop for Scene.
  void Frame(TLcfScene& Scene) { Game->RunFrame(&Scene); }
  void Press(uint8_t Key) { Device.InjectKey(Key, true); }
  void Release(uint8_t Key) { Device.InjectKey(Key, false); }
  // A key pressed for one frame of Scene and released again.
  void Tap(TLcfScene& Scene, uint8_t Key) {
    Press(Key);
    Frame(Scene);
    Release(Key);
    Frame(Scene);
  }
  uint64_t Frames() const { return Game->Draw->FrameNumber(); }
  // The screen pixel at (X, Y) as 5-6-5.
  uint16_t Pixel(int X, int Y) const { return Device.LastBoard.Pixels[Y * Device.LastBoard.Pitch + X]; }

  bool StartBlack = true;
  TTestFolder Root;
  TLcfDataBase Database;
  TFakePlatform Device;
  TRecordingAudio Audio;
  std::unique_ptr<TGame> Game;
};
