#include "windows/GameWindows.h"

#include <cstdio>

#include <algorithm>

#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "devices/MultiInput.h"

namespace {

// Scrolling moves this many pixels a frame, so one row takes four frames.
constexpr int32_t ScrollSpeed = 4;
// The cursor changes frame every ten frames while it is active.
constexpr int32_t CursorBlinkFrames = 10;
// The scroll arrows are shown for twenty frames and hidden for twenty.
constexpr int32_t ArrowBlinkFrames = 20;
// The animation runs from step 1 (nothing shown) to step 8 (the full window).
constexpr int32_t LastStep = 8;
// An arrow cell is 16 wide and 8 high.
constexpr int32_t ArrowHalfWidth = 8, ArrowHeight = 8;

}  // namespace

TLcfWindow::TLcfWindow(const TWindowContext& Context) : Context_(Context) {}

int32_t TLcfWindow::ItemsPerRow() const { return std::max(1, Columns_); }

int32_t TLcfWindow::RingRows() const { return std::max(1, VisibleRows_ + 1); }

// ---- Setup and geometry ------------------------------------------------------------------------

void TLcfWindow::Setup(int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Animate) {
  X_ = X, Y_ = Y, Width_ = std::max(0, Width), Height_ = std::max(0, Height);
  Columns_ = ItemsPerRow();
  ColumnWidth_ = Width_ / Columns_;
  RowHeight_ = 16;
  // A window lower than two rows has no room for an item; it keeps a ring of one row.
  VisibleRows_ = std::max(0, (Height_ - 16) / 16);
  LeftMargin_ = 8, TopMargin_ = 8;
  ItemWidth_ = ColumnWidth_ - 16, ItemHeight_ = 16;
  ItemCount_ = VisibleRows_;

  Index_ = 0, TopRow_ = 0, ScrollOffset_ = 0;
  CursorVisible_ = false, Active_ = false;
  CursorCount_ = 0, FrameCount_ = 0;

  Image_.SetSize(Width_, Height_);
  FrameLayer_.SetSize(Width_, Height_);
  Contents_.SetSize(Width_, Height_ + 16);
  Image_.Palette = Skin().Image.Palette;
  Image_.UpdatePalette();
  // The frame is drawn anew and opaque, whatever hid the last one (a transparent message).
  Image_.Transparent = false;
  // A skin that failed to load draws no background; the old pixels must not show through.
  Image_.FillArea(Image_.GetBounds(), 0);
  Skin().DrawWindow(Image_, 0, 0, Width_, Height_);
  FrameLayer_.Pixels = Image_.Pixels;
  Contents_.FillArea(Contents_.GetBounds(), 0);
  Contents_.Transparent = true;

  OpenStep_ = Animate ? 1 : LastStep;
  if (CloseStep_ == 1) CloseStep_ = 0;
}

void TLcfWindow::Open(int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Animate) {
  Setup(X, Y, Width, Height, Animate);
  Refresh();
}

TRect TLcfWindow::CursorRect(int32_t I) const {
  const int32_t Columns = ItemsPerRow();
  const int32_t Left = I % Columns * ColumnWidth_ + LeftMargin_ - 4;
  const int32_t Top = (I / Columns - TopRow_) * RowHeight_ + TopMargin_;
  return {Left, Top, Left + ItemWidth_ + 8, Top + ItemHeight_};
}

TRect TLcfWindow::ItemRect(int32_t I) const {
  const int32_t Columns = ItemsPerRow();
  const int32_t Left = I % Columns * ColumnWidth_ + LeftMargin_ - 4;
  const int32_t Top = I / Columns % RingRows() * RowHeight_ + TopMargin_;
  return {Left, Top, Left + ItemWidth_ + 8, Top + ItemHeight_};
}

// ---- Drawing into the sheets -------------------------------------------------------------------

void TLcfWindow::DrawItem(int32_t, int32_t, int32_t) {}

void TLcfWindow::DrawText(int32_t X, int32_t Y, std::string_view Text, int32_t Color, bool Immediate) {
  Skin().DrawText(Contents_, X, Y, Text, Color);
  if (!Immediate || TopRow_ != 0) return;
  // The glyphs cover rows Y + 2 .. Y + 13 and their shadows one more row and column.
  const int32_t Width = 6 * int32_t(Text.size()) + 1;
  Image_.CopyFrom(X, Y + 2, {X, Y + 2, X + Width, Y + 15}, Contents_);
}

void TLcfWindow::DrawCell(int32_t I, bool WithCursor) {
  const TRect Cell = CursorRect(I);
  Image_.CopyFrom(Cell.Left, Cell.Top, Cell, FrameLayer_);
  if (CursorVisible_ && WithCursor) {
    const int32_t Frame = Active_ ? CursorCount_ / CursorBlinkFrames % 2 : 1;
    Skin().DrawCursor(Image_, Cell, Frame);
  }
  Image_.CopyFrom(Cell.Left, Cell.Top, ItemRect(I), Contents_);
}

void TLcfWindow::ShowFrameOnly() { Image_.Pixels = FrameLayer_.Pixels; }

void TLcfWindow::DrawRowIntoRing(int32_t Row) {
  const int32_t Columns = ItemsPerRow();
  for (int32_t C = 0; C < Columns; ++C) {
    const int32_t I = Row * Columns + C;
    const TRect Place = ItemRect(I);
    Contents_.FillArea(Place, 0);
    if (I >= 0 && I < ItemCount_) DrawItem(Place.Left + 4, Place.Top, I);
  }
}

void TLcfWindow::Refresh() {
  ShowFrameOnly();
  Contents_.FillArea(Contents_.GetBounds(), 0);
  Contents_.Transparent = true;
  const int32_t Columns = ItemsPerRow();
  for (int32_t N = 0; N < VisibleRows_ * Columns; ++N) {
    const int32_t I = TopRow_ * Columns + N;
    if (I >= 0 && I < ItemCount_) {
      const TRect Place = ItemRect(I);
      DrawItem(Place.Left + 4, Place.Top, I);
    }
    DrawCell(I, false);
  }
}

// ---- Cursor and view ---------------------------------------------------------------------------

void TLcfWindow::SetIndex(int32_t I) {
  DrawCell(Index_, false);
  // An empty list keeps the cursor on item 0 rather than on -1, which no list can draw.
  Index_ = std::max(0, std::min(I, ItemCount_ - 1));
  // A window without a whole row has no view to follow the cursor.
  if (VisibleRows_ < 1) return;
  const int32_t Columns = ItemsPerRow();
  if (Index_ < TopRow_ * Columns) SetTopRow(Index_ / Columns);
  if (Index_ >= (TopRow_ + VisibleRows_) * Columns) SetTopRow(Index_ / Columns - VisibleRows_ + 1);
}

void TLcfWindow::SetTopRow(int32_t Row) {
  TopRow_ = std::max(0, Row);
  Refresh();
}

void TLcfWindow::SetCursorVisible(bool Visible) {
  CursorVisible_ = Visible;
  if (!Visible) Active_ = false;
  CursorCount_ = 0;
  DrawCell(Index_, true);
}

void TLcfWindow::SetActive(bool Value) {
  Active_ = Value;
  if (Value) CursorVisible_ = true;
  CursorCount_ = 0;
  DrawCell(Index_, true);
}

void TLcfWindow::Close() {
  SetCursorVisible(false);
  OpenStep_ = 0, CloseStep_ = 0;
  Image_.FreePixels();
  FrameLayer_.FreePixels();
  Contents_.FreePixels();
}

void TLcfWindow::StartClose() {
  if (!Exists()) return;
  Refresh();
  SetCursorVisible(false);
  OpenStep_ = 0, CloseStep_ = 1;
}

int32_t TLcfWindow::MoveInColumn(uint16_t Repeat) const {
  const bool Down = Repeat & GameButton::Down, Up = Repeat & GameButton::Up;
  if (VisibleRows_ < ItemCount_) {
    if (Down) return std::min(ItemCount_ - 1, Index_ + 1);
    if (Up) return std::max(0, Index_ - 1);
    return Index_;
  }
  // A list that fits wraps around; an empty one has nowhere to go (and nothing to divide by).
  if (ItemCount_ <= 0) return Index_;
  if (Down) return (Index_ + 1) % ItemCount_;
  if (Up) return (Index_ + ItemCount_ - 1) % ItemCount_;
  return Index_;
}

int32_t TLcfWindow::MoveInGrid(uint16_t Repeat) const {
  const int32_t Columns = ItemsPerRow();
  if (Repeat & GameButton::Down) {
    const bool RowBelow = Index_ < ItemCount_ - Columns || Columns * (TopRow_ + VisibleRows_) < ItemCount_;
    return RowBelow ? std::min(ItemCount_ - 1, Index_ + Columns) : Index_;
  }
  if (Repeat & GameButton::Up) return Index_ >= Columns ? std::max(0, Index_ - Columns) : Index_;
  if (Repeat & GameButton::Right) return std::min(ItemCount_ - 1, Index_ + 1);
  if (Repeat & GameButton::Left) return std::max(0, Index_ - 1);
  return Index_;
}

void TLcfWindow::MoveCursor() {
  const uint16_t Repeat = Context_.Input.Repeat;
  const int32_t Columns = ItemsPerRow();
  Index_ = std::max(0, Columns == 1 ? MoveInColumn(Repeat) : MoveInGrid(Repeat));
  // A window without a whole row has no view to scroll; it would scroll back and forth.
  if (VisibleRows_ < 1) return;
  if (Index_ < TopRow_ * Columns) {
    ScrollUp();
  } else if (Index_ >= (TopRow_ + VisibleRows_) * Columns) {
    ScrollDown();
  }
}

void TLcfWindow::ScrollDown() {
  DrawRowIntoRing(TopRow_ + VisibleRows_);
  ++TopRow_;
  ScrollOffset_ = -RowHeight_;
}

void TLcfWindow::ScrollUp() {
  DrawRowIntoRing(TopRow_ - 1);
  --TopRow_;
  ScrollOffset_ = RowHeight_;
}

// The view is VisibleRows_ rows of the ring, starting ScrollOffset_ pixels from the top of
// TopRow_'s ring row; where it runs past either end of the ring it continues at the other.
void TLcfWindow::ComposeScrolled() {
  ShowFrameOnly();
  const int32_t ViewHeight = VisibleRows_ * RowHeight_, RingHeight = RingRows() * RowHeight_;
  if (ViewHeight <= 0) return;
  const int32_t Position = TopRow_ % RingRows() * RowHeight_ + ScrollOffset_;
  const int32_t Start = (Position % RingHeight + RingHeight) % RingHeight;
  const int32_t First = std::min(RingHeight - Start, ViewHeight);
  Image_.CopyFrom(0, TopMargin_, {0, TopMargin_ + Start, Width_, TopMargin_ + Start + First}, Contents_);
  const int32_t Rest = ViewHeight - First;
  if (Rest > 0) Image_.CopyFrom(0, TopMargin_ + First, {0, TopMargin_, Width_, TopMargin_ + Rest}, Contents_);
}

// ---- Frames ------------------------------------------------------------------------------------

void TLcfWindow::Update() {
  ++FrameCount_;
  if (CloseStep_ >= 1 && CloseStep_ <= LastStep) {
    if (++CloseStep_ == LastStep) {
      if (OpenStep_ == 0) Close();
      CloseStep_ = 0;
    }
  } else if (OpenStep_ > 0 && OpenStep_ < LastStep) {
    ++OpenStep_;
  }
  if (!IsOpen() || !CursorVisible_) return;

  if (ScrollOffset_ == 0) {
    if (Active_) {
      const int32_t Old = Index_;
      MoveCursor();
      if (Index_ != Old) {
        Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
        DrawCell(Old, false);
        CursorCount_ = 0;
      }
    }
    if (CursorCount_ % CursorBlinkFrames == 0) DrawCell(Index_, true);
    ++CursorCount_;
  }
  if (ScrollOffset_ != 0) {
    ScrollOffset_ += std::clamp(-ScrollOffset_, -ScrollSpeed, ScrollSpeed);
    if (ScrollOffset_ == 0) {
      ComposeScrolled();
      CursorCount_ = 0;
      DrawCell(Index_, false);
    }
  }
}

// Rows cut off at the top and at the bottom by the opening or closing animation. Exact
// integer arithmetic: a window 70 high at step 2 loses exactly 30 rows on each side.
int32_t TLcfWindow::OpenCloseShrink() const {
  if (CloseStep_ == LastStep || (CloseStep_ <= 0 && OpenStep_ <= 0)) return Height_ / 2;
  if (CloseStep_ <= 0) return Height_ * (LastStep - OpenStep_) / 14;
  return Height_ * CloseStep_ / 14;
}

bool TLcfWindow::ArrowsLit() const { return FrameCount_ / ArrowBlinkFrames % 2 == 0; }

void TLcfWindow::DrawUpArrow() { Skin().DrawUpArrow(Context_.Board, X_ + Width_ / 2 - ArrowHalfWidth, Y_); }

void TLcfWindow::DrawDownArrow() {
  Skin().DrawDownArrow(Context_.Board, X_ + Width_ / 2 - ArrowHalfWidth, Y_ + Height_ - ArrowHeight);
}

void TLcfWindow::DrawScrollArrows() {
  if (!ArrowsLit()) return;
  if (TopRow_ > 0) DrawUpArrow();
  if ((TopRow_ + VisibleRows_) * ItemsPerRow() < ItemCount_) DrawDownArrow();
}

void TLcfWindow::Draw() {
  if (!Exists()) return;
  if (ScrollOffset_ != 0) ComposeScrolled();
  const int32_t Shrink = OpenCloseShrink();
  Context_.Board.StretchDraw({X_, Y_ + Shrink, X_ + Width_, Y_ + Height_ - Shrink}, Image_, Image_.GetBounds());
  DrawScrollArrows();
}

std::string FormatNumber(const char* Format, int32_t Value) {
  char Text[32];
  std::snprintf(Text, sizeof Text, Format, Value);
  return Text;
}
