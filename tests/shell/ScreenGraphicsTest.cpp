/*
 * Checks how the screen graphics draw pictures, weather and battle animations onto a 320 x 240
 * black board. The picture has four 8 x 8 quadrants of their own indices and the animation cell is
 * one index throughout, so reading a few pixels tells where each corner landed and whether
 * anything was drawn at all. Pictures are shown into slots of the state's picture list and then
 * drawn with the screen's shake, tone and flash; weather is drawn from particles the test places
 * by hand; animations are started from the state against the player as target.
 */
#include "shell/ScreenGraphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "state/MapWorldFixture.h"
#include "tiles/TilesTestUtil.h"

namespace {

constexpr int32_t Side = 16;  // the test picture: four 8 x 8 quadrants
constexpr int TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4;
constexpr int BurstIndex = 7;  // every pixel of the animation's cell

TPrismBitmap Quadrants() {
  TPrismBitmap Bitmap = IndexedBitmap(Side, Side);
  FillBitmap(Bitmap, 0, 0, 8, 8, TopLeft);
  FillBitmap(Bitmap, 8, 0, 8, 8, TopRight);
  FillBitmap(Bitmap, 0, 8, 8, 8, BottomLeft);
  FillBitmap(Bitmap, 8, 8, 8, 8, BottomRight);
  return Bitmap;
}

TPrismBitmap Burst() {
  TPrismBitmap Bitmap = IndexedBitmap(TLcfAnimationGraphic::CellSide, TLcfAnimationGraphic::CellSide);
  FillBitmap(Bitmap, 0, 0, TLcfAnimationGraphic::CellSide, TLcfAnimationGraphic::CellSide, BurstIndex);
  return Bitmap;
}

// A game folder with the quadrant picture and an animation image, the screen graphics over
// it, a small world and a black board.
struct ScreenGraphicsFixture {
  // Animation 1 gets a single frame with one cleared cell, the cell every placement test draws.
  ScreenGraphicsFixture() : Folder(Root.Path().string() + "/"), Graphics(Folder), Board(320, 240) {
    WritePicture(Root, "Picture", "Quad", Quadrants());
    WritePicture(Root, "Battle", "Burst", Burst());
    TLcfAnimationItem& Animation = F.Database.Animations.GetOrCreate(1);
    Animation.GraphicName = "Burst";
    Animation.Frames.Clear();
    TLcfAnimationCellItem& Cell = Animation.Frames.Append().Cells.Append();
    Cell.Clear();
    // The player, at tile (5, 4), is the target of the animations.
    F.Player().X = 5;
    F.Player().Y = 4;
  }
  TLcfgScreen& Screen() { return F.State->Screen; }
  // Shows the picture at screen point (X, Y) and returns its slot so a case can change it before
  // drawing.
  TLcfgPictureItem& ShowQuad(int32_t Id, int32_t X, int32_t Y) {
    F.State->Pictures.ShowPicture(Id, {.Name = "Quad", .X = X, .Y = Y});
    return *F.State->Pictures.Slot(Id);
  }
  void DrawPictures() { Graphics.DrawPictures(Board, F.State->Pictures, Screen()); }

  TTestFolder Root;
  TGameFolder Folder;
  TMapWorldFixture F;
  TGameScreenGraphics Graphics;
  TPrismBoard Board;
};

struct PixelCheck {
  int32_t X, Y;
  int Index;
};

int CountLit(const TPrismBoard& Board) {
  int Count = 0;
  for (uint16_t Pixel : Board.Pixels()) Count += Pixel != 0;
  return Count;
}

}  // namespace

// The picture is centred on (100, 100): at its own size it covers 92 to 107, zoomed to 200 it
// covers 84 to 115. An angle of 64 is a quarter of 256, so the top-left quadrant turns to the top
// right. With the wave at its top, the top row moves right by the wave's full 8 pixels, to 100 to
// 115, while row 100, at the picture's middle, stays at 92.
TEST(ScreenGraphics, APictureIsZoomedRotatedOrWavedAboutItsCentre) {
  struct Case {
    const char* What;
    std::function<void(TLcfgPictureItem&, TLcfgScreen&)> Set;
    std::vector<PixelCheck> Pixels;
  } Cases[] = {
      {"at its own size", [](TLcfgPictureItem&, TLcfgScreen&) {},
       {{92, 92, TopLeft}, {107, 92, TopRight}, {92, 107, BottomLeft}, {107, 107, BottomRight}, {91, 92, 0},
        {108, 107, 0}}},
      {"zoomed twice", [](TLcfgPictureItem& P, TLcfgScreen&) { P.Zoom = 200; },
       {{84, 84, TopLeft}, {115, 84, TopRight}, {84, 115, BottomLeft}, {115, 115, BottomRight}, {83, 84, 0},
        {116, 115, 0}, {84, 83, 0}}},
      {"turned a quarter while rotating: the top left comes to the top right",
       [](TLcfgPictureItem& P, TLcfgScreen&) {
         P.Effect = TLcfgPictureItem::EffectRotation;
         P.Angle = 64;
       },
       {{104, 96, TopLeft}, {104, 104, TopRight}, {96, 104, BottomRight}, {96, 96, BottomLeft}}},
      {"left tilted by a rotation wound down", [](TLcfgPictureItem& P, TLcfgScreen&) { P.Angle = 64 + 256; },
       {{104, 96, TopLeft}, {96, 96, BottomLeft}}},
      {"waving: the top row shifted by the whole height of the wave, the middle row not at all",
       [](TLcfgPictureItem& P, TLcfgScreen&) {
         P.Effect = TLcfgPictureItem::EffectWave;
         P.EffectPower = 2;  // 8 pixels
         P.WavePhase = 64;   // a quarter turn: the sine's top
       },
       {{100, 92, TopLeft}, {99, 92, 0}, {115, 92, TopRight}, {116, 92, 0}, {92, 100, BottomLeft}, {91, 100, 0}}},
      {"zoomed far past the screen: only the middle of the picture shows", [](TLcfgPictureItem& P, TLcfgScreen&) { P.Zoom = 100000; },
       {{50, 50, TopLeft}, {150, 50, TopRight}, {50, 150, BottomLeft}, {150, 150, BottomRight}, {0, 0, TopLeft},
        {319, 239, BottomRight}}},
      {"shaken with the screen", [](TLcfgPictureItem&, TLcfgScreen& Screen) { Screen.ShakeX = 1; },
       {{92, 92, 0}, {93, 92, TopLeft}, {108, 92, TopRight}}},
  };
  for (const Case& C : Cases) {
    ScreenGraphicsFixture G;
    TLcfgPictureItem& Picture = G.ShowQuad(3, 100, 100);
    C.Set(Picture, G.Screen());
    G.DrawPictures();
    for (const PixelCheck& P : C.Pixels)
      EXPECT_EQ(IndexAt(G.Board, P.X, P.Y), P.Index) << C.What << " at " << P.X << ", " << P.Y;
  }
}

TEST(ScreenGraphics, APictureTakesItsOwnToneAndTheScreensFlashOnly) {
  ScreenGraphicsFixture G;
  G.ShowQuad(1, 100, 100);
  // The screen tint does not reach pictures; the flash then does, turning the pixel full white.
  G.Screen().TintScreen(0, 0, 0, 100, 0);  // the map toned to black: the picture keeps its colours
  G.DrawPictures();
  EXPECT_EQ(IndexAt(G.Board, 95, 95), TopLeft);

  G.Screen().FlashScreen(31, 31, 31, 32, 10);  // a full white flash covers it
  G.DrawPictures();
  const TRgb565 Flashed = ColorAt(G.Board, 95, 95);
  EXPECT_EQ(Flashed.R, 31);
  EXPECT_EQ(Flashed.B, 31);
}

// Each case leaves every pixel black: transparency of 100 or more, a zoom of zero or below, an
// erased slot, an image the folder lacks, or a position far off the screen.
TEST(ScreenGraphics, PicturesThatCannotShowDrawNothing) {
  struct Case {
    const char* What;
    std::function<void(TLcfgPictureItem&)> Set;
  } Cases[] = {
      {"fully transparent", [](TLcfgPictureItem& P) { P.Transparency = 100; }},
      {"more than fully transparent", [](TLcfgPictureItem& P) { P.Transparency = 300; }},
      {"zoomed to nothing", [](TLcfgPictureItem& P) { P.Zoom = 0; }},
      {"zoomed below nothing", [](TLcfgPictureItem& P) { P.Zoom = -50; }},
      {"erased", [](TLcfgPictureItem& P) { P.ErasePicture(); }},
      {"an image the game does not have", [](TLcfgPictureItem& P) { P.Name = "Missing"; }},
      {"far off the screen", [](TLcfgPictureItem& P) { P.X = 1e300; }},
  };
  for (const Case& C : Cases) {
    ScreenGraphicsFixture G;
    C.Set(G.ShowQuad(2, 100, 100));
    G.DrawPictures();
    EXPECT_EQ(CountLit(G.Board), 0) << C.What;
  }
}

TEST(ScreenGraphics, ASlotLoadedFromASaveReloadsItsImage) {
  ScreenGraphicsFixture G;
  TLcfgPicture Loaded;
  Loaded.Slot(4)->Name = "Quad";
  // Reloading reads each slot's name: slot 4 gets the 16-wide picture, empty slot 5 an empty
  // image, and 21 is past the slots kept, so there is no image at all.
  G.Graphics.ReloadPictures(Loaded);
  EXPECT_EQ(G.Graphics.PictureImage(4)->Width(), Side);
  EXPECT_EQ(G.Graphics.PictureImage(5)->Width(), 0);
  EXPECT_EQ(G.Graphics.PictureImage(21), nullptr);

  // The slot freed: its image goes with it.
  Loaded.Slot(4)->Name.clear();
  // Clearing the name and reloading empties the slot's image again.
  G.Graphics.ReloadPictures(Loaded);
  EXPECT_EQ(G.Graphics.PictureImage(4)->Width(), 0);
}

// Strength 0, 1 and 2 draw 20, 60 and 100 particles; 5 counts as 2, and a kind other than rain or
// snow draws none.
TEST(ScreenGraphics, TheStrengthDecidesHowManyParticlesFall) {
  struct Case {
    int32_t Kind, Strength, Drawn;
  };
  const Case Cases[] = {
      {TLcfgScreen::WeatherRain, 0, 20},  {TLcfgScreen::WeatherRain, 1, 60}, {TLcfgScreen::WeatherRain, 2, 100},
      {TLcfgScreen::WeatherRain, 5, 100},  // a strength beyond strong is strong
      {TLcfgScreen::WeatherSnow, 0, 20},  {TLcfgScreen::WeatherSnow, 2, 100},
      {TLcfgScreen::WeatherNone, 2, 0},   {3, 2, 0},  // a kind no script makes draws nothing
  };
  for (const Case& C : Cases) {
    ScreenGraphicsFixture G;
    TLcfgScreen& Screen = G.Screen();
    Screen.SetWeather(C.Kind, C.Strength);
    // Each particle alone in its own place of the field, in rows of twenty.
    for (int32_t I = 0; I < TLcfgScreen::ParticleCount; ++I) Screen.Particles[size_t(I)] = {6, 10 + I % 20 * 15, 10 + I / 20 * 30};
    G.Graphics.DrawWeather(G.Board, Screen);
    // The streak's top pixel is its rightmost column; the flake's is its corner.
    const int32_t Column = C.Kind == TLcfgScreen::WeatherSnow ? 0 : 5;
    int32_t Drawn = 0;
    for (const TWeatherParticle& P : Screen.Particles) Drawn += G.Board.ScanLine(P.Y)[P.X + Column] != 0;
    EXPECT_EQ(Drawn, C.Drawn) << C.Kind << " " << C.Strength;
  }
}

TEST(ScreenGraphics, WeatherFadesWithLifeAndNeverWrapsItsOpacity) {
  ScreenGraphicsFixture G;
  TLcfgScreen& Screen = G.Screen();
  Screen.SetWeather(TLcfgScreen::WeatherSnow, 2);
  for (TWeatherParticle& P : Screen.Particles) P = {};
  // The first field sets the opacity: 30 * 9 = 270 would pass 255, so it is held at full white
  // rather than wrapping to a faint value.
  Screen.Particles[0] = {30, 40, 40};  // opacity 30 * 9 would be past opaque
  // Life 1 is drawn, but so faintly that its red stays below 2.
  Screen.Particles[1] = {1, 80, 40};
  Screen.Particles[2] = {31, 120, 40};  // longer than a flake lives: not drawn
  G.Graphics.DrawWeather(G.Board, Screen);
  EXPECT_EQ(ColorAt(G.Board, 40, 40), (TRgb565{31, 63, 31}));
  EXPECT_EQ(ColorAt(G.Board, 41, 41), (TRgb565{31, 63, 31}));
  EXPECT_NE(G.Board.ScanLine(40)[80], 0);
  EXPECT_LT(ColorAt(G.Board, 80, 40).R, 2);
  EXPECT_EQ(G.Board.ScanLine(40)[120], 0);
  // Two flakes of 2 x 2, each shown again a field's height further down.
  EXPECT_EQ(CountLit(G.Board), 2 * 2 * 4);
}

TEST(ScreenGraphics, AnAnimationIsPlacedByItsScopeAndPosition) {
  struct Case {
    const char* What;
    bool Global;
    uint8_t Scope, Position;
    int32_t ScrollX;
    std::vector<PixelCheck> Pixels;  // relative to the target's anchor when Relative
    bool Relative;
  } Cases[] = {
      {"over the whole screen: a grid of copies", true, AnimationOnEachTarget, AnimationBottom, 0,
       {{10, 10, BurstIndex}, {10, 170, BurstIndex}, {300, 10, BurstIndex}, {160, 80, 0}}, false},
      {"over the whole screen, scrolled half a screen", true, AnimationOnEachTarget, AnimationBottom, 160 * 16,
       {{160, 10, BurstIndex}, {10, 10, 0}}, false},
      {"made for the whole screen: at its centre", false, AnimationOnScreen, AnimationBottom, 0,
       {{160, 120, BurstIndex}, {111, 120, 0}, {112, 120, BurstIndex}, {10, 10, 0}}, false},
      {"on the target's head", false, AnimationOnEachTarget, AnimationTop, 0,
       {{0, -24 - 48, BurstIndex}, {0, -24 + 47, BurstIndex}, {0, -24 + 48, 0}}, true},
      {"on the target's middle", false, AnimationOnEachTarget, AnimationMiddle, 0,
       {{0, -12 + 47, BurstIndex}, {0, -12 + 48, 0}}, true},
      {"at the target's feet", false, AnimationOnEachTarget, AnimationBottom, 0,
       {{0, 47, BurstIndex}, {0, 48, 0}, {-48, 0, BurstIndex}, {-49, 0, 0}}, true},
  };
  for (const Case& C : Cases) {
    ScreenGraphicsFixture G;
    TLcfAnimationItem& Animation = G.F.Database.Animations.ItemById(1);
    Animation.Scope = C.Scope;
    Animation.Position = C.Position;
    TMapWorld World = G.F.World();
    G.Screen().PlayAnimation(World, 1, TLcfgScreen::PlayerTarget, C.Global);
    G.Screen().EffectScrollX = C.ScrollX;
    G.Graphics.DrawAnimation(G.Board, World);
    // Relative cases read pixels from the player's anchor on screen; the others from the board's
    // corner.
    const int32_t AnchorX = C.Relative ? G.F.Player().ScreenX(World) : 0;
    const int32_t AnchorY = C.Relative ? G.F.Player().ScreenY(World) : 0;
    for (const PixelCheck& P : C.Pixels)
      EXPECT_EQ(IndexAt(G.Board, AnchorX + P.X, AnchorY + P.Y), P.Index) << C.What << " at " << P.X << ", " << P.Y;
  }
}

TEST(ScreenGraphics, AnAnimationWhoseImageIsMissingDrawsNothing) {
  ScreenGraphicsFixture G;
  G.F.Database.Animations.ItemById(1).GraphicName = "Gone";
  TMapWorld World = G.F.World();
  G.Screen().PlayAnimation(World, 1, TLcfgScreen::PlayerTarget, true);
  // The image cannot be found; a second draw after the failed load still draws nothing.
  G.Graphics.DrawAnimation(G.Board, World);
  G.Graphics.DrawAnimation(G.Board, World);
  EXPECT_EQ(CountLit(G.Board), 0);
}
