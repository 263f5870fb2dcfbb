#include "state/LGD_Screen.h"

#include <algorithm>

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

}  // namespace

const TRecordSchema TLcfgScreen::Fields{"Screen", ScreenFields};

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

// The effects are drawn at the offset added to their place on the screen: when the map moves
// down, what lies on it moves up.
void TLcfgScreen::ScrollDown(int32_t D) { EffectScrollY = Wrap(int64_t(EffectScrollY) - D, EffectScrollHeight); }
void TLcfgScreen::ScrollUp(int32_t D) { EffectScrollY = Wrap(int64_t(EffectScrollY) + D, EffectScrollHeight); }
void TLcfgScreen::ScrollRight(int32_t D) { EffectScrollX = Wrap(int64_t(EffectScrollX) - D, EffectScrollWidth); }
void TLcfgScreen::ScrollLeft(int32_t D) { EffectScrollX = Wrap(int64_t(EffectScrollX) + D, EffectScrollWidth); }
