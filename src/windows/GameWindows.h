// TLcfWindow: the base of every in-game window (menus, lists, status panels, the message
// window). A window pre-renders itself into 8-bit sheets that share the skin's palette: the
// frame layer (background and border), the contents layer (items, drawn by subclasses into a
// ring of VisibleRows + 1 rows so a scroll can draw the incoming row before the view moves) and
// the composed image that Draw stretches onto the screen board. Scenes own their windows, call
// Update once a frame and Draw when the frame is drawn.
//
// A window reaches the board, the skin, the input and the system sounds only through the
// context it was built with (windows/WindowContext.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/PrismSheet.h"
#include "graphics/PrismTypes.h"
#include "windows/WindowContext.h"

class TLcfWindow {
 public:
  explicit TLcfWindow(const TWindowContext& Context);
  virtual ~TLcfWindow() = default;
  TLcfWindow(const TLcfWindow&) = delete;
  TLcfWindow& operator=(const TLcfWindow&) = delete;

  // Geometry and a fresh state; the frame is composed, the contents are empty. Animate starts
  // the opening animation, otherwise the window is open at once. The items are as many as the
  // window shows, in the columns set before.
  void Setup(int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Animate);
  // Setup, then Refresh.
  void Open(int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Animate);
  // Moves the window on the screen and nothing else: its pictures, cursor, scroll and
  // animation go on as they are, so a window can slide a few pixels a frame.
  void MoveTo(int32_t X, int32_t Y) { X_ = X, Y_ = Y; }
  // Items per row. The item places follow at once; the column width follows at the next Setup.
  void SetColumns(int32_t Count) { Columns_ = Count; }
  void SetItemCount(int32_t Count) { ItemCount_ = Count; }

  bool Exists() const { return Image_.Width() > 0 && Image_.Height() > 0; }
  bool IsOpen() const { return Exists() && CloseStep_ == 0 && OpenStep_ == 8; }
  // The message window hides its frame by making the image transparent.
  bool IsShown() const { return IsOpen() && !Image_.Transparent; }
  bool IsActive() const { return Active_; }
  bool IsCursorVisible() const { return CursorVisible_; }
  bool IsClosing() const { return CloseStep_ != 0; }
  bool IsScrolling() const { return ScrollOffset_ != 0; }

  int32_t X() const { return X_; }
  int32_t Y() const { return Y_; }
  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }
  int32_t Columns() const { return Columns_; }
  int32_t ColumnWidth() const { return ColumnWidth_; }
  int32_t VisibleRows() const { return VisibleRows_; }
  int32_t ItemWidth() const { return ItemWidth_; }
  int32_t ItemCount() const { return ItemCount_; }
  int32_t Index() const { return Index_; }
  int32_t TopRow() const { return TopRow_; }
  int32_t RowHeight() const { return RowHeight_; }
  int32_t LeftMargin() const { return LeftMargin_; }
  int32_t TopMargin() const { return TopMargin_; }
  int32_t ItemHeight() const { return ItemHeight_; }
  int32_t ScrollOffset() const { return ScrollOffset_; }
  int32_t CursorCount() const { return CursorCount_; }
  int32_t OpenStep() const { return OpenStep_; }
  int32_t CloseStep() const { return CloseStep_; }
  int32_t FrameCount() const { return FrameCount_; }
  // The composed window as Draw shows it, and its two layers.
  const TPrismSheet& Image() const { return Image_; }
  const TPrismSheet& FrameLayer() const { return FrameLayer_; }
  const TPrismSheet& Contents() const { return Contents_; }

  // The cursor's cell of item I in image coordinates (depends on TopRow).
  virtual TRect CursorRect(int32_t I) const;
  // Item I's place in the ring of contents (independent of TopRow).
  virtual TRect ItemRect(int32_t I) const;
  // Draws text into the contents; Immediate also shows it in the image at once while the view
  // is unscrolled (TopRow 0), so a single changed line needs no Refresh.
  virtual void DrawText(int32_t X, int32_t Y, std::string_view Text, int32_t Color, bool Immediate = false);

  // Restores the cell of item I from the frame, draws the cursor over it when WithCursor and
  // the cursor is visible, then the item on top.
  void DrawCell(int32_t I, bool WithCursor);
  // Redraws every visible item into the contents and composes the image anew (without the
  // cursor; the next blink step brings it back).
  virtual void Refresh();
  void SetIndex(int32_t I);
  void SetTopRow(int32_t Row);
  void SetCursorVisible(bool Visible);
  void SetActive(bool Value);
  // Frees the window at once: it no longer exists.
  virtual void Close();
  // Starts the closing animation; the window frees itself seven updates later.
  virtual void StartClose();

  virtual void Update();
  virtual void Draw();

 protected:
  // Draws item I into the contents with its text starting at (X, Y). Nothing here.
  virtual void DrawItem(int32_t X, int32_t Y, int32_t I);
  // Cursor movement from the input's repeat signal, and the one-row scrolls it starts.
  virtual void MoveCursor();
  virtual void ScrollDown();
  virtual void ScrollUp();
  // The image from the frame and the ring of rows at the current scroll position.
  virtual void ComposeScrolled();

  // Item layouts other than the plain list (a message's choices, the digits of a number input)
  // move the item cells after Setup; they last until the next Setup.
  void SetLeftMargin(int32_t Value) { LeftMargin_ = Value; }
  void SetTopMargin(int32_t Value) { TopMargin_ = Value; }
  void SetItemWidth(int32_t Value) { ItemWidth_ = Value; }
  void SetColumnWidth(int32_t Value) { ColumnWidth_ = Value; }

  // The arrows blink twenty frames on, twenty off, counted from Setup or from this call.
  void RestartArrowBlink() { FrameCount_ = 0; }
  bool ArrowsLit() const;
  // The scroll arrows' places: centred on the top and on the bottom edge.
  void DrawUpArrow();
  void DrawDownArrow();

  TLcfSystemGraphic& Skin() const { return Context_.Skin; }
  TPrismSheet& ContentsSheet() { return Contents_; }
  TPrismSheet& ImageSheet() { return Image_; }
  TPrismSheet& FrameLayerSheet() { return FrameLayer_; }

  TWindowContext Context_;

 private:
  // Columns and the ring size as divisors: never below 1, whatever a subclass stored.
  int32_t ItemsPerRow() const;
  int32_t RingRows() const;
  void DrawRowIntoRing(int32_t Row);
  void ShowFrameOnly();
  int32_t OpenCloseShrink() const;
  void DrawScrollArrows();
  // The cursor index a one-column list moves to, or Index when it does not move.
  int32_t MoveInColumn(uint16_t Repeat) const;
  int32_t MoveInGrid(uint16_t Repeat) const;

  int32_t Columns_ = 1;
  TPrismSheet Image_;       // the composed window, Width x Height
  TPrismSheet FrameLayer_;  // background and border only
  TPrismSheet Contents_;    // the ring of item rows, Width x (Height + 16), index 0 transparent
  int32_t X_ = 0, Y_ = 0, Width_ = 0, Height_ = 0;
  int32_t ColumnWidth_ = 0;
  int32_t RowHeight_ = 16;
  int32_t VisibleRows_ = 0;
  int32_t LeftMargin_ = 8, TopMargin_ = 8;
  int32_t ItemWidth_ = 0, ItemHeight_ = 16;
  int32_t ItemCount_ = 0;
  int32_t Index_ = 0;
  int32_t TopRow_ = 0;
  // Pixels still to scroll: -16 after scrolling down, +16 after scrolling up, 4 a frame to 0.
  int32_t ScrollOffset_ = 0;
  bool CursorVisible_ = false, Active_ = false;
  int32_t CursorCount_ = 0;               // frames since the cursor last moved or was reset
  int32_t OpenStep_ = 0, CloseStep_ = 0;  // 0..8
  int32_t FrameCount_ = 0;                // frames since Setup, for the arrow blink
};

// One number in a printf format ("%3d", "/%3d"), as the windows show their figures.
std::string FormatNumber(const char* Format, int32_t Value);
