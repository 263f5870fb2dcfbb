/*
 * Checks the debug screen: first the page arithmetic and texts of DebugPages on their own, then
 * the three windows built from them. The range list shows the ten ranges of ten ids on a page of a
 * hundred. The entry list shows each id's name and switch or variable value, up to the database's
 * count. The value editor edits a sign and six digits. Each window is compared with a picture
 * drawn by hand with the fixture's Text and Cursor.
 */
#include "windows/LW_Debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "WindowFixture.h"
#include "database/LD_DataBase.h"
#include "state/LGD_System.h"

namespace {

TEST(DebugTexts, AreByteForByteTheScreensFormats) {
  using namespace DebugPages;
  // Page P, range R covers ids 100 P + 10 R + 1 to 100 P + 10 R + 10, so page 2, range 9 is
  // 0291-0300; ids take at least four digits, and page 100 grows to five.
  EXPECT_EQ(RangeText(EDebugKind::Switches, 0, 0), "S\x01[\x01" "0001-0010\x01]");
  EXPECT_EQ(RangeText(EDebugKind::Variables, 2, 9), "V\x01[\x01" "0291-0300\x01]");
  EXPECT_EQ(RangeText(EDebugKind::Switches, 100, 0), "S\x01[\x01" "10001-10010\x01]");
  EXPECT_EQ(EntryText(12, "Door open"), "0012:Door open");
  EXPECT_EQ(EntryText(7, ""), "0007:");
  EXPECT_EQ(SwitchText(true), "[ ON ]");
  EXPECT_EQ(SwitchText(false), "[\x01OFF\x01]");
  // Values are right-aligned in eight places; a longer value such as INT_MIN keeps all eleven
  // characters.
  EXPECT_EQ(VariableText(-5), "      -5");
  EXPECT_EQ(VariableText(12345678), "12345678");
  EXPECT_EQ(VariableText(INT_MIN), "-2147483648");
}

TEST(DebugTexts, PagesHoldAHundredIds) {
  using namespace DebugPages;
  // LastPage gives the page holding the highest id: 250 ids end on page 2, 200 on page 1, and one
  // id or none on page 0.
  EXPECT_EQ(LastPage(250), 2);
  EXPECT_EQ(LastPage(200), 1);
  EXPECT_EQ(LastPage(1), 0);
  EXPECT_EQ(LastPage(0), 0);
  // Page 2, range 4, row 9 is id 200 + 40 + 9 + 1 = 250.
  EXPECT_EQ(IdAt(PositionOf(2, 4), 9), 250);
}

class DebugWindowsTest : public TWindowFixture {
 protected:
  DebugWindowsTest() : System_(Database_) {}
  TLcfDataBase Database_;
  TLcfgSystem System_;
};

TEST_F(DebugWindowsTest, TheRangeListShowsTheTenRangesOfItsPage) {
  TLcfDebugLeftWindow Ranges(Context_);
  Ranges.OpenAt(EDebugKind::Variables, DebugPages::PositionOf(1, 3));
  EXPECT_EQ(Ranges.Index(), 3);
  auto Expected = FrameSheet(96, 176);
  Cursor(*Expected, {4, 56, 92, 72}, 0);
  for (int I = 0; I < 10; ++I)
    Text(*Expected, 8, 16 * I + 8, DebugPages::RangeText(EDebugKind::Variables, 1, I), 0);
  EXPECT_EQ(FirstDifference(Ranges.Image(), *Expected), "");
  // The first row by hand: the letter, narrow spaces and the ids of the page's first range.
  auto FirstRow = FrameSheet(96, 176);
  Text(*FirstRow, 8, 8, "V", 0);
  Text(*FirstRow, 17, 8, "[", 0);
  Text(*FirstRow, 26, 8, "0101-0110", 0);
  Text(*FirstRow, 83, 8, "]", 0);
  for (int Y = 8; Y < 24; ++Y)
    for (int X = 0; X < 96; ++X) ASSERT_EQ(Ranges.Image().ScanLine(Y)[X], FirstRow->ScanLine(Y)[X]) << X << ", " << Y;
}

TEST_F(DebugWindowsTest, TheListShowsNamesAndStatesUpToTheDatabasesCount) {
  Database_.Switches.GetOrCreate(1).Name = "Door";
  Database_.Switches.GetOrCreate(2);
  Database_.Switches.GetOrCreate(3).Name = "Boss";
  System_.SetSwitch(1, 1);
  TLcfDebugRightWindow List(Context_, Database_, System_);
  List.OpenAt(EDebugKind::Switches, 0, 4);
  EXPECT_FALSE(List.IsCursorVisible());
  auto Expected = FrameSheet(224, 176);
  Text(*Expected, 8, 8, "0001:Door", 0);
  Text(*Expected, 180, 8, "[ ON ]", 0);
  Text(*Expected, 8, 24, "0002:", 0);
  // The \x01 bytes of "[\x01OFF\x01]" show as the gaps between "[" at x 180, "OFF" at 189 and "]"
  // at 210.
  Text(*Expected, 180, 24, "[", 0);
  Text(*Expected, 189, 24, "OFF", 0);
  Text(*Expected, 210, 24, "]", 0);
  Text(*Expected, 8, 40, "0003:Boss", 0);
  Text(*Expected, 180, 40, "[\x01OFF\x01]", 0);
  EXPECT_EQ(FirstDifference(List.Image(), *Expected), "");
  EXPECT_EQ(List.SelectedId(), 0);  // row 4 is beyond the three switches
}

TEST_F(DebugWindowsTest, AVariableRowShowsItsValueInEightPlaces) {
  for (int Id = 1; Id <= 12; ++Id) Database_.Variables.GetOrCreate(Id);
  Database_.Variables.GetOrCreate(11).Name = "Gold";
  System_.SetVariable(11, -42);
  TLcfDebugRightWindow List(Context_, Database_, System_);
  // The list starts at id 11 and stops at id 12, the last one the database holds, with row 0
  // selected.
  List.OpenAt(EDebugKind::Variables, 1, 0);
  auto Expected = FrameSheet(224, 176);
  Text(*Expected, 8, 8, "0011:Gold", 0);
  Text(*Expected, 168, 8, "     -42", 0);
  Text(*Expected, 8, 24, "0012:", 0);
  Text(*Expected, 168, 24, "       0", 0);
  EXPECT_EQ(FirstDifference(List.Image(), *Expected), "");
  EXPECT_EQ(List.SelectedId(), 11);
}

TEST_F(DebugWindowsTest, TheValueEditorShowsASignAndSixDigitsWithTheCursorOnTheLast) {
  TLcfDebugValueWindow Value(Context_);
  Value.OpenWith(-5);
  // A sign cell and six zero-padded digits, 12 pixels apart from x 8; the cursor box from x 76 to
  // 90 frames the last cell at x 80.
  EXPECT_EQ(Value.Text(), "-000005");
  auto Expected = FrameSheet(94, 32);
  Cursor(*Expected, {76, 8, 90, 24}, 0);
  const std::string Digits = "-000005";
  for (int I = 0; I < 7; ++I) Text(*Expected, 12 * I + 8, 8, Digits.substr(size_t(I), 1), 0);
  EXPECT_EQ(FirstDifference(Value.Image(), *Expected), "");
  Frame(Value);
  EXPECT_EQ(FirstBoardDifference(Board(), 120, 104, *Expected), "");
}

// Keys on a fresh editor: Left and Right move between the cells, Up and Down change the one
// under the cursor; the sign cell negates.
TEST_F(DebugWindowsTest, TheValueEditorCountsEachDigitAndNegatesOnTheSign) {
  constexpr uint8_t Up = VirtualKey::Up, Down = VirtualKey::Down, Left = VirtualKey::Left;
  struct TCase {
    int32_t Start;
    std::vector<uint8_t> Keys;
    int32_t Value;
  } const Cases[] = {
      {0, {Up, Up, Up, Up, Up, Left, Left, Left, Left, Left, Left, Up}, -5},
      {-5, {Left, Left, Left, Left, Left, Left, Down}, 5},
      {0, {Down}, 9},
      {9, {Up}, 0},
      {-5, {Left, Up}, -15},
      {999998, {Up}, 999999},
      {0, {Left, Left, Left, Left, Left, Left, Up}, 0},
      {12345678, {}, 999999},
      {INT_MIN, {}, -999999},
  };
  // Traced: five Ups count the last digit from 0 to 5, and either key on the sign negates; Down on
  // 0 gives 9 and Up on 9 gives 0 with no carry; Up on the tens of -5 gives -15; 0 stays 0 when
  // negated; starts beyond six digits are held at 999999 or -999999.
  for (const TCase& C : Cases) {
    TLcfDebugValueWindow Value(Context_);
    Value.OpenWith(C.Start);
    // Sounds from opening are dropped, so the count holds one cursor sound per key.
    TakeSounds();
    for (uint8_t Key : C.Keys) {
      Frame(Value, Key);
      Frame(Value);
    }
    EXPECT_EQ(Value.Value(), C.Value) << C.Start;
    EXPECT_EQ(CursorPlays(), int(C.Keys.size())) << C.Start;
  }
}

}  // namespace
