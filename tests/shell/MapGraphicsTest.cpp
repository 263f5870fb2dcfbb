/*
 * Checks how the map graphics draw characters and panoramas onto a 320 x 240 board. The sprite
 * sheet and the panoramas are labelled: each frame, or each panorama pixel, carries an index that
 * names where it came from, so a single board pixel shows which frame, tile or column was copied
 * and where it landed. The fixture puts the player, character 1 of the sheet "Hero", at tile (5,
 * 4) of a map whose size and looping each case may set. Further tests cover screen tone and flash,
 * bush depth, damaged character fields, the panorama's repeat border, its folder lookup, and the
 * map services that load a unit and ready its pictures.
 */
#include "shell/MapGraphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "TestFolder.h"
#include "shell/GameAudio.h"
#include "shell/MapServices.h"
#include "state/MapWorldFixture.h"
#include "tiles/TilesTestUtil.h"

namespace {

constexpr int32_t FrameWidth = TLcfCharSetGraphic::FrameWidth, FrameHeight = TLcfCharSetGraphic::FrameHeight;

// Each frame of the sheet filled with its own index: 1 + character * 12 + direction * 3 + column.
int FrameIndex(int32_t Character, int32_t Direction, int32_t Column) { return 1 + Character * 12 + Direction * 3 + Column; }

// Indices run from 1 to 1 + 7 * 12 + 3 * 3 + 2 = 96, so every frame fits a byte and index 0 stays
// free for the background.
TPrismBitmap LabelledCharSet() {
  TPrismBitmap Bitmap = IndexedBitmap(TLcfCharSetGraphic::ImageWidth, TLcfCharSetGraphic::ImageHeight);
  for (int32_t Character = 0; Character < 8; ++Character)
    for (int32_t Direction = 0; Direction < 4; ++Direction)
      for (int32_t Column = 0; Column < 3; ++Column) {
        const TRect R = TLcfCharSetGraphic::FrameRect(Column, Direction, Character);
        FillBitmap(Bitmap, R.Left, R.Top, FrameWidth, FrameHeight, uint8_t(FrameIndex(Character, Direction, Column)));
      }
  return Bitmap;
}

// A panorama picture whose pixel names its column, plus 100 in its lower half.
TPrismBitmap LabelledPanorama(int32_t Width, int32_t Height) {
  // For example, pixel (5, 20) of a 40 x 24 picture holds 1 + 5 + 100 = 106; the indices fit a
  // byte only while the width is at most 155.
  TPrismBitmap Bitmap = IndexedBitmap(Width, Height);
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Width; ++X) Bitmap.ScanLine(Y)[X] = uint8_t(1 + X + (Y >= Height / 2 ? 100 : 0));
  return Bitmap;
}

// Counting every pixel of an index proves the exact number of whole copies drawn, not only that
// one corner was hit.
int CountIndex(const TPrismBoard& Board, int Index) {
  int Count = 0;
  for (int32_t Y = 0; Y < Board.Height(); ++Y)
    for (int32_t X = 0; X < Board.Width(); ++X) Count += IndexAt(Board, X, Y) == Index;
  return Count;
}

// Compares the raw 16-bit pixel value, so it counts any change at all, of colour or of index.
int CountChanged(const TPrismBoard& Board, uint16_t Background) {
  int Count = 0;
  for (uint16_t Pixel : Board.Pixels()) Count += Pixel != Background;
  return Count;
}

// A game folder with a sprite sheet, a chipset picture and panoramas, the map graphics over it,
// and a small world whose player the tests draw.
struct MapGraphicsFixture {
  // Members are built in declaration order: Folder reads Root's path, and Graphics is built on
  // Folder.
  explicit MapGraphicsFixture(int32_t Width = 40, int32_t Height = 30, uint8_t Loops = ScrollNone)
      : Folder(Root.Path().string() + "/"), F(Width, Height, Loops), Graphics(Folder), Board(320, 240) {
    WritePicture(Root, "data", "Hero", LabelledCharSet());
    WritePicture(Root, "data", "Tiles", LabelledChipSet());
    WritePicture(Root, "Panorama", "Sky", LabelledPanorama(40, 24));
    F.Chips().GraphicName = "Tiles";
    TLcfgParty& Player = F.Player();
    Player.CharSetName = "Hero";
    // Sprite 1 is the second character of the sheet, so every expected index uses character 1.
    Player.CharSetIndex = 1;
    Player.X = 5;
    Player.Y = 4;
  }
  void Draw() {
    TMapWorld W = F.World();
    Graphics.DrawCharacter(Board, W, F.Player(), 0);
  }

  TTestFolder Root;
  TGameFolder Folder;
  TMapWorldFixture F;
  TGameMapGraphics Graphics;
  TPrismBoard Board;
};

}  // namespace

// Standing at (5, 4) the 24 x 32 frame's corner is (76, 48), 12 left of and 32 above the anchor
// (88, 80). Examples: scrolled by 32 * 16 and 16 * 16 the corner moves 32 and 16 pixels to (44,
// 32); half a step right it trails by 8 to 68; half a jump from (3, 4) to (5, 4) puts it at x 76 -
// 16 = 60 and 16 pixels up. A 10-tile looping map is 160 pixels wide, so the player at X 1 is
// drawn at 12 and again at 172; a 22-tile map (352 pixels) is wider than 320 plus a tile and is
// drawn once.
TEST(MapGraphics, ASpriteIsDrawnAtItsAnchorStandingWalkingAndJumping) {
  struct Case {
    const char* What;
    int32_t Width, Height;
    uint8_t Loops;
    std::function<void(TMapWorldFixture&)> Set;
    int Index;
    std::vector<TPoint> Corners;  // the top-left corner of each copy drawn
  } Cases[] = {
      {"standing", 40, 30, ScrollNone, [](TMapWorldFixture&) {}, FrameIndex(1, 2, 1), {{76, 48}}},
      {"standing under a shaken screen", 40, 30, ScrollNone, [](TMapWorldFixture& F) { F.State->Screen.ShakeX = -3; },
       FrameIndex(1, 2, 1), {{73, 48}}},
      {"the view scrolled", 40, 30, ScrollNone,
       [](TMapWorldFixture& F) {
         F.Map().ScrollX = 32 * 16;
         F.Map().ScrollY = 16 * 16;
       },
       FrameIndex(1, 2, 1), {{44, 32}}},
      {"half way through a step to the right", 40, 30, ScrollNone,
       [](TMapWorldFixture& F) {
         TLcfgParty& P = F.Player();
         P.Direction = P.SpriteDirection = 1;
         P.Pattern = 2;
         P.StepRemain = 128;
       },
       FrameIndex(1, 1, 2), {{68, 48}}},
      {"the last frame of the walking cycle shows the middle column", 40, 30, ScrollNone,
       [](TMapWorldFixture& F) { F.Player().Pattern = 3; }, FrameIndex(1, 2, 1), {{76, 48}}},
      {"half way through a jump of two tiles", 40, 30, ScrollNone,
       [](TMapWorldFixture& F) {
         TLcfgParty& P = F.Player();
         P.SpriteDirection = 1;
         P.Jumping = 1;
         P.JumpStartX = 3;
         P.JumpStartY = 4;
         P.StepRemain = 128;
       },
       FrameIndex(1, 1, 1), {{60, 32}}},  // 16 pixels above the ground
      {"a map narrower than the view that loops across", 10, 15, ScrollHorizontal,
       [](TMapWorldFixture& F) { F.Player().X = 1; }, FrameIndex(1, 2, 1), {{12, 48}, {172, 48}}},
      {"a small map that loops both ways", 10, 10, ScrollBoth, [](TMapWorldFixture& F) { F.Player().X = 1; },
       FrameIndex(1, 2, 1), {{12, 48}, {172, 48}, {172, 208}, {12, 208}}},
      {"a looping map wider than the view plus a tile", 22, 15, ScrollHorizontal, [](TMapWorldFixture&) {},
       FrameIndex(1, 2, 1), {{76, 48}}},
  };
  for (const Case& C : Cases) {
    MapGraphicsFixture G(C.Width, C.Height, C.Loops);
    C.Set(G.F);
    G.Draw();
    // Copies times the frame's area: any clipped, missing or extra copy changes the count.
    EXPECT_EQ(CountIndex(G.Board, C.Index), int(C.Corners.size()) * FrameWidth * FrameHeight) << C.What;
    for (const TPoint& P : C.Corners) {
      EXPECT_EQ(IndexAt(G.Board, P.X, P.Y), C.Index) << C.What << " at " << P.X << ", " << P.Y;
      // Checking both the first and the last pixel of each copy pins its whole rectangle.
      EXPECT_EQ(IndexAt(G.Board, P.X + FrameWidth - 1, P.Y + FrameHeight - 1), C.Index) << C.What;
    }
  }
}

TEST(MapGraphics, ACharacterWithoutASheetShowsItsUpperLayerTile) {
  MapGraphicsFixture G;
  TLcfgParty& Player = G.F.Player();
  Player.CharSetName.clear();
  // Upper tile 5 sits at (368, 128); with 8-pixel pieces that is piece column 46 and row 16, read
  // back below as 47 and 17.
  Player.CharSetIndex = 5;  // upper tile 5 lies at (368, 128) of the chipset picture
  G.Draw();
  // The chipset picture came from the record the map state has in use.
  EXPECT_EQ(G.Graphics.ChipSet.FileName, "Tiles");
  // The tile's top-left corner at (anchor x - 8, anchor y - 16); each 8 x 8 piece of the labelled
  // chipset shows its column + 1 in its upper half and its row + 1 in its lower half.
  EXPECT_EQ(IndexAt(G.Board, 80, 64), 47);
  // The right half of the tile: piece column 368 / 8 + 1 = 47, plus 1 is 48; 18 is row 136 / 8 +
  // 1.
  EXPECT_EQ(IndexAt(G.Board, 88, 64), 48);
  EXPECT_EQ(IndexAt(G.Board, 80, 68), 17);
  EXPECT_EQ(IndexAt(G.Board, 95, 79), 18);
  // Only the 16 x 16 tile is drawn, nothing of the sprite sheet.
  EXPECT_EQ(CountChanged(G.Board, 0), 16 * 16);
  EXPECT_EQ(G.Graphics.ChipSet.Sheet.Opacity, 255) << "the tile's transparency does not stay for the map";

  G.Board.Clear();
  Player.Jumping = 1;
  Player.JumpStartX = 5;
  Player.JumpStartY = 4;
  // A jump from the same tile still lifts the tile by 16 pixels half way through it.
  Player.StepRemain = 128;
  G.Draw();
  EXPECT_EQ(IndexAt(G.Board, 80, 48), 47);
}

TEST(MapGraphics, TheSpriteTakesTheFlashTheScreenToneAndTheBush) {
  MapGraphicsFixture G;
  const uint16_t White = 0xffff;
  TLcfgScreen& Screen = G.F.State->Screen;
  TLcfgParty& Player = G.F.Player();

  // With the tone at zero, the white board under the sprite reads black: the sprite itself is
  // toned.
  Screen.CurRed = Screen.CurGreen = Screen.CurBlue = 0;  // the screen toned to black
  FillBoard(G.Board, White);
  G.Draw();
  EXPECT_EQ(ColorAt(G.Board, 76, 48), (TRgb565{0, 0, 0}));

  // The character's own full red flash is drawn over the black tone.
  Player.Flash(31, 0, 0, 32, 10);  // a full red flash of the character shows over the tone
  FillBoard(G.Board, White);
  G.Draw();
  EXPECT_EQ(ColorAt(G.Board, 76, 48), (TRgb565{31, 0, 0}));

  Screen.CurRed = Screen.CurGreen = Screen.CurBlue = 100;
  Player.Flash(100, 100, 100, 0, 0);
  // A terrain that hides the whole sprite in its bush draws it at half opacity.
  G.F.Chips().Terrain.fill(1);
  // Every terrain id 1 hides the whole sprite at half opacity: over a black board, red index 20
  // becomes 20 * 128 / 256 = 10, from the top-left corner (76, 48) to the bottom-right (99, 79).
  G.F.Database.Terrains.GetOrCreate(1).BushDepth = BushHalfOpaque;
  G.Board.Clear();
  G.Draw();
  const int Red = FrameIndex(1, 2, 1);  // the frame's colour has only red, at its index
  EXPECT_EQ(ColorAt(G.Board, 76, 48).R, Red * 128 / 256);
  EXPECT_EQ(ColorAt(G.Board, 99, 79).R, Red * 128 / 256);
}

// For each damaged value the draw returns and the board is either changed or untouched, as the
// case says; only whether anything was drawn is checked.
TEST(MapGraphics, DamagedCharacterFieldsDrawSafely) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* What;
    std::function<void(TMapWorldFixture&)> Set;
    bool Drawn;
  } Cases[] = {
      {"sprite 8 of a sheet of eight", [](TMapWorldFixture& F) { F.Player().CharSetIndex = 8; }, false},
      {"a negative sprite", [](TMapWorldFixture& F) { F.Player().CharSetIndex = -1; }, false},
      {"a negative tile", [](TMapWorldFixture& F) {
         F.Player().CharSetName.clear();
         F.Player().CharSetIndex = INT_MIN;
       }, false},
      {"a tile past every chip", [](TMapWorldFixture& F) {
         F.Player().CharSetName.clear();
         F.Player().CharSetIndex = INT_MAX;
       }, false},
      {"a huge pattern", [](TMapWorldFixture& F) { F.Player().Pattern = INT_MIN; }, true},
      {"a huge transparency", [](TMapWorldFixture& F) { F.Player().Transparency = INT_MAX; }, true},
      {"a flash of no number", [&](TMapWorldFixture& F) { F.Player().Flash(INT_MAX, INT_MIN, 5, NaN, 3); }, true},
      {"a tone beyond any range", [](TMapWorldFixture& F) {
         F.State->Screen.CurRed = 1e300;
         F.State->Screen.FlashLevel = -1e300;
       }, true},
      {"a position at the end of the integers", [](TMapWorldFixture& F) { F.Player().X = INT_MAX; }, false},
      {"a shake at the end of the integers", [](TMapWorldFixture& F) { F.State->Screen.ShakeX = INT_MIN; }, false},
      {"a sheet that is not there", [](TMapWorldFixture& F) { F.Player().CharSetName = "Nobody"; }, false},
      {"a hidden player", [](TMapWorldFixture& F) { F.Player().Hidden = 1; }, false},
  };
  for (const Case& C : Cases) {
    MapGraphicsFixture G;
    C.Set(G.F);
    G.Draw();
    EXPECT_EQ(CountChanged(G.Board, 0) > 0, C.Drawn) << C.What;
  }
}

TEST(MapGraphics, APanoramaCellIsCopiedFromThePictureAndItsRepeatBorder) {
  MapGraphicsFixture G;
  // A 40 x 24 picture gives a 56 x 40 sheet: the picture plus a 16-pixel border on the right and
  // below that repeats its start.
  const TPanoramaSize Size = G.Graphics.LoadPanorama("Sky");
  EXPECT_EQ(Size.Width, 40);
  EXPECT_EQ(Size.Height, 24);
  EXPECT_EQ(G.Graphics.Panorama.Width(), 56);
  EXPECT_EQ(G.Graphics.Panorama.Height(), 40);

  TLcfgPanorama& Panorama = G.F.State->Panorama;
  G.F.Map().PanoramaName = "Sky";
  Panorama.SetSize(Size.Width, Size.Height);
  // Offsets of 30 * 32 and 20 * 32 start the cell at column 30, row 20; row 20 is in the lower
  // half, hence 1 + 30 + 100 = 131.
  Panorama.SetOffsetX(30 * 32);
  Panorama.SetOffsetY(20 * 32);
  TMapWorld W = G.F.World();
  G.Graphics.DrawPanoramaCell(G.Board, W, 0, 0);
  struct Pixel {
    int32_t X, Y;
    int Index;
  } Pixels[] = {
      {0, 0, 131},   // column 30 of row 20
      {9, 0, 140},   // the picture's last column
      {10, 0, 101},  // then its first again, from the border
      {15, 3, 106},
      {0, 4, 31},    // row 0 below row 23
      {15, 15, 6},
  };
  for (const Pixel& P : Pixels) EXPECT_EQ(IndexAt(G.Board, P.X, P.Y), P.Index) << P.X << ", " << P.Y;
  // A cell is 16 x 16 pixels, and nothing outside it changes.
  EXPECT_EQ(CountChanged(G.Board, 0), 16 * 16);

  // The cell at x = 32 shows column (30 + 32) mod 40 = 22; a screen shaken left by 3 pixels
  // shows column 25 there.
  G.F.State->Screen.ShakeX = -3;
  G.Graphics.DrawPanoramaCell(G.Board, W, 32, 0);
  EXPECT_EQ(IndexAt(G.Board, 32, 0), 126);

  // The screen's tone reaches the tiles and the panorama alike, in the ranges the sheets take.
  G.F.State->Screen.CurRed = 250.4;
  G.F.State->Screen.CurSaturation = 49.6;
  G.F.State->Screen.FlashLevel = 40;
  G.Graphics.ApplyScreenTone(G.F.State->Screen);
  for (const TPrismSheet* Sheet : {&G.Graphics.Panorama, &G.Graphics.ChipSet.Sheet}) {
    EXPECT_EQ(Sheet->Color2.Red, 200);
    EXPECT_EQ(Sheet->Color2.Saturation, 50);
    EXPECT_EQ(Sheet->Color2.FlashLevel, 32);
  }
}

TEST(MapGraphics, APanoramaSmallerThanItsBorderRepeatsAllRound) {
  MapGraphicsFixture G;
  // Each pixel holds 1 + X + 10 * Y, so any pixel of the sheet shows which pixel of the picture
  // was repeated there.
  TPrismBitmap Tiny = IndexedBitmap(10, 8);
  for (int32_t Y = 0; Y < 8; ++Y)
    for (int32_t X = 0; X < 10; ++X) Tiny.ScanLine(Y)[X] = uint8_t(1 + X + 10 * Y);
  WritePicture(G.Root, "Panorama", "Tiny", Tiny);
  const TPanoramaSize Size = G.Graphics.LoadPanorama("Tiny");
  ASSERT_EQ(Size.Width, 10);
  const TPrismSheet& Sheet = G.Graphics.Panorama;
  // The 16-pixel border is wider than the 10 x 8 picture, so it repeats it more than once: 10 + 16
  // by 8 + 16.
  ASSERT_EQ(Sheet.Width(), 26);
  ASSERT_EQ(Sheet.Height(), 24);
  // Column 25 is 25 mod 10 = 5, so it holds 1 + 5; (25, 23) is 1 + 5 + 70 = 76.
  EXPECT_EQ(Sheet.ScanLine(0)[25], 6);    // column 25 repeats column 5
  EXPECT_EQ(Sheet.ScanLine(23)[0], 71);   // row 23 repeats row 7
  EXPECT_EQ(Sheet.ScanLine(23)[25], 76);
}

TEST(MapGraphics, APanoramaIsLookedUpInItsOwnFolder) {
  MapGraphicsFixture G;
  WritePicture(G.Root, "data", "Hills", LabelledPanorama(64, 64));
  // A picture only in the data folder is not found: the size is 0 and the panorama sheet is
  // emptied.
  const TPanoramaSize Missing = G.Graphics.LoadPanorama("Hills");
  EXPECT_EQ(Missing.Width, 0);
  EXPECT_EQ(G.Graphics.Panorama.Width(), 0);
  G.Root.Write("Panorama/Broken.png", "not a picture");
  EXPECT_EQ(G.Graphics.LoadPanorama("Broken").Height, 0);
  // An empty name gives a 16 x 16 size, and the sheet is 32 wide with its border.
  const TPanoramaSize Blank = G.Graphics.LoadPanorama("");
  EXPECT_EQ(Blank.Width, 16);
  EXPECT_EQ(Blank.Height, 16);
  EXPECT_EQ(G.Graphics.Panorama.Width(), 32);
}

TEST(MapGraphics, TheServicesLoadAMapUnitAndReadyItsPictures) {
  MapGraphicsFixture G;
  TMapWorldFixture& F = G.F;
  // Unit 2 uses chipset 1, the fixture's "Tiles", and one event page uses the "Hero" sheet, so a
  // load must set up both.
  TLcfMap Unit(2);
  Unit.ChipSetId = 1;
  Unit.SetSize(25, 20);
  Unit.Events.GetOrCreate(1).Pages.GetOrCreate(1).CharSetName = "Hero";
  const TBytes Bytes = Unit.SaveToBytes();
  G.Root.Write("data/0002.M", std::string(Bytes.begin(), Bytes.end()));
  F.Unit.ChipSets = &F.Database.ChipSets;
  TLcfChipSetItem& Other = F.Database.ChipSets.GetOrCreate(3);
  Other.GraphicName = "Hero";  // any picture of the folder will do as another chipset

  TRecordingAudio Audio;
  TGameAudio Sound(Audio, G.Folder, F.State->System);
  TGameMapServices Services(G.Folder, F.Unit, F.Database, F.Map(), G.Graphics, Sound);
  Services.LoadMapUnit(2);
  EXPECT_EQ(F.Unit.Id, 2);
  EXPECT_EQ(F.Unit.Width, 25);
  EXPECT_EQ(G.Graphics.ChipSet.FileName, "Tiles");
  EXPECT_GE(G.Graphics.CharSets.IndexOf("Hero"), 0);

  // A chipset set by command stays in use on entering the map again.
  F.Map().ChipSetId = 3;
  Services.LoadMapUnit(2);
  EXPECT_EQ(G.Graphics.ChipSet.FileName, "Hero");

  // No file for unit 3 was written, so the load throws.
  EXPECT_THROW(Services.LoadMapUnit(3), EFileError);

  G.Root.Write("data/Bell.wav", "RIFF");
  TLcfSound Bell;
  Bell.Name = "Bell";
  Services.PlaySound(Bell);
  ASSERT_FALSE(Audio.Calls.empty());
  // The services pass the sound on to the audio layer, which plays the data folder's Bell.wav.
  EXPECT_EQ(Audio.Calls.back().rfind("PlaySound " + (G.Root / "data/Bell.wav"), 0), 0u);
}
