/*
 * Exercises the animation graphic against a scratch game folder holding a labelled battle picture
 * and one sound file. The fixture edits the animation record through SetFrames, SetTimings and
 * AddCell. Flash tables follow timing changes only after SetAnimation runs again, while cell edits
 * and LastTimingFrame read the record as it stands. Boards start filled with a backdrop value, so
 * reading pixels back as indices or RGB565 colours shows which cell half landed where and what was
 * left untouched.
 */
#include "TilesTestUtil.h"

#include "data/GameFolder.h"
#include "database/LD_Animation.h"
#include "graphics/GR_Animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The labelled picture uses only indices 1 to 20, so a pixel still holding this value was never
// drawn.
constexpr uint16_t Backdrop = 0xFFFF;

// Ten 96x96 cells in two rows of five. Cell p has index 2p+1 in its left half and 2p+2 in its
// right half; cell 0 is white and cell 1 black.
TPrismBitmap LabelledCells() {
  // Cell P starts at ((P % 5) * 96, (P / 5) * 96); cell 7, for example, sits at (192, 96) with 15
  // on its left half and 16 on its right.
  TPrismBitmap Bitmap = IndexedBitmap(480, 192);
  for (int32_t P = 0; P < 10; ++P) {
    const int32_t X = (P % 5) * 96, Y = (P / 5) * 96;
    FillBitmap(Bitmap, X, Y, 48, 96, uint8_t(2 * P + 1));
    FillBitmap(Bitmap, X + 48, Y, 48, 96, uint8_t(2 * P + 2));
  }
  Bitmap.Palette[1] = Bitmap.Palette[2] = {255, 255, 255, 0};
  Bitmap.Palette[3] = Bitmap.Palette[4] = {0, 0, 0, 0};
  return Bitmap;
}

// One timing row in the order the brace lists of SetTimings use; the sound fields have defaults so
// flash-only rows can stop at the level.
struct TTiming {
  int32_t Frame;
  uint8_t Scope;
  int32_t Red, Green, Blue, Level;
  std::string Sound = "(OFF)";
  int32_t Volume = 100, Tempo = 100, Balance = 50;
};

class RecordingSoundPlayer : public TLcfAnimationSoundPlayer {
 public:
  struct TCall {
    std::string Path;
    int32_t Volume, Tempo, Balance;
  };
  void PlayAnimationSound(const std::string& Path, int32_t Volume, int32_t Tempo, int32_t Balance) override {
    Calls.push_back({Path, Volume, Tempo, Balance});
  }
  std::vector<TCall> Calls;
};

class AnimationGraphicTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so Scratch_ exists before Game_ takes its path; the
  // record starts with two empty frames.
  AnimationGraphicTest() : Game_(Scratch_.Path().string()), Graphic_(Game_), Board_(320, 240) {
    WritePicture(Scratch_, "Battle", "Cells", LabelledCells());
    Scratch_.Write("Sound/Boom.wav", "RIFF");
    Record_.GraphicName = "Cells";
    SetFrames(2);
    FillBoard(Board_, Backdrop);
  }
  void SetFrames(int32_t Count) {
    Record_.Frames.Clear();
    for (int32_t I = 0; I < Count; ++I) Record_.Frames.Append();
  }
  // Replaces every timing in the record but leaves the graphic's flash tables as they were until
  // SetAnimation runs again.
  void SetTimings(std::initializer_list<TTiming> Timings) {
    Record_.Timings.Clear();
    for (const auto& T : Timings) {
      auto& Item = Record_.Timings.Append();
      Item.Frame = T.Frame, Item.FlashScope = T.Scope;
      Item.FlashRed = T.Red, Item.FlashGreen = T.Green, Item.FlashBlue = T.Blue, Item.FlashLevel = T.Level;
      Item.Sound.Name = T.Sound, Item.Sound.Volume = T.Volume, Item.Sound.Tempo = T.Tempo, Item.Sound.Balance = T.Balance;
    }
  }
  // The frame must already exist in the record; the returned reference lets a test change the
  // cell's fields after adding it.
  TLcfAnimationCellItem& AddCell(int32_t Frame, int32_t Pattern, int32_t X, int32_t Y) {
    auto& Cell = Record_.Frames.ItemAt(size_t(Frame))->Cells.Append();
    Cell.Pattern = Pattern, Cell.X = X, Cell.Y = Y;
    return Cell;
  }
  std::vector<int32_t> Levels(bool Screen, int32_t Count) const {
    std::vector<int32_t> Out;
    for (int32_t F = 0; F < Count; ++F) Out.push_back((Screen ? Graphic_.ScreenFlashAt(F) : Graphic_.TargetFlashAt(F)).Level);
    return Out;
  }

  TTestFolder Scratch_;
  TGameFolder Game_;
  TLcfAnimationItem Record_;
  TLcfAnimationGraphic Graphic_;
  TPrismBoard Board_;
};

TEST_F(AnimationGraphicTest, FlashFadesOverSixFramesFromTheFrameBeforeItsTiming) {
  SetTimings({{1, FlashTarget, 31, 0, 0, 31}});
  Graphic_.SetAnimation(&Record_, false);
  EXPECT_EQ(Graphic_.TargetFlash.size(), 12u);
  // The frame-1 timing fills entries 0 to 5 with its level times 7/6 down to 2/6, capped at 31: 36
  // becomes 31, then 31, 25, 20, 15, 10; the fixture's two frames give a twelve-entry table.
  EXPECT_EQ(Levels(false, 8), (std::vector<int32_t>{31, 31, 25, 20, 15, 10, 0, 0}));
  EXPECT_EQ(Graphic_.TargetFlashAt(2), (TAnimationFlash{31, 0, 0, 25}));
  EXPECT_EQ(Levels(true, 12), std::vector<int32_t>(12, 0));
}

TEST_F(AnimationGraphicTest, LaterTimingsOverwriteAndTheTableEndsTenFramesPastTheLast) {
  SetTimings({{1, FlashScreen, 31, 0, 0, 12}, {3, FlashScreen, 0, 31, 0, 6}, {10, FlashScreen, 0, 0, 31, 12}});
  Graphic_.SetAnimation(&Record_, false);
  // 12 * 7/6 .. 12 * 6/6 from the first, then 6 * 7/6 .. 6 * 2/6 from the second; the third
  // reaches only entries 9..11 of the twelve.
  EXPECT_EQ(Levels(true, 13), (std::vector<int32_t>{14, 12, 7, 6, 5, 4, 3, 2, 0, 14, 12, 10, 0}));
  // Each entry keeps the colour of the timing that wrote it last, so entry 2 holds the green of
  // the frame-3 timing; index -1 returns a default flash.
  EXPECT_EQ(Graphic_.ScreenFlashAt(1), (TAnimationFlash{31, 0, 0, 12}));
  EXPECT_EQ(Graphic_.ScreenFlashAt(2), (TAnimationFlash{0, 31, 0, 7}));
  EXPECT_EQ(Graphic_.ScreenFlashAt(-1), TAnimationFlash{});
}

TEST_F(AnimationGraphicTest, NoFlashScopeOrNoFlashLeavesTheTablesZero) {
  // Scope 7 fills nothing either; below, true as the second argument of SetAnimation keeps even a
  // full screen timing out of the tables.
  SetTimings({{1, FlashNone, 31, 31, 31, 31}, {2, 7, 31, 31, 31, 31}});
  Graphic_.SetAnimation(&Record_, false);
  EXPECT_EQ(Levels(false, 12), std::vector<int32_t>(12, 0));
  EXPECT_EQ(Levels(true, 12), std::vector<int32_t>(12, 0));
  SetTimings({{1, FlashScreen, 31, 31, 31, 31}});
  Graphic_.SetAnimation(&Record_, true);
  EXPECT_EQ(Levels(true, 12), std::vector<int32_t>(12, 0));
}

TEST_F(AnimationGraphicTest, ScreenFlashGoesIntoColorTwoInsideTheTableOnly) {
  SetTimings({{1, FlashScreen, 10, 20, 30, 31}});
  Graphic_.SetAnimation(&Record_, false);
  TPrismSheet Screen;
  Graphic_.ApplyScreenFlash(Screen, 0);
  EXPECT_EQ(Screen.Color2.FlashRed, 10);
  EXPECT_EQ(Screen.Color2.FlashBlue, 30);
  EXPECT_EQ(Screen.Color2.FlashLevel, 31);
  // Index 12 is past the twelve entries, so colour and level reset to zero.
  Graphic_.ApplyScreenFlash(Screen, 12);
  EXPECT_EQ(Screen.Color2.FlashLevel, 0);
  EXPECT_EQ(Screen.Color2.FlashRed, 0);
}

TEST_F(AnimationGraphicTest, LastTimingFrameIsTheLastInTheListAtMostTwenty) {
  Graphic_.SetAnimation(&Record_, false);
  // No SetAnimation follows SetTimings here, so the record is read directly: the last timing in
  // list order counts, capped at 20, so {3, 25} gives 20 and {30, 5} gives 5.
  EXPECT_EQ(Graphic_.LastTimingFrame(), 0);
  SetTimings({{3, 0, 0, 0, 0, 0}, {25, 0, 0, 0, 0, 0}});
  EXPECT_EQ(Graphic_.LastTimingFrame(), 20);
  SetTimings({{30, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}});
  EXPECT_EQ(Graphic_.LastTimingFrame(), 5);
}

TEST_F(AnimationGraphicTest, CellIsCentredOnItsPointAndScaledAboutIt) {
  Graphic_.SetAnimation(&Record_, false);
  AddCell(0, 7, 10, -20);  // cell 7: (192, 96); centre (110, 80)
  // At the default zoom the 96x96 cell spans x 62..157 and y 32..127 around (110, 80); the checks
  // below probe one pixel outside each edge.
  Graphic_.DrawAnimationCell(Board_, 100, 100, 0, 0, false);
  EXPECT_EQ(IndexAt(Board_, 62, 32), 15);
  EXPECT_EQ(IndexAt(Board_, 109, 127), 15);
  EXPECT_EQ(IndexAt(Board_, 110, 32), 16);
  EXPECT_EQ(IndexAt(Board_, 157, 127), 16);
  EXPECT_EQ(Board_.ScanLine(32)[61], Backdrop);
  EXPECT_EQ(Board_.ScanLine(32)[158], Backdrop);
  EXPECT_EQ(Board_.ScanLine(31)[62], Backdrop);
  EXPECT_EQ(Board_.ScanLine(128)[62], Backdrop);

  struct TCase {
    int32_t Zoom, Left, Middle, Right, Top, Bottom;
  };
  // Zoom 50: (86, 56) to (134, 104); zoom 200: (14, -16) to (206, 176).
  for (const TCase& C : {TCase{50, 86, 110, 134, 56, 104}, TCase{200, 14, 110, 206, 0, 176}}) {
    FillBoard(Board_, Backdrop);
    Record_.Frames.ItemAt(0)->Cells.ItemAt(0)->Zoom = C.Zoom;
    Graphic_.DrawAnimationCell(Board_, 100, 100, 0, 0, false);
    EXPECT_EQ(IndexAt(Board_, C.Left, C.Top), 15) << C.Zoom;
    EXPECT_EQ(IndexAt(Board_, C.Middle - 1, C.Bottom - 1), 15) << C.Zoom;
    EXPECT_EQ(IndexAt(Board_, C.Middle, C.Top), 16) << C.Zoom;
    EXPECT_EQ(IndexAt(Board_, C.Right - 1, C.Bottom - 1), 16) << C.Zoom;
    EXPECT_EQ(Board_.ScanLine(C.Top)[C.Left - 1], Backdrop) << C.Zoom;
    EXPECT_EQ(Board_.ScanLine(C.Top)[C.Right], Backdrop) << C.Zoom;
    EXPECT_EQ(Board_.ScanLine(C.Bottom)[C.Left], Backdrop) << C.Zoom;
  }
}

TEST_F(AnimationGraphicTest, TransparencyToneAndFlashOfACell) {
  Graphic_.SetAnimation(&Record_, false);
  auto& Cell = AddCell(0, 0, 0, 0);  // white, drawn over (112..208, 72..168)
  struct TCase {
    int32_t Transparency, Red, Saturation;
    TRgb565 Expected;
  };
  // Opacity 127 turns white over black into 31 * 128 >> 8 = 15 and 63 * 128 >> 8 = 31; red 0
  // removes only the red channel.
  const TCase Cases[] = {
      {0, 100, 100, {31, 63, 31}},
      {50, 100, 100, {15, 31, 15}},  // opacity 127 over black
      {100, 100, 100, {0, 0, 0}},    // opacity 0 leaves the board
      {0, 0, 100, {0, 63, 31}},
      {0, 100, 0, {31, 62, 31}},     // grey of white: green is twice the grey, 62
  };
  for (const auto& C : Cases) {
    Board_.Clear();
    Cell.Transparency = C.Transparency, Cell.Red = C.Red, Cell.Saturation = C.Saturation;
    Graphic_.DrawAnimationCell(Board_, 160, 120, 0, 0, false);
    EXPECT_EQ(ColorAt(Board_, 160, 120), C.Expected) << C.Transparency << " " << C.Red;
  }

  // A black cell under a full white screen flash of level 31: 31*31/32 and 31*62/32.
  Cell.Transparency = 0, Cell.Red = 100, Cell.Saturation = 100, Cell.Pattern = 1;
  SetTimings({{1, FlashScreen, 31, 31, 31, 31}});
  Graphic_.SetAnimation(&Record_, false);
  // Only frame drawing applies the screen flash, here frame 0 at the capped level 31; the direct
  // cell draw below leaves the black cell unflashed.
  Graphic_.DrawAnimationFrame(Board_, 160, 120, 0);
  EXPECT_EQ(ColorAt(Board_, 160, 120), (TRgb565{30, 60, 30}));
  Graphic_.DrawAnimationCell(Board_, 160, 120, 0, 0, false);
  EXPECT_EQ(ColorAt(Board_, 160, 120), (TRgb565{0, 0, 0}));
}

TEST_F(AnimationGraphicTest, FrameDrawsItsVisibleCellsInOrder) {
  Graphic_.SetAnimation(&Record_, false);
  // Cell 7 centred at x 100 spans 52..147; cell 9 centred at x 140 spans 92..187, its left half 19
  // covering x 100 and its right half 20 covering x 170.
  AddCell(0, 7, 0, 0);
  AddCell(0, 8, 20, 0).Visible = 0;
  AddCell(0, 9, 40, 0);
  Graphic_.DrawAnimationFrame(Board_, 100, 100, 0);
  EXPECT_EQ(IndexAt(Board_, 100, 100), 19);  // cell 9 (left half) is drawn last, over cell 7
  EXPECT_EQ(IndexAt(Board_, 60, 100), 15);
  EXPECT_EQ(IndexAt(Board_, 80, 100), 15);   // the hidden cell 8 would show 17 here
  EXPECT_EQ(IndexAt(Board_, 170, 100), 20);
  // Frames and cells that do not exist draw nothing.
  FillBoard(Board_, Backdrop);
  // Frame 1 exists but has no cells yet, frames 5 and -1 do not exist, and the cell draw asks for
  // frame 3.
  Graphic_.DrawAnimationFrame(Board_, 100, 100, 1);
  Graphic_.DrawAnimationFrame(Board_, 100, 100, 5);
  Graphic_.DrawAnimationFrame(Board_, 100, 100, -1);
  Graphic_.DrawAnimationCell(Board_, 100, 100, 3, 0, true);
  AddCell(1, 12, 0, 0);   // below the image
  AddCell(1, -3, 0, 0);
  Graphic_.DrawAnimationFrame(Board_, 100, 100, 1);
  EXPECT_EQ(Board_.ScanLine(100)[100], Backdrop);
}

TEST_F(AnimationGraphicTest, TheSameImageIsNotReloadedButTheTablesAre) {
  // The same graphic name keeps the loaded sheet, so the poked pixel survives, yet the flash
  // tables are rebuilt from the new timing.
  Graphic_.SetAnimation(&Record_, false);
  ASSERT_EQ(Graphic_.Sheet.Width(), 480);
  Graphic_.Sheet.ScanLine(0)[0] = 42;
  SetTimings({{1, FlashTarget, 31, 31, 31, 31}});
  Graphic_.SetAnimation(&Record_, false);
  EXPECT_EQ(Graphic_.Sheet.ScanLine(0)[0], 42);
  EXPECT_EQ(Graphic_.TargetFlashAt(0).Level, 31);
}

TEST_F(AnimationGraphicTest, AMissingImageRaisesAndThenDrawsNothing) {
  Record_.GraphicName = "Nowhere";
  AddCell(0, 0, 0, 0);
  EXPECT_THROW(Graphic_.SetAnimation(&Record_, false), EPrismImageError);
  // The tables were built before the load failed, so twelve target entries remain, but nothing is
  // drawn afterwards.
  EXPECT_EQ(Graphic_.TargetFlash.size(), 12u);
  Graphic_.DrawAnimationFrame(Board_, 160, 120, 0);
  EXPECT_EQ(Board_.ScanLine(120)[160], Backdrop);
  // A null record empties the tables; drawing and LastTimingFrame still run, giving nothing and 0.
  Graphic_.SetAnimation(nullptr, false);
  EXPECT_TRUE(Graphic_.TargetFlash.empty());
  Graphic_.DrawAnimationFrame(Board_, 160, 120, 0);
  EXPECT_EQ(Graphic_.LastTimingFrame(), 0);
}

TEST_F(AnimationGraphicTest, SoundsOfAFramePlayWithTheirSettings) {
  // Timing frames are one-based but PlayFrameSounds takes a zero-based index, so the frame-2 rows
  // play at index 1; only Boom plays there, as (OFF) is skipped and no Missing file exists, and
  // lowercase boom at frame 3 still plays.
  SetTimings({{2, 0, 0, 0, 0, 0, "Boom", 80, 120, 30},
              {2, 0, 0, 0, 0, 0, "(OFF)"},
              {2, 0, 0, 0, 0, 0, "Missing"},
              {3, 0, 0, 0, 0, 0, "boom"}});
  Graphic_.SetAnimation(&Record_, false);
  RecordingSoundPlayer Player;
  Graphic_.PlayFrameSounds(1);  // nobody to play to
  Graphic_.SoundPlayer = &Player;
  Graphic_.PlayFrameSounds(0);
  EXPECT_TRUE(Player.Calls.empty());
  Graphic_.PlayFrameSounds(1);
  ASSERT_EQ(Player.Calls.size(), 1u);
  // Compared with equivalent rather than as strings, since the path is built from the game folder
  // and gains the .wav extension.
  EXPECT_TRUE(std::filesystem::equivalent(Player.Calls[0].Path, Scratch_ / "Sound/Boom.wav"));
  EXPECT_EQ(Player.Calls[0].Volume, 80);
  EXPECT_EQ(Player.Calls[0].Tempo, 120);
  EXPECT_EQ(Player.Calls[0].Balance, 30);
  Graphic_.PlayFrameSounds(2);
  EXPECT_EQ(Player.Calls.size(), 2u);
}

}  // namespace
