/*
 * Tests for TPrismSheet: turning palette entries into 5-6-5 colour words through the tone,
 * saturation, flash and brightness of its two colour controls, turning the hue, area checks,
 * mirror, fill and clipped copies on the index pixels, taking pixels from a bitmap, and loading
 * from a file. Each test builds a fresh sheet, sets palette entries or pixels, makes one call,
 * then reads Palette, Pixels or Colors16. Colors16 is only rebuilt by UpdatePalette, RotateHue, a
 * load or a setter whose last argument is true, so a test must rebuild before it reads the words.
 */
#include "graphics/PrismSheet.h"

#include "GraphicsTestUtil.h"
#include "TestFolder.h"
#include "graphics/PrismXyz.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Palette entry (200, 100, 50) is (25, 25, 6) in 5-6-5 before any adjustment.
struct ColourCase {
  // Becomes the test's name suffix once each character that is not a letter or digit is turned
  // into an underscore.
  const char* Name;
  // Called after entry 7 gets (200, 100, 50) and before UpdatePalette, so it changes only the
  // colour settings.
  void (*Adjust)(TPrismSheet&);
  // The hand-computed 5-6-5 word expected for palette entry 7.
  uint16_t Expected;
};

// Both controls feed the result: the "blue tone from both controls" case needs 150 on each to
// reach blue 31, and the clamp case shows red 0 on one control holding the sum at 0 even with 50
// on the other; brightness 0 gives the all-black word 0 and brightness 50 halves each channel,
// e.g. 200 / 2 = 100 >> 3 = 12.
const ColourCase ColourCases[] = {
    {"neutral", [](TPrismSheet&) {}, Rgb565(25, 25, 6)},
    {"red tone up", [](TPrismSheet& S) { S.Color1.SetTone(150, 100, 100, 100, false); }, Rgb565(28, 25, 6)},
    {"green tone down", [](TPrismSheet& S) { S.Color1.SetTone(100, 50, 100, 100, false); }, Rgb565(25, 12, 6)},
    {"blue tone from both controls",
     [](TPrismSheet& S) {
       S.Color1.SetTone(100, 100, 150, 100, false);
       S.Color2.SetTone(100, 100, 150, 100, false);
     },
     Rgb565(25, 25, 31)},
    {"combined tone clamps at 0",
     [](TPrismSheet& S) {
       S.Color1.SetTone(0, 100, 100, 100, false);
       S.Color2.SetTone(50, 100, 100, 100, false);
     },
     Rgb565(0, 25, 6)},
    {"saturation 0", [](TPrismSheet& S) { S.Color1.SetTone(100, 100, 100, 0, false); }, Rgb565(15, 30, 15)},
    {"saturation 50", [](TPrismSheet& S) { S.Color1.SetTone(100, 100, 100, 50, false); }, Rgb565(20, 27, 10)},
    {"saturation 150 clamps", [](TPrismSheet& S) { S.Color1.SetTone(100, 100, 100, 150, false); }, Rgb565(31, 20, 0)},
    {"flash half red", [](TPrismSheet& S) { S.Color1.SetFlash(31, 0, 0, 16, false); }, Rgb565(28, 12, 3)},
    {"second flash after the first",
     [](TPrismSheet& S) {
       S.Color1.SetFlash(31, 31, 31, 32, false);
       S.Color2.SetFlash(0, 0, 0, 16, false);
     },
     Rgb565(15, 31, 15)},
    {"brightness 0", [](TPrismSheet& S) { S.Brightness = 0; }, 0},
    {"brightness 50", [](TPrismSheet& S) { S.Brightness = 50; }, Rgb565(12, 12, 3)},
    {"brightness 200", [](TPrismSheet& S) { S.Brightness = 200; }, Rgb565(31, 63, 31)},
};

// Empty fixture; only the parameter differs between cases.
class ColourConversion : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourConversion, MatchesHandComputedWord) {
  TPrismSheet Sheet;
  Sheet.SetPaletteEntry(7, 200, 100, 50);
  GetParam().Adjust(Sheet);
  // The adjustments pass false, so the words stay unbuilt until this call.
  Sheet.UpdatePalette();
  EXPECT_EQ(Sheet.Colors16()[7], GetParam().Expected);
}

// GoogleTest names allow only letters, digits and underscores, so "red tone up" becomes
// "red_tone_up".
INSTANTIATE_TEST_SUITE_P(Cases, ColourConversion, ::testing::ValuesIn(ColourCases),
                         [](const auto& Info) {
                           std::string N = Info.param.Name;
                           for (char& C : N)
                             if (!isalnum(uint8_t(C))) C = '_';
                           return N;
                         });

// With every control neutral the word is just the top 5, 6 and 5 bits; for I = 200: 200 >> 3 = 25,
// 55 >> 2 = 13, and uint8_t(1400) = 120, 120 >> 3 = 15.
TEST(ColourConversion, NeutralKeepsTheTopBitsOfEveryChannel) {
  TPrismSheet Sheet;
  // I * 7 wraps through uint8_t, so blue runs through values in a different order from red and
  // green.
  for (int I = 0; I < 256; ++I) Sheet.SetPaletteEntry(I, uint8_t(I), uint8_t(255 - I), uint8_t(I * 7));
  Sheet.UpdatePalette();
  for (int I = 0; I < 256; ++I)
    EXPECT_EQ(Sheet.Colors16()[I], ((I >> 3) << 11) | (((255 - I) >> 2) << 5) | (uint8_t(I * 7) >> 3)) << I;
}

TEST(ColorControl, SettersUpdateOnlyWhenAskedAndWhenChanged) {
  TPrismSheet Sheet;
  Sheet.SetPaletteEntry(1, 200, 100, 50);
  // Passing false changes the setting but builds nothing, so entry 1 still reads as the unbuilt 0.
  Sheet.Color1.SetTone(100, 100, 100, 0, false);
  EXPECT_EQ(Sheet.Colors16()[1], 0);   // not yet rebuilt
  // Same values with true: the setter returns before rebuilding because nothing changed.
  Sheet.Color1.SetTone(100, 100, 100, 0, true);
  EXPECT_EQ(Sheet.Colors16()[1], 0);   // unchanged values return at once
  // Reset puts the controls back to neutral, which is a change, so the true flag rebuilds and
  // entry 1 gets its plain word.
  Sheet.Color1.Reset(true);
  EXPECT_EQ(Sheet.Colors16()[1], Rgb565(25, 25, 6));
}

// Settings from game data may be anything: each is taken as the nearest value in its range, so
// the colour sums never overflow.
TEST(ColorControl, SettingsOutsideTheirRangesActAsTheNearestInside) {
  // Wild gets out-of-range settings and Tame the values they should clamp to; equal words prove
  // the clamping.
  TPrismSheet Wild, Tame;
  for (TPrismSheet* Sheet : {&Wild, &Tame}) Sheet->SetPaletteEntry(1, 200, 100, 50);
  // By Tame's values the tone channels and saturation lie within 0 to 200, so INT32_MAX becomes
  // 200 and -5 and INT32_MIN become 0.
  Wild.Color1.SetTone(INT32_MAX, -5, 250, INT32_MIN, true);
  Tame.Color1.SetTone(200, 0, 200, 0, true);
  // Flash colours clamp to 0 to 31 and the flash strength to at most 32, as Tame's call shows.
  Wild.Color2.SetFlash(INT32_MAX, -1, 40, INT32_MAX, true);
  Tame.Color2.SetFlash(31, 0, 31, 32, true);
  EXPECT_EQ(Wild.Colors16()[1], Tame.Colors16()[1]);
  // SetColor sets all eight settings in one call; -100, 999, INT32_MIN and -7 land on the same
  // ends as the separate setters.
  Wild.Color2.SetColor(-100, 300, 100, 999, INT32_MIN, 0, 0, -7, true);
  Tame.Color2.SetColor(0, 200, 100, 200, 0, 0, 0, 0, true);
  EXPECT_EQ(Wild.Colors16()[1], Tame.Colors16()[1]);
}

// An entry before the turn, the turn in degrees, and the entry expected after it.
struct HueCase {
  TPrismPaletteEntry In;
  int32_t Degrees;
  TPrismPaletteEntry Out;
};

class HueRotation : public ::testing::TestWithParam<HueCase> {};

TEST_P(HueRotation, MatchesHandComputedEntry) {
  TPrismSheet Sheet;
  // Entry 0 is set to pure red so a turn that touched it would show.
  Sheet.Palette[0] = {255, 0, 0, 0};
  Sheet.Palette[5] = GetParam().In;
  // RotateHue turns the palette and rebuilds the words; only Palette is checked here.
  Sheet.RotateHue(GetParam().Degrees);
  EXPECT_EQ(Sheet.Palette[5], GetParam().Out);
  EXPECT_EQ(Sheet.Palette[0], (TPrismPaletteEntry{255, 0, 0, 0}));   // entry 0 never turns
}

// Pure red turned 120 degrees is pure green, and the fourth field of a turned entry comes back 0;
// grey (90, 90, 90) has no hue, so any turn leaves it as it is.
INSTANTIATE_TEST_SUITE_P(Cases, HueRotation,
                         ::testing::Values(HueCase{{255, 0, 0, 9}, 120, {0, 255, 0, 0}},
                                           // V 200, S 191, H 20 -> 50: l 149.8, c 50.2, m 125
                                           HueCase{{200, 100, 50, 0}, 30, {200, 175, 50, 0}},
                                           // a negative turn goes the other way, not to grey
                                           HueCase{{255, 0, 0, 0}, -120, {0, 0, 255, 0}},
                                           HueCase{{90, 90, 90, 0}, 77, {90, 90, 90, 0}}));

// SetPaletteEntry does not build the words, so a word at entry 3 proves the zero turn still
// rebuilt them.
TEST(HueRotation, ZeroLeavesPaletteButRebuildsColours) {
  TPrismSheet Sheet;
  Sheet.SetPaletteEntry(3, 200, 100, 50);
  Sheet.RotateHue(0);
  EXPECT_EQ(Sheet.Palette[3], (TPrismPaletteEntry{200, 100, 50, 0}));
  EXPECT_EQ(Sheet.Colors16()[3], Rgb565(25, 25, 6));
}

// Each test starts from the same 4 x 3 index sheet, stored row by row.
class SheetAreas : public ::testing::Test {
 protected:
  // 4 x 3:  1 2 0 0 / 1 2 0 0 / 5 6 7 0
  void SetUp() override { MakeIndexSheet(Sheet_, 4, 3, {1, 2, 0, 0, 1, 2, 0, 0, 5, 6, 7, 0}); }
  TPrismSheet Sheet_;
};

TEST_F(SheetAreas, EmptyAndFull) {
  // Rectangles are {left, top, right, bottom} with right and bottom excluded: {2, 0, 4, 2} covers
  // columns 2 and 3 of rows 0 and 1, all 0, while {2, 0, 4, 3} also takes the 7 at (2, 2).
  EXPECT_TRUE(Sheet_.IsAreaEmpty({2, 0, 4, 2}));
  EXPECT_FALSE(Sheet_.IsAreaEmpty({2, 0, 4, 3}));
  // Columns 0 and 1 hold 1, 2, 1, 2, 5, 6 with no 0; widening to column 2 takes in the 0 at (2,
  // 0).
  EXPECT_TRUE(Sheet_.IsAreaFull({0, 0, 2, 3}));
  EXPECT_FALSE(Sheet_.IsAreaFull({0, 0, 3, 3}));
  EXPECT_TRUE(Sheet_.IsAreaFull({-5, -5, 2, 3}));   // clipped to the sheet
}

TEST_F(SheetAreas, SameArea) {
  // The pixels are compared: row 0 and row 1 both read 1, 2, while rows 0 to 1 (1 2 1 2) differ
  // from rows 1 to 2 (1 2 5 6).
  EXPECT_TRUE(Sheet_.SameArea({0, 0, 2, 1}, {0, 1, 2, 2}));
  EXPECT_FALSE(Sheet_.SameArea({0, 0, 2, 2}, {0, 1, 2, 3}));
  EXPECT_FALSE(Sheet_.SameArea({0, 0, 2, 1}, {0, 0, 3, 1}));   // sizes differ
  EXPECT_TRUE(Sheet_.SameArea({0, 0, 2, 0}, {1, 1, 3, 1}));    // empty height
  EXPECT_FALSE(Sheet_.SameArea({0, 0, 2, 1}, {3, 0, 5, 1}));   // reaches outside
}

TEST_F(SheetAreas, MirrorAndFill) {
  // Mirror flips each row left to right, so 5 6 7 0 becomes 0 7 6 5.
  Sheet_.Mirror();
  EXPECT_EQ(Sheet_.Pixels, (std::vector<uint8_t>{0, 0, 2, 1, 0, 0, 2, 1, 0, 7, 6, 5}));
  // The rectangle is clipped to the sheet, so only column 3 of rows 1 and 2 takes index 4.
  Sheet_.FillArea({3, 1, 9, 9}, 4);
  EXPECT_EQ(Sheet_.Pixels, (std::vector<uint8_t>{0, 0, 2, 1, 0, 0, 2, 4, 0, 7, 6, 4}));
}

// Source rows are 9 0 / 0 8, and a transparent source skips its index-0 pixels.
TEST_F(SheetAreas, CopyFromClipsBothSidesAndKeysTransparentSources) {
  TPrismSheet Source;
  MakeIndexSheet(Source, 2, 2, {9, 0, 0, 8});
  Source.Transparent = true;
  // The only pixel in range is source (0, 1), which is 0, so the transparent copy leaves the sheet
  // unchanged.
  Sheet_.CopyFrom(3, -1, {0, 0, 2, 2}, Source);   // only source (0, 1) lands, at (3, 0)
  EXPECT_EQ(Sheet_.Pixels, (std::vector<uint8_t>{1, 2, 0, 0, 1, 2, 0, 0, 5, 6, 7, 0}));
  // Source (0, 0) = 9 lands at (1, 1) and (1, 1) = 8 at (2, 2); the two zeros keep the 0 at (2, 1)
  // and the 6 at (1, 2).
  Sheet_.CopyFrom(0, 1, {-1, 0, 2, 2}, Source);   // source x -1 moves the target to x 1
  EXPECT_EQ(Sheet_.Pixels, (std::vector<uint8_t>{1, 2, 0, 0, 1, 9, 0, 0, 5, 6, 8, 0}));
  Source.Transparent = false;
  // Not transparent: the zeros are written too, clearing (3, 0) and (2, 1) as well as placing 9
  // and 8.
  Sheet_.CopyFrom(2, 0, {0, 0, 2, 2}, Source);
  EXPECT_EQ(Sheet_.Pixels, (std::vector<uint8_t>{1, 2, 9, 0, 1, 9, 0, 8, 5, 6, 8, 0}));
}

// Long rows go eight bytes at a time; every byte value, the ones with only the high bit or only
// low bits set included, must pass or keep the target exactly as a byte-by-byte copy would.
TEST(SheetCopy, ATransparentSourceKeysEachByteOfALongRow) {
  constexpr int W = 259;  // not a multiple of eight: the tail goes byte by byte
  std::vector<uint8_t> SourceBytes(W), TargetBytes(W, 0x5a);
  // Every third byte is 0, and the rest run through all values including those with the high bit
  // set, e.g. 128.
  for (int I = 0; I < W; ++I) SourceBytes[size_t(I)] = uint8_t(I % 3 == 0 ? 0 : I);
  TPrismSheet Source, Target;
  MakeIndexSheet(Source, W, 1, SourceBytes);
  // 0x5a fills the target so a kept byte cannot be mistaken for a copied 0.
  MakeIndexSheet(Target, W, 1, TargetBytes);
  Source.Transparent = true;
  Target.CopyFrom(0, 0, {0, 0, W, 1}, Source);
  for (int I = 0; I < W; ++I)
    ASSERT_EQ(Target.Pixels[size_t(I)], SourceBytes[size_t(I)] ? SourceBytes[size_t(I)] : 0x5a) << I;
}

// A bitmap of the given depth whose pixels count 1, 2, 3 ... wrapping at 256, with palette entry 1
// set to (200, 100, 50).
TPrismBitmap Picture(int W, int H, int Bits) {
  TPrismBitmap B;
  B.Allocate(W, H, Bits);
  for (size_t I = 0; I < B.Pixels.size(); ++I) B.Pixels[I] = uint8_t(I + 1);
  B.Palette[1] = {200, 100, 50, 0};
  return B;
}

TEST(AssignBitmap, CopiesTheOverlapFromTheOffset) {
  TPrismSheet Sheet;
  Sheet.SetSize(3, 3);
  // The 4-wide picture from column 2, row 1 leaves two columns and two rows; the rest of the 3 x 3
  // sheet stays 0.
  Sheet.AssignBitmap(Picture(4, 3, 8), {2, 1});   // 2 columns x 2 rows: 7 8 / 11 12
  EXPECT_EQ(Sheet.Pixels, (std::vector<uint8_t>{7, 8, 0, 11, 12, 0, 0, 0, 0}));
  // The bitmap's palette comes along and the words are rebuilt.
  EXPECT_EQ(Sheet.Colors16()[1], Rgb565(25, 25, 6));
}

TEST(AssignBitmap, AutoSizeTakesTheImageSize) {
  TPrismSheet Sheet;
  Sheet.AutoSize = true;
  // With AutoSize the sheet takes the 2 x 2 size rather than keeping its own.
  Sheet.AssignBitmap(Picture(2, 2, 8));
  EXPECT_EQ(Sheet.Width(), 2);
  EXPECT_EQ(Sheet.Pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(AssignBitmap, RefusesTrueColour) {
  TPrismSheet Sheet;
  EXPECT_THROW(
      try { Sheet.AssignBitmap(Picture(2, 2, 24)); } catch (const EInvalidGraphic& E) {
        EXPECT_STREQ(E.what(), "An image format is illegal");
        throw;
      },
      EInvalidGraphic);
}

class SheetFiles : public ::testing::Test {
 protected:
  // A folder of its own: test processes run side by side and must not share a file.
  TTestFolder Folder_;
  // The file's path inside the test's own folder.
  std::string Path_ = Folder_ / "sheet_test.xyz";
  void Write(const std::vector<uint8_t>& Bytes) {
    // Binary mode writes the bytes unchanged on every platform.
    std::ofstream(Path_, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
  }
};

TEST_F(SheetFiles, LoadsAnXyzFileWithAutoSize) {
  Write(EncodeXyz(Picture(3, 2, 8)));
  TPrismSheet Sheet;
  Sheet.AutoSize = true;
  // The second argument true makes load failures throw.
  Sheet.LoadFromFile(Path_, true);
  EXPECT_EQ(Sheet.Pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Sheet.Colors16()[1], Rgb565(25, 25, 6));
}

TEST_F(SheetFiles, MissingFileLeavesAClearedSheetUnlessErrorsAreRaised) {
  TPrismSheet Sheet;
  MakeIndexSheet(Sheet, 2, 1, {3, 4});
  // With false a missing file throws nothing but clears pixels, palette and words while keeping
  // the 2 x 1 size.
  Sheet.LoadFromFile(Path_ + ".missing", false);
  EXPECT_EQ(Sheet.Pixels, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(Sheet.Palette[3], TPrismPaletteEntry{});
  EXPECT_EQ(Sheet.Colors16()[3], 0);
  EXPECT_THROW(Sheet.LoadFromFile(Path_ + ".missing", true), EPrismImageError);
}

TEST_F(SheetFiles, BrokenFileRaisesItsDecoderMessage) {
  // The two bytes after the header fail to decompress, so the decoder's message is what surfaces.
  Write({'X', 'Y', 'Z', '1', 1, 0, 1, 0, 0xFF, 0xFF});
  TPrismSheet Sheet;
  try {
    Sheet.LoadFromFile(Path_, true);
    FAIL();
  } catch (const EPrismImageError& E) {
    EXPECT_STREQ(E.what(), "Zlib Error");
  }
  // With false the same failure is swallowed.
  EXPECT_NO_THROW(Sheet.LoadFromFile(Path_, false));
}

}  // namespace
