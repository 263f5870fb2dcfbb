#include "graphics/PrismBoard.h"

#include "GraphicsTestUtil.h"
#include "graphics/PrismBlit.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>

namespace {

// Every board test runs once with each kernel set the processor has.
class BoardTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { ASSERT_TRUE(UseBlitKernel(GetParam())); }
  void TearDown() override { UseBlitKernel(""); }

  // The board as rows of words, for whole-board comparisons.
  static std::vector<std::vector<uint16_t>> Rows(const TPrismBoard& B) {
    std::vector<std::vector<uint16_t>> Out;
    for (int Y = 0; Y < B.Height(); ++Y) Out.emplace_back(B.ScanLine(Y), B.ScanLine(Y) + B.Width());
    return Out;
  }
};

std::vector<std::string> KernelNames() {
  std::span<const char* const> Names = BlitKernels();
  return {Names.begin(), Names.end()};
}

INSTANTIATE_TEST_SUITE_P(Kernels, BoardTest, ::testing::ValuesIn(KernelNames()), [](const auto& I) {
  std::string Name = I.param;
  for (char& C : Name)
    if (!isalnum(uint8_t(C))) C = '_';
  return Name;
});

struct BlendCase {
  int32_t Opacity;
  uint16_t Source, Dest, Expected;
};

// w = O + 1, v = 257 - w, each channel (s w + d v) >> 8.
const BlendCase BlendCases[] = {
    {0, 0xFFFF, 0, 0},
    {128, 0xFFFF, 0, Rgb565(15, 31, 15)},
    {254, 0xFFFF, 0, Rgb565(30, 62, 30)},
    {255, Rgb565(10, 20, 5), Rgb565(20, 40, 10), Rgb565(10, 20, 5)},
    {128, Rgb565(10, 20, 5), Rgb565(20, 40, 10), Rgb565(15, 30, 7)},
    {254, Rgb565(31, 63, 31), Rgb565(31, 63, 31), Rgb565(31, 63, 31)},
};

TEST_P(BoardTest, BlendsEachChannelByTheOpacityWeights) {
  for (const BlendCase& C : BlendCases) {
    // 37 columns: whole 16-pixel steps of the wide kernel and a tail.
    TPrismSheet Sheet;
    MakeIndexSheet(Sheet, 37, 2, std::vector<uint8_t>(74, 1));
    SetWord(Sheet, 1, C.Source);
    Sheet.UpdatePalette();
    Sheet.Opacity = C.Opacity;
    TPrismBoard Board(40, 2);
    Board.FillRect({0, 0, 40, 2}, {uint8_t((C.Dest >> 11) << 3), uint8_t(((C.Dest >> 5) & 63) << 2), uint8_t((C.Dest & 31) << 3)});
    Board.Draw(1, 0, Sheet.GetBounds(), Sheet);
    for (int X : {0, 1, 16, 37, 38})
      EXPECT_EQ(Board.ScanLine(1)[X], X >= 1 && X <= 37 ? C.Expected : C.Dest) << "opacity " << C.Opacity << " x " << X;
  }
}

TEST_P(BoardTest, TransparentSkipsIndexZeroInEveryMode) {
  for (int32_t Opacity : {255, 128}) {
    std::vector<uint8_t> Indices(40);
    for (int I = 0; I < 40; ++I) Indices[I] = I % 3 == 0 ? 0 : 31;
    TPrismSheet Sheet;
    MakeIndexSheet(Sheet, 40, 1, Indices);
    Sheet.Transparent = true;
    Sheet.Opacity = Opacity;
    TPrismBoard Board(40, 1);
    Board.FillRect({0, 0, 40, 1}, {0, 0, 8});   // word 1
    Board.Draw(0, 0, Sheet.GetBounds(), Sheet);
    // opacity 128 over word 1: blue (31 * 129 + 1 * 128) >> 8 = 16
    uint16_t Drawn = Opacity == 255 ? 31 : 16;
    for (int I = 0; I < 40; ++I) EXPECT_EQ(Board.ScanLine(0)[I], I % 3 == 0 ? 1 : Drawn) << I;
  }
}

struct ClipCase {
  int32_t X, Y;
  TRect Source;
  // Where the drawn block lands on the board and which sheet pixel is its top-left.
  int32_t BoardX, BoardY, W, H, SheetX, SheetY;
};

// A 4 x 3 sheet (index 1 + x + 4 y) drawn on a 5 x 5 board.
const ClipCase ClipCases[] = {
    {0, 0, {0, 0, 4, 3}, 0, 0, 4, 3, 0, 0},
    {-1, 0, {0, 0, 4, 3}, 0, 0, 3, 3, 1, 0},     // left edge of the board
    {0, -2, {0, 0, 4, 3}, 0, 0, 4, 1, 0, 2},     // top edge
    {3, 3, {0, 0, 4, 3}, 3, 3, 2, 2, 0, 0},      // right and bottom edges
    {0, 0, {-2, -1, 2, 3}, 2, 1, 2, 3, 0, 0},    // source before the sheet moves the target
    {0, 0, {2, 1, 6, 9}, 0, 0, 2, 2, 2, 1},      // source past the sheet
    {5, 0, {0, 0, 4, 3}, 0, 0, 0, 0, 0, 0},      // wholly outside
    {-4, 0, {0, 0, 4, 3}, 0, 0, 0, 0, 0, 0},
    {0, 0, {4, 0, 6, 3}, 0, 0, 0, 0, 0, 0},
};

TEST_P(BoardTest, DrawClipsOnBothSides) {
  for (const ClipCase& C : ClipCases) {
    TPrismSheet Sheet;
    std::vector<uint8_t> Indices(12);
    for (int I = 0; I < 12; ++I) Indices[I] = uint8_t(I + 1);
    MakeIndexSheet(Sheet, 4, 3, Indices);
    TPrismBoard Board(5, 5);
    Board.Draw(C.X, C.Y, C.Source, Sheet);
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 5; ++X) {
        bool In = X >= C.BoardX && X < C.BoardX + C.W && Y >= C.BoardY && Y < C.BoardY + C.H;
        int Expected = In ? 1 + (C.SheetX + X - C.BoardX) + 4 * (C.SheetY + Y - C.BoardY) : 0;
        EXPECT_EQ(Board.ScanLine(Y)[X], Expected) << "draw at " << C.X << "," << C.Y << " pixel " << X << "," << Y;
      }
  }
}

TEST_P(BoardTest, EmptySheetDrawsNothing) {
  TPrismSheet Sheet;
  TPrismBoard Board(4, 4);
  Board.Draw(0, 0, {0, 0, 4, 4}, Sheet);
  Board.StretchDraw({0, 0, 4, 4}, Sheet, {0, 0, 2, 2});
  Board.DrawRotate(2, 2, 1.0, 0, 0, 0, {0, 0, 2, 2}, Sheet);
  Board.DrawWave(2, 2, 1.0, 0, 1, 0, 1, 1, {0, 0, 2, 2}, Sheet);
  EXPECT_EQ(Rows(Board), std::vector<std::vector<uint16_t>>(4, std::vector<uint16_t>(4, 0)));
}

TEST_P(BoardTest, BoardBrightnessReachesTheSheet) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 1, 1, {1});
  Sheet.SetPaletteEntry(1, 200, 100, 50);
  Sheet.UpdatePalette();
  TPrismBoard Board(1, 1);
  for (auto [Brightness, Expected] : {std::pair{50, Rgb565(12, 12, 3)}, {0, 0}, {200, 0xFFFF}, {100, Rgb565(25, 25, 6)}}) {
    Board.Brightness = Brightness;
    Board.Draw(0, 0, Sheet.GetBounds(), Sheet);
    EXPECT_EQ(Board.ScanLine(0)[0], Expected) << Brightness;
    EXPECT_EQ(Sheet.Brightness, Brightness);
  }
}

TEST_P(BoardTest, FillRectAppliesBrightnessPerChannel) {
  TPrismBoard Board(3, 2);
  for (auto [Brightness, Expected] :
       {std::pair{100, Rgb565(31, 32, 8)}, {50, Rgb565(15, 16, 4)}, {150, Rgb565(31, 47, 19)}}) {
    Board.Brightness = Brightness;
    Board.FillRect({1, -3, 9, 1}, {255, 128, 64});
    EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{{0, Expected, Expected}, {0, 0, 0}})) << Brightness;
  }
}

TEST_P(BoardTest, CopyFromClipsAndMayOverlapItself) {
  TPrismBoard Board(3, 3);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 3; ++X) Board.ScanLine(Y)[X] = uint16_t(1 + X + 3 * Y);
  Board.CopyFrom(1, 1, {0, 0, 3, 3}, Board);
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{{1, 2, 3}, {4, 1, 2}, {7, 4, 5}}));
}

TEST_P(BoardTest, StretchDoublesAndClipsProportionally) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(5, 5);
  Board.StretchDraw({-1, -1, 3, 3}, Sheet, {0, 0, 2, 2});
  // Unclipped mapping: source x = (X + 1) * 2 div 4, so columns 0, 1, 2 read 0, 1, 1.
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{
                             {1, 2, 2, 0, 0}, {3, 4, 4, 0, 0}, {3, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
}

TEST_P(BoardTest, StretchFromAnEmptySourceDrawsNothing) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const TRect Sources[] = {
      {1, 0, 1, 3},   // no width: column 1, just past it, must not fill the target
      {2, 0, 1, 3},   // negative width
      {0, 1, 3, 1},   // no height
      {0, 2, 3, 0},   // negative height: rows above the source must not be drawn upwards
      {2, 2, 0, 0},   // both inverted
  };
  for (const TRect& Source : Sources) {
    TPrismBoard Board(6, 6);
    Board.StretchDraw({0, 0, 6, 6}, Sheet, Source);
    EXPECT_EQ(Rows(Board), std::vector<std::vector<uint16_t>>(6, std::vector<uint16_t>(6, 0)))
        << Source.Left << "," << Source.Top << "-" << Source.Right << "," << Source.Bottom;
  }
}

TEST_P(BoardTest, StretchShrinksByDroppingPixels) {
  TPrismSheet Sheet;
  std::vector<uint8_t> Indices(16);
  for (int I = 0; I < 16; ++I) Indices[I] = uint8_t(I + 1);
  MakeIndexSheet(Sheet, 4, 4, Indices);
  TPrismBoard Board(2, 2);
  Board.StretchDraw({0, 0, 2, 2}, Sheet, {0, 0, 4, 4});
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{{1, 3}, {9, 11}}));
}

TEST_P(BoardTest, ZoomOneRoundsHalvesToEven) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 1, 1, {5});
  for (auto [Half, Column] : {std::pair{2.5, 8}, {3.5, 6}}) {
    TPrismBoard Board(12, 1);
    Board.DrawZoom(10, 0, 1.0, 0, Half, Sheet.GetBounds(), Sheet);
    for (int X = 0; X < 12; ++X) EXPECT_EQ(Board.ScanLine(0)[X], X == Column ? 5 : 0) << Half;
  }
}

TEST_P(BoardTest, ZoomTwoStretchesAroundTheCentre) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 1, {1, 2});
  TPrismBoard Board(8, 3);
  // (Round(5 - 2), Round(1 - 1), Round(5 + 2), Round(1 + 1)) = (3, 0, 7, 2)
  Board.DrawZoom(5, 1, 2.0, 0.5, 1.0, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{
                             {0, 0, 0, 1, 1, 2, 2, 0}, {0, 0, 0, 1, 1, 2, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_P(BoardTest, RotateAtAngleZeroScalesAboutTheOrigin) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(7, 7);
  // Corners (2, 2)..(6, 6); u starts at 0 and steps 0.5 per pixel.
  Board.DrawRotate(4, 4, 2.0, 0, 1, 1, Sheet.GetBounds(), Sheet);
  std::vector<std::vector<uint16_t>> Expected(7, std::vector<uint16_t>(7, 0));
  for (int Y = 2; Y < 6; ++Y)
    for (int X = 2; X < 6; ++X) Expected[Y][X] = uint16_t(1 + (X - 2) / 2 + 2 * ((Y - 2) / 2));
  EXPECT_EQ(Rows(Board), Expected);
}

TEST_P(BoardTest, RotateHalfTurnFollowsTheTruncations) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(6, 6);
  // Angle 128: c = -1, s = 1.2e-16. Corner x2 = Trunc(4 - 2.4e-16) = 3, so the box is x 1..3,
  // y 2..3. Row 2: v = Trunc((2 + 3.7e-16) * 65536) reads row 2, outside the sheet. Row 3:
  // v reads row 1; u = 3.0 exactly at x 1 and steps by -1, so only x 3 reads a column (1).
  Board.DrawRotate(4, 4, 1.0, 128, 0, 0, Sheet.GetBounds(), Sheet);
  std::vector<std::vector<uint16_t>> Expected(6, std::vector<uint16_t>(6, 0));
  Expected[3][3] = 4;
  EXPECT_EQ(Rows(Board), Expected);
}

TEST_P(BoardTest, RotateWithZoomZeroDrawsNothing) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(4, 4);
  Board.DrawRotate(2, 2, 0.0, 0, 0, 0, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), std::vector<std::vector<uint16_t>>(4, std::vector<uint16_t>(4, 0)));
}

TEST_P(BoardTest, WaveShiftsRowsBySine) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  TPrismBoard Board(8, 4);
  // Rectangle (2, 1)-(6, 3). Period 4: row 0 reads entry 64 (sine 1, shift 2), row 1 entry
  // 64 + (256 * 2 div 2) div 4 = 128 (sine ~0, shift 0).
  Board.DrawWave(4, 2, 1.0, 64, 4, 2, 1, 2, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{
                             {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 2, 3, 4}, {0, 0, 5, 6, 7, 8, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_P(BoardTest, WaveClipsShiftedRowsAtTheBoardEdge) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 4, 1, {1, 2, 3, 4});
  TPrismBoard Board(4, 2);
  // Left 0, phase 192 (sine -1): shift -2, so columns 2 and 3 land on x 0 and 1.
  Board.DrawWave(2, 1, 1.0, 192, 1, 2, 1, 2, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{{3, 4, 0, 0}, {0, 0, 0, 0}}));
}

TEST_P(BoardTest, WaveZoomTwoRepeatsColumnsAndRows) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(4, 4);
  Board.DrawWave(2, 2, 2.0, 0, 1, 0, 1, 1, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), (std::vector<std::vector<uint16_t>>{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));
}

TEST_P(BoardTest, WaveWithPeriodZeroDrawsNothing) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(4, 4);
  Board.DrawWave(2, 2, 1.0, 0, 0, 0, 1, 1, Sheet.GetBounds(), Sheet);
  EXPECT_EQ(Rows(Board), std::vector<std::vector<uint16_t>>(4, std::vector<uint16_t>(4, 0)));
}

// Arguments at the ends of their ranges: extents wider than 32 bits and positions far off the
// board. Each case must draw the right pixels, and none of them may overflow or read outside
// the sheet (the sanitizer build checks both).
struct ExtremeCase {
  const char* Name;
  std::function<void(TPrismBoard&, TPrismSheet&)> Draw;
  // The expected 8 x 8 board: '.' untouched, '1'..'4' the sheet's indices.
  std::array<const char*, 8> Expected;
};

constexpr int32_t Low = INT32_MIN, High = INT32_MAX;
constexpr std::array<const char*, 8> Untouched{"........", "........", "........", "........",
                                               "........", "........", "........", "........"};
// The 2 x 2 sheet magnified around the board's centre.
constexpr std::array<const char*, 8> Quadrants{"11112222", "11112222", "11112222", "11112222",
                                               "33334444", "33334444", "33334444", "33334444"};
constexpr std::array<const char*, 8> AllFour{"44444444", "44444444", "44444444", "44444444",
                                             "44444444", "44444444", "44444444", "44444444"};

const ExtremeCase ExtremeCases[] = {
    // 2.5e8 x 16 is 4e9 wide: more than a 32-bit width can hold.
    {"zoom past the 32-bit width",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawZoom(4, 4, 2.5e8, 8, 8, S.GetBounds(), S); }, Quadrants},
    {"zoom past the 32-bit coordinates",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawZoom(4, 4, 3e9, 1, 1, S.GetBounds(), S); }, Quadrants},
    // Column 0 maps to (0 - Low) * 2 div (2^32 - 1) = 1: the board sees the lower right quarter.
    {"stretch over the whole 32-bit plane",
     [](TPrismBoard& B, TPrismSheet& S) { B.StretchDraw({Low, Low, High, High}, S, S.GetBounds()); }, AllFour},
    {"stretch from the whole 32-bit plane",
     [](TPrismBoard& B, TPrismSheet& S) { B.StretchDraw({0, 0, 8, 8}, S, {Low, Low, High, High}); }, Untouched},
    {"draw from the whole 32-bit plane",
     [](TPrismBoard& B, TPrismSheet& S) { B.Draw(0, 0, {Low, Low, High, High}, S); }, Untouched},
    {"draw at the far corner", [](TPrismBoard& B, TPrismSheet& S) { B.Draw(High, High, S.GetBounds(), S); }, Untouched},
    // Centred at the most negative position with a zoom of 2^32: the board lies in the middle
    // of the lower right source pixel, which takes the distance to the centre in 64 bits.
    {"rotate about a far centre",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawRotate(Low, Low, 4294967296.0, 0, 1, 1, S.GetBounds(), S); },
     AllFour},
    // Left edge at -2.1e9 and right at 1.7e9; the shift of 2.1e9 + 3 brings both rows to x 3.
    {"wave with extents past the 32-bit range",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawWave(-200000000, 4, 1.0, 64, 1, 2100000003, 1, 1.9e9, S.GetBounds(), S); },
     {"........", "........", "........", "...11...", "...33...", "........", "........", "........"}},
    // A source 2^31 + 2 wide, tripled: 6.4e9 pixels a row, far too many for a column table.
    // Row 3 (phase 128, no shift) starts at x 3, its first columns lying left of the sheet;
    // rows 4 and 5 (phases 179 and 230) are shifted left by billions, where the columns stay
    // at the source's last one; rows 6 and 7 are shifted off to the right.
    {"wave from a source wider than 32 bits",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawWave(4, 4, 3.0, 128, 1, 2000000000, 0.5, 0.5, {Low, 0, 2, 2}, S); },
     {"........", "........", "........", ".....222", "22222222", "22222222", "........", "........"}},
    // A shift of -2.1e9 puts every row two billion pixels left of the board.
    {"wave shifted far off the board",
     [](TPrismBoard& B, TPrismSheet& S) { B.DrawWave(-200000000, 4, 1.0, 192, 1, 2100000000, 1, 1, S.GetBounds(), S); },
     Untouched},
};

TEST_P(BoardTest, ExtremeArgumentsDrawTheRightPixels) {
  for (const ExtremeCase& C : ExtremeCases) {
    TPrismSheet Sheet;
    MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
    TPrismBoard Board(8, 8);
    C.Draw(Board, Sheet);
    std::vector<std::vector<uint16_t>> Expected;
    for (const char* Row : C.Expected) {
      Expected.emplace_back();
      for (const char* P = Row; *P; ++P) Expected.back().push_back(*P == '.' ? 0 : uint16_t(*P - '0'));
    }
    EXPECT_EQ(Rows(Board), Expected) << C.Name;
  }
}

TEST_P(BoardTest, TransformsNeverReadOutsideTheSheet) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 2, {1, 2, 3, 4});
  TPrismBoard Board(8, 8);
  // Source rectangles larger than the sheet: only real pixels are drawn (checked under ASan).
  Board.StretchDraw({0, 0, 8, 8}, Sheet, {-3, -3, 5, 5});
  Board.DrawRotate(4, 4, 3.0, 17, 2, 2, {-2, -2, 6, 6}, Sheet);
  Board.DrawWave(4, 4, 2.0, 10, 3, 5, 2, 2, {-2, -2, 6, 6}, Sheet);
  SUCCEED();
}

}  // namespace
