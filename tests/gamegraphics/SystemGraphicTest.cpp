/*
 * Exercises TLcfSystemGraphic against the fixture's synthetic system image, where every area has
 * its own palette index, so each expected pixel names the area it was copied from. Windows,
 * cursors and text are drawn onto 8-bit sheets and read back with At. Timer, arrows, icons and
 * shadow are drawn onto 16-bit boards and compared with Word, the board value for a palette index.
 * The last tests cover a missing or broken system image, drawing that reaches past the sheet, and
 * the built-in program pictures.
 */
#include "SystemGraphicTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SystemGraphicTest : public ::testing::Test, public TSystemFixture {
 protected:
  // Entry Index of the loaded image's Colors16 table: the value a board pixel holds when it was
  // copied from palette index Index.
  uint16_t Word(int Index) const { return Graphic.Image.Colors16()[size_t(Index)]; }
  // Reads row Y at column X with no bounds check, so the coordinates must lie inside the board.
  static uint16_t BoardAt(const TPrismBoard& Board, int X, int Y) { return Board.ScanLine(Y)[X]; }
};

struct PixelCase {
  int X, Y;
  int Expected;
};

// Checks every listed pixel and reports the failing coordinate, so one call can cover a whole
// layout.
void ExpectPixels(const TPrismSheet& Sheet, std::initializer_list<PixelCase> Cases) {
  for (const auto& C : Cases) EXPECT_EQ(At(Sheet, C.X, C.Y), C.Expected) << "at (" << C.X << ", " << C.Y << ")";
}

// A 7 by 7 window is smaller than one 8-pixel frame piece, so only the scaled background appears.
// For example, (3, 4) is row 1, column 1, which maps to background (4, 4), giving 64 + 8 + 1 = 73.
TEST_F(SystemGraphicTest, WindowOfSevenBySevenIsOnlyTheStretchedBackground) {
  auto Sheet = FilledSheet(20, 20, 255);
  Graphic.DrawWindow(*Sheet, 2, 3, 7, 7);
  // Row i, column j take background (i*32 div 7, j*32 div 7): 0 -> 0, 1 -> 4, 3 -> 13, 5 -> 22, 6 -> 27.
  ExpectPixels(*Sheet, {{2, 3, 64}, {3, 4, 64 + 8 + 1}, {2 + 5, 3 + 3, 64 + 3 * 8 + 5}, {8, 9, 64 + 6 * 8 + 6},
                        {9, 9, 255}, {8, 10, 255}, {1, 3, 255}});
  for (int Y = 3; Y < 10; ++Y)
    for (int X = 2; X < 9; ++X) EXPECT_GE(At(*Sheet, X, Y), 64) << "no frame piece at (" << X << ", " << Y << ")";
}

TEST_F(SystemGraphicTest, WindowOfEightByEightIsFourCornersBottomRightLast) {
  auto Sheet = FilledSheet(8, 8, 255);
  // At 8 by 8 each 8-pixel corner covers the whole window, so draw order alone decides which index
  // is visible.
  Graphic.DrawWindow(*Sheet, 0, 0, 8, 8);
  // The bottom-right corner (31) covers all but its hole at (6, 6), where the bottom-left
  // corner (28) shows.
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) EXPECT_EQ(At(*Sheet, X, Y), X == 6 && Y == 6 ? 28 : 31) << X << "," << Y;
}

TEST_F(SystemGraphicTest, WindowEdgesAlternateAndHolesShowTheTiledBackground) {
  // With Tiled set, a hole shows the background at its offset modulo 32 rather than a stretched
  // one. For example, (X + 12, Y) reads background column 12, which is 64 + 12 / 4 = 67.
  Graphic.Tiled = true;
  auto Sheet = FilledSheet(40, 50, 255);
  Graphic.DrawWindow(*Sheet, 1, 2, 24, 16);
  const int X = 1, Y = 2;
  ExpectPixels(*Sheet, {
                           {X, Y, 64},                       // top-left corner's hole: background (0, 0)
                           {X + 1, Y, 16},                   // top-left corner
                           {X + 13, Y + 2, 18},              // top edge k = 1: piece (2, 0)
                           {X + 12, Y, 64 + 3},              // its hole: background column 12
                           {X + 22, Y, 64 + 5},              // top-right corner's hole
                           {X + 20, Y + 1, 19},              // top-right corner
                           {X, Y + 14, 64 + 3 * 8},          // bottom-left corner's hole, row 14
                           {X + 1, Y + 14, 28},              // bottom-left corner
                           {X + 12, Y + 14, 64 + 3 * 8 + 3}, // bottom edge piece (2, 3) hole
                           {X + 11, Y + 14, 30},             // bottom edge
                           {X + 23, Y + 15, 31},             // bottom-right corner
                           {X + 24, Y + 15, 255},            // outside
                       });

  auto Tall = FilledSheet(16, 40, 255);
  // A 40-pixel-tall window has side segments at k = 1, 2 and 3, so the alternation between the two
  // piece rows shows on both sides.
  Graphic.DrawWindow(*Tall, 0, 0, 16, 40);
  // Sides for k = 1, 2, 3: odd k piece row 2, even k piece row 1.
  ExpectPixels(*Tall, {{1, 9, 24}, {1, 17, 20}, {1, 25, 24}, {9, 9, 27}, {9, 17, 23}, {9, 25, 27}, {1, 33, 28}});
}

TEST_F(SystemGraphicTest, WindowBackgroundTilesEveryThirtyTwoPixels) {
  Graphic.Tiled = true;
  auto Sheet = FilledSheet(70, 40, 255);
  Graphic.DrawWindow(*Sheet, 0, 0, 70, 7);
  // 70 pixels wraps the 32-pixel tile twice. For example, (69, 6) reads background (5, 6), which
  // is 64 + 8 + 1 = 73.
  ExpectPixels(*Sheet, {{0, 0, 64}, {33, 5, 64 + 8}, {69, 6, 64 + 8 + 1}});
}

TEST_F(SystemGraphicTest, CursorFrameOneComposesInteriorEdgesAndCorners) {
  // The sheet is filled with 7, so cursor holes show 7: the cursor leaves the sheet's own pixel
  // there instead of drawing background.
  auto Sheet = FilledSheet(60, 40, 7);
  Graphic.DrawCursor(*Sheet, {4, 6, 44, 30}, 1);
  const int L = 4, T = 6;
  // Frame 1 pieces are 48 + 4 py + px.
  ExpectPixels(*Sheet, {
                           {L, T, 7},                                                     // corner hole
                           {L + 1, T + 1, 48},                                            // top-left
                           {L + 9, T + 1, 50}, {L + 17, T + 1, 49}, {L + 25, T + 1, 50},  // top edge
                           {L + 33, T + 1, 51},                                           // top-right
                           {L + 1, T + 9, 56}, {L + 33, T + 9, 59},                       // sides
                           {L + 9, T + 9, 58}, {L + 17, T + 9, 57}, {L + 25, T + 9, 58},  // interior
                           {L + 12, T + 12, 7},                                           // interior hole
                           {L + 1, T + 17, 60}, {L + 9, T + 17, 62}, {L + 17, T + 17, 61},
                           {L + 33, T + 17, 63},
                           {L + 40, T + 17, 7},
                       });
}

TEST_F(SystemGraphicTest, CursorSmallerThanEightDrawsNothing) {
  auto Sheet = FilledSheet(20, 20, 7);
  // One call is 7 pixels wide and the other 7 pixels tall, so each dimension is checked on its
  // own.
  Graphic.DrawCursor(*Sheet, {0, 0, 7, 16}, 0);
  Graphic.DrawCursor(*Sheet, {0, 0, 16, 7}, 0);
  EXPECT_TRUE(std::ranges::all_of(Sheet->Pixels, [](uint8_t P) { return P == 7; }));
}

struct TimerCase {
  int Frames;
  int Digits[4];
  bool Colon;
};

// 3599 frames read as 00:59 and 3600 as 01:00, which fits 60 frames a second. The colon is shown
// at 3599 and 3630 but not at 3600.
TEST_F(SystemGraphicTest, TimerShowsMinutesSecondsAndBlinksTheColon) {
  const TimerCase Cases[] = {{3599, {0, 0, 5, 9}, true}, {3600, {0, 1, 0, 0}, false}, {3630, {0, 1, 0, 0}, true}};
  for (const auto& C : Cases) {
    TPrismBoard Board(64, 32);
    Graphic.DrawTimer(Board, 4, 8, C.Frames);
    // Left edges of the four digits. The 16-pixel gap holds the colon, which is checked at column
    // 4 + 17.
    const int Columns[] = {0, 8, 24, 32};
    for (int I = 0; I < 4; ++I) {
      EXPECT_EQ(BoardAt(Board, 4 + Columns[I] + 1, 9), Word(160 + C.Digits[I])) << C.Frames << " digit " << I;
      EXPECT_EQ(BoardAt(Board, 4 + Columns[I], 8), 0) << "keyed hole";
    }
    EXPECT_EQ(BoardAt(Board, 4 + 17, 9), C.Colon ? Word(170) : 0) << C.Frames;
  }
}

TEST_F(SystemGraphicTest, ArrowsIconAndBackgroundColour) {
  TPrismBoard Board(40, 40);
  Graphic.DrawUpArrow(Board, 0, 0);
  Graphic.DrawDownArrow(Board, 0, 10);
  Graphic.DrawIcon(Board, 20, 20, 2, 3);
  Graphic.DrawIcon(Board, 30, 30, 4, 0);   // out of range: nothing
  // Up arrow piece (1, 1) of the frame block is 16 + 4 + 1 = 21. The down arrow uses pieces (1, 2)
  // and (2, 2), which are 25 and 26.
  EXPECT_EQ(BoardAt(Board, 1, 1), Word(21));
  EXPECT_EQ(BoardAt(Board, 2, 2), 0);        // hole of piece (1, 1)
  EXPECT_EQ(BoardAt(Board, 9, 1), Word(22));
  EXPECT_EQ(BoardAt(Board, 1, 11), Word(25));
  EXPECT_EQ(BoardAt(Board, 9, 11), Word(26));
  // Icon column 2, row 3 is 128 + 12 + 2 = 142.
  EXPECT_EQ(BoardAt(Board, 27, 27), Word(142));
  EXPECT_EQ(BoardAt(Board, 30, 30), 0);
  const TPrismRgb Colour = Graphic.BackgroundColor();   // index 150: red 22 << 3, green 4 << 2
  EXPECT_EQ(Colour.Red, 176);
  EXPECT_EQ(Colour.Green, 16);
  EXPECT_EQ(Colour.Blue, 0);
}

TEST_F(SystemGraphicTest, ShadowBlendsBothCellsAndRestoresOpacity) {
  TPrismBoard Board(16, 16);
  Graphic.DrawShadow(Board, 0, 0, 512);   // opacity 128: weights 129 and 128
  // Left half only the first cell (11, 5, 0): (11*129 >> 8, 5*129 >> 8) = (5, 2).
  EXPECT_EQ(BoardAt(Board, 2, 2), uint16_t(5 << 11 | 2 << 5));
  // Right half the second cell (12, 5, 0) over that: ((12*129 + 5*128) >> 8, (5*129 + 2*128) >> 8).
  EXPECT_EQ(BoardAt(Board, 10, 2), uint16_t(8 << 11 | 3 << 5));
  // Drawing the shadow changes the image's opacity, and the graphic must set it back to 255
  // afterwards.
  EXPECT_EQ(Graphic.Image.Opacity, 255);
}

TEST_F(SystemGraphicTest, MissingSystemImageDrawsBlackAndNeverFails) {
  Graphic.LoadImage("NoSuchSkin");
  EXPECT_EQ(Graphic.Image.Width(), 160);
  EXPECT_TRUE(std::ranges::all_of(Graphic.Image.Pixels, [](uint8_t P) { return P == 0; }));
  auto Sheet = FilledSheet(40, 40, 9);
  Graphic.DrawWindow(*Sheet, 0, 0, 40, 40);
  Graphic.DrawCursor(*Sheet, {0, 0, 40, 40}, 0);
  Graphic.DrawText(*Sheet, 0, 0, "Text", 3);
  // Even the 9 that filled the sheet is gone, so the black window background covered every pixel.
  EXPECT_TRUE(std::ranges::all_of(Sheet->Pixels, [](uint8_t P) { return P == 0; }));
  TPrismBoard Board(64, 32);
  Graphic.DrawTimer(Board, 0, 0, 100);
  EXPECT_EQ(Graphic.BackgroundColor().Red, 0);
}

TEST_F(SystemGraphicTest, UnreadableSystemImageRaisesAndLeavesTheImageCleared) {
  // A valid PNG signature followed by bytes that cannot be decoded.
  Folder.Write("data/Broken.png", "\x89PNG\r\n\x1a\nnot really");
  EXPECT_THROW(Graphic.LoadImage("Broken"), EPrismImageError);
  EXPECT_TRUE(std::ranges::all_of(Graphic.Image.Pixels, [](uint8_t P) { return P == 0; }));
}

// No pixel values are checked. The test passes as long as drawing far outside the sheet or board
// neither crashes nor writes out of bounds.
TEST_F(SystemGraphicTest, ComposingOutsideTheSheetIsCutOff) {
  auto Sheet = FilledSheet(16, 16, 9);
  Graphic.DrawWindow(*Sheet, -20, -20, 64, 64);
  Graphic.DrawCursor(*Sheet, {-4, 10, 40, 40}, 0);
  Graphic.DrawText(*Sheet, -5, 10, "$AAB", 3);
  Graphic.DrawTimer(*std::make_unique<TPrismBoard>(8, 8), -30, -5, 123456789);
  SUCCEED();
}

TEST(ProgramResourceTest, BuiltInPicturesHaveTheirSizes) {
  struct Case {
    const char* Name;
    int W, H;
  };
  // Each picture must be 8 bits per pixel and hold at least one nonzero pixel, so an empty
  // placeholder fails.
  for (const Case& C : {Case{"EXFONT", 156, 48}, Case{"LOGO1", 320, 240}, Case{"logo2", 320, 240}, Case{"LOGO3", 320, 240}}) {
    const TPrismBitmap B = LoadProgramResource(C.Name);
    EXPECT_EQ(B.Width, C.W) << C.Name;
    EXPECT_EQ(B.Height, C.H) << C.Name;
    EXPECT_EQ(B.BitsPerPixel, 8);
    EXPECT_GT(std::ranges::count_if(B.Pixels, [](uint8_t P) { return P != 0; }), 0) << C.Name;
  }
  // A name with no built-in picture raises EInvalidGraphic instead of returning an empty bitmap.
  EXPECT_THROW(LoadProgramResource("LOGO4"), EInvalidGraphic);
}

}  // namespace
