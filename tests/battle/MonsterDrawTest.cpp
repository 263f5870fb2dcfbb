// The enemies on the battle field: the flash, blink, fade and burst from frame to frame, the
// order they are drawn in, their opacity and the burst's zoom, and the battle animations with
// their flashes, sounds and places, checked on the pixels of a small board where the rule shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "database/LD_Animation.h"
#include "graphics/PrismPng.h"
#include "state/LGD_Screen.h"

namespace {

constexpr TPrismPaletteEntry Red{248, 0, 0, 0}, Green{0, 252, 0, 0}, Blue{0, 0, 248, 0};

// A troop of the given enemies, each record I + 1 painted 8 x 8 in its colour at its place.
struct TPlaced {
  int32_t X, Y;
  TPrismPaletteEntry Color;
  int32_t Height = 8;
};
void SetupTroop(TMonsterFixture& F, const std::vector<TPlaced>& Enemies) {
  for (size_t I = 0; I < Enemies.size(); ++I) {
    const int32_t Id = int32_t(I) + 1;
    F.AddMonster(Id, "Enemy" + std::to_string(Id), 8, Enemies[I].Height, Enemies[I].Color);
    F.AddMember(1, Id, Enemies[I].X, Enemies[I].Y);
  }
  F.Monsters.SetupFromTroop(F.Db(), 1);
}

uint16_t Pixel(const TPrismBoard& Board, int32_t X, int32_t Y) { return Board.ScanLine(Y)[X]; }

// The colour an enemy's ink shows with no flash and a neutral screen.
uint16_t InkOf(const TLcfgMonsterItem& Enemy) { return Enemy.Image.Colors16()[TPaintingServices::Ink]; }

struct TDrawFixture : TMonsterFixture {
  TDrawFixture() : Board(64, 48) { Screen.Clear(); }
  void Draw() {
    Board.FillRect({0, 0, Board.Width(), Board.Height()}, {});
    Monsters.DrawEnemies(Board, Db(), Screen);
  }
  void Update(int32_t Frames = 1) {
    for (int32_t I = 0; I < Frames; ++I) Monsters.UpdateEnemies(Screen);
  }
  TPrismBoard Board;
  TLcfgScreen Screen;
};

}  // namespace

// ---- Effects from frame to frame -------------------------------------------------------------------

TEST(MonsterEffects, AFlashFadesEvenlyToNothingOverItsFrames) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  TLcfgMonsterItem& Enemy = F.Enemy(0);
  Enemy.SetFlash(31, 20, 10, 31, 20);
  const double Expected[] = {31 * 19 / 20.0, 31 * 18 / 20.0, 31 * 17 / 20.0};
  for (const double Level : Expected) {
    F.Update();
    EXPECT_NEAR(Enemy.FlashLevel, Level, 1e-9);
  }
  F.Update(17);
  EXPECT_EQ(Enemy.FlashTime, 0);
  EXPECT_NEAR(Enemy.FlashLevel, 0, 1e-9);
  Enemy.SetFlash(31, 31, 31, 10, 0);
  F.Update();
  EXPECT_EQ(Enemy.FlashLevel, 0);
}

TEST(MonsterEffects, BlinkFadeAndBurstCountDownAndKeepADefeatedEnemyShown) {
  struct TCase {
    void (TLcfgMonsterItem::*Start)();
    int32_t TLcfgMonsterItem::*Time;
    int32_t Frames;
  };
  const TCase Cases[] = {
      {&TLcfgMonsterItem::StartBlink, &TLcfgMonsterItem::BlinkTime, 20},
      {&TLcfgMonsterItem::StartFadeOut, &TLcfgMonsterItem::FadeTime, 36},
      {&TLcfgMonsterItem::StartBurst, &TLcfgMonsterItem::BurstTime, 20},
  };
  for (const TCase& Case : Cases) {
    TDrawFixture F;
    SetupTroop(F, {{32, 24, Red}});
    TLcfgMonsterItem& Enemy = F.Enemy(0);
    (Enemy.*Case.Start)();
    EXPECT_EQ(Enemy.*Case.Time, Case.Frames);
    Enemy.Hp = 0;
    const bool KeepsShown = Case.Time != &TLcfgMonsterItem::BlinkTime;
    EXPECT_EQ(Enemy.IsShown(), KeepsShown);
    F.Update(Case.Frames - 1);
    EXPECT_EQ(Enemy.*Case.Time, 1);
    EXPECT_EQ(Enemy.IsShown(), KeepsShown);
    F.Update(2);
    EXPECT_EQ(Enemy.*Case.Time, 0);
    EXPECT_FALSE(Enemy.IsShown());
  }
}

// ---- Drawing -------------------------------------------------------------------------------------

TEST(MonsterDrawing, ABlinkHidesTheEnemyInTheSecondHalfOfEveryTenFrames) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  F.Enemy(0).StartBlink();
  std::vector<int32_t> Hidden;
  for (int32_t Frame = 0; Frame < 20; ++Frame) {
    F.Update();
    F.Draw();
    if (Pixel(F.Board, 32, 24) != InkOf(F.Enemy(0))) Hidden.push_back(F.Enemy(0).BlinkTime);
  }
  EXPECT_EQ(Hidden, (std::vector<int32_t>{19, 18, 17, 16, 15, 9, 8, 7, 6, 5}));
}

// Two enemies overlap: the lower one on the screen comes in front; at the same height the one
// listed first does; a bursting one comes in front of all.
TEST(MonsterDrawing, EnemiesAreDrawnBackToFront) {
  TDrawFixture F;
  SetupTroop(F, {{30, 24, Red}, {34, 24, Green}, {32, 26, Blue, 4}});
  const auto Order = [&] {
    std::vector<int32_t> Indexes;
    for (const TMonsterOrder& Entry : F.Monsters.DrawOrder()) Indexes.push_back(Entry.Index);
    return Indexes;
  };
  // Keys: 28, 28 and 28 for the short blue one: the higher index first, behind.
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 0}));
  F.Draw();
  EXPECT_EQ(Pixel(F.Board, 32, 24), InkOf(F.Enemy(0)));
  EXPECT_EQ(Pixel(F.Board, 37, 24), InkOf(F.Enemy(1)));

  F.Enemy(1).Y = 25;
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 0, 1}));
  F.Draw();
  EXPECT_EQ(Pixel(F.Board, 32, 24), InkOf(F.Enemy(1)));

  F.Enemy(2).StartBurst();
  F.Enemy(2).Present = false;
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(F.Monsters.DrawOrder().back().Key, 26 + 2 + 1000);
}

TEST(MonsterDrawing, OpacityFollowsTheFadeTheBurstAndTranslucency) {
  struct TCase {
    const char* What;
    int32_t Fade, Burst;
    bool Translucent;
    int32_t Opacity;
  };
  const TCase Cases[] = {
      {"plain", 0, 0, false, 255},
      {"translucent", 0, 0, true, 160},
      {"fading", 36, 0, false, 245},  // 7 x 35 after one update
      {"fading, translucent", 36, 0, true, 245 * 160 / 255},
      {"bursting", 0, 20, false, 228},  // 12 x 19
  };
  for (const TCase& Case : Cases) {
    TDrawFixture F;
    SetupTroop(F, {{32, 24, Red}});
    F.Db().Enemies.ItemById(1).Translucent = Case.Translucent;
    TLcfgMonsterItem& Enemy = F.Enemy(0);
    Enemy.FadeTime = Case.Fade;
    Enemy.BurstTime = Case.Burst;
    F.Update();
    F.Draw();
    EXPECT_EQ(Enemy.Image.Opacity, Case.Opacity) << Case.What;
    EXPECT_NE(Pixel(F.Board, 32, 24), 0) << Case.What;
  }
}

TEST(MonsterDrawing, ADefeatedEnemyShowsOnlyWhileItFades) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  F.Enemy(0).Hp = 0;
  F.Enemy(0).StartFadeOut();
  F.Update(30);
  F.Draw();
  EXPECT_NE(Pixel(F.Board, 32, 24), 0);
  F.Update(6);
  F.Draw();
  EXPECT_EQ(Pixel(F.Board, 32, 24), 0);
}

// An 8 x 8 enemy centred on (32, 24) covers 28..35; half way through a burst it is drawn at
// 1.5 times its size about the same centre, 26..37.
TEST(MonsterDrawing, ABurstSwellsTheEnemyAboutItsCentreAndTheShakeMovesIt) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  F.Draw();
  EXPECT_NE(Pixel(F.Board, 28, 24), 0);
  EXPECT_EQ(Pixel(F.Board, 27, 24), 0);
  EXPECT_EQ(Pixel(F.Board, 36, 24), 0);
  F.Enemy(0).StartBurst();
  F.Update(10);
  F.Draw();
  EXPECT_NE(Pixel(F.Board, 26, 24), 0);
  EXPECT_NE(Pixel(F.Board, 37, 24), 0);
  EXPECT_EQ(Pixel(F.Board, 25, 24), 0);
  EXPECT_EQ(Pixel(F.Board, 38, 24), 0);

  F.Enemy(0).BurstTime = 0;
  F.Screen.ShakeX = 3;
  F.Draw();
  EXPECT_EQ(Pixel(F.Board, 30, 24), 0);
  EXPECT_NE(Pixel(F.Board, 31, 24), 0);
  EXPECT_NE(Pixel(F.Board, 38, 24), 0);
}

TEST(MonsterDrawing, TheEnemysFlashAndTheScreenToneColourIt) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  F.Draw();
  const uint16_t Plain = Pixel(F.Board, 32, 24);
  F.Enemy(0).SetFlash(31, 31, 31, 31, 0);
  F.Draw();
  EXPECT_EQ(F.Enemy(0).Image.Color1.FlashLevel, 31);
  EXPECT_NE(Pixel(F.Board, 32, 24), Plain);
  F.Enemy(0).SetFlash(0, 0, 0, 0, 0);
  F.Screen.TintScreen(0, 0, 0, 100, 0);
  F.Update();
  F.Draw();
  EXPECT_EQ(F.Enemy(0).Image.Color2.Red, 0);
  EXPECT_EQ(Pixel(F.Board, 32, 24), 0);
}

// A flash from damaged data (an animation's timings may hold any value) is drawn as the nearest
// flash a picture can show: channels 0..31, weight 0..32.
TEST(MonsterDrawing, AFlashOutsideItsRangeIsDrawnAsTheNearestOneInside) {
  struct TCase {
    int32_t Red, Green, Blue, Level;
    TPrismColorControl Shown;
  };
  auto Flash = [](int32_t Red, int32_t Green, int32_t Blue, int32_t Level) {
    TPrismColorControl Control(nullptr);
    Control.FlashRed = Red, Control.FlashGreen = Green, Control.FlashBlue = Blue, Control.FlashLevel = Level;
    return Control;
  };
  const TCase Cases[] = {{INT32_MAX, INT32_MIN, 40, INT32_MAX, Flash(31, 0, 31, 32)},
                         {-5, 31, INT32_MIN, INT32_MIN, Flash(0, 31, 0, 0)},
                         {INT32_MIN, 12, INT32_MAX, 50, Flash(0, 12, 31, 32)}};
  for (const TCase& Case : Cases) {
    TDrawFixture F;
    SetupTroop(F, {{32, 24, Red}});
    const TPrismColorControl& Want = Case.Shown;
    F.Enemy(0).SetFlash(Want.FlashRed, Want.FlashGreen, Want.FlashBlue, Want.FlashLevel, 0);
    F.Draw();
    const uint16_t Inside = Pixel(F.Board, 32, 24);
    F.Enemy(0).SetFlash(Case.Red, Case.Green, Case.Blue, Case.Level, 0);
    F.Draw();
    const TPrismColorControl& Got = F.Enemy(0).Image.Color1;
    EXPECT_EQ((std::vector<int32_t>{Got.FlashRed, Got.FlashGreen, Got.FlashBlue, Got.FlashLevel}),
              (std::vector<int32_t>{Want.FlashRed, Want.FlashGreen, Want.FlashBlue, Want.FlashLevel}))
        << Case.Red << " " << Case.Level;
    EXPECT_EQ(Pixel(F.Board, 32, 24), Inside) << Case.Red << " " << Case.Level;
  }
}

// ---- Animations ----------------------------------------------------------------------------------

namespace {

// Animation 1 "Hit": Frames frames, each one visible cell of pattern 0 (a 96 x 96 square of one
// colour, "Battle/Hit.png"); a timing at frame 2 flashes the target, one at frame 3 the screen
// and plays "Boom" from the "Sound" folder.
TLcfAnimationItem& AddHit(TMonsterFixture& F, int32_t Frames) {
  TPrismBitmap Bitmap;
  Bitmap.Width = Bitmap.Height = 96;
  Bitmap.BitsPerPixel = 8;
  Bitmap.Pixels.assign(96 * 96, 1);
  Bitmap.Palette[1] = {200, 200, 0, 0};
  const auto Png = EncodePng(Bitmap);
  F.Scratch.Write("Battle/Hit.png", std::string(Png.begin(), Png.end()));
  F.Scratch.Write("Sound/Boom.wav", "RIFF....WAVE");
  TLcfAnimationItem& Hit = F.Db().Animations.GetOrCreate(1);
  Hit.GraphicName = "Hit";
  Hit.Frames.Clear();
  for (int32_t I = 0; I < Frames; ++I) Hit.Frames.Append().Cells.Append();
  Hit.Timings.Clear();
  TLcfAnimationTimingItem& OnTarget = Hit.Timings.Append();
  OnTarget.Frame = 2;
  OnTarget.FlashScope = FlashTarget;
  OnTarget.FlashRed = 31, OnTarget.FlashGreen = 0, OnTarget.FlashBlue = 0, OnTarget.FlashLevel = 12;
  TLcfAnimationTimingItem& OnScreen = Hit.Timings.Append();
  OnScreen.Frame = 3;
  OnScreen.FlashScope = FlashScreen;
  OnScreen.FlashRed = 0, OnScreen.FlashGreen = 31, OnScreen.FlashBlue = 0, OnScreen.FlashLevel = 6;
  OnScreen.Sound.Name = "Boom";
  return Hit;
}

}  // namespace

TEST(MonsterAnimation, TheEnemyAttackPlaysItsSoundOnceAndLasts20Frames) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  F.Monsters.PlayAnimation(F.Db(), 0, TLcfgMonster::ScreenTarget);
  int32_t Updates = 0;
  while (F.Monsters.AnimationPlaying && Updates < 100) {
    F.Update();
    ++Updates;
  }
  EXPECT_EQ(Updates, 20);
  EXPECT_EQ(F.Services.SystemSounds, (std::vector<ESystemSound>{ESystemSound::EnemyAttack}));
}

// Frame n of the animation shows on updates 2n and 2n + 1; its flashes take effect on both, its
// sounds on the second.
TEST(MonsterAnimation, FlashesAndSoundsFollowTheFramesUntilTheLastFrame) {
  TDrawFixture F;
  SetupTroop(F, {{20, 24, Red}, {44, 24, Green}});
  AddHit(F, 4);
  F.Monsters.PlayAnimation(F.Db(), 1, 1);
  std::vector<int32_t> TargetLevels, OtherLevels, ScreenLevels;
  std::vector<size_t> Sounds;
  int32_t Updates = 0;
  while (F.Monsters.AnimationPlaying && Updates < 100) {
    F.Update();
    ++Updates;
    TargetLevels.push_back(int32_t(F.Enemy(1).FlashLevel));
    OtherLevels.push_back(int32_t(F.Enemy(0).FlashLevel));
    ScreenLevels.push_back(int32_t(F.Screen.FlashLevel));
    Sounds.push_back(F.Services.AnimationSounds.size());
  }
  // Updates 1..7 play; the 8th reaches twice the frame count and ends it.
  EXPECT_EQ(Updates, 8);
  // Target flash at frame 2 (1-based) with strength 12: frame indexes 0..3 give 0, 14, 12, 10.
  EXPECT_EQ(TargetLevels, (std::vector<int32_t>{0, 14, 14, 12, 12, 10, 10, 0}));
  EXPECT_EQ(OtherLevels, (std::vector<int32_t>(8, 0)));
  // Screen flash at frame 3 with strength 6: frame indexes 0..3 give 0, 0, 7, 6; the screen
  // keeps the last one until its own update fades it.
  EXPECT_EQ(ScreenLevels, (std::vector<int32_t>{0, 0, 0, 7, 7, 6, 6, 6}));
  // The sound timed for frame 3 plays on the second update of frame index 2.
  EXPECT_EQ(Sounds, (std::vector<size_t>{0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(MonsterAnimation, OnAllEnemiesEveryOneFlashesAndOnTheScreenItEndsAfterItsLastTiming) {
  TDrawFixture F;
  SetupTroop(F, {{20, 24, Red}, {44, 24, Green}});
  AddHit(F, 10);
  F.Monsters.PlayAnimation(F.Db(), 1, TLcfgMonster::AllEnemies);
  F.Update(2);
  EXPECT_EQ(int32_t(F.Enemy(0).FlashLevel), 14);
  EXPECT_EQ(int32_t(F.Enemy(1).FlashLevel), 14);

  const auto UpdatesOf = [&](int32_t Target) {
    F.Monsters.PlayAnimation(F.Db(), 1, Target);
    int32_t Updates = 0;
    while (F.Monsters.AnimationPlaying && Updates < 100) {
      F.Update();
      ++Updates;
    }
    return Updates;
  };
  EXPECT_EQ(UpdatesOf(TLcfgMonster::AllEnemies), 20);
  EXPECT_EQ(UpdatesOf(TLcfgMonster::ScreenTarget), 6);  // the last timing is at frame 3
  F.Db().Animations.ItemById(1).Timings.Clear();
  EXPECT_EQ(UpdatesOf(TLcfgMonster::ScreenTarget), 1);
}

TEST(MonsterAnimation, AnAnimationTheDatabaseLacksRaisesAndAMissingPictureDrawsNothing) {
  TDrawFixture F;
  SetupTroop(F, {{32, 24, Red}});
  EXPECT_THROW(F.Monsters.PlayAnimation(F.Db(), 9, 0), std::exception);
  EXPECT_FALSE(F.Monsters.AnimationPlaying);
  TLcfAnimationItem& Hit = AddHit(F, 4);
  Hit.GraphicName = "Gone";
  F.Monsters.PlayAnimation(F.Db(), 1, 0);
  EXPECT_TRUE(F.Monsters.AnimationPlaying);
  F.Update(2);
  F.Draw();
  EXPECT_EQ(int32_t(F.Enemy(0).FlashLevel), 14);
  EXPECT_EQ(Pixel(F.Board, 2, 2), 0);
}

// The 96 x 96 cell is centred on the enemy's top, middle or foot, or on (160, 80) for an
// animation made for the whole screen; one on the party (the screen target) is not drawn.
TEST(MonsterAnimation, TheFrameIsDrawnAtItsAnchor) {
  struct TCase {
    const char* What;
    uint8_t Scope, Position;
    int32_t Target;
    bool Drawn;
    int32_t CentreX, CentreY;
  };
  // The enemy: 8 x 20 at (100, 100).
  const TCase Cases[] = {
      {"top", AnimationOnEachTarget, AnimationTop, 0, true, 100, 90},
      {"middle", AnimationOnEachTarget, AnimationMiddle, 0, true, 100, 100},
      {"bottom", AnimationOnEachTarget, AnimationBottom, TLcfgMonster::AllEnemies, true, 100, 110},
      {"whole screen", AnimationOnScreen, AnimationTop, 0, true, 160, 80},
      {"on the party", AnimationOnEachTarget, AnimationMiddle, TLcfgMonster::ScreenTarget, false, 100, 100},
  };
  for (const TCase& Case : Cases) {
    TDrawFixture F;
    F.Board.SetSize(320, 240);
    SetupTroop(F, {{100, 100, Red, 20}});
    TLcfAnimationItem& Hit = AddHit(F, 4);
    Hit.Scope = Case.Scope;
    Hit.Position = Case.Position;
    F.Monsters.PlayAnimation(F.Db(), 1, Case.Target);
    F.Update();
    F.Draw();
    const uint16_t Ink = F.Monsters.AnimationGraphic.Sheet.Colors16()[1];
    const int32_t Left = Case.CentreX - 48, Top = Case.CentreY - 48;
    EXPECT_EQ(Pixel(F.Board, Left, Top) == Ink, Case.Drawn) << Case.What;
    EXPECT_EQ(Pixel(F.Board, Left + 95, Top + 95) == Ink, Case.Drawn) << Case.What;
    EXPECT_NE(Pixel(F.Board, Left - 1, Top), Ink) << Case.What;
    EXPECT_NE(Pixel(F.Board, Left + 96, Top + 95), Ink) << Case.What;
  }
}
