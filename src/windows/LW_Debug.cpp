/*
 * Builds the row texts of the debug screen and draws its three windows from them. A position is a
 * page and a range: the left window draws the range labels of one page, and the right window draws
 * the ids of one range with their names from the database and their switch states or variable
 * values from the system state. Show stores the kind and position before Refresh, because each
 * DrawItem reads them, and then draws the cursor again. The value editor keeps its value as a
 * number and edits it one cell at a time through its sign-and-six-digit text.
 */
#include "windows/LW_Debug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "state/LGD_System.h"

namespace {

// Switches take the switch names; any other kind takes the variable names.
const TCatalog& NamesOf(const TLcfDataBase& Database, EDebugKind Kind) {
  if (Kind == EDebugKind::Switches) return Database.Switches;
  return Database.Variables;
}

}  // namespace

namespace DebugPages {

int32_t Count(const TLcfDataBase& Database, EDebugKind Kind) { return int32_t(NamesOf(Database, Kind).Count()); }

// Page 1, range 2 is position 12, so the label reads 0121 to 0130; %.4d pads to four digits, and a
// larger id simply prints longer.
std::string RangeText(EDebugKind Kind, int32_t Page, int32_t Range) {
  const int32_t First = IdAt(PositionOf(Page, Range), 0);
  char Text[48];
  std::snprintf(Text, sizeof Text, "%c\x01[\x01%.4d-%.4d\x01]", Kind == EDebugKind::Switches ? 'S' : 'V', First,
                First + IdsPerRange - 1);
  return Text;
}

// Id 12 gives "0012:", and the name follows unchanged, even when it is empty.
std::string EntryText(int32_t Id, std::string_view Name) {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%.4d:", Id);
  return Number + std::string(Name);
}

std::string SwitchText(bool On) { return On ? "[ ON ]" : "[\x01OFF\x01]"; }

// A value longer than eight characters widens the text instead of being cut; sixteen bytes hold
// any int32.
std::string VariableText(int32_t Value) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "%8d", Value);
  return Text;
}

}  // namespace DebugPages

namespace {

constexpr int32_t TextColor = 0;
// The places are left, top, right and bottom: the ranges are 96 x 176 at the left, the list 224 x
// 176 beside them, and the editor 94 x 32 over the list.
constexpr TRect RangePlace{0, 32, 96, 32 + 176};
constexpr TRect ListPlace{96, 32, 96 + 224, 32 + 176};
constexpr TRect ValuePlace{120, 104, 120 + 94, 104 + 32};
// The state of a switch and the value of a variable stand at fixed places right of the name.
constexpr int32_t SwitchX = 180, VariableX = 168;
// Seven cells twelve pixels apart, each as wide as one half-width character.
constexpr int32_t ValueCells = 7, ValueCellStep = 12, ValueCellWidth = 6;
constexpr int32_t SignCell = 0;

void SetupAt(TLcfWindow& Window, const TRect& Place) {
  Window.Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
}

}  // namespace

// ---- Ranges ------------------------------------------------------------------------------------

TLcfDebugLeftWindow::TLcfDebugLeftWindow(const TWindowContext& Context) : TLcfWindow(Context) {}

void TLcfDebugLeftWindow::OpenAt(EDebugKind Kind, int32_t Position) {
  SetupAt(*this, RangePlace);
  // The index is set before Show, because Show draws the cursor in whichever cell is current.
  SetIndex(DebugPages::RangeOf(Position));
  Show(Kind, Position);
  SetActive(true);
}

void TLcfDebugLeftWindow::Show(EDebugKind Kind, int32_t Position) {
  Kind_ = Kind;
  Page_ = DebugPages::PageOf(Position);
  Refresh();
  // A refresh draws no cursor; the list shows its cursor again at once.
  DrawCell(Index(), true);
}

void TLcfDebugLeftWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  DrawText(X, Y, DebugPages::RangeText(Kind_, Page_, I), TextColor);
}

// ---- Switches and variables --------------------------------------------------------------------

TLcfDebugRightWindow::TLcfDebugRightWindow(const TWindowContext& Context, const TLcfDataBase& Database,
                                           const TLcfgSystem& System)
    : TLcfWindow(Context), Database_(Database), System_(System) {}

void TLcfDebugRightWindow::OpenAt(EDebugKind Kind, int32_t Position, int32_t Cursor) {
  SetupAt(*this, ListPlace);
  // The cursor row is set before Show, which draws the cursor at that row; this window is not made
  // active here.
  SetIndex(Cursor);
  Show(Kind, Position);
}

void TLcfDebugRightWindow::Show(EDebugKind Kind, int32_t Position) {
  Kind_ = Kind;
  Position_ = Position;
  Refresh();
  DrawCell(Index(), true);
}

int32_t TLcfDebugRightWindow::SelectedId() const {
  // Position 3, row 4 gives id 35; with only 30 switches named, that is past the end and gives 0.
  const int32_t Id = DebugPages::IdAt(Position_, Index());
  return Id <= DebugPages::Count(Database_, Kind_) ? Id : 0;
}

void TLcfDebugRightWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const int32_t Id = DebugPages::IdAt(Position_, I);
  // Rows past the last id stay blank, so the final range of a list can show fewer entries.
  if (Id > DebugPages::Count(Database_, Kind_)) return;
  // A list with a gap in its ids shows the missing one without a name.
  const TCatalogItem* Named = NamesOf(Database_, Kind_).Find(Id);
  DrawText(X, Y, DebugPages::EntryText(Id, Named ? std::string_view(Named->Name) : std::string_view()), TextColor);
  // The state or value stands at a fixed x in the window, whatever X the row was given.
  if (Kind_ == EDebugKind::Switches)
    DrawText(SwitchX, Y, DebugPages::SwitchText(System_.GetSwitch(Id) != 0), TextColor);
  else
    DrawText(VariableX, Y, DebugPages::VariableText(System_.GetVariable(Id)), TextColor);
}

// ---- The value editor --------------------------------------------------------------------------

TLcfDebugValueWindow::TLcfDebugValueWindow(const TWindowContext& Context) : TLcfWindow(Context) {}

void TLcfDebugValueWindow::OpenWith(int32_t Value) {
  // The clamp keeps the value within six digits, so Text always fits the seven cells; 1234567
  // opens as 999999.
  Value_ = std::clamp(Value, -Limit, Limit);
  SetColumns(ValueCells);
  SetupAt(*this, ValuePlace);
  SetItemCount(ValueCells);
  SetItemWidth(ValueCellWidth);
  SetColumnWidth(ValueCellStep);
  SetIndex(ValueCells - 1);
  Refresh();
  SetActive(true);
}

std::string TLcfDebugValueWindow::Text() const {
  char Digits[16];
  // Zero reads "+000000". std::abs is applied only after the clamp, so it always has a value
  // within range.
  std::snprintf(Digits, sizeof Digits, "%c%.6d", Value_ < 0 ? '-' : '+', std::abs(Value_));
  return Digits;
}

void TLcfDebugValueWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const std::string Digits = Text();
  if (I >= 0 && I < int32_t(Digits.size())) DrawText(X, Y, std::string_view(Digits).substr(size_t(I), 1), TextColor);
}

void TLcfDebugValueWindow::Update() {
  TLcfWindow::Update();
  if (!IsOpen() || !IsActive()) return;
  // Repeat rather than Trigger lets a held key keep counting; with Up and Down both held, Up wins.
  const uint16_t Repeat = Context_.Input.Repeat;
  if (!(Repeat & (GameButton::Up | GameButton::Down))) return;
  ChangeCell(Repeat & GameButton::Up);
  Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
  RedrawCursorCell();
}

void TLcfDebugValueWindow::ChangeCell(bool Up) {
  // Negating zero leaves zero, whose text keeps the plus sign.
  if (Index() == SignCell) {
    Value_ = -Value_;
    return;
  }
  // Up adds one and Down adds nine, both modulo ten, so 9 up gives 0 and 0 down gives 9, with no
  // carry. From +000095, Up on the last cell gives +000096; Up on the cell before it gives
  // +000005.
  std::string Digits = Text();
  char& Digit = Digits[size_t(Index())];
  Digit = char('0' + (Digit - '0' + (Up ? 1 : 9)) % 10);
  // The digits after the sign are parsed again and the sign is put back, so the value stays within
  // ±999999.
  const int32_t Magnitude = std::atoi(Digits.c_str() + 1);
  Value_ = Digits[0] == '-' ? -Magnitude : Magnitude;
}

void TLcfDebugValueWindow::RedrawCursorCell() {
  // Only the cursor's cell changed, so only that cell is cleared and redrawn, four pixels in,
  // before the cursor is drawn over it again.
  const TRect Cell = ItemRect(Index());
  ContentsSheet().FillArea(Cell, 0);
  DrawItem(Cell.Left + 4, Cell.Top, Index());
  DrawCell(Index(), true);
}
