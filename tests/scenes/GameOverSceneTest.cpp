/*
 * Checks the game-over scene of a started game. The fixture starts the game, then makes and resets
 * the scene, and can write a plain picture into the game's data folder under the name the database
 * names. One test times the fades in frames and expects a draw reset on either key; the other
 * expects the loader's error when the picture is absent.
 */
#include "scenes/LS_GameOver.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "graphics/PrismDraw.h"
#include "graphics/PrismPng.h"

namespace {

struct GameOverFixture : TSceneFixture {
  TLcfGameOverScene& StartGameOver() {
    StartGame();
    Scene = std::make_unique<TLcfGameOverScene>(*Game_);
    Scene->Reset();
    return *Scene;
  }
  // A 320x240 picture of one colour.
  void WritePicture(const std::string& Name, uint8_t Red, uint8_t Green, uint8_t Blue) {
    TPrismBitmap Bitmap;
    Bitmap.Width = 320, Bitmap.Height = 240, Bitmap.BitsPerPixel = 8;
    Bitmap.Palette[0] = {Red, Green, Blue};
    // Every pixel is palette entry 0, so the whole picture takes the one colour given.
    Bitmap.Pixels.assign(320 * 240, 0);
    const auto Png = EncodePng(Bitmap);
    Root_.Write("game/data/" + Name + ".png", std::string(Png.begin(), Png.end()));
  }
  std::unique_ptr<TLcfGameOverScene> Scene;
};

}  // namespace

// The picture fades in by one percent a frame; decision or cancel fades it out the same way
// and restarts the game.
TEST_F(GameOverFixture, ThePictureFadesInSlowlyAndAnyAnswerRestartsTheGame) {
  // Each key gets a fresh picture and a freshly started scene.
  for (uint8_t Key : {VirtualKey::Return, VirtualKey::Escape}) {
    WritePicture("Fallen", 255, 0, 0);
    Database_.System.GameOverPicture = "Fallen";
    TLcfGameOverScene& Over = StartGameOver();
    uint64_t Before = Frames();
    Frame(Over);
    // One Frame call spans the whole fade in plus one more frame.
    EXPECT_EQ(Frames() - Before, 100u + 1u);
    EXPECT_EQ(Pixel(10, 10), 0xF800);  // full red
    Frame(Over);
    EXPECT_TRUE(Over.Started);

    Device_.InjectKey(Key, true);
    Before = Frames();
    // Leaving the scene is signalled by the reset exception, thrown after the fade out.
    EXPECT_THROW(Frame(Over), EPrismDrawReset) << int(Key);
    EXPECT_EQ(Frames() - Before, 100u);
    EXPECT_EQ(Game_->Draw->Board().Brightness, 0);
    EXPECT_FALSE(Over.Started);
    // Released so the next round starts with no key held.
    Device_.InjectKey(Key, false);
  }
}

TEST_F(GameOverFixture, AMissingPictureStopsWithTheLoadersMessage) {
  Database_.System.GameOverPicture = "Gone";
  TLcfGameOverScene& Over = StartGameOver();
  try {
    Over.Update();
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Cannot open file Gone");
  }
}
