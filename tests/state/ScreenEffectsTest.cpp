// The screen's effects from frame to frame: tone, flash, shake, weather particles and the
// battle animation played on the map, and what a damaged save may not carry into them.
#include "state/LGD_Screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CodecBytes.h"
#include "state/MapWorldFixture.h"

namespace {

// Builds the world once and updates Frames times. Zero or a negative count updates nothing.
void UpdateTimes(TLcfgScreen& Screen, TMapWorldFixture& F, int32_t Frames) {
  TMapWorld World = F.World();
  for (int32_t I = 0; I < Frames; ++I) Screen.Update(World);
}

// A database animation of Frames frames whose timings the test adds.
TLcfAnimationItem& AddAnimation(TMapWorldFixture& F, int32_t Id, int32_t Frames) {
  // Frames are cleared before appending, so the animation ends up with exactly Frames frames even
  // if the id already existed.
  TLcfAnimationItem& Animation = F.Database.Animations.GetOrCreate(Id);
  Animation.Frames.Clear();
  for (int32_t I = 0; I < Frames; ++I) Animation.Frames.Append();
  return Animation;
}

TLcfAnimationTimingItem& AddTiming(TLcfAnimationItem& Animation, int32_t Frame, uint8_t Scope, const std::string& Sound) {
  TLcfAnimationTimingItem& Timing = Animation.Timings.Append();
  Timing.Frame = Frame;
  Timing.FlashScope = Scope;
  Timing.Sound.Name = Sound;
  return Timing;
}

}  // namespace

TEST(ScreenEffects, ATintReachesItsToneExactlyOnItsLastFrame) {
  TMapWorldFixture F;
  TLcfgScreen& Screen = F.State->Screen;
  // With 0 frames the tone is taken at once, so ShownTone gives the targets straight away.
  Screen.TintScreen(40, 160, 0, 70, 0);
  EXPECT_EQ(Screen.ShownTone(), (TScreenTone{40, 160, 0, 70}));

  Screen.TintScreen(100, 100, 100, 100, 60);
  // Red climbs from 40 and green falls from 160 towards 100. After 59 of 60 frames neither has
  // arrived, and the last frame lands them exactly.
  UpdateTimes(Screen, F, 59);
  EXPECT_LT(Screen.CurRed, 100.0);
  EXPECT_GT(Screen.CurGreen, 100.0);
  UpdateTimes(Screen, F, 1);
  EXPECT_EQ(Screen.CurRed, 100.0);
  EXPECT_EQ(Screen.CurGreen, 100.0);
  EXPECT_EQ(Screen.CurBlue, 100.0);
  EXPECT_EQ(Screen.CurSaturation, 100.0);
  EXPECT_EQ(Screen.ToneFrames, 0);
}

TEST(ScreenEffects, AFlashFadesByTheFramesLeft) {
  TMapWorldFixture F;
  TLcfgScreen& Screen = F.State->Screen;
  // Level 30 over 6 frames: each update takes away level divided by the frames left, giving
  // 30-30/6=25, 25-25/5=20 and so on down to 5-5/1=0, then it stays at 0.
  Screen.FlashScreen(31, 10, 0, 30, 6);
  std::vector<double> Levels;
  for (int32_t I = 0; I < 7; ++I) {
    UpdateTimes(Screen, F, 1);
    Levels.push_back(Screen.FlashLevel);
  }
  EXPECT_EQ(Levels, (std::vector<double>{25, 20, 15, 10, 5, 0, 0}));
}

TEST(ScreenEffects, CountsASaveLeftOutOfRangeStayHarmless) {
  TMapWorldFixture F;
  AddAnimation(F, 1, 3);
  TLcfgScreen& Screen = F.State->Screen;
  // A frame count below zero divides by one.
  Screen.ToneRed = 50;
  Screen.ToneFrames = -1;
  Screen.FlashLevel = 20;
  Screen.FlashFrames = INT_MIN;
  // An animation count at the end of the integers ends the animation; one below zero restarts it.
  Screen.AnimationId = 1;
  Screen.AnimationPlaying = 1;
  Screen.AnimationCount = INT_MAX;
  // A single update meets all the bad counts at once.
  UpdateTimes(Screen, F, 1);
  EXPECT_EQ(Screen.CurRed, 50.0);
  EXPECT_EQ(Screen.FlashLevel, 0.0);
  EXPECT_FALSE(Screen.AnimationPlaying);
  // The count is kept as it is rather than wrapping past INT_MAX.
  EXPECT_EQ(Screen.AnimationCount, INT_MAX);

  Screen.AnimationPlaying = 1;
  Screen.AnimationCount = INT_MIN;
  UpdateTimes(Screen, F, 1);
  EXPECT_TRUE(Screen.AnimationPlaying);
  EXPECT_EQ(Screen.AnimationCount, 1);
}

TEST(ScreenEffects, AShakeFollowsItsAimByALimitedStepAndEndsAtRest) {
  struct Case {
    int32_t Power, Speed;
    // MaxStep is the largest change in ShakeX allowed per frame, Power*Speed/4+1 in integer
    // arithmetic; for example 5 and 5 give 25/4+1=7.
    int64_t MaxStep;
  };
  const Case Cases[] = {
      {1, 1, 1},                      // the weakest shake moves a pixel a frame at most
      {5, 5, 5 * 5 / 4 + 1},
      {9, 9, 9 * 9 / 4 + 1},
      {-5, -5, 25 / 4 + 1},           // a script's negative settings still shake within bounds
      {INT_MAX, INT_MAX, INT64_MAX},  // no overflow, however large
      {INT_MIN, 3, 0},                // a step limit below nothing: the screen stays at rest
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F;
    TLcfgScreen& Screen = F.State->Screen;
    Screen.ShakeScreen(C.Power, C.Speed, 40);
    // The bound on ShakeX is |2*Power+1|, computed in 64 bits so that INT_MIN and INT_MAX do not
    // overflow.
    const int64_t Height = std::abs(2 * int64_t(C.Power) + 1);
    int32_t Before = Screen.ShakeX;
    bool Moved = false;
    for (int32_t I = 0; I < 39; ++I) {
      UpdateTimes(Screen, F, 1);
      EXPECT_LE(std::abs(int64_t(Screen.ShakeX) - Before), C.MaxStep) << C.Power << " " << C.Speed << " frame " << I;
      EXPECT_LE(std::abs(int64_t(Screen.ShakeX)), Height) << C.Power << " " << C.Speed;
      EXPECT_EQ(Screen.ShakeY, 0);
      Moved |= Screen.ShakeX != 0;
      Before = Screen.ShakeX;
    }
    // The screen moves exactly when a step is allowed at all; with INT_MIN power and a limit of 0
    // it never leaves rest.
    EXPECT_EQ(Moved, C.MaxStep > 0) << C.Power << " " << C.Speed;
    // The fortieth update ends the shake, and ShakeX returns to 0.
    UpdateTimes(Screen, F, 1);
    EXPECT_EQ(Screen.ShakeX, 0) << C.Power << " " << C.Speed;
  }
}

TEST(ScreenEffects, TheFirstStepOfAWeakShakeIsOnePixel) {
  TMapWorldFixture F;
  TLcfgScreen& Screen = F.State->Screen;
  // Nine frames left after the update: the aim is trunc(sin(108/256 of a turn) * 3) = 1.
  Screen.ShakeScreen(1, 1, 10);
  UpdateTimes(Screen, F, 1);
  // Power 1 and speed 1 allow a step of 1*1/4+1=1, so the first frame reaches the aim of 1 in one
  // go.
  EXPECT_EQ(Screen.ShakeX, 1);
}

TEST(ScreenEffects, RainAndSnowParticlesFallAndAreReborn) {
  struct Case {
    int32_t Kind;
    int32_t DriftMin, DriftMax, FallMin, FallMax, RebornLife;
  };
  const Case Cases[] = {
      {TLcfgScreen::WeatherRain, 1, 1, 4, 4, 12},
      {TLcfgScreen::WeatherSnow, 0, 1, 2, 3, 30},
  };
  for (const Case& C : Cases) {
    TLcfgScreen Screen;
    // A fixed seed makes the scattered and reborn particles the same on every run.
    TRandom Random(7);
    Screen.SetWeather(C.Kind, 2);
    Screen.ScatterParticles(Random);
    // Each particle gets life 5 at x 100 and y 50, so one update should leave life 4, with x moved
    // left by the drift and y moved down by the fall.
    for (TWeatherParticle& P : Screen.Particles) P = {5, 100, 50};
    Screen.Particles[0].Life = 0;
    Screen.UpdateWeather(Random);
    for (size_t I = 1; I < Screen.Particles.size(); ++I) {
      const TWeatherParticle& P = Screen.Particles[I];
      EXPECT_EQ(P.Life, 4);
      EXPECT_GE(100 - P.X, C.DriftMin);
      EXPECT_LE(100 - P.X, C.DriftMax);
      EXPECT_GE(P.Y - 50, C.FallMin);
      EXPECT_LE(P.Y - 50, C.FallMax);
    }
    // A dead particle comes back, at full life somewhere in the field, within a few dozen frames.
    for (int32_t I = 0; I < 400 && Screen.Particles[0].Life == 0; ++I) Screen.UpdateWeather(Random);
    const TWeatherParticle& Reborn = Screen.Particles[0];
    EXPECT_GT(Reborn.Life, 0) << C.Kind;
    EXPECT_LE(Reborn.Life, C.RebornLife) << C.Kind;
    EXPECT_LT(Reborn.X, TLcfgScreen::FieldWidth);
    EXPECT_LT(Reborn.Y, TLcfgScreen::FieldHeight + 4 * C.RebornLife);
  }
}

TEST(ScreenEffects, ParticlesAreScatteredOnceAndStillWithoutWeather) {
  TLcfgScreen Screen;
  TRandom Random(3);
  // A first update with no weather set still scatters the particles: lives under 40, positions
  // inside the field, and more than 50 alive.
  Screen.UpdateWeather(Random);
  int32_t Living = 0;
  for (const TWeatherParticle& P : Screen.Particles) {
    EXPECT_LT(P.Life, 40);
    EXPECT_LT(P.X, TLcfgScreen::FieldWidth);
    EXPECT_LT(P.Y, TLcfgScreen::FieldHeight);
    Living += P.Life > 0;
  }
  EXPECT_GT(Living, 50);
  const auto Scattered = Screen.Particles;
  // None, an unknown kind 3 and -1 all leave every life as scattered, so the particles neither
  // move nor get scattered again.
  for (const int32_t Kind : {int32_t(TLcfgScreen::WeatherNone), 3, -1}) {
    Screen.SetWeather(Kind, 1);
    Screen.UpdateWeather(Random);
    for (size_t I = 0; I < Scattered.size(); ++I) EXPECT_EQ(Screen.Particles[I].Life, Scattered[I].Life) << Kind;
  }
}

TEST(ScreenEffects, WeatherAndColoursAreShownWithinTheirRanges) {
  TLcfgScreen Screen;
  Screen.SetWeather(TLcfgScreen::WeatherSnow, 5);
  // A strength of 5 is shown as 2; an unknown kind and a negative strength show as no weather and
  // 0.
  EXPECT_EQ(Screen.ShownWeatherStrength(), 2);
  Screen.SetWeather(7, -3);
  EXPECT_EQ(Screen.ShownWeather(), TLcfgScreen::WeatherNone);
  EXPECT_EQ(Screen.ShownWeatherStrength(), 0);

  Screen.CurRed = 250.4;
  Screen.CurGreen = 49.6;
  Screen.CurBlue = -3;
  Screen.CurSaturation = 100.5;
  // Tone values are rounded and held to 0..200: 250.4 gives 200, 49.6 gives 50, -3 gives 0 and
  // 100.5 gives 101.
  EXPECT_EQ(Screen.ShownTone(), (TScreenTone{200, 50, 0, 101}));
  Screen.FlashScreen(40, -1, 12, 40, 0);
  // Flash colours are held to 0..31 (40 gives 31, -1 gives 0), and the level 40 is shown as 32.
  EXPECT_EQ(Screen.ShownFlash(), (TScreenFlash{31, 0, 12, 32}));
  Screen.FlashLevel = 7.5;
  EXPECT_EQ(Screen.ShownFlash().Level, 8);
}

TEST(ScreenEffects, AnAnimationFlashesAndSoundsItsFramesThenStops) {
  TMapWorldFixture F;
  TLcfAnimationItem& Animation = AddAnimation(F, 4, 3);
  // The screen flash is red only, at level 12; the target flash on frame 3 is 18.
  TLcfAnimationTimingItem& Flash = AddTiming(Animation, 1, FlashScreen, "Boom");
  Flash.FlashGreen = Flash.FlashBlue = 0;
  Flash.FlashLevel = 12;
  TLcfAnimationTimingItem& OnTarget = AddTiming(Animation, 3, FlashTarget, "Zap");
  OnTarget.FlashLevel = 18;
  AddTiming(Animation, 2, FlashNone, "(OFF)");
  TLcfgScreen& Screen = F.State->Screen;
  Screen.PlayAnimation(F.World(), 4, TLcfgScreen::PlayerTarget, false);
  ASSERT_TRUE(Screen.AnimationPlaying);

  struct Step {
    int32_t ScreenLevel, TargetLevel;
    std::vector<std::string> Sounds;
  };
  // Two game frames an animation frame; the screen flash reaches one frame before its timing.
  const Step Steps[] = {
      {14, 0, {"Boom"}},          // count 1, frame 0: 12 * 7 / 6
      {12, 0, {"Boom"}},          // count 2, frame 1: no sound on the second game frame
      {12, 0, {"Boom"}},          // count 3, frame 1: the "(OFF)" timing plays nothing
      {10, 21, {"Boom"}},         // count 4, frame 2: the target's flash begins a frame early
      {10, 21, {"Boom", "Zap"}},  // count 5
  };
  for (size_t I = 0; I < std::size(Steps); ++I) {
    UpdateTimes(Screen, F, 1);
    EXPECT_EQ(Screen.FlashLevel, Steps[I].ScreenLevel) << I;
    EXPECT_EQ(Screen.FlashRed, 31) << I;
    EXPECT_EQ(F.Player().FlashLevel, Steps[I].TargetLevel) << I;
    // Sounds accumulate over the steps, so each step lists every sound played so far.
    EXPECT_EQ(F.Services.Sounds, Steps[I].Sounds) << I;
    EXPECT_TRUE(Screen.AnimationPlaying) << I;
  }
  // Three animation frames of two game frames each are done after count 6, so playing stops and
  // the count stays at 6.
  UpdateTimes(Screen, F, 1);
  EXPECT_FALSE(Screen.AnimationPlaying);
  EXPECT_EQ(Screen.AnimationCount, 6);
}

TEST(ScreenEffects, AnAnimationNeedsItsRecordAndItsTarget) {
  TMapWorldFixture F;
  AddAnimation(F, 1, 2);
  F.AddEvent(3, 4, 4);
  TMapWorld World = F.World();
  // Setting event 3 up puts it on the map, so it can serve as a target.
  F.Map().Events.GetOrCreate(3).Setup(World);
  TLcfgScreen& Screen = F.State->Screen;
  struct Case {
    int32_t Id, Target;
    const char* Error;  // none: it plays
  };
  const Case Cases[] = {
      {1, 3, nullptr},
      {1, TLcfgScreen::AirshipTarget, nullptr},
      {1, 9, "Invalid Event Name"},
      {1, 0, "Invalid Event Name"},
      {2, TLcfgScreen::PlayerTarget, "Invalid Name Of Battle Animations"},
  };
  for (const Case& C : Cases) {
    // Clearing between cases stops an earlier animation from hiding a failed start.
    Screen.Clear();
    if (!C.Error) {
      Screen.PlayAnimation(F.World(), C.Id, C.Target, true);
      EXPECT_TRUE(Screen.AnimationPlaying) << C.Target;
      EXPECT_NE(Screen.AnimationCharacter(F.World()), nullptr) << C.Target;
      continue;
    }
    try {
      Screen.PlayAnimation(F.World(), C.Id, C.Target, false);
      ADD_FAILURE() << C.Id << " on " << C.Target << " played";
    } catch (const ELcfError& E) {
      EXPECT_STREQ(E.what(), C.Error);
    }
    EXPECT_FALSE(Screen.AnimationPlaying);
    // A refused start also resets AnimationId to 0, so nothing is left to relink.
    EXPECT_EQ(Screen.AnimationId, 0);
  }
}

TEST(ScreenEffects, ARelinkedAnimationLooksItsTargetUpAgain) {
  TMapWorldFixture F;
  AddAnimation(F, 1, 5);
  TLcfgScreen& Screen = F.State->Screen;
  Screen.PlayAnimation(F.World(), 1, TLcfgScreen::PlayerTarget, false);
  Screen.RelinkAnimation(F.World());
  EXPECT_TRUE(Screen.AnimationPlaying);

  Screen.AnimationTarget = 12;  // an event the map does not have
  // A missing event target fails the relink.
  EXPECT_THROW(Screen.RelinkAnimation(F.World()), ELcfError);

  // An animation the database no longer has stops instead of failing the load.
  Screen.AnimationTarget = TLcfgScreen::PlayerTarget;
  Screen.AnimationId = 2;
  Screen.RelinkAnimation(F.World());
  EXPECT_FALSE(Screen.AnimationPlaying);
}

TEST(ScreenEffects, ASavedScreenWithoutFiniteNumbersIsRefused) {
  const double NotFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
  for (const uint8_t Chunk : {11, 12, 13, 14, 24}) {
    for (const double Value : NotFinite) {
      // A minimal record: chunk id, length 8, the double's eight raw bytes, then 0 to end the
      // record. The ids are the four current tone values (11 to 14) and the flash level (24).
      TBytes Saved = {Chunk, 0x08};
      uint8_t Raw[8];
      std::memcpy(Raw, &Value, 8);
      Saved.insert(Saved.end(), Raw, Raw + 8);
      Saved.push_back(0x00);
      TLcfgScreen Screen;
      EXPECT_THROW(LoadBytes(Screen, Saved), EReadError) << int(Chunk) << " " << Value;
    }
  }
  TLcfgScreen Screen;
  // The same chunk carrying a finite value loads normally.
  LoadBytes(Screen, {0x18, 0x08, 0, 0, 0, 0, 0, 0, 0x39, 0x40, 0x00});  // FlashLevel 25.0
  EXPECT_EQ(Screen.FlashLevel, 25.0);
}
