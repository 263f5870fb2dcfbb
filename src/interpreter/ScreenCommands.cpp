// The commands that act on the whole screen: its tone, flash and shake, the weather, the
// twenty pictures and the battle animations shown on the map. Each may hold the script until
// its effect is over; times come in tenths of a second and are multiplied in 64 bits, so a
// huge time from a damaged script waits long rather than overflowing into no wait.
#include <algorithm>
#include <cstdint>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t RunningEvent = 10005;
constexpr int32_t FramesPerTimeUnit = 6;       // times are given in tenths of a second
constexpr int32_t FramesPerAnimationFrame = 2;

int32_t FramesOf(const TScriptCommand& C, int32_t I) { return Saturated(int64_t(C.P(I)) * FramesPerTimeUnit); }

// The wait option of an effect that lasts Frames: at least one frame, so the script always
// lets the effect start before it goes on.
void WaitIfAsked(const TScriptCommand& C, int32_t Option, int32_t Frames) {
  if (C.P(Option)) C.Scripter.State().Wait = std::max(1, Frames);
}

TLcfgScreen& Screen(const TScriptCommand& C) { return C.World().State().Screen; }
TLcfgPicture& Pictures(const TScriptCommand& C) { return C.World().State().Pictures; }

// A picture's place either as it stands or (p1 not 0) from the variables it names.
int32_t PicturePlace(const TScriptCommand& C, int32_t I) {
  return C.P(1) != 0 ? C.System().GetVariable(C.P(I)) : C.P(I);
}

// ---- Screen ----------------------------------------------------------------------------------

void TintScreen(TScriptCommand& C) {
  const int32_t Frames = FramesOf(C, 4);
  Screen(C).TintScreen(C.P(0), C.P(1), C.P(2), C.P(3), Frames);
  WaitIfAsked(C, 5, Frames);
}

void FlashScreen(TScriptCommand& C) {
  const int32_t Frames = FramesOf(C, 4);
  Screen(C).FlashScreen(C.P(0), C.P(1), C.P(2), C.P(3), Frames);
  WaitIfAsked(C, 5, Frames);
}

void ShakeScreen(TScriptCommand& C) {
  const int32_t Frames = FramesOf(C, 2);
  Screen(C).ShakeScreen(C.P(0), C.P(1), Frames);
  WaitIfAsked(C, 3, Frames);
}

void Weather(TScriptCommand& C) { Screen(C).SetWeather(C.P(0), C.P(1)); }

// ---- Pictures --------------------------------------------------------------------------------
// A slot outside 1..20 names no picture: the command does nothing at all, nor waits.

bool IsPictureSlot(int32_t Slot) { return Slot >= 1 && Slot <= TLcfgPicture::SlotCount; }

void ShowPicture(TScriptCommand& C) {
  if (!IsPictureSlot(C.P(0))) return;
  TPictureShow Show;
  Show.Name = C.Text();
  Show.X = PicturePlace(C, 2);
  Show.Y = PicturePlace(C, 3);
  Show.FollowMap = C.P(4) != 0;
  Show.Zoom = C.P(5);
  Show.Transparency = C.P(6);
  Show.UseTransparentColour = C.P(7) != 0;
  Show.Red = C.P(8);
  Show.Green = C.P(9);
  Show.Blue = C.P(10);
  Show.Saturation = C.P(11);
  Show.Effect = C.P(12);
  Show.Power = C.P(13);
  Pictures(C).ShowPicture(C.P(0), Show);
}

void MovePicture(TScriptCommand& C) {
  if (!IsPictureSlot(C.P(0))) return;
  TPictureMove Move;
  Move.X = PicturePlace(C, 2);
  Move.Y = PicturePlace(C, 3);
  Move.Zoom = C.P(5);
  Move.Transparency = C.P(6);
  Move.Red = C.P(8);
  Move.Green = C.P(9);
  Move.Blue = C.P(10);
  Move.Saturation = C.P(11);
  Move.Effect = C.P(12);
  Move.Power = C.P(13);
  Move.Frames = FramesOf(C, 14);
  Pictures(C).MovePicture(C.P(0), Move);
  WaitIfAsked(C, 15, Move.Frames);
}

void ErasePicture(TScriptCommand& C) { Pictures(C).ErasePicture(C.P(0)); }

// ---- Animations ------------------------------------------------------------------------------

// The wait lasts the whole animation, two game frames to each of its frames.
void ShowAnimation(TScriptCommand& C) {
  const int32_t Target = C.P(1) == RunningEvent ? C.Frame.EventId : C.P(1);
  Screen(C).PlayAnimation(C.World().Map, C.P(0), Target, C.P(3) != 0);
  const int64_t Frames = int64_t(C.Database().Animations.ItemById(C.P(0)).FrameCount()) * FramesPerAnimationFrame;
  WaitIfAsked(C, 2, Saturated(Frames));
}

constexpr TCommandEntry Commands[] = {
    {11030, TintScreen},  {11040, FlashScreen},  {11050, ShakeScreen},  {11070, Weather},
    {11110, ShowPicture}, {11120, MovePicture}, {11130, ErasePicture}, {11210, ShowAnimation},
};

}  // namespace

std::span<const TCommandEntry> ScreenCommands() { return Commands; }
