// The effects that act on the whole picture of the map and of battles: the colour tone and its
// gradual change, the flash, the shake, the weather and the battle animation playing on the map,
// with their rules from frame to frame. One object of the save data; the weather particles live
// here unsaved. The animation's picture and the drawing belong to the screen graphics of the
// shell, which read this state.
#pragma once

#include <array>
#include <cstdint>

#include "data/Catalog.h"

class TLcfAnimationItem;
class TLcfgCharacter;
class TRandom;
struct TMapWorld;

// The screen's current tone as a colour control takes it: percents 0..200, 100 unchanged.
struct TScreenTone {
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  bool operator==(const TScreenTone&) const = default;
};
// The screen's flash as a colour control takes it: colour 0..31 a channel, weight 0..32.
struct TScreenFlash {
  int32_t Red = 0, Green = 0, Blue = 0, Level = 0;
  bool operator==(const TScreenFlash&) const = default;
};

// A rain streak or snow flake: alive while Life is above 0; its place in the 320 x 160 field
// that the weather repeats over the screen.
struct TWeatherParticle {
  int32_t Life = 0, X = 0, Y = 0;
};

class TLcfgScreen : public TCatalogBaseItem {
 public:
  enum EWeather : int32_t { WeatherNone = 0, WeatherRain = 1, WeatherSnow = 2 };
  static constexpr int32_t MaxWeatherStrength = 2;
  static constexpr int32_t ParticleCount = 100;
  // The field the particles live in; the weather is drawn as a grid of its copies.
  static constexpr int32_t FieldWidth = 320, FieldHeight = 160;
  // Weather and whole-screen animations repeat every screen width (320 pixels) across and every
  // half screen height (160 pixels) down; their offsets are kept in 16ths of a pixel.
  static constexpr int32_t EffectScrollWidth = FieldWidth * 16;
  static constexpr int32_t EffectScrollHeight = FieldHeight * 16;
  // Character references of an animation's target besides map event ids.
  static constexpr int32_t PlayerTarget = 10001, BoatTarget = 10002, ShipTarget = 10003, AirshipTarget = 10004;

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

  // Not saved: the weather's particles, scattered at random over their field by the first
  // update after Clear (or by ScatterParticles), and moved by every update after it.
  std::array<TWeatherParticle, ParticleCount> Particles{};

  // The saved fields to their defaults; the particles are scattered afresh by the next update.
  void Clear() override;
  // A saved screen whose doubles are not finite numbers is damaged ("Stream read error").
  void LoadFromStream(TByteReader& Stream) override;

  // Over 0 frames the tone is taken at once. Frame counts below 0 count as 0: each frame
  // divides by the frames left plus one.
  void TintScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Saturation, int32_t Frames);
  void FlashScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Level, int32_t Frames);
  void ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames);
  void SetWeather(int32_t Kind, int32_t Strength);

  // Battle animation Id of the database over Target (a character reference), or with Global
  // over the whole screen. "Invalid Name Of Battle Animations" for an animation the database
  // lacks, "Invalid Event Name" for a target not on the map; nothing changes then.
  void PlayAnimation(const TMapWorld& World, int32_t Id, int32_t Target, bool Global);
  // After a load: a playing animation's target is looked up again ("Invalid Event Name" when
  // it is gone). One the database no longer has stops. The graphics follow AnimationId.
  void RelinkAnimation(const TMapWorld& World);
  void StopAnimation() { AnimationPlaying = 0; }
  // The animation record playing; none when nothing plays or the database lacks it.
  const TLcfAnimationItem* PlayingAnimation(const TMapWorld& World) const;
  // The character the animation plays over; none when it is not on the map.
  TLcfgCharacter* AnimationCharacter(const TMapWorld& World) const;
  // The animation frame shown now: two game frames each.
  int32_t AnimationFrame() const { return AnimationCount / 2; }

  // Once a frame: the tone, flash and shake move on, the animation plays its frame's flashes
  // and sounds, the weather particles fall.
  void Update(TMapWorld& World);
  void UpdateWeather(TRandom& Random);
  // Each particle with a random life of 0..39 at a random place of the field.
  void ScatterParticles(TRandom& Random);

  // The map scrolled by D 16ths of a pixel: weather and whole-screen animations follow it,
  // wrapping round within their repeat.
  void ScrolledDown(int32_t D);
  void ScrolledUp(int32_t D);
  void ScrolledRight(int32_t D);
  void ScrolledLeft(int32_t D);

  // The tone and the flash that the tiles, sprites, panorama and weather are drawn with,
  // rounded and brought into the colour control's range, whatever a save held.
  TScreenTone ShownTone() const;
  TScreenFlash ShownFlash() const;
  // The weather drawn: none for a kind no script sets; the strength within 0..2.
  int32_t ShownWeather() const;
  int32_t ShownWeatherStrength() const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  void UpdateTone();
  void UpdateFlash();
  void UpdateShake();
  void UpdateAnimation(TMapWorld& World);

  bool Scattered_ = false;
};
