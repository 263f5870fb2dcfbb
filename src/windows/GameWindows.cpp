#include "windows/GameWindows.h"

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

TLcfWindow::TLcfWindow(const TWindowContext& context) : Context_(context) {}

int32_t TLcfWindow::ItemsPerRow() const { return std::max(1, Columns_); }

int32_t TLcfWindow::RingRows() const { return std::max(1, VisibleRows_ + 1); }

// ---- Setup and geometry ------------------------------------------------------------------------

void TLcfWindow::Setup(int32_t x, int32_t y, int32_t width, int32_t height, bool animate) {
  X_ = x, Y_ = y, Width_ = std::max(0, width), Height_ = std::max(0, height);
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
  // A skin that failed to load draws no background; the old pixels must not show through.
  Image_.FillArea(Image_.GetBounds(), 0);
  Skin().DrawWindow(Image_, 0, 0, Width_, Height_);
  FrameLayer_.Pixels = Image_.Pixels;
  Contents_.FillArea(Contents_.GetBounds(), 0);
  Contents_.Transparent = true;

  OpenStep_ = animate ? 1 : LastStep;
  if (CloseStep_ == 1) CloseStep_ = 0;
}

void TLcfWindow::Open(int32_t x, int32_t y, int32_t width, int32_t height, bool animate) {
  Setup(x, y, width, height, animate);
  Refresh();
}

TRect TLcfWindow::CursorRect(int32_t i) const {
  const int32_t columns = ItemsPerRow();
  const int32_t left = i % columns * ColumnWidth_ + LeftMargin_ - 4;
  const int32_t top = (i / columns - TopRow_) * RowHeight_ + TopMargin_;
  return {left, top, left + ItemWidth_ + 8, top + ItemHeight_};
}

TRect TLcfWindow::ItemRect(int32_t i) const {
  const int32_t columns = ItemsPerRow();
  const int32_t left = i % columns * ColumnWidth_ + LeftMargin_ - 4;
  const int32_t top = i / columns % RingRows() * RowHeight_ + TopMargin_;
  return {left, top, left + ItemWidth_ + 8, top + ItemHeight_};
}

// ---- Drawing into the sheets -------------------------------------------------------------------

void TLcfWindow::DrawItem(int32_t, int32_t, int32_t) {}

void TLcfWindow::DrawText(int32_t x, int32_t y, std::string_view text, int32_t color, bool immediate) {
  Skin().DrawText(Contents_, x, y, text, color);
  if (!immediate || TopRow_ != 0) return;
  // The glyphs cover rows y + 2 .. y + 13 and their shadows one more row and column.
  const int32_t width = 6 * int32_t(text.size()) + 1;
  Image_.CopyFrom(x, y + 2, {x, y + 2, x + width, y + 15}, Contents_);
}

void TLcfWindow::DrawCell(int32_t i, bool withCursor) {
  const TRect cell = CursorRect(i);
  Image_.CopyFrom(cell.Left, cell.Top, cell, FrameLayer_);
  if (CursorVisible_ && withCursor) {
    const int32_t frame = Active_ ? CursorCount_ / CursorBlinkFrames % 2 : 1;
    Skin().DrawCursor(Image_, cell, frame);
  }
  Image_.CopyFrom(cell.Left, cell.Top, ItemRect(i), Contents_);
}

void TLcfWindow::ShowFrameOnly() { Image_.Pixels = FrameLayer_.Pixels; }

void TLcfWindow::DrawRowIntoRing(int32_t row) {
  const int32_t columns = ItemsPerRow();
  for (int32_t c = 0; c < columns; ++c) {
    const int32_t i = row * columns + c;
    const TRect place = ItemRect(i);
    Contents_.FillArea(place, 0);
    if (i >= 0 && i < ItemCount_) DrawItem(place.Left + 4, place.Top, i);
  }
}

void TLcfWindow::Refresh() {
  ShowFrameOnly();
  Contents_.FillArea(Contents_.GetBounds(), 0);
  Contents_.Transparent = true;
  const int32_t columns = ItemsPerRow();
  for (int32_t n = 0; n < VisibleRows_ * columns; ++n) {
    const int32_t i = TopRow_ * columns + n;
    if (i >= 0 && i < ItemCount_) {
      const TRect place = ItemRect(i);
      DrawItem(place.Left + 4, place.Top, i);
    }
    DrawCell(i, false);
  }
}

// ---- Cursor and view ---------------------------------------------------------------------------

void TLcfWindow::SetIndex(int32_t i) {
  DrawCell(Index_, false);
  // An empty list keeps the cursor on item 0 rather than on -1, which no list can draw.
  Index_ = std::max(0, std::min(i, ItemCount_ - 1));
  const int32_t columns = ItemsPerRow();
  if (Index_ < TopRow_ * columns) SetTopRow(Index_ / columns);
  if (Index_ >= (TopRow_ + VisibleRows_) * columns) SetTopRow(Index_ / columns - VisibleRows_ + 1);
}

void TLcfWindow::SetTopRow(int32_t row) {
  TopRow_ = std::max(0, row);
  Refresh();
}

void TLcfWindow::SetCursorVisible(bool visible) {
  CursorVisible_ = visible;
  if (!visible) Active_ = false;
  CursorCount_ = 0;
  DrawCell(Index_, true);
}

void TLcfWindow::SetActive(bool value) {
  Active_ = value;
  if (value) CursorVisible_ = true;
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

int32_t TLcfWindow::MoveInColumn(uint16_t repeat) const {
  const bool down = repeat & GameButton::Down, up = repeat & GameButton::Up;
  if (VisibleRows_ < ItemCount_) {
    if (down) return std::min(ItemCount_ - 1, Index_ + 1);
    if (up) return std::max(0, Index_ - 1);
    return Index_;
  }
  // A list that fits wraps around; an empty one has nowhere to go (and nothing to divide by).
  if (ItemCount_ <= 0) return Index_;
  if (down) return (Index_ + 1) % ItemCount_;
  if (up) return (Index_ + ItemCount_ - 1) % ItemCount_;
  return Index_;
}

int32_t TLcfWindow::MoveInGrid(uint16_t repeat) const {
  const int32_t columns = ItemsPerRow();
  if (repeat & GameButton::Down) {
    const bool rowBelow = Index_ < ItemCount_ - columns || columns * (TopRow_ + VisibleRows_) < ItemCount_;
    return rowBelow ? std::min(ItemCount_ - 1, Index_ + columns) : Index_;
  }
  if (repeat & GameButton::Up) return Index_ >= columns ? std::max(0, Index_ - columns) : Index_;
  if (repeat & GameButton::Right) return std::min(ItemCount_ - 1, Index_ + 1);
  if (repeat & GameButton::Left) return std::max(0, Index_ - 1);
  return Index_;
}

void TLcfWindow::MoveCursor() {
  const uint16_t repeat = Context_.Input.Repeat;
  const int32_t columns = ItemsPerRow();
  Index_ = std::max(0, columns == 1 ? MoveInColumn(repeat) : MoveInGrid(repeat));
  // A window without a whole row has no view to scroll; it would scroll back and forth.
  if (VisibleRows_ < 1) return;
  if (Index_ < TopRow_ * columns) {
    ScrollUp();
  } else if (Index_ >= (TopRow_ + VisibleRows_) * columns) {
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
  const int32_t viewHeight = VisibleRows_ * RowHeight_, ringHeight = RingRows() * RowHeight_;
  if (viewHeight <= 0) return;
  const int32_t position = TopRow_ % RingRows() * RowHeight_ + ScrollOffset_;
  const int32_t start = (position % ringHeight + ringHeight) % ringHeight;
  const int32_t first = std::min(ringHeight - start, viewHeight);
  Image_.CopyFrom(0, TopMargin_, {0, TopMargin_ + start, Width_, TopMargin_ + start + first}, Contents_);
  const int32_t rest = viewHeight - first;
  if (rest > 0) Image_.CopyFrom(0, TopMargin_ + first, {0, TopMargin_, Width_, TopMargin_ + rest}, Contents_);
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
      const int32_t old = Index_;
      MoveCursor();
      if (Index_ != old) {
        Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
        DrawCell(old, false);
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

void TLcfWindow::DrawArrows() {
  if (FrameCount_ / ArrowBlinkFrames % 2 != 0) return;
  TPrismBoard& board = Context_.Board;
  const int32_t left = X_ + Width_ / 2 - ArrowHalfWidth;
  if (TopRow_ > 0) Skin().DrawUpArrow(board, left, Y_);
  if ((TopRow_ + VisibleRows_) * ItemsPerRow() < ItemCount_) Skin().DrawDownArrow(board, left, Y_ + Height_ - ArrowHeight);
}

void TLcfWindow::Draw() {
  if (!Exists()) return;
  if (ScrollOffset_ != 0) ComposeScrolled();
  const int32_t shrink = OpenCloseShrink();
  Context_.Board.StretchDraw({X_, Y_ + shrink, X_ + Width_, Y_ + Height_ - shrink}, Image_, Image_.GetBounds());
  DrawArrows();
}
