#include "windows/LW_Name.h"

#include <array>

#include "devices/MultiInput.h"
#include "graphics/GR_Font.h"

namespace NameLetters {

namespace {

using TPage = std::array<std::array<std::string_view, Columns>, Rows>;

// A letter takes a whole cell: a single-byte one is padded with a space. "" is an absent cell.
constexpr std::string_view Blank = "  ", None = "";

// The first letter is followed by the byte 0xA0 instead of a space, as the pages were made.
constexpr TPage LatinPage = {{
    {"A\xA0", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "I ", "J "},
    {"K ", "L ", "M ", "N ", "O ", "P ", "Q ", "R ", "S ", "T "},
    {"U ", "V ", "W ", "X ", "Y ", "Z ", Blank, Blank, Blank, Blank},
    {"a ", "b ", "c ", "d ", "e ", "f ", "g ", "h ", "i ", "j "},
    {"k ", "l ", "m ", "n ", "o ", "p ", "q ", "r ", "s ", "t "},
    {"u ", "v ", "w ", "x ", "y ", "z ", Blank, Blank, Blank, Blank},
    {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "0 "},
    {Blank, Blank, Blank, Blank, Blank, ". ", "! ", "* ", "= ", "- "},
    // The switch to the Cyrillic page, "<Рус>": its letters are double-byte, twelve pixels
    // each, and a longer label would run into "<Done>".
    {", ", "$ ", "; ", "@ ", "& ", "? ", "<\x84\x51\x84\x85\x84\x83>", None, "<Done>", None},
}};

// Cyrillic letters as the game's code page holds them (row 7 of its double-byte set), so they
// draw with the game's font and fill a cell each.
constexpr TPage CyrillicPage = {{
    {"\x84\x40", "\x84\x41", "\x84\x42", "\x84\x43", "\x84\x44", "\x84\x45", "\x84\x46", "\x84\x47", "\x84\x48",
     "\x84\x49"},
    {"\x84\x4A", "\x84\x4B", "\x84\x4C", "\x84\x4D", "\x84\x4E", "\x84\x4F", "\x84\x50", "\x84\x51", "\x84\x52",
     "\x84\x53"},
    {"\x84\x54", "\x84\x55", "\x84\x56", "\x84\x57", "\x84\x58", "\x84\x59", "\x84\x5A", "\x84\x5B", "\x84\x5C",
     "\x84\x5D"},
    {"\x84\x5E", "\x84\x5F", "\x84\x60", Blank, Blank, Blank, Blank, Blank, Blank, Blank},
    {"\x84\x70", "\x84\x71", "\x84\x72", "\x84\x73", "\x84\x74", "\x84\x75", "\x84\x76", "\x84\x77", "\x84\x78",
     "\x84\x79"},
    {"\x84\x7A", "\x84\x7B", "\x84\x7C", "\x84\x7D", "\x84\x7E", "\x84\x80", "\x84\x81", "\x84\x82", "\x84\x83",
     "\x84\x84"},
    {"\x84\x85", "\x84\x86", "\x84\x87", "\x84\x88", "\x84\x89", "\x84\x8A", "\x84\x8B", "\x84\x8C", "\x84\x8D",
     "\x84\x8E"},
    {"\x84\x8F", "\x84\x90", "\x84\x91", Blank, Blank, ". ", "! ", "* ", "= ", "- "},
    {Blank, Blank, Blank, Blank, Blank, "? ", "<Engl>", None, "<Done>", None},
}};

constexpr std::array<const TPage*, PageCount> Pages = {&LatinPage, &CyrillicPage};

}  // namespace

std::string_view Cell(int32_t Page, int32_t Row, int32_t Column) {
  if (Page < 0 || Page >= PageCount || Row < 0 || Row >= Rows || Column < 0 || Column >= Columns) return None;
  return (*Pages[size_t(Page)])[size_t(Row)][size_t(Column)];
}

bool IsCommand(std::string_view Text) { return !Text.empty() && Text.front() == '<'; }

std::string KeepWholeCells(std::string_view Text) {
  size_t Kept = 0;
  while (Kept < Text.size() && Kept < size_t(MaxBytes)) {
    if (!IsLeadByte(uint8_t(Text[Kept]))) {
      ++Kept;
      continue;
    }
    const bool HasTrail = Kept + 1 < Text.size() && IsTrailByte(uint8_t(Text[Kept + 1]));
    // A character that starts in a cell's second byte would be cut in two by the cells: the
    // name ends with the cell before it.
    if (!HasTrail || Kept % CellBytes != 0) {
      Kept -= Kept % CellBytes;
      break;
    }
    Kept += 2;
  }
  return std::string(Text.substr(0, Kept));
}

}  // namespace NameLetters

// ---- The name being typed ----------------------------------------------------------------------

namespace {

constexpr int32_t TextColor = 0;
// The view's six cells start 48 pixels in and are 16 apart.
constexpr int32_t ViewFirstCellX = 48, ViewCellStep = 16, CellY = 8;
constexpr TRect ViewPlace{96, 40, 96 + 192, 40 + 32};
// The grid of letters: 24 pixels a column, the right half 6 pixels further right; 16 a row.
constexpr TRect GridPlace{32, 72, 32 + 256, 72 + 160};
constexpr int32_t GridColumnStep = 24, GridRowStep = 16, GridLeft = 8, GridRightHalfShift = 6, GridTop = 8;
constexpr int32_t LetterCursorWidth = 12, GlyphWidth = 6;

void SetupAt(TLcfWindow& Window, const TRect& Place) {
  Window.Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
}

int32_t GridX(int32_t Column) {
  return GridColumnStep * Column + GridLeft + (Column >= NameLetters::Columns / 2 ? GridRightHalfShift : 0);
}

int32_t GridY(int32_t Row) { return GridRowStep * Row + GridTop; }

}  // namespace

TLcfNameViewWindow::TLcfNameViewWindow(const TWindowContext& Context) : TLcfWindow(Context) {}

void TLcfNameViewWindow::OpenEmpty() {
  SetupAt(*this, ViewPlace);
  SetItemWidth(LetterCursorWidth);
  SetItemCount(1);
  SetName("");
}

void TLcfNameViewWindow::SetName(std::string_view Text) {
  Name_ = NameLetters::KeepWholeCells(Text);
  SetLeftMargin(ViewCellStep * int32_t(Name_.size() / NameLetters::CellBytes) + ViewFirstCellX);
  Refresh();
}

void TLcfNameViewWindow::Refresh() {
  TLcfWindow::Refresh();
  if (!Exists()) return;
  const std::string_view Name = Name_;
  for (int32_t I = 0; I < NameLetters::MaxCells; ++I) {
    const size_t First = size_t(NameLetters::CellBytes * I);
    const bool Filled = Name.size() >= First + NameLetters::CellBytes;
    const std::string_view Text = Filled ? Name.substr(First, NameLetters::CellBytes) : "__";
    DrawText(ViewCellStep * I + ViewFirstCellX, CellY, Text, TextColor, true);
  }
  // The cursor under the next free cell stays visible without blinking.
  SetCursorVisible(true);
}

// ---- The grid of letters -----------------------------------------------------------------------

TLcfNameInputWindow::TLcfNameInputWindow(const TWindowContext& Context) : TLcfWindow(Context) {}

void TLcfNameInputWindow::OpenOnPage(int32_t Page) {
  SetupAt(*this, GridPlace);
  SetItemCount(1);
  Page_ = Page;
  MoveCursorTo(0, 0);
  Refresh();
  SetActive(true);
}

void TLcfNameInputWindow::SetPage(int32_t Page) {
  Page_ = Page;
  Refresh();
}

void TLcfNameInputWindow::MoveCursorTo(int32_t Column, int32_t Row) {
  DrawCell(0, false);
  Column_ = Column, Row_ = Row;
  SetLeftMargin(GridX(Column));
  SetTopMargin(GridY(Row));
  // A command's cursor covers its whole label.
  const std::string_view Text = CurrentCell();
  SetItemWidth(NameLetters::IsCommand(Text) ? GlyphWidth * int32_t(Text.size()) : LetterCursorWidth);
  // The cursor shows at its new cell at once and starts its blink there.
  SetActive(IsActive());
}

void TLcfNameInputWindow::Refresh() {
  TLcfWindow::Refresh();
  if (!Exists()) return;
  for (int32_t Row = 0; Row < NameLetters::Rows; ++Row)
    for (int32_t Column = 0; Column < NameLetters::Columns; ++Column)
      DrawText(GridX(Column), GridY(Row), NameLetters::Cell(Page_, Row, Column), TextColor);
  ImageSheet().CopyFrom(0, 0, {0, 0, Width(), Height()}, ContentsSheet());
  DrawCell(0, true);
}

TLcfNameInputWindow::TCellPlace TLcfNameInputWindow::StepCursor(uint16_t Repeat) const {
  using NameLetters::Columns, NameLetters::Rows;
  TCellPlace At{Column_, Row_};
  const bool Right = Repeat & GameButton::Right, Left = Repeat & GameButton::Left;
  if (Repeat & GameButton::Down) At.Row = (At.Row + 1) % Rows;
  if (Repeat & GameButton::Up) At.Row = (At.Row + Rows - 1) % Rows;
  if (Right) At.Column = (At.Column + 1) % Columns;
  if (Left) At.Column = (At.Column + Columns - 1) % Columns;
  auto Absent = [&] { return NameLetters::Cell(Page_, At.Row, At.Column).empty(); };
  if (Absent()) {
    if (Right) At.Column = (At.Column + 1) % Columns;
    if (Left) At.Column = (At.Column + Columns - 1) % Columns;
  }
  // The absent cells stand alone, each right of a present one.
  if (Absent()) At.Column = (At.Column + Columns - 1) % Columns;
  return At;
}

void TLcfNameInputWindow::Update() {
  TLcfWindow::Update();
  if (!IsOpen() || !IsActive()) return;
  const TCellPlace At = StepCursor(Context_.Input.Repeat);
  if (At.Column == Column_ && At.Row == Row_) return;
  Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
  MoveCursorTo(At.Column, At.Row);
}
