#include "state/LGD_Screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgScreen>;
using S = TLcfgScreen;

constexpr TFieldDesc ScreenFields[] = {
    F::Int<&S::ToneRed>(1, "ToneRed", 100),
    F::Int<&S::ToneGreen>(2, "ToneGreen", 100),
    F::Int<&S::ToneBlue>(3, "ToneBlue", 100),
    F::Int<&S::ToneSaturation>(4, "ToneSaturation", 100),
    F::Double<&S::CurRed>(11, "CurRed", 100),
    F::Double<&S::CurGreen>(12, "CurGreen", 100),
    F::Double<&S::CurBlue>(13, "CurBlue", 100),
    F::Double<&S::CurSaturation>(14, "CurSaturation", 100),
    F::Int<&S::ToneFrames>(15, "ToneFrames"),
    F::Int<&S::FlashRed>(21, "FlashRed"),
    F::Int<&S::FlashGreen>(22, "FlashGreen"),
    F::Int<&S::FlashBlue>(23, "FlashBlue"),
    F::Double<&S::FlashLevel>(24, "FlashLevel"),
    F::Int<&S::FlashFrames>(25, "FlashFrames"),
    F::Int<&S::ShakePower>(31, "ShakePower"),
    F::Int<&S::ShakeSpeed>(32, "ShakeSpeed"),
    F::Int<&S::ShakeX>(33, "ShakeX"),
    F::Int<&S::ShakeY>(34, "ShakeY"),
    F::Int<&S::ShakeFrames>(35, "ShakeFrames"),
    F::Int<&S::EffectScrollX>(41, "EffectScrollX"),
    F::Int<&S::EffectScrollY>(42, "EffectScrollY"),
    F::Int<&S::AnimationId>(43, "AnimationId"),
    F::Int<&S::AnimationTarget>(44, "AnimationTarget"),
    F::Int<&S::AnimationCount>(45, "AnimationCount"),
    F::Flag<&S::AnimationPlaying>(46, "AnimationPlaying"),
    F::Flag<&S::AnimationGlobal>(47, "AnimationGlobal"),
    F::Int<&S::WeatherKind>(48, "WeatherKind"),
    F::Int<&S::WeatherStrength>(49, "WeatherStrength"),
};
static_assert(AscendingIds(ScreenFields));

// Always within 0..Period-1, however far the map moved in one step; the sum is taken in 64
// bits so that no step size can overflow it.
int32_t Wrap(int64_t Value, int32_t Period) {
  const int64_t R = Value % Period;
  return int32_t(R < 0 ? R + Period : R);
}

// A save may hold any frame count; a negative one must not divide by zero or below.
double FramesAhead(int32_t Frames) { return double(std::max(Frames, 0)) + 1; }

void CountDown(int32_t& Frames) {
  if (Frames > 0) --Frames;
}

// Rounded into Low..High; a NaN or a huge double never reaches the conversion to an integer.
int32_t Rounded(double Value, int32_t Low, int32_t High) {
  if (!(Value >= Low)) return Low;
  if (Value >= High) return High;
  return int32_t(std::lround(Value));
}
constexpr int32_t MaxTonePercent = 200, MaxFlashChannel = 31, MaxFlashWeight = 32;

// ---- The animation's flashes ----------------------------------------------------------------

// A timing flashes from the frame before its own to four frames after it, fading in sixths.
constexpr int64_t FlashFramesBefore = 1, FlashFramesAfter = 4, FlashFade = 6, MaxFlashLevel = 31;

// The flash of the given scope that animation frame Frame (0-based) shows; the last timing
// that reaches the frame wins, and a frame no timing reaches shows none.
TScreenFlash AnimationFlashAt(const TLcfAnimationItem& Animation, int32_t Frame, uint8_t Scope) {
  TScreenFlash Flash;
  for (size_t I = 0; I < Animation.Timings.Count(); ++I) {
    const TLcfAnimationTimingItem& Timing = *Animation.Timings.ItemAt(I);
    const int64_t At = Timing.Frame;
    if (Timing.FlashScope != Scope || Frame < At - FlashFramesBefore || Frame > At + FlashFramesAfter) continue;
    const int64_t Level = std::min(MaxFlashLevel, int64_t(Timing.FlashLevel) * (At - Frame + FlashFade) / FlashFade);
    Flash = {Timing.FlashRed, Timing.FlashGreen, Timing.FlashBlue, int32_t(Level)};
  }
  return Flash;
}

// ---- Weather ---------------------------------------------------------------------------------

// How each kind of particle lives: its life when reborn, the odds of a dead one being reborn
// in a frame (1 in RebirthOdds), and how far it drifts left and falls a frame (each from Min
// to Max, chosen at random).
struct TWeatherRule {
  int32_t Life, RebirthOdds, DriftMin, DriftMax, FallMin, FallMax;
};
constexpr TWeatherRule WeatherRules[] = {
    {0, 0, 0, 0, 0, 0},     // none
    {12, 10, 1, 1, 4, 4},   // rain: a straight streak
    {30, 20, 0, 1, 2, 3},   // snow: drifting flakes
};

int32_t Between(TRandom& Random, int32_t Min, int32_t Max) { return Min + Random.Next(Max - Min + 1); }

void PlaceParticle(TWeatherParticle& P, TRandom& Random) {
  P.X = Random.Next(TLcfgScreen::FieldWidth);
  P.Y = Random.Next(TLcfgScreen::FieldHeight);
}

bool AllFinite(std::initializer_list<double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double V) { return std::isfinite(V); });
}

}  // namespace

const TRecordSchema TLcfgScreen::Fields{"Screen", ScreenFields};

void TLcfgScreen::Clear() {
  TCatalogBaseItem::Clear();
  Scattered_ = false;
}

void TLcfgScreen::LoadFromStream(TByteReader& Stream) {
  TCatalogBaseItem::LoadFromStream(Stream);
  if (!AllFinite({CurRed, CurGreen, CurBlue, CurSaturation, FlashLevel})) Stream.Fail();
}

// ---- Commands -------------------------------------------------------------------------------

void TLcfgScreen::TintScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Saturation, int32_t Frames) {
  ToneRed = Red;
  ToneGreen = Green;
  ToneBlue = Blue;
  ToneSaturation = Saturation;
  ToneFrames = std::max(Frames, 0);
  if (ToneFrames == 0) {
    CurRed = Red;
    CurGreen = Green;
    CurBlue = Blue;
    CurSaturation = Saturation;
  }
}

void TLcfgScreen::FlashScreen(int32_t Red, int32_t Green, int32_t Blue, int32_t Level, int32_t Frames) {
  FlashRed = Red;
  FlashGreen = Green;
  FlashBlue = Blue;
  FlashLevel = Level;
  FlashFrames = std::max(Frames, 0);
}

void TLcfgScreen::ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames) {
  ShakePower = Power;
  ShakeSpeed = Speed;
  ShakeFrames = std::max(Frames, 0);
}

void TLcfgScreen::SetWeather(int32_t Kind, int32_t Strength) {
  WeatherKind = Kind;
  WeatherStrength = Strength;
}

// ---- The animation on the map ----------------------------------------------------------------

void TLcfgScreen::PlayAnimation(const TMapWorld& World, int32_t Id, int32_t Target, bool Global) {
  World.Database.Animations.ItemById(Id);
  // Only a map event can be missing; the player and the vehicles are always there.
  if (Target < PlayerTarget || Target > AirshipTarget) World.Map().Events.ItemById(Target);
  AnimationId = Id;
  AnimationTarget = Target;
  AnimationGlobal = Global;
  AnimationCount = 0;
  AnimationPlaying = 1;
}

void TLcfgScreen::RelinkAnimation(const TMapWorld& World) {
  if (!AnimationPlaying) return;
  if (!World.Database.Animations.Find(AnimationId)) {
    StopAnimation();
    return;
  }
  if (!AnimationCharacter(World)) World.Map().Events.ItemById(AnimationTarget);
}

const TLcfAnimationItem* TLcfgScreen::PlayingAnimation(const TMapWorld& World) const {
  return AnimationPlaying ? World.Database.Animations.Find(AnimationId) : nullptr;
}

TLcfgCharacter* TLcfgScreen::AnimationCharacter(const TMapWorld& World) const {
  switch (AnimationTarget) {
    case PlayerTarget: return &World.State.Player;
    case BoatTarget: return &World.State.Boat;
    case ShipTarget: return &World.State.Ship;
    case AirshipTarget: return &World.State.Airship;
    default: return World.Map().Events.Find(AnimationTarget);
  }
}

// ---- Once a frame ----------------------------------------------------------------------------

void TLcfgScreen::Update(TMapWorld& World) {
  CountDown(ToneFrames);
  CountDown(FlashFrames);
  CountDown(ShakeFrames);
  UpdateTone();
  UpdateFlash();
  UpdateShake();
  UpdateAnimation(World);
  UpdateWeather(World.Random);
}

void TLcfgScreen::UpdateTone() {
  const double Ahead = FramesAhead(ToneFrames);
  CurRed += (ToneRed - CurRed) / Ahead;
  CurGreen += (ToneGreen - CurGreen) / Ahead;
  CurBlue += (ToneBlue - CurBlue) / Ahead;
  CurSaturation += (ToneSaturation - CurSaturation) / Ahead;
}

void TLcfgScreen::UpdateFlash() { FlashLevel -= FlashLevel / FramesAhead(FlashFrames); }

// The screen swings along a sine whose height grows with the power and whose pace grows with
// the speed; it follows that aim by a limited step, so a weak shake never jumps. Power and
// speed may be anything a script or a save gives: the products are taken in 64 bits, and the
// phase modulo one turn before it can grow.
void TLcfgScreen::UpdateShake() {
  ShakeY = 0;
  if (ShakeFrames <= 0) {
    ShakeX = 0;
    return;
  }
  constexpr uint64_t Turn = 256;
  const int64_t Power = ShakePower, Speed = ShakeSpeed;
  const uint64_t Phase = (uint64_t(ShakeFrames) % Turn) * (uint64_t(Speed + 2) % Turn) * 4 % Turn;
  const double Height = std::sin(double(Phase) * 2 * std::numbers::pi / Turn) * double(2 * Power + 1);
  const int64_t Aim = std::clamp<int64_t>(int64_t(std::trunc(Height)), INT32_MIN, INT32_MAX);
  const int64_t Limit = std::max<int64_t>(0, Power * Speed / 4 + 1);
  ShakeX = int32_t(ShakeX + std::clamp<int64_t>(Aim - ShakeX, -Limit, Limit));
}

// An animation frame lasts two game frames: its flashes show on both, its sounds play on the
// first. A count a save left below zero starts the animation over.
void TLcfgScreen::UpdateAnimation(TMapWorld& World) {
  if (!AnimationPlaying) return;
  const TLcfAnimationItem* Animation = PlayingAnimation(World);
  const int64_t Count = int64_t(std::max(AnimationCount, 0)) + 1;
  AnimationCount = int32_t(std::min<int64_t>(Count, INT32_MAX));
  if (!Animation || Count >= 2 * int64_t(Animation->FrameCount())) {
    StopAnimation();
    return;
  }
  const int32_t Frame = AnimationFrame();
  const TScreenFlash OnScreen = AnimationFlashAt(*Animation, Frame, EAnimationFlashScope::FlashScreen);
  FlashScreen(OnScreen.Red, OnScreen.Green, OnScreen.Blue, OnScreen.Level, 0);
  if (TLcfgCharacter* Target = AnimationCharacter(World)) {
    const TScreenFlash OnTarget = AnimationFlashAt(*Animation, Frame, EAnimationFlashScope::FlashTarget);
    Target->Flash(OnTarget.Red, OnTarget.Green, OnTarget.Blue, OnTarget.Level, 0);
  }
  if (AnimationCount % 2 == 0) return;
  for (size_t I = 0; I < Animation->Timings.Count(); ++I) {
    const TLcfAnimationTimingItem& Timing = *Animation->Timings.ItemAt(I);
    if (int64_t(Timing.Frame) == int64_t(Frame) + 1 && Timing.Sound.Name != "(OFF)")
      World.Services.PlaySound(Timing.Sound);
  }
}

void TLcfgScreen::ScatterParticles(TRandom& Random) {
  constexpr int32_t ScatteredLife = 40;
  for (TWeatherParticle& P : Particles) {
    P.Life = Random.Next(ScatteredLife);
    PlaceParticle(P, Random);
  }
  Scattered_ = true;
}

// Every particle moves, also those the strength leaves undrawn, so a change of strength shows
// a weather already under way.
void TLcfgScreen::UpdateWeather(TRandom& Random) {
  if (!Scattered_) ScatterParticles(Random);
  const int32_t Kind = ShownWeather();
  if (Kind == WeatherNone) return;
  const TWeatherRule& Rule = WeatherRules[Kind];
  for (TWeatherParticle& P : Particles) {
    if (P.Life > 0) {
      --P.Life;
      P.X -= Between(Random, Rule.DriftMin, Rule.DriftMax);
      P.Y += Between(Random, Rule.FallMin, Rule.FallMax);
    } else if (Random.Next(Rule.RebirthOdds) == 0) {
      P.Life = Rule.Life;
      PlaceParticle(P, Random);
    }
  }
}

// ---- The map's scroll ------------------------------------------------------------------------

// The effects are drawn at the offset added to their place on the screen: when the map moves
// down, what lies on it moves up.
void TLcfgScreen::ScrolledDown(int32_t D) { EffectScrollY = Wrap(int64_t(EffectScrollY) - D, EffectScrollHeight); }
void TLcfgScreen::ScrolledUp(int32_t D) { EffectScrollY = Wrap(int64_t(EffectScrollY) + D, EffectScrollHeight); }
void TLcfgScreen::ScrolledRight(int32_t D) { EffectScrollX = Wrap(int64_t(EffectScrollX) - D, EffectScrollWidth); }
void TLcfgScreen::ScrolledLeft(int32_t D) { EffectScrollX = Wrap(int64_t(EffectScrollX) + D, EffectScrollWidth); }

// ---- What the drawing reads ------------------------------------------------------------------

TScreenTone TLcfgScreen::ShownTone() const {
  return {Rounded(CurRed, 0, MaxTonePercent), Rounded(CurGreen, 0, MaxTonePercent), Rounded(CurBlue, 0, MaxTonePercent),
          Rounded(CurSaturation, 0, MaxTonePercent)};
}

TScreenFlash TLcfgScreen::ShownFlash() const {
  return {std::clamp(FlashRed, 0, MaxFlashChannel), std::clamp(FlashGreen, 0, MaxFlashChannel),
          std::clamp(FlashBlue, 0, MaxFlashChannel), Rounded(FlashLevel, 0, MaxFlashWeight)};
}

int32_t TLcfgScreen::ShownWeather() const {
  return WeatherKind == WeatherRain || WeatherKind == WeatherSnow ? WeatherKind : int32_t(WeatherNone);
}

int32_t TLcfgScreen::ShownWeatherStrength() const { return std::clamp(WeatherStrength, 0, MaxWeatherStrength); }
