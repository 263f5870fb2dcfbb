#include "windows/GameWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "devices/MultiInput.h"
#include "graphics/PrismBoard.h"

namespace {

// Items paint an 8-pixel block of index 220 + I over their whole row, so a column of the
// composed image tells which item shows at which height. No skin index is that high.
constexpr int ItemIndexBase = 220;

class TBlockWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override {
    ContentsSheet().FillArea({X, Y, X + 8, Y + 16}, uint8_t(ItemIndexBase + I));
  }
};

using WindowTest = TWindowFixture;

// The items seen down column 9 of the image's interior (rows 8..71 of an 80-high window), as
// runs "item:rows"; "-" for rows without an item.
std::string ItemColumn(const TLcfWindow& Window) {
  std::string Runs;
  std::string Last;
  int Count = 0;
  auto Flush = [&] {
    if (Count) Runs += (Runs.empty() ? "" : " ") + Last + ":" + std::to_string(Count);
  };
  for (int Y = 8; Y < 72; ++Y) {
    const int Index = Window.Image().ScanLine(Y)[9];
    const std::string Item = Index >= ItemIndexBase ? std::to_string(Index - ItemIndexBase) : "-";
    if (Item != Last) {
      Flush();
      Last = Item;
      Count = 0;
    }
    ++Count;
  }
  Flush();
  return Runs;
}

// The board rows in column X that hold any colour: first row and count (all rows are one band).
struct TBand {
  int Top = -1, Rows = 0;
};
TBand LitBand(const TPrismBoard& Board, int X) {
  TBand Band;
  for (int Y = 0; Y < Board.Height(); ++Y)
    if (Board.ScanLine(Y)[X] != 0) {
      if (Band.Top < 0) Band.Top = Y;
      ++Band.Rows;
    }
  return Band;
}

}  // namespace

TEST_F(WindowTest, GeometryFollowsTheSize) {
  struct Case {
    int Width, Height, Columns;
    int VisibleRows, ColumnWidth, ItemWidth;
  } const Cases[] = {
      {64, 80, 1, 4, 64, 48},
      {64, 32, 1, 1, 64, 48},
      {100, 47, 2, 1, 50, 34},
      {90, 96, 3, 5, 30, 14},
  };
  for (const Case& C : Cases) {
    TLcfWindow Window(Context_);
    Window.SetColumns(C.Columns);
    Window.Setup(10, 20, C.Width, C.Height, false);
    EXPECT_EQ(Window.VisibleRows(), C.VisibleRows) << C.Height;
    EXPECT_EQ(Window.ItemCount(), C.VisibleRows) << C.Height;
    EXPECT_EQ(Window.ColumnWidth(), C.ColumnWidth) << C.Width;
    EXPECT_EQ(Window.ItemWidth(), C.ItemWidth) << C.Width;
    EXPECT_EQ(Window.Contents().Height(), C.Height + 16);
    EXPECT_TRUE(Window.IsOpen());
  }
}

TEST_F(WindowTest, OpeningAndClosingShowAGrowingAndShrinkingBand) {
  // Heights H - 2 Trunc(H (1 - (k - 1)/7) / 2) for step k, worked out by hand for H = 80
  // (and 70, where 70 * 6/14 is exactly 30).
  struct Case {
    int Height;
    std::vector<int> Rows;  // after Open, then after each Update
  } const Cases[] = {
      {80, {0, 12, 24, 36, 46, 58, 70, 80, 80}},
      {70, {0, 10, 20, 30, 40, 50, 60, 70}},
  };
  for (const Case& C : Cases) {
    TLcfWindow Window(Context_);
    Window.Open(40, 40, 64, C.Height, true);
    for (size_t K = 0; K < C.Rows.size(); ++K) {
      if (K > 0) Window.Update();
      Board().Clear();
      Window.Draw();
      const TBand Band = LitBand(Board(), 72);
      EXPECT_EQ(Band.Rows, C.Rows[K]) << "height " << C.Height << " step " << K + 1;
      if (Band.Rows) {
        EXPECT_EQ(Band.Top, 40 + (C.Height - C.Rows[K]) / 2);
      }
    }
  }
  TLcfWindow Window(Context_);
  Window.Open(40, 40, 64, 80, false);
  Window.StartClose();
  const int Closing[] = {70, 58, 46, 36, 24, 12, 0};
  for (int K = 0; K < 7; ++K) {
    Board().Clear();
    Window.Draw();
    EXPECT_EQ(LitBand(Board(), 72).Rows, Closing[K]) << "close step " << K + 1;
    Window.Update();
  }
}

TEST_F(WindowTest, StartCloseFreesTheWindowAfterSevenUpdates) {
  TLcfWindow Window(Context_);
  Window.Open(0, 0, 64, 80, false);
  Window.SetActive(true);
  Window.StartClose();
  EXPECT_FALSE(Window.IsOpen());
  EXPECT_FALSE(Window.IsCursorVisible());
  for (int K = 1; K <= 6; ++K) Window.Update();
  EXPECT_TRUE(Window.Exists());
  Window.Update();
  EXPECT_FALSE(Window.Exists());
  EXPECT_EQ(Window.IsClosing(), false);
  Board().Clear();
  Window.Draw();
  EXPECT_EQ(LitBand(Board(), 32).Rows, 0);
}

TEST_F(WindowTest, ReopeningRightAfterStartCloseOpensNormally) {
  TLcfWindow Window(Context_);
  Window.Open(0, 0, 64, 80, false);
  Window.StartClose();
  Window.Open(0, 0, 64, 80, false);
  EXPECT_TRUE(Window.IsOpen());
}

TEST_F(WindowTest, CursorKeysMoveWrapOrStopAndPlayTheCursorSound) {
  struct Case {
    const char* Name;
    int Columns, ItemCount, Start;
    uint8_t Key;
    int Expected;
  } const Cases[] = {
      {"down on the last item of a list that fits wraps", 1, 3, 2, VirtualKey::Down, 0},
      {"up on the first item of a list that fits wraps", 1, 3, 0, VirtualKey::Up, 2},
      {"down on the last item of a longer list stays", 1, 6, 5, VirtualKey::Down, 5},
      {"up on the first item of a longer list stays", 1, 6, 0, VirtualKey::Up, 0},
      {"down in a longer list", 1, 6, 1, VirtualKey::Down, 2},
      {"left and right are for grids", 1, 3, 1, VirtualKey::Right, 1},
      {"down in a grid to a short last row", 2, 7, 4, VirtualKey::Down, 6},
      {"down in a grid from the last row stays", 2, 7, 6, VirtualKey::Down, 6},
      // Item 5's column has nothing below it, and the view shows every row.
      {"down in a grid onto an empty place stays", 2, 7, 5, VirtualKey::Down, 5},
      {"up in the first grid row stays", 2, 7, 1, VirtualKey::Up, 1},
      {"up in a grid", 2, 7, 3, VirtualKey::Up, 1},
      {"right stops at the last item", 2, 7, 6, VirtualKey::Right, 6},
      {"left stops at item 0", 2, 7, 0, VirtualKey::Left, 0},
      {"right moves into the next row", 2, 7, 1, VirtualKey::Right, 2},
      {"an empty list that fits has nowhere to go", 1, 0, 0, VirtualKey::Down, 0},
      {"an empty grid has nowhere to go", 2, 0, 0, VirtualKey::Right, 0},
  };
  for (const Case& C : Cases) {
    TLcfWindow Window(Context_);
    Window.SetColumns(C.Columns);
    Window.Open(0, 0, 100, 80, false);
    Window.SetItemCount(C.ItemCount);
    Window.SetIndex(C.Start);
    Window.SetActive(true);
    CursorPlays();
    Frame(Window, C.Key);
    EXPECT_EQ(Window.Index(), C.Expected) << C.Name;
    EXPECT_EQ(CursorPlays(), C.Expected != C.Start ? 1 : 0) << C.Name;
  }
}

TEST_F(WindowTest, AnInactiveCursorDoesNotMove) {
  TLcfWindow Window(Context_);
  Window.Open(0, 0, 64, 80, false);
  Window.SetItemCount(3);
  Window.SetCursorVisible(true);
  Frame(Window, VirtualKey::Down);
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(CursorPlays(), 0);
}

TEST_F(WindowTest, AnEmptyListWithAnActiveCursorStaysOnItemZero) {
  // The wrap-around of a list that fits divides by the item count; with no items the cursor
  // must simply stay.
  TLcfWindow Window(Context_);
  Window.Open(0, 0, 64, 80, false);
  Window.SetItemCount(0);
  Window.SetIndex(3);
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(Window.TopRow(), 0);
  Window.SetActive(true);
  for (uint8_t Key : {VirtualKey::Down, VirtualKey::Up, uint8_t(0)}) Frame(Window, Key);
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(Window.TopRow(), 0);
  EXPECT_EQ(CursorPlays(), 0);
}

TEST_F(WindowTest, AnActiveCursorBlinksEveryTenFramesAnInactiveOneShowsFrameOne) {
  // Cursor cell of item 0: (4, 8)-(60, 24); pixel (15, 11) lies on its top edge.
  auto CursorFrame = [](const TLcfWindow& Window) { return (Window.Image().ScanLine(11)[15] - 34) / 16; };
  TLcfWindow Active(Context_), Visible(Context_);
  for (TLcfWindow* Window : {&Active, &Visible}) Window->Open(0, 0, 64, 80, false);
  Active.SetActive(true);
  Visible.SetCursorVisible(true);
  std::string ActiveFrames, VisibleFrames;
  for (int Update = 1; Update <= 31; ++Update) {
    Active.Update();
    Visible.Update();
    if (Update % 5 == 1) {
      ActiveFrames += std::to_string(CursorFrame(Active));
      VisibleFrames += std::to_string(CursorFrame(Visible));
    }
  }
  // Updates 1, 6, 11, 16, 21, 26, 31.
  EXPECT_EQ(ActiveFrames, "0011001");
  EXPECT_EQ(VisibleFrames, "1111111");
}

TEST_F(WindowTest, ScrollingSlidesOneRowOverFourFrames) {
  struct Case {
    const char* Name;
    int Start;  // the cursor item, placed with SetIndex (or SetTopRow 1 + SetIndex 1)
    uint8_t Key;
    std::vector<std::string> Frames;
  } const Cases[] = {
      {"down from the last visible row", 3, VirtualKey::Down,
       {"0:12 1:16 2:16 3:16 4:4", "0:8 1:16 2:16 3:16 4:8", "0:4 1:16 2:16 3:16 4:12", "1:16 2:16 3:16 4:16"}},
      // Top row 5 lies at the start of the ring of five rows: the outgoing row comes from its
      // end and must still slide out.
      {"down onto the start of the ring", 7, VirtualKey::Down,
       {"4:12 5:16 6:16 7:16 8:4", "4:8 5:16 6:16 7:16 8:8", "4:4 5:16 6:16 7:16 8:12", "5:16 6:16 7:16 8:16"}},
      {"up from the first visible row", -1, VirtualKey::Up,
       {"0:4 1:16 2:16 3:16 4:12", "0:8 1:16 2:16 3:16 4:8", "0:12 1:16 2:16 3:16 4:4", "0:16 1:16 2:16 3:16"}},
  };
  for (const Case& C : Cases) {
    TBlockWindow Window(Context_);
    Window.Open(0, 0, 64, 80, false);
    Window.SetItemCount(10);
    if (C.Start < 0) {
      Window.SetTopRow(1);
      Window.SetIndex(1);
    } else {
      Window.SetIndex(C.Start);
    }
    Window.SetActive(true);
    CursorPlays();
    Frame(Window, C.Key);
    EXPECT_EQ(CursorPlays(), 1) << C.Name;
    for (size_t F = 0; F < C.Frames.size(); ++F) {
      if (F > 0) Frame(Window);
      EXPECT_EQ(ItemColumn(Window), C.Frames[F]) << C.Name << ", frame " << F + 1;
    }
    EXPECT_FALSE(Window.IsScrolling()) << C.Name;
  }
}

TEST_F(WindowTest, TheCursorReturnsTheFrameAfterAScrollEnds) {
  TLcfWindow Window(Context_);
  Window.Open(0, 0, 64, 80, false);
  Window.SetItemCount(10);
  Window.SetIndex(3);
  Window.SetActive(true);
  Frame(Window, VirtualKey::Down);
  for (int F = 2; F <= 4; ++F) Frame(Window);
  // The new item 4 sits on the last visible row, cell (4, 56)-(60, 72), without cursor yet.
  EXPECT_EQ(Window.Image().ScanLine(59)[15], Window.FrameLayer().ScanLine(59)[15]);
  Frame(Window);
  EXPECT_EQ(Window.Image().ScanLine(59)[15], 34);
}

TEST_F(WindowTest, ScrollArrowsBlinkEveryTwentyFramesWhenThereIsMore) {
  // Window at (40, 40), 64 x 80: the arrows go to x 64, at y 40 and y 112. The up arrow's
  // top-left pixel is index 21, the down arrow's 25; the frame there is 17/18 and 28/29.
  TLcfWindow Window(Context_);
  Window.Open(40, 40, 64, 80, false);
  Window.SetItemCount(6);
  Window.SetTopRow(1);
  TLcfWindow Plain(Context_);
  Plain.Open(140, 40, 64, 80, false);
  struct Case {
    int Updates;
    bool Shown;
  } const Cases[] = {{1, true}, {19, true}, {20, false}, {39, false}, {40, true}};
  int Done = 0;
  for (const Case& C : Cases) {
    for (; Done < C.Updates; ++Done) {
      Window.Update();
      Plain.Update();
    }
    Board().Clear();
    Window.Draw();
    Plain.Draw();
    EXPECT_EQ(Board().ScanLine(40)[64] == WordOf(21), C.Shown) << C.Updates;
    EXPECT_EQ(Board().ScanLine(112)[64] == WordOf(25), C.Shown) << C.Updates;
    EXPECT_NE(Board().ScanLine(40)[164], WordOf(21));
    EXPECT_NE(Board().ScanLine(112)[164], WordOf(25));
  }
}

TEST_F(WindowTest, ImmediateTextShowsWithoutRefreshOnlyWhileUnscrolled) {
  // Text colour 0 is index 176 in the skin.
  auto Inked = [](const TLcfWindow& Window) {
    for (int Y = 8; Y < 24; ++Y)
      for (int X = 8; X < 20; ++X)
        if (Window.Image().ScanLine(Y)[X] == 176) return true;
    return false;
  };
  struct Case {
    bool Immediate;
    int TopRow;
    bool Shown;
  } const Cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}};
  for (const Case& C : Cases) {
    TLcfWindow Window(Context_);
    Window.Open(0, 0, 64, 80, false);
    Window.SetItemCount(10);
    Window.SetTopRow(C.TopRow);
    Window.DrawText(8, 8, "AB", 0, C.Immediate);
    EXPECT_EQ(Inked(Window), C.Shown) << C.Immediate << " " << C.TopRow;
  }
}

TEST_F(WindowTest, AWindowShowsItsFrameAndCursorOnTheBoard) {
  // 64 x 48 at (100, 60): two rows; the active cursor on item 1 is the cell (4, 24)-(60, 40)
  // in cursor frame 0 after the first update.
  TLcfWindow Window(Context_);
  Window.Open(100, 60, 64, 48, false);
  Window.SetIndex(1);
  Window.SetActive(true);
  Frame(Window);
  auto Expected = FrameSheet(64, 48);
  Cursor(*Expected, {4, 24, 60, 40}, 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
  EXPECT_EQ(FirstBoardDifference(Board(), 100, 60, *Expected), "");
}

TEST_F(WindowTest, SetIndexKeepsTheCursorInTheListAndInView) {
  struct Case {
    int ItemCount, TopRow, Target;
    int Index, ExpectedTopRow;
  } const Cases[] = {
      {10, 0, 2, 2, 0},   // visible: the view stays
      {10, 0, 7, 7, 4},   // below the view: it becomes the last visible row
      {10, 6, 1, 1, 1},   // above the view: it becomes the first
      {10, 0, 25, 9, 6},  // past the end: the last item
      {10, 5, -3, 0, 0},  // before the start: item 0
      {0, 0, 3, 0, 0},    // an empty list: item 0, never -1
  };
  for (const Case& C : Cases) {
    TLcfWindow Window(Context_);
    Window.Open(0, 0, 64, 80, false);
    Window.SetItemCount(C.ItemCount);
    Window.SetTopRow(C.TopRow);
    Window.SetIndex(C.Target);
    EXPECT_EQ(Window.Index(), C.Index) << C.Target;
    EXPECT_EQ(Window.TopRow(), C.ExpectedTopRow) << C.Target;
  }
}

TEST_F(WindowTest, WindowsWithoutAWholeRowOrWithoutColumnsStillWork) {
  // Below 32 pixels a window has no item row: the ring is one row and nothing divides by zero;
  // a column count of 0 counts as 1.
  struct Case {
    int Height, Columns;
    int VisibleRows, ColumnWidth;
  } const Cases[] = {{31, 1, 0, 64}, {16, 1, 0, 64}, {8, 2, 0, 32}, {0, 1, 0, 64}, {48, 0, 2, 64}, {48, -3, 2, 64}};
  for (const Case& C : Cases) {
    TBlockWindow Window(Context_);
    Window.SetColumns(C.Columns);
    Window.Open(10, 10, 64, C.Height, false);
    EXPECT_EQ(Window.VisibleRows(), C.VisibleRows) << C.Height;
    EXPECT_EQ(Window.Columns(), 1 + (C.Columns == 2)) << C.Columns;
    EXPECT_EQ(Window.ColumnWidth(), C.ColumnWidth) << C.Columns;
    Window.SetItemCount(5);
    Window.SetIndex(3);
    Window.SetActive(true);
    for (uint8_t Key : {VirtualKey::Down, VirtualKey::Right, VirtualKey::Up, uint8_t(0)}) Frame(Window, Key);
    EXPECT_FALSE(Window.IsScrolling()) << C.Height;
    if (C.VisibleRows == 0) {
      EXPECT_EQ(Window.TopRow(), 0) << C.Height;
    }
  }
}

TEST_F(WindowTest, SetupShowsTheFrameAgainAfterItWasHidden) {
  // The message window hides its frame by making the image transparent; a window set up anew
  // is opaque and shown.
  class THidingWindow : public TLcfWindow {
   public:
    using TLcfWindow::TLcfWindow;
    void Hide() { ImageSheet().Transparent = true; }
  } Window(Context_);
  Window.Open(0, 0, 64, 48, false);
  Window.Hide();
  EXPECT_FALSE(Window.IsShown());
  Window.Open(0, 0, 64, 48, false);
  EXPECT_TRUE(Window.IsShown());
}

TEST_F(WindowTest, AGridScrollsWholeRowsOfItsColumns) {
  // 64 x 48 in two columns: two rows of two items show; the blocks of the left column lie at
  // x 8, of the right at x 40. Down from item 3 brings the row of items 4 and 5 in.
  TBlockWindow Window(Context_);
  Window.SetColumns(2);
  Window.Open(0, 0, 64, 48, false);
  Window.SetItemCount(7);
  Window.Refresh();
  Window.SetIndex(3);
  Window.SetActive(true);
  Frame(Window, VirtualKey::Down);
  for (int F = 2; F <= 4; ++F) Frame(Window);
  EXPECT_FALSE(Window.IsScrolling());
  EXPECT_EQ(Window.TopRow(), 1);
  EXPECT_EQ(Window.Index(), 5);
  auto ItemAt = [&](int X, int Y) { return Window.Image().ScanLine(Y)[X] - ItemIndexBase; };
  EXPECT_EQ(ItemAt(9, 12), 2);
  EXPECT_EQ(ItemAt(41, 12), 3);
  EXPECT_EQ(ItemAt(9, 28), 4);
  EXPECT_EQ(ItemAt(41, 28), 5);
  // Down again brings the last row, whose right place is empty.
  Frame(Window, VirtualKey::Down);
  for (int F = 2; F <= 4; ++F) Frame(Window);
  EXPECT_EQ(Window.Index(), 6);
  EXPECT_EQ(ItemAt(9, 28), 6);
  EXPECT_LT(Window.Image().ScanLine(28)[41], ItemIndexBase);
}
