/*
 * Tests the chipset graphic. DrawTile turns a tile id into four half-tile sub-tiles of the chipset
 * picture, covering water, animated and terrain auto-tiles as well as lower and upper tiles. Water
 * and animated tiles step with a counter and the record's speed and type. Loading the picture
 * through AssignImage, SetChipSet or LoadImage also works out per-tile flags read through
 * IsTileOpaque, Blocks and UpperTiles. The labelled chipset marks each sub-tile with its column
 * plus one on its top half and its row plus one on its bottom half, which Shown reads back.
 */
#include "TilesTestUtil.h"

#include "data/GameFolder.h"
#include "database/LD_ChipSet.h"
#include "graphics/GR_ChipSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t Backdrop = 0xFFFF;  // an index the chipset never draws

class ChipSetGraphicTest : public ::testing::Test {
 protected:
  // The image is assigned directly instead of being loaded from the folder, and ChipSet points at
  // Record_ so tests can change its animation speed and type.
  ChipSetGraphicTest() : Game_(Scratch_.Path().string()), Graphic_(Game_), Board_(64, 64) {
    Graphic_.AssignImage(LabelledChipSet(), "Labelled");
    Graphic_.ChipSet = &Record_;
    FillBoard(Board_, Backdrop);
  }

  // The sub-tiles that the Size x Size square at (X, Y) shows, read back from their labels.
  // Every pixel of each quarter must carry the same label, or the place reads as (-1, -1).
  TSubTiles Shown(int32_t X, int32_t Y, int32_t Size) const {
    TSubTiles Parts;
    const int32_t S = Size / 2;
    for (int32_t Q = 0; Q < 4; ++Q) {
      const int32_t QX = X + (Q % 2) * S, QY = Y + (Q / 2) * S;
      TChipPosition Label{IndexAt(Board_, QX, QY) - 1, IndexAt(Board_, QX, QY + S / 2) - 1};
      for (int32_t Py = 0; Py < S; ++Py)
        for (int32_t Px = 0; Px < S; ++Px)
          if (IndexAt(Board_, QX + Px, QY + Py) - 1 != (Py < S / 2 ? Label.X : Label.Y)) Label = {-1, -1};
      Parts[size_t(Q)] = Label;
    }
    return Parts;
  }
  TSubTiles Drawn(int32_t TileId, int32_t Counter = 0, int32_t Size = 16) {
    FillBoard(Board_, Backdrop);
    Graphic_.DrawTile(Board_, 8, 8, Size, TileId, Counter);
    return Shown(8, 8, Size);
  }
  bool Untouched() const {
    for (int32_t Py = 0; Py < Board_.Height(); ++Py)
      for (int32_t Px = 0; Px < Board_.Width(); ++Px)
        if (Board_.ScanLine(Py)[Px] != Backdrop) return false;
    return true;
  }

  TTestFolder Scratch_;
  TGameFolder Game_;
  TLcfChipSetItem Record_;
  TLcfChipSetGraphic Graphic_;
  TPrismBoard Board_;
};

TSubTiles Whole(int32_t X, int32_t Y) { return {{{X, Y}, {X + 1, Y}, {X, Y + 1}, {X + 1, Y + 1}}}; }

struct TAutoTileCase {
  int32_t TileId;
  TSubTiles Expected;
  const char* Why;
};

// Worked by hand from the shape tables, the kind rules and the corner sets.
const TAutoTileCase AutoTileCases[] = {
    {0, Whole(0, 8), "water kind 0, shape 0: one aligned square"},
    {49, Whole(0, 0), "water kind 0, shape 49"},
    {1001, {{{6, 6}, {1, 8}, {0, 9}, {1, 9}}}, "kind 1 moves pieces above row 8 one column block right"},
    {1049, Whole(6, 0), "kind 1, shape 49"},
    {1800, Whole(0, 8), "corner flag bit 4 has no effect"},
    {2000, Whole(0, 14), "kind 2 moves pieces from row 8 down by six rows"},
    {2049, Whole(0, 12), "kind 2, shape 49 is its own lone piece"},
    {250, {{{0, 10}, {1, 8}, {0, 11}, {1, 9}}}, "corner flags 5: top-left and bottom-left corners"},
    {1434, {{{6, 0}, {7, 4}, {6, 3}, {1, 11}}}, "kind 1 shape 34 with the bottom-right corner"},
    {2770, Whole(0, 12), "kind 2, all four deep corners"},
    {4000, Whole(2, 20), "terrain kind 0 at (0, 16), shape 0"},
    {4296, {{{18, 2}, {23, 2}, {18, 7}, {23, 7}}}, "terrain kind 5 at (18, 0), shape 46"},
    {4377, {{{22, 8}, {23, 12}, {22, 9}, {23, 13}}}, "terrain kind 7 at (18, 8), shape 27"},
    {4599, Whole(18, 24), "terrain kind 11 at (18, 24), shape 49"},
    {4213, {{{16, 0}, {15, 4}, {16, 1}, {17, 1}}}, "terrain kind 4 at (12, 0), shape 13"},
};

TEST_F(ChipSetGraphicTest, AutoTilesAreComposedFromTheShapeTheIdCarries) {
  // Each case is checked twice: once drawn on the board and once through AutoTileParts at counter
  // 0.
  for (const auto& Case : AutoTileCases) {
    EXPECT_EQ(Drawn(Case.TileId), Case.Expected) << Case.TileId << ": " << Case.Why;
    TSubTiles Parts;
    ASSERT_TRUE(TLcfChipSetGraphic::AutoTileParts(Case.TileId, 0, Parts));
    EXPECT_EQ(Parts, Case.Expected) << Case.TileId;
  }
}

TEST_F(ChipSetGraphicTest, SubTilesScaleWithTheTileSize) {
  // At size 32 each quarter covers 16 pixels, and Shown checks every pixel, so the same sub-tiles
  // must be stretched evenly.
  EXPECT_EQ(Drawn(250, 0, 32), (TSubTiles{{{0, 10}, {1, 8}, {0, 11}, {1, 9}}}));
  EXPECT_EQ(Drawn(4000, 0, 32), Whole(2, 20));
}

TEST_F(ChipSetGraphicTest, WaterFrameFollowsTheCounterSpeedAndCycle) {
  struct TCase {
    int32_t Counter, Speed, Type, Frame;
  };
  // Speed 0 steps every 24 counts and speed 1 every 12; type 0 cycles frames 0, 1, 2, 1 and type 1
  // cycles 0, 1, 2, so counter 72 at speed 0 is step 3, frame 1 for type 0 and frame 0 for type 1.
  const TCase Cases[] = {
      {0, 0, 0, 0}, {23, 0, 0, 0}, {24, 0, 0, 1}, {48, 0, 0, 2}, {72, 0, 0, 1}, {96, 0, 0, 0},
      {12, 1, 0, 1}, {36, 1, 0, 1}, {48, 1, 0, 0}, {72, 0, 1, 0}, {48, 0, 5, 2}, {36, 1, 1, 0},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(TLcfChipSetGraphic::WaterFrame(C.Counter, C.Speed, C.Type), C.Frame)
        << "counter " << C.Counter << " speed " << C.Speed << " type " << C.Type;
}

TEST_F(ChipSetGraphicTest, WaterFramesLieSideBySideAndUseTheRecordsSpeed) {
  // Frame F shifts water sub-tiles right by 2F columns: counter 48 at speed 0 is frame 2, moving
  // column 0 to 4.
  EXPECT_EQ(Drawn(0, 48), Whole(4, 8));
  EXPECT_EQ(Drawn(250, 24), (TSubTiles{{{2, 10}, {3, 8}, {2, 11}, {3, 9}}}));
  EXPECT_EQ(Drawn(0, 72), Whole(2, 8));
  Record_.AnimationSpeed = 1;
  // At speed 1 counter 24 is step 2, frame 2; with type 1 below, counter 36 is step 3, which wraps
  // to frame 0.
  EXPECT_EQ(Drawn(0, 24), Whole(4, 8));
  Record_.AnimationType = 1;
  EXPECT_EQ(Drawn(0, 36), Whole(0, 8));
  // Terrain auto-tiles never move.
  EXPECT_EQ(Drawn(4000, 36), Whole(2, 20));
}

TEST_F(ChipSetGraphicTest, AnimatedTilesStepDownTheirColumnEverySixCounts) {
  // Each 50 ids pick the next two-column animated tile from column 6, and each 6 counts move two
  // sub-tile rows down from row 8 over four frames: 3050 at counter 18 is tile 1, frame 3, so (8,
  // 14), and counter 24 wraps to row 8.
  EXPECT_EQ(Drawn(3000, 0), Whole(6, 8));
  EXPECT_EQ(Drawn(3050, 18), Whole(8, 14));
  EXPECT_EQ(Drawn(3149, 6), Whole(10, 10));
  EXPECT_EQ(Drawn(3100, 24), Whole(10, 8));
}

TEST_F(ChipSetGraphicTest, LowerAndUpperTilesSitAtTheirFixedPlaces) {
  // Lower tiles run six to a row: 5007 is tile 7 at (1, 1) of the block starting at column 24, so
  // (26, 2); from tile 96 a second block starts at column 36, where 5143 is (5, 7), so (46, 14);
  // upper tiles fill the rest of that block, then continue at column 48.
  EXPECT_EQ(Drawn(5000), Whole(24, 0));     // pixel (192, 0)
  EXPECT_EQ(Drawn(5007), Whole(26, 2));
  EXPECT_EQ(Drawn(5096), Whole(36, 0));     // pixel (288, 0)
  EXPECT_EQ(Drawn(5143), Whole(46, 14));
  EXPECT_EQ(Drawn(10000), Whole(36, 16));   // pixel (288, 128)
  EXPECT_EQ(Drawn(10048), Whole(48, 0));    // pixel (384, 0)
  EXPECT_EQ(Drawn(10143), Whole(58, 30));
  EXPECT_EQ(Drawn(10200), Whole(58, 30));   // clamped to upper tile 143
}

TEST_F(ChipSetGraphicTest, IdsOutsideEveryRangeDrawNothing) {
  // Although 10200 is clamped, ids above the upper tiles such as 20000 draw nothing, as do the
  // gaps between ranges.
  for (int32_t Id : {-1, 3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535}) {
    FillBoard(Board_, Backdrop);
    Graphic_.DrawTile(Board_, 8, 8, 16, Id, 0);
    EXPECT_TRUE(Untouched()) << Id;
  }
}

TEST_F(ChipSetGraphicTest, ColorTwoCarriesToneAndFlash) {
  // A full white flash at level 32 turns the tile's pixels into (31, 62, 31); Reset then clears it
  // so the tone check sees the tone alone.
  Graphic_.Sheet.Color2.SetFlash(31, 31, 31, 32, true);
  Graphic_.DrawTile(Board_, 0, 0, 16, 5000, 0);
  EXPECT_EQ(ColorAt(Board_, 0, 0), (TRgb565{31, 62, 31}));
  EXPECT_EQ(ColorAt(Board_, 15, 15), (TRgb565{31, 62, 31}));
  Graphic_.Sheet.Color2.Reset(true);
  Graphic_.Sheet.Color2.SetTone(0, 100, 100, 100, true);
  Graphic_.DrawTile(Board_, 0, 0, 16, 5000, 0);
  EXPECT_EQ(ColorAt(Board_, 0, 0), (TRgb565{0, 0, 0}));  // index 25: red 25, green 0
}

// Flags of a chipset that is blank but for the areas each case fills.
class ChipSetFlagsTest : public ::testing::Test {
 protected:
  // Picture_ starts blank, each test fills the areas it needs, and Load assigns the picture so the
  // flags are worked out from those fills.
  ChipSetFlagsTest() : Game_(Scratch_.Path().string()), Graphic_(Game_), Picture_(IndexedBitmap(480, 256)) {}
  void Load() { Graphic_.AssignImage(Picture_, "Flags"); }

  TTestFolder Scratch_;
  TGameFolder Game_;
  TLcfChipSetGraphic Graphic_;
  TPrismBitmap Picture_;
};

TEST_F(ChipSetFlagsTest, SolidAndEmptyFollowTheirAreas) {
  // Animated tile 1 lacks a row and lower tile 2 has only half, so neither is opaque, and upper
  // tile 1 with only a corner filled is neither opaque nor empty.
  FillBitmap(Picture_, 0, 0, 96, 64, 1);
  FillBitmap(Picture_, 0, 64, 48, 64, 1);
  FillBitmap(Picture_, 48, 64, 16, 64, 1);        // animated tile 0
  FillBitmap(Picture_, 64, 64, 16, 63, 1);        // animated tile 1 misses its last row
  FillBitmap(Picture_, 0, 128, 48, 64, 1);        // terrain kind 0
  FillBitmap(Picture_, 208, 0, 16, 16, 1);        // lower tile 1
  FillBitmap(Picture_, 224, 0, 16, 8, 1);         // lower tile 2, half
  FillBitmap(Picture_, 304, 128, 4, 4, 1);        // upper tile 1, a corner
  Load();
  EXPECT_TRUE(Graphic_.IsTileOpaque(0));
  EXPECT_TRUE(Graphic_.IsTileOpaque(2999));
  EXPECT_TRUE(Graphic_.IsTileOpaque(3000));
  EXPECT_FALSE(Graphic_.IsTileOpaque(3050));
  EXPECT_TRUE(Graphic_.IsTileOpaque(4000));
  EXPECT_FALSE(Graphic_.IsTileOpaque(4050));
  EXPECT_FALSE(Graphic_.IsTileOpaque(5000));
  EXPECT_TRUE(Graphic_.IsTileOpaque(5001));
  EXPECT_FALSE(Graphic_.IsTileOpaque(5002));
  EXPECT_FALSE(Graphic_.IsTileOpaque(10001));
  EXPECT_FALSE(Graphic_.IsTileOpaque(5144));
  EXPECT_TRUE(Graphic_.Blocks[18].Empty);
  EXPECT_FALSE(Graphic_.Blocks[19].Empty);
  EXPECT_FALSE(Graphic_.Blocks[20].Empty);
  EXPECT_FALSE(Graphic_.Blocks[20].Solid);
  EXPECT_TRUE(Graphic_.UpperTiles[0].Empty);
  EXPECT_FALSE(Graphic_.UpperTiles[1].Empty);
}

TEST_F(ChipSetFlagsTest, WaterIsSolidOnlyWithItsDeepRowsFull) {
  FillBitmap(Picture_, 0, 0, 96, 64, 1);
  FillBitmap(Picture_, 0, 64, 48, 64, 1);
  // A single index-0 pixel in the bottom row of the lower water area makes water ids 0 and 2000
  // not opaque.
  Picture_.ScanLine(127)[47] = 0;
  Load();
  EXPECT_FALSE(Graphic_.IsTileOpaque(0));
  EXPECT_FALSE(Graphic_.IsTileOpaque(2000));
}

TEST_F(ChipSetFlagsTest, EmptyTilesAreSkippedOnlyOnATransparentSheet) {
  // Palette 0 is white, so a blank tile that does get drawn writes 0xFFFF; on a transparent sheet
  // both empty tiles are skipped and the pixel stays 0.
  Picture_.Palette[0] = {255, 255, 255, 0};
  Load();
  TPrismBoard Board(16, 16);
  Graphic_.SetTransparent(true);
  Graphic_.DrawTile(Board, 0, 0, 16, 5000, 0);
  Graphic_.DrawTile(Board, 0, 0, 16, 10000, 0);
  EXPECT_EQ(Board.ScanLine(0)[0], 0);
  Graphic_.SetTransparent(false);
  Graphic_.DrawTile(Board, 0, 0, 16, 10000, 0);
  EXPECT_EQ(Board.ScanLine(15)[15], 0xFFFF);
}

TEST_F(ChipSetFlagsTest, LevelSetsTheOpacityOfTileCharacters) {
  // Opacity drops by 30 per level from 255: level 3 gives 255 - 90 = 165.
  const std::pair<int32_t, int32_t> Cases[] = {{0, 255}, {1, 225}, {3, 165}, {7, 45}};
  for (auto [Level, Opacity] : Cases) {
    Graphic_.SetLevel(Level);
    EXPECT_EQ(Graphic_.Sheet.Opacity, Opacity) << Level;
  }
}

TEST(ChipSetImageTest, LoadsByNameOnceAndAMissingImageRaisesWithAClearedSheet) {
  TTestFolder Scratch;
  WritePicture(Scratch, "data", "Chips", LabelledChipSet());
  TGameFolder Game(Scratch.Path().string());
  TLcfChipSetGraphic Graphic(Game);
  TLcfChipSetItem Record;
  // The lowercase name finds the Chips picture written to the data folder, and FileName keeps the
  // name as given.
  Record.GraphicName = "chips";
  Graphic.SetChipSet(&Record);
  EXPECT_EQ(Graphic.FileName, "chips");
  EXPECT_EQ(Graphic.Sheet.ScanLine(8)[200], 26);  // sub-tile (25, 1), label row
  EXPECT_TRUE(Graphic.IsTileOpaque(5000));

  // The same name again keeps what is loaded (even if it was changed since).
  Graphic.Sheet.ScanLine(8)[200] = 99;
  Graphic.SetChipSet(&Record);
  EXPECT_EQ(Graphic.Sheet.ScanLine(8)[200], 99);

  // A failed load records the name and clears the sheet at its 480 width, and the flags then
  // follow the cleared sheet.
  EXPECT_THROW(Graphic.LoadImage("Gone"), EPrismImageError);
  EXPECT_EQ(Graphic.FileName, "Gone");
  EXPECT_TRUE(Graphic.Sheet.IsAreaEmpty(Graphic.Sheet.GetBounds()));
  EXPECT_EQ(Graphic.Sheet.Width(), 480);
  EXPECT_FALSE(Graphic.IsTileOpaque(5000));
  EXPECT_TRUE(Graphic.Blocks[18].Empty);

  // No record: an empty name, a cleared sheet, nothing raised.
  Graphic.SetChipSet(nullptr);
  EXPECT_EQ(Graphic.FileName, "");
  TPrismBoard Board(32, 32);
  Graphic.SetTransparent(true);
  // With a transparent cleared sheet no id draws, even at counter 100.
  for (int32_t Id : {0, 3000, 4000, 5000, 10000}) Graphic.DrawTile(Board, 0, 0, 16, Id, 100);
  EXPECT_EQ(Board.ScanLine(0)[0], 0);
}

}  // namespace
