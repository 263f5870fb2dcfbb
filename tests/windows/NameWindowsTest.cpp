#include "windows/LW_Name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/TextCodec.h"

namespace {

using NameLetters::Cell;

// The screen's letter pages as a person reads them, in UTF-8: "_" a blank cell, "" an absent one.
const std::vector<std::vector<std::string>> LatinRows = {
    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
    {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
    {"U", "V", "W", "X", "Y", "Z", "_", "_", "_", "_"},
    {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
    {"k", "l", "m", "n", "o", "p", "q", "r", "s", "t"},
    {"u", "v", "w", "x", "y", "z", "_", "_", "_", "_"},
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
    {"_", "_", "_", "_", "_", ".", "!", "*", "=", "-"},
    {",", "$", ";", "@", "&", "?", "<Рус>", "", "<Done>", ""},
};
const std::vector<std::vector<std::string>> CyrillicRows = {
    {"А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И"},
    {"Й", "К", "Л", "М", "Н", "О", "П", "Р", "С", "Т"},
    {"У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь"},
    {"Э", "Ю", "Я", "_", "_", "_", "_", "_", "_", "_"},
    {"а", "б", "в", "г", "д", "е", "ё", "ж", "з", "и"},
    {"й", "к", "л", "м", "н", "о", "п", "р", "с", "т"},
    {"у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь"},
    {"э", "ю", "я", "_", "_", ".", "!", "*", "=", "-"},
    {"_", "_", "_", "_", "_", "?", "<Engl>", "", "<Done>", ""},
};

// A letter fills its cell: a half-width one is followed by a space (the first by 0xA0), a
// full-width one is one double-byte character of the game's code page.
TEST(NameLetterPages, HoldEveryLetterInTheGamesCodePageOneCellEach) {
  const std::vector<std::vector<std::string>>* Pages[] = {&LatinRows, &CyrillicRows};
  for (int32_t Page = 0; Page < NameLetters::PageCount; ++Page)
    for (int32_t Row = 0; Row < NameLetters::Rows; ++Row)
      for (int32_t Column = 0; Column < NameLetters::Columns; ++Column) {
        const std::string& Want = (*Pages[Page])[size_t(Row)][size_t(Column)];
        const std::string Got(Cell(Page, Row, Column));
        SCOPED_TRACE("page " + std::to_string(Page) + " row " + std::to_string(Row) + " column " +
                     std::to_string(Column));
        if (Want == "_") {
          EXPECT_EQ(Got, "  ");
        } else if (Want.empty() || NameLetters::IsCommand(Want)) {
          EXPECT_EQ(CodePageToUtf8(Got), Want);
        } else if (Want.size() == 1) {
          EXPECT_EQ(Got, Want + (Page == 0 && Row == 0 && Column == 0 ? "\xA0" : " "));
        } else {
          EXPECT_EQ(Got.size(), 2u);
          EXPECT_EQ(CodePageToUtf8(Got), Want);
        }
      }
  EXPECT_EQ(Cell(2, 0, 0), "");
  EXPECT_EQ(Cell(0, 9, 0), "");
  EXPECT_EQ(Cell(0, 0, -1), "");
}

TEST(NameLetterPages, TheCellsKeepWholeCharactersAndTwelveBytesAtMost) {
  struct TCase {
    std::string Text, Kept;
  } const Cases[] = {
      {"Al", "Al"},
      {"Bob", "Bob"},
      {"\x84\x40\x84\x4E", "\x84\x40\x84\x4E"},
      // A double-byte character in a cell's second byte would be split by the cells.
      {"B \x84\x40X\x84\x41", "B \x84\x40"},
      {"ABCDEFGHIJK\x84\x40", "ABCDEFGHIJ"},
      {"ABCDEFGHIJ\x84\x40XY", "ABCDEFGHIJ\x84\x40"},
      // A lead byte without its trail byte, at the end or before a byte that cannot follow it.
      {"AB\x84", "AB"},
      {"ABC\x84", "AB"},
      {"AB\x84 CD", "AB"},
      {std::string(300, 'x'), std::string(12, 'x')},
      {"", ""},
  };
  for (const TCase& C : Cases) EXPECT_EQ(NameLetters::KeepWholeCells(C.Text), C.Kept) << C.Text;
}

class NameWindowsTest : public TWindowFixture {};

// The cursor under the next free cell, steady (frame 1); the filled cells show their bytes,
// the others "__".
TEST_F(NameWindowsTest, TheNameViewShowsSixCellsAndItsCursorUnderTheNextFreeOne) {
  TLcfNameViewWindow View(Context_);
  View.OpenEmpty();
  View.SetName("\x84\x40" "B ");
  auto Expected = FrameSheet(192, 32);
  Cursor(*Expected, {76, 8, 96, 24}, 1);
  const char* Cells[] = {"\x84\x40", "B ", "__", "__", "__", "__"};
  for (int I = 0; I < 6; ++I) Text(*Expected, 16 * I + 48, 8, Cells[I], 0);
  EXPECT_EQ(FirstDifference(View.Image(), *Expected), "");
  Frame(View);
  EXPECT_EQ(FirstBoardDifference(Board(), 96, 40, *Expected), "");
}

TEST_F(NameWindowsTest, AnOverlongOrBrokenNameShowsClippedWithTheCursorInsideTheWindow) {
  TLcfNameViewWindow View(Context_);
  View.OpenEmpty();
  View.SetName(std::string(300, 'W'));
  EXPECT_EQ(View.Name(), std::string(12, 'W'));
  EXPECT_EQ(View.LeftMargin(), 16 * 6 + 48);
  View.SetName("Al\x84");
  EXPECT_EQ(View.Name(), "Al");
  EXPECT_EQ(View.LeftMargin(), 16 + 48);
}

// Moves from the edges and around the two absent cells of the last row.
TEST_F(NameWindowsTest, TheGridCursorWrapsAndSkipsTheAbsentCells) {
  struct TCase {
    int32_t Column, Row;
    uint8_t Key;
    int32_t ToColumn, ToRow;
  } const Cases[] = {
      {7, 7, VirtualKey::Down, 6, 8},   // onto an absent cell: one column back, the page switch
      {6, 8, VirtualKey::Right, 8, 8},  // over the absent cell to "<Done>"
      {8, 8, VirtualKey::Right, 0, 8},  // over the last absent cell, around to the first column
      {0, 8, VirtualKey::Left, 8, 8},
      {8, 8, VirtualKey::Left, 6, 8},
      {7, 0, VirtualKey::Up, 6, 8},
      {9, 7, VirtualKey::Down, 8, 8},
      {0, 0, VirtualKey::Up, 0, 8},
      {8, 8, VirtualKey::Down, 8, 0},
      {9, 3, VirtualKey::Right, 0, 3},
      {0, 5, VirtualKey::Left, 9, 5},
  };
  for (const TCase& C : Cases) {
    TLcfNameInputWindow Grid(Context_);
    Grid.OpenOnPage(0);
    Grid.MoveCursorTo(C.Column, C.Row);
    TakeSounds();
    Frame(Grid, C.Key);
    EXPECT_EQ(Grid.Column(), C.ToColumn) << C.Column << "," << C.Row;
    EXPECT_EQ(Grid.Row(), C.ToRow) << C.Column << "," << C.Row;
    EXPECT_EQ(CursorPlays(), 1);
  }
}

// Columns 24 pixels apart with the right half 6 further right; a command's cursor covers its
// whole label, a letter's one character cell of 12.
TEST_F(NameWindowsTest, TheGridDrawsItsLastRowAtTheCellPlacesWithAWideCursorOnACommand) {
  TLcfNameInputWindow Grid(Context_);
  Grid.OpenOnPage(0);
  Grid.MoveCursorTo(8, 8);
  EXPECT_EQ(Grid.ItemWidth(), 36);
  EXPECT_EQ(Grid.CurrentCell(), "<Done>");
  auto Expected = FrameSheet(256, 160);
  Cursor(*Expected, {202, 136, 202 + 44, 152}, 0);
  const std::pair<int, const char*> Row8[] = {{8, ", "},   {32, "$ "},  {56, "; "},
                                              {80, "@ "},  {104, "& "}, {134, "? "},
                                              {158, "<\x84\x51\x84\x85\x84\x83>"}, {206, "<Done>"}};
  for (const auto& [X, Label] : Row8) Text(*Expected, X, 136, Label, 0);
  for (int Y = 136; Y < 152; ++Y)
    for (int X = 0; X < 256; ++X)
      ASSERT_EQ(Grid.Image().ScanLine(Y)[X], Expected->ScanLine(Y)[X]) << X << ", " << Y;
  Grid.MoveCursorTo(4, 0);
  EXPECT_EQ(Grid.ItemWidth(), 12);
  EXPECT_EQ(Grid.LeftMargin(), 104);
  Grid.MoveCursorTo(5, 0);
  EXPECT_EQ(Grid.LeftMargin(), 134);
}

TEST_F(NameWindowsTest, TurningThePageDrawsTheOtherLetters) {
  TLcfNameInputWindow Grid(Context_);
  Grid.OpenOnPage(1);
  auto Letter = FrameSheet(256, 160);
  Text(*Letter, 8 + 24, 8, "\x84\x41", 0);
  const TRect Place{32, 8, 48, 24};
  auto Same = [&](const TPrismSheet& Sheet) {
    for (int Y = Place.Top; Y < Place.Bottom; ++Y)
      for (int X = Place.Left; X < Place.Right; ++X)
        if (Grid.Image().ScanLine(Y)[X] != Sheet.ScanLine(Y)[X]) return false;
    return true;
  };
  ASSERT_TRUE(HasIndex(*Letter, Place, InkOf(0)));
  EXPECT_TRUE(Same(*Letter));
  Grid.SetPage(0);
  auto Latin = FrameSheet(256, 160);
  Text(*Latin, 8 + 24, 8, "B ", 0);
  EXPECT_TRUE(Same(*Latin));
}

}  // namespace
