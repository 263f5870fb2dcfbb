/*
 * Checks the character-set graphic. FrameRect turns frame, direction and character into a 24x32
 * source rectangle, and DrawFrame places it on a board by its bottom centre under the bush mode
 * and the Level, Transparent and Grey settings. A cache of parallel Names, Sheets and Used vectors
 * loads sheets by name and is trimmed by Purge. Sheets are written as pictures into a scratch data
 * folder, and labelled cells read back as indices identify which rectangle was drawn.
 */
#include "TilesTestUtil.h"

#include "data/GameFolder.h"
#include "graphics/GR_CharSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A sheet whose 24x32 cell in column C (0..11) and row R (0..7) is filled with index R*12 + C + 1.
TPrismBitmap LabelledCharSet() {
  // Twelve 24x32 columns by eight rows; the +1 keeps index 0 out of every label.
  TPrismBitmap Bitmap = IndexedBitmap(288, 256);
  for (int32_t R = 0; R < 8; ++R)
    for (int32_t C = 0; C < 12; ++C) FillBitmap(Bitmap, C * 24, R * 32, 24, 32, uint8_t(R * 12 + C + 1));
  return Bitmap;
}

// Every pixel white except a black index-0 column at x 0.
TPrismBitmap WhiteCharSet() {
  TPrismBitmap Bitmap = IndexedBitmap(288, 256);
  Bitmap.Palette[1] = {255, 255, 255, 0};
  Bitmap.Palette[2] = {255, 0, 0, 0};
  FillBitmap(Bitmap, 0, 0, 288, 256, 1);
  FillBitmap(Bitmap, 24, 0, 24, 32, 2);  // character 0, frame 1, direction 0: red
  FillBitmap(Bitmap, 0, 0, 1, 256, 0);
  return Bitmap;
}

class CharSetGraphicTest : public ::testing::Test {
 protected:
  CharSetGraphicTest() : Game_(Scratch_.Path().string()), Graphic_(Game_), Board_(64, 64) {
    WritePicture(Scratch_, "data", "Labelled", LabelledCharSet());
    WritePicture(Scratch_, "data", "White", WhiteCharSet());
  }

  TTestFolder Scratch_;
  TGameFolder Game_;
  TLcfCharSetGraphic Graphic_;
  TPrismBoard Board_;
};

TEST(CharSetFrameTest, FrameRectanglesFollowCharacterFrameAndDirection) {
  struct TCase {
    int32_t Frame, Direction, Character;
    TRect Expected;
  };
  // Characters sit in blocks of three frames by four directions, four blocks across: character 5
  // is block (1, 1) at (72, 128), frame 3 adds 24 and direction 2 adds 64, giving (96, 192) to
  // (120, 224).
  const TCase Cases[] = {
      {0, 0, 0, {0, 0, 24, 32}},
      {3, 2, 5, {96, 192, 120, 224}},   // frame 3 shows frame 1
      {2, 3, 7, {264, 224, 288, 256}},
      {1, 1, 3, {240, 32, 264, 64}},
      {0, 9, 1, {72, 0, 96, 32}},       // a direction outside 0..3 adds nothing
      {0, -1, 4, {0, 128, 24, 160}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(TLcfCharSetGraphic::FrameRect(C.Frame, C.Direction, C.Character), C.Expected)
        << C.Frame << " " << C.Direction << " " << C.Character;
}

TEST_F(CharSetGraphicTest, FrameIsAnchoredAtItsBottomCentre) {
  const int32_t Index = Graphic_.Load("Labelled");
  FillBoard(Board_, 0xFFFF);
  // Anchored at (32, 40), the frame fills x 20..43 and y 8..39; character 5, direction 2 and frame
  // 3 pick the (96, 192) cell.
  Graphic_.DrawFrame(Board_, 32, 40, 0, 3, 2, 5, Index);
  const int Expected = 6 * 12 + 4 + 1;  // row 6, column 4: (96, 192)
  EXPECT_EQ(IndexAt(Board_, 20, 8), Expected);
  EXPECT_EQ(IndexAt(Board_, 43, 39), Expected);
  EXPECT_EQ(Board_.ScanLine(8)[19], 0xFFFF);
  EXPECT_EQ(Board_.ScanLine(8)[44], 0xFFFF);
  EXPECT_EQ(Board_.ScanLine(7)[20], 0xFFFF);
  EXPECT_EQ(Board_.ScanLine(40)[20], 0xFFFF);
}

// White on black: a part drawn with opacity O shows (31, 63, 31) * (O + 1) >> 8 per channel.
TEST_F(CharSetGraphicTest, BushModesAndLevelsSetTheOpacityOfEachPart) {
  // By the formula above, opacity 225 gives 31 * 226 >> 8 = 27 and 63 * 226 >> 8 = 55, and opacity
  // 112 gives 13 and 27.
  const TRgb565 Full{31, 63, 31}, At225{27, 55, 27}, At127{15, 31, 15}, At112{13, 27, 13};
  const TRgb565 Black{0, 0, 0};
  struct TCase {
    int32_t Mode, Level;
    TRgb565 Row0, Row15, Row16, Row20, Row21, Row31;
  };
  // Level 1 lowers opacity to 225; mode 1 halves it from row 21 down, mode 2 from row 16 down (225
  // to 112), and mode 3 over the whole frame, while modes 4 and -1 draw nothing and leave the
  // cleared board black.
  const TCase Cases[] = {
      {0, 0, Full, Full, Full, Full, Full, Full},
      {0, 1, At225, At225, At225, At225, At225, At225},
      {1, 0, Full, Full, Full, Full, At127, At127},
      {2, 1, At225, At225, At112, At112, At112, At112},
      {3, 0, At127, At127, At127, At127, At127, At127},
      {4, 0, Black, Black, Black, Black, Black, Black},
      {-1, 0, Black, Black, Black, Black, Black, Black},
  };
  const int32_t Index = Graphic_.Load("White");
  for (const auto& C : Cases) {
    Board_.Clear();
    Graphic_.Level = C.Level;
    Graphic_.DrawFrame(Board_, 32, 40, C.Mode, 0, 1, 1, Index);  // top-left (20, 8)
    const TRgb565 Rows[] = {C.Row0, C.Row15, C.Row16, C.Row20, C.Row21, C.Row31};
    const int32_t RowNumbers[] = {0, 15, 16, 20, 21, 31};
    for (size_t I = 0; I < 6; ++I)
      EXPECT_EQ(ColorAt(Board_, 30, 8 + RowNumbers[I]), Rows[I]) << "mode " << C.Mode << " level " << C.Level
                                                                 << " row " << RowNumbers[I];
  }
}

TEST_F(CharSetGraphicTest, TransparentSkipsIndexZeroAndGreyDropsSaturation) {
  const int32_t Index = Graphic_.Load("White");
  FillBoard(Board_, 0x1234);
  // Without Transparent, index 0 is written as it is, so the pixel at x 20 reads 0.
  Graphic_.DrawFrame(Board_, 32, 40, 0, 0, 0, 0, Index);  // column 0 of the frame is index 0
  EXPECT_EQ(Board_.ScanLine(8)[20], 0);
  Graphic_.Transparent = true;
  FillBoard(Board_, 0x1234);
  Graphic_.DrawFrame(Board_, 32, 40, 0, 0, 0, 0, Index);
  EXPECT_EQ(Board_.ScanLine(8)[20], 0x1234);
  EXPECT_EQ(ColorAt(Board_, 21, 8), (TRgb565{31, 63, 31}));

  // Red (31, 0, 0) at saturation 0: grey (3*31)/10 = 9, so (9, 18, 9).
  Graphic_.Grey = true;
  // Frame 1, direction 0 of character 0 is the red cell, and (30, 20) lies inside it.
  Graphic_.DrawFrame(Board_, 32, 40, 0, 1, 0, 0, Index);
  EXPECT_EQ(ColorAt(Board_, 30, 20), (TRgb565{9, 18, 9}));
  Graphic_.Grey = false;
  Graphic_.DrawFrame(Board_, 32, 40, 0, 1, 0, 0, Index);
  EXPECT_EQ(ColorAt(Board_, 30, 20), (TRgb565{31, 0, 0}));
}

TEST_F(CharSetGraphicTest, CacheMatchesNamesWithoutLetterCase) {
  // Load appends a new name and returns its position; names match without letter case, IndexOf
  // answers -1 for any name not cached, prefixes included, and SheetOf answers null outside the
  // cache.
  EXPECT_EQ(Graphic_.Load("Labelled"), 0);
  EXPECT_EQ(Graphic_.Load("White"), 1);
  EXPECT_EQ(Graphic_.Load("LABELLED"), 0);
  EXPECT_EQ(Graphic_.IndexOf("white"), 1);
  EXPECT_EQ(Graphic_.IndexOf("Whit"), -1);
  EXPECT_EQ(Graphic_.Count(), 2u);
  ASSERT_NE(Graphic_.SheetOf(1), nullptr);
  EXPECT_EQ(Graphic_.SheetOf(1)->Width(), 288);
  EXPECT_EQ(Graphic_.SheetOf(2), nullptr);
  EXPECT_EQ(Graphic_.SheetOf(-1), nullptr);
  // A double-byte character whose trail byte looks like "A" is not the one whose trail looks like "a".
  Graphic_.Names.push_back("\x83\x41");
  EXPECT_EQ(Graphic_.IndexOf("\x83\x61"), -1);
  EXPECT_EQ(Graphic_.IndexOf("\x83\x41"), 2);
}

TEST_F(CharSetGraphicTest, AMissingSheetRaisesAndStaysCachedCleared) {
  // A failed load still caches the name with a cleared sheet before raising, so a second Load
  // returns 0 without raising, and drawing that cleared sheet with Transparent on leaves the board
  // as it was.
  EXPECT_THROW(Graphic_.Load("Nobody"), EPrismImageError);
  ASSERT_EQ(Graphic_.IndexOf("nobody"), 0);
  EXPECT_TRUE(Graphic_.SheetOf(0)->IsAreaEmpty(Graphic_.SheetOf(0)->GetBounds()));
  EXPECT_EQ(Graphic_.Load("Nobody"), 0);  // cached: not looked up again
  Graphic_.Transparent = true;
  FillBoard(Board_, 0x1234);
  Graphic_.DrawFrame(Board_, 32, 40, 0, 0, 0, 0, 0);
  Graphic_.DrawFrame(Board_, 32, 40, 0, 0, 0, 0, 7);  // not cached: nothing
  EXPECT_EQ(Board_.ScanLine(20)[30], 0x1234);
}

class CharSetPurgeTest : public ::testing::Test {
 protected:
  CharSetPurgeTest() : Game_(Scratch_.Path().string()), Graphic_(Game_) {}
  // N cached entries named "0".."N-1", used where Used says so.
  void Cache(size_t N, std::initializer_list<size_t> UsedOnes) {
    for (size_t I = 0; I < N; ++I) {
      Graphic_.Names.push_back(std::to_string(I));
      Graphic_.Sheets.push_back(std::make_unique<TPrismSheet>());
      Graphic_.Used.push_back(0);
    }
    for (size_t I : UsedOnes) Graphic_.Used[I] = 1;
  }
  std::vector<std::string> NamesLeft() const { return Graphic_.Names; }
  static std::vector<std::string> Range(std::vector<size_t> Indices) {
    std::vector<std::string> Out;
    for (size_t I : Indices) Out.push_back(std::to_string(I));
    return Out;
  }

  TTestFolder Scratch_;
  TGameFolder Game_;
  TLcfCharSetGraphic Graphic_;
};

TEST_F(CharSetPurgeTest, UnusedEntriesGoUntilNineteenRemain) {
  // Unused entries 1 to 6 go from the front, leaving 19; used entry 0 stays.
  Cache(25, {0, 24});
  Graphic_.Purge();
  std::vector<size_t> Kept{0};
  for (size_t I = 7; I < 25; ++I) Kept.push_back(I);
  EXPECT_EQ(NamesLeft(), Range(Kept));
  EXPECT_EQ(Graphic_.Sheets.size(), 19u);
  EXPECT_EQ(Graphic_.Used.size(), 19u);
}

TEST_F(CharSetPurgeTest, FewerThanTwentyNamesAreAllKept) {
  Cache(19, {});
  // Nineteen entries are already at the limit, so nothing goes.
  Graphic_.Purge();
  EXPECT_EQ(Graphic_.Count(), 19u);
}

TEST_F(CharSetPurgeTest, TheLastEntryStaysEvenWhenUnused) {
  std::initializer_list<size_t> AllButLast = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  // Every entry but the last is used, and the unused last one is kept.
  Cache(25, AllButLast);
  Graphic_.Purge();
  EXPECT_EQ(Graphic_.Count(), 25u);
}

TEST_F(CharSetPurgeTest, ClearUsedThenLoadMarksWhatAMapNeeds) {
  Cache(21, {});
  // ClearUsed resets every flag set here, so only entry 3 counts as used.
  Graphic_.Used.assign(21, 1);
  Graphic_.ClearUsed();
  Graphic_.Used[3] = 1;
  Graphic_.Purge();
  // Entries 0 and 1 go; with nineteen left the walk stops before reaching the used one.
  EXPECT_EQ(NamesLeft(), Range({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST_F(CharSetPurgeTest, ClearEmptiesTheCacheAndResetsTheDrawSettings) {
  Cache(3, {1});
  Graphic_.Transparent = true, Graphic_.Level = 3, Graphic_.Grey = true;
  // Clear resets Transparent, Level and Grey as well as emptying the cache.
  Graphic_.Clear();
  EXPECT_EQ(Graphic_.Count(), 0u);
  EXPECT_TRUE(Graphic_.Sheets.empty());
  EXPECT_FALSE(Graphic_.Transparent);
  EXPECT_EQ(Graphic_.Level, 0);
  EXPECT_FALSE(Graphic_.Grey);
}

}  // namespace
