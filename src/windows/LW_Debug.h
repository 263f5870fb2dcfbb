// The three windows of the test-play debug screen: TLcfDebugLeftWindow lists the ten ranges of
// ten ids of one page of switches or variables, TLcfDebugRightWindow the ten switches (on or
// off) or variables (with their values) of the chosen range, and TLcfDebugValueWindow is the
// seven-cell editor of a variable's value. The debug scene owns them; the right list reads the
// database's names and the system state's values it is given and owns neither.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "windows/GameWindows.h"

class TLcfDataBase;
class TLcfgSystem;

enum class EDebugKind : int32_t { Switches = 0, Variables = 1 };

namespace DebugPages {

constexpr int32_t IdsPerRange = 10, RangesPerPage = 10, IdsPerPage = IdsPerRange * RangesPerPage;

// A list's place is page * 10 + range: the page counts hundreds of ids, the range tens.
constexpr int32_t PageOf(int32_t Position) { return Position / RangesPerPage; }
constexpr int32_t RangeOf(int32_t Position) { return Position % RangesPerPage; }
constexpr int32_t PositionOf(int32_t Page, int32_t Range) { return Page * RangesPerPage + Range; }
// The id in row Row (0..9) of the right list at Position.
constexpr int32_t IdAt(int32_t Position, int32_t Row) { return Position * IdsPerRange + Row + 1; }
// The page that holds the last of Count ids; page 0 when there are none.
constexpr int32_t LastPage(int32_t Count) { return Count > 0 ? (Count - 1) / IdsPerPage : 0; }
constexpr EDebugKind OtherKind(EDebugKind Kind) {
  return Kind == EDebugKind::Switches ? EDebugKind::Variables : EDebugKind::Switches;
}

// How many switches or variables the database names.
int32_t Count(const TLcfDataBase& Database, EDebugKind Kind);

// The row texts, byte for byte; 0x01 is the narrow three-pixel space.
// "S" or "V", then the range's first and last id: "S\x01[\x010001-0010\x01]".
std::string RangeText(EDebugKind Kind, int32_t Page, int32_t Range);
// The id and its name: "0012:Door open".
std::string EntryText(int32_t Id, std::string_view Name);
// "[ ON ]", or "[\x01OFF\x01]".
std::string SwitchText(bool On);
// The value right-aligned in eight places.
std::string VariableText(int32_t Value);

}  // namespace DebugPages

class TLcfDebugLeftWindow : public TLcfWindow {
 public:
  explicit TLcfDebugLeftWindow(const TWindowContext& Context);

  // Opens at the left edge with the cursor on the position's range, active.
  void OpenAt(EDebugKind Kind, int32_t Position);
  // The ranges of the position's page of Kind, drawn anew.
  void Show(EDebugKind Kind, int32_t Position);

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  EDebugKind Kind_ = EDebugKind::Switches;
  int32_t Page_ = 0;
};

class TLcfDebugRightWindow : public TLcfWindow {
 public:
  TLcfDebugRightWindow(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgSystem& System);

  // Opens right of the range list with the cursor on row Cursor, hidden until the list is
  // made active.
  void OpenAt(EDebugKind Kind, int32_t Position, int32_t Cursor);
  // The ten entries of the position's range of Kind, drawn anew.
  void Show(EDebugKind Kind, int32_t Position);
  // The id in the cursor's row; 0 when the database names no such switch or variable.
  int32_t SelectedId() const;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfDataBase& Database_;
  const TLcfgSystem& System_;
  EDebugKind Kind_ = EDebugKind::Switches;
  int32_t Position_ = 0;
};

class TLcfDebugValueWindow : public TLcfWindow {
 public:
  // Six digits are all the editor holds.
  static constexpr int32_t Limit = 999999;

  explicit TLcfDebugValueWindow(const TWindowContext& Context);

  // Opens over the lists with Value (brought within -Limit..Limit) and the cursor on the last
  // digit, active.
  void OpenWith(int32_t Value);
  int32_t Value() const { return Value_; }
  // The sign, then six digits: "-000005".
  std::string Text() const;

  // The base update moves between the cells; Up and Down then change the cell under the
  // cursor: the sign cell negates, a digit cell counts up or down and wraps.
  void Update() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  void ChangeCell(bool Up);
  void RedrawCursorCell();

  int32_t Value_ = 0;
};
