// The effects that act on the whole picture of the map and of battles, as a save keeps them:
// the colour tone and its gradual change, the flash, the shake, the weather and the battle
// animation playing on the map. One object of the save data; it owns nothing. The weather
// particles, the animation's graphic and its target belong to the code that updates and draws.
#pragma once

#include <cstdint>

#include "data/Catalog.h"

class TLcfgScreen : public TCatalogBaseItem {
 public:
  enum EWeather : int32_t { WeatherNone = 0, WeatherRain = 1, WeatherSnow = 2 };
  // Weather and whole-screen animations repeat every screen width (320 pixels) across and every
  // half screen height (160 pixels) down; their offsets are kept in 16ths of a pixel.
  static constexpr int32_t EffectScrollWidth = 320 * 16;
  static constexpr int32_t EffectScrollHeight = 160 * 16;

  // Saved fields, in the order of their chunks. Colours are percentages, 100 unchanged.
  int32_t ToneRed = 100, ToneGreen = 100, ToneBlue = 100, ToneSaturation = 100;  // target tone
  double CurRed = 100, CurGreen = 100, CurBlue = 100, CurSaturation = 100;      // tone now
  int32_t ToneFrames = 0;
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;
  int32_t ShakePower = 0, ShakeSpeed = 0;
  int32_t ShakeX = 0;  // pixels
  int32_t ShakeY = 0;  // the shake is horizontal only: always 0
  int32_t ShakeFrames = 0;
  int32_t EffectScrollX = 0, EffectScrollY = 0;
  int32_t AnimationId = 0;
  int32_t AnimationTarget = 0;  // a character reference: 10001..10004 or a map event id
  int32_t AnimationCount = 0;   // frames since it started
  uint8_t AnimationPlaying = 0;
  uint8_t AnimationGlobal = 0;  // over the whole screen instead of over the target
  int32_t WeatherKind = WeatherNone;
  int32_t WeatherStrength = 0;  // 0 weak, 1 medium, 2 strong

  // Over 0 frames the tone is taken at once. Frame counts below 0 count as 0: each frame
  // divides by the frames left plus one.
  void TintScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Saturation, int32_t Frames);
  void FlashScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Level, int32_t Frames);
  void ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames);
  void SetWeather(int32_t Kind, int32_t Strength);

  // The map scrolled by D 16ths of a pixel: weather and whole-screen animations follow it,
  // wrapping round within their repeat.
  void ScrollDown(int32_t D);
  void ScrollUp(int32_t D);
  void ScrollRight(int32_t D);
  void ScrollLeft(int32_t D);

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
