#include "state/LGD_Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "CodecBytes.h"
#include "FilledScreenAndLists.h"

TEST(ScreenRecord, ClearedScreenWritesNoChunk) {
  TLcfgScreen Screen;
  Screen.TintScreen(10, 20, 30, 40, 0);
  Screen.FlashScreen(31, 31, 31, 20, 6);
  Screen.Clear();
  // Tone 100 and current tone 100.0 are the defaults; everything else is 0.
  const TBytes Expected = {
      0x00,  // end of record
  };
  EXPECT_EQ(SavedBytes(Screen), Expected);
}

TEST(ScreenRecord, FilledScreenWritesEveryChunkInOrder) {
  const TBytes Expected = {
      0x01, 0x01, 0x01,                                            // ToneRed
      0x02, 0x01, 0x02,                                            // ToneGreen
      0x03, 0x01, 0x03,                                            // ToneBlue
      0x04, 0x01, 0x04,                                            // ToneSaturation
      0x0B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // CurRed 1.0
      0x0C, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // CurGreen 2.0
      0x0D, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40,  // CurBlue 4.0
      0x0E, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40,  // CurSaturation 8.0
      0x0F, 0x01, 0x3C,                                            // ToneFrames 60
      0x15, 0x01, 0x1F,                                            // FlashRed 31
      0x16, 0x01, 0x10,                                            // FlashGreen 16
      0x17, 0x01, 0x08,                                            // FlashBlue 8
      0x18, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // FlashLevel 0.5
      0x19, 0x01, 0x06,                                            // FlashFrames 6
      0x1F, 0x01, 0x05,                                            // ShakePower 5
      0x20, 0x01, 0x03,                                            // ShakeSpeed 3
      0x21, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7E,                    // ShakeX -2: five bytes
      0x22, 0x01, 0x01,                                            // ShakeY 1
      0x23, 0x02, 0x81, 0x48,                                      // ShakeFrames 200
      0x29, 0x02, 0xA7, 0x7F,                                      // EffectScrollX 5119
      0x2A, 0x02, 0x93, 0x7F,                                      // EffectScrollY 2559
      0x2B, 0x01, 0x07,                                            // AnimationId 7
      0x2C, 0x02, 0xCE, 0x11,                                      // AnimationTarget 10001
      0x2D, 0x01, 0x09,                                            // AnimationCount 9
      0x2E, 0x01, 0x01,                                            // AnimationPlaying
      0x2F, 0x01, 0x01,                                            // AnimationGlobal
      0x30, 0x01, 0x01,                                            // WeatherKind rain
      0x31, 0x01, 0x02,                                            // WeatherStrength 2
      0x00,                                                        // end of record
  };
  EXPECT_EQ(SavedBytes(FilledScreen()), Expected);
}

TEST(ScreenRecord, TargetAndCurrentToneAreWrittenOnlyAwayFromOneHundred) {
  TLcfgScreen Screen;
  Screen.TintScreen(50, 100, 100, 100, 0);
  Screen.FlashScreen(0, 0, 0, 100, 0);
  const TBytes Expected = {
      0x01, 0x01, 0x32,                                            // ToneRed 50; green, blue, saturation at 100
      0x0B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x40,  // CurRed 50.0, little-endian
      0x18, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40,  // FlashLevel 100.0 (its default is 0)
      0x00,                                                        // end of record
  };
  EXPECT_EQ(SavedBytes(Screen), Expected);

  TLcfgScreen Loaded;
  Loaded.TintScreen(1, 2, 3, 4, 0);
  LoadBytes(Loaded, Expected);
  EXPECT_EQ(Loaded.ToneGreen, 100);
  EXPECT_EQ(Loaded.CurGreen, 100.0);
  EXPECT_EQ(Loaded.CurRed, 50.0);
  EXPECT_EQ(Loaded.FlashLevel, 100.0);
}

TEST(ScreenRecord, ToneIsTakenAtOnceOnlyWithoutFrames) {
  struct Case {
    int32_t Frames;
    int32_t SavedFrames;
    double CurrentRed;
  };
  const Case Cases[] = {
      {0, 0, 40.0},     // at once
      {60, 60, 100.0},  // reached over the frames, by the per-frame update
      {-5, 0, 40.0},    // no negative frame count: it would divide by zero
  };
  for (const Case& C : Cases) {
    TLcfgScreen Screen;
    Screen.TintScreen(40, 60, 80, 20, C.Frames);
    EXPECT_EQ(Screen.ToneRed, 40) << C.Frames;
    EXPECT_EQ(Screen.ToneSaturation, 20) << C.Frames;
    EXPECT_EQ(Screen.ToneFrames, C.SavedFrames) << C.Frames;
    EXPECT_EQ(Screen.CurRed, C.CurrentRed) << C.Frames;
  }
}

TEST(ScreenRecord, FlashShakeAndWeatherStoreTheirSettings) {
  TLcfgScreen Screen;
  Screen.FlashScreen(31, 16, 8, 25, 6);
  Screen.ShakeScreen(5, 3, 30);
  Screen.SetWeather(TLcfgScreen::WeatherSnow, 2);
  EXPECT_EQ((std::array{Screen.FlashRed, Screen.FlashGreen, Screen.FlashBlue, Screen.FlashFrames}), (std::array{31, 16, 8, 6}));
  EXPECT_EQ(Screen.FlashLevel, 25.0);
  EXPECT_EQ((std::array{Screen.ShakePower, Screen.ShakeSpeed, Screen.ShakeFrames}), (std::array{5, 3, 30}));
  EXPECT_EQ(Screen.WeatherKind, TLcfgScreen::WeatherSnow);
  EXPECT_EQ(Screen.WeatherStrength, 2);
  Screen.FlashScreen(0, 0, 0, 0, -1);
  Screen.ShakeScreen(0, 0, -1);
  EXPECT_EQ(Screen.FlashFrames, 0);
  EXPECT_EQ(Screen.ShakeFrames, 0);
}

TEST(ScreenRecord, EffectOffsetsWrapWithinOneRepeatOfTheWeather) {
  enum Direction { Down, Up, Right, Left };
  struct Case {
    Direction Way;
    int32_t Start, D, Expected;
  };
  const Case Cases[] = {
      {Down, 0, 16, 2544},         // the map moves down: what lies on it moves up
      {Up, 2544, 16, 0},           // wraps at half a screen height
      {Up, 100, 32, 132},
      {Right, 0, 8, 5112},         // across, the repeat is a screen width
      {Left, 5112, 8, 0},
      {Left, 0, 6000, 880},        // a step longer than the repeat still lands inside it
      {Down, 0, 6000, 1680},
      {Right, 0, INT_MAX, 3073},   // no overflow however long the step
      {Left, 5119, INT_MAX, 2046},
  };
  for (const Case& C : Cases) {
    TLcfgScreen Screen;
    const bool Across = C.Way == Right || C.Way == Left;
    (Across ? Screen.EffectScrollX : Screen.EffectScrollY) = C.Start;
    switch (C.Way) {
      case Down: Screen.ScrolledDown(C.D); break;
      case Up: Screen.ScrolledUp(C.D); break;
      case Right: Screen.ScrolledRight(C.D); break;
      case Left: Screen.ScrolledLeft(C.D); break;
    }
    EXPECT_EQ(Across ? Screen.EffectScrollX : Screen.EffectScrollY, C.Expected) << C.Way << " " << C.Start << " " << C.D;
    EXPECT_EQ(Across ? Screen.EffectScrollY : Screen.EffectScrollX, 0);
  }
}
