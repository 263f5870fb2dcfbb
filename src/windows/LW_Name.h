// The two windows of the name entry: TLcfNameViewWindow shows the name being typed in six cells
// of two bytes with its cursor under the next free cell; TLcfNameInputWindow is the grid of
// letters, two pages of 9 rows by 10 columns, with the "<Done>" and page-switch commands. The
// letter pages are fixed tables in the game's code page; the name scene owns both windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "windows/GameWindows.h"

namespace NameLetters {

constexpr int32_t PageCount = 2, Rows = 9, Columns = 10;
// A name is at most six cells of two bytes: one double-byte character or two single ones.
constexpr int32_t CellBytes = 2, MaxCells = 6, MaxBytes = CellBytes * MaxCells;
// The command cells of the last row.
constexpr int32_t CommandRow = 8, PageSwitchColumn = 6, DoneColumn = 8;

// The text of a cell of page Page (0 Latin, 1 Cyrillic); empty for the absent cells, which the
// cursor skips, and for a place outside the pages.
std::string_view Cell(int32_t Page, int32_t Row, int32_t Column);
// A command cell's text starts with "<"; its cursor is wide.
bool IsCommand(std::string_view Text);

// What the name view keeps of Text: at most MaxBytes, and no cell that would split a
// double-byte character of the game's code page, nor a lead byte that has no trail byte. The
// name ends before the first such cell, so a damaged or overlong name shows clipped.
std::string KeepWholeCells(std::string_view Text);

}  // namespace NameLetters

class TLcfNameViewWindow : public TLcfWindow {
 public:
  explicit TLcfNameViewWindow(const TWindowContext& Context);

  // Opens the window with an empty name and its cursor shown but not blinking.
  void OpenEmpty();
  // The name becomes what the cells keep of Text; the cursor moves under the next free cell.
  void SetName(std::string_view Text);
  const std::string& Name() const { return Name_; }

  // The six cells, each its two bytes or "__" while the name does not fill it.
  void Refresh() override;

 private:
  std::string Name_;
};

class TLcfNameInputWindow : public TLcfWindow {
 public:
  explicit TLcfNameInputWindow(const TWindowContext& Context);

  // Opens the grid on Page (0 or 1) with the cursor on its first cell, active.
  void OpenOnPage(int32_t Page);
  void SetPage(int32_t Page);
  // Puts the cursor on a cell; the cursor is wide on a command cell.
  void MoveCursorTo(int32_t Column, int32_t Row);

  int32_t Page() const { return Page_; }
  int32_t Column() const { return Column_; }
  int32_t Row() const { return Row_; }
  // The text of the cell under the cursor.
  std::string_view CurrentCell() const { return NameLetters::Cell(Page_, Row_, Column_); }

  // Every cell of the page at its place in the grid.
  void Refresh() override;
  // The base update, then the cursor's moves through the grid, which wrap at the edges and
  // skip the absent cells.
  void Update() override;

 private:
  struct TCellPlace {
    int32_t Column, Row;
  };
  TCellPlace StepCursor(uint16_t Repeat) const;

  int32_t Page_ = 0, Column_ = 0, Row_ = 0;
};
