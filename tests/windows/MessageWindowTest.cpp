// The message window around its text: where it opens, choices, number input, the face, the
// wait arrow, the gold window and closing; and the message pool.
#include <algorithm>

#include "MessageFixture.h"

namespace {

using EScene = TMessageStage::EScene;

// The skin's cursor: frame f has index 34 + 16 f on its top edge (looked at 9 pixels right of
// the cell's corner and one down, above any text) and 32 + 16 f on its top-left corner piece.
bool CursorEdgeAt(const TPrismSheet& Image, int Left, int Top) {
  const int Index = Image.ScanLine(Top + 1)[Left + 9];
  return Index == 34 || Index == 50;
}
bool CursorCornerAt(const TPrismSheet& Image, int Left, int Top) {
  const int Index = Image.ScanLine(Top + 1)[Left + 1];
  return Index == 32 || Index == 48;
}

}  // namespace

TEST_F(MessageTest, SetupPlacesTheWindowForTheSceneAndThePlayer) {
  struct Case {
    EScene Where;
    int32_t Position;
    uint8_t AvoidPlayer;
    int32_t PlayerY;
    int32_t Y;
  } const Cases[] = {
      {EScene::Other, 0, 0, 0, 160},   // outside the field always at the bottom
      {EScene::Battle, 1, 1, 200, 160},
      {EScene::Field, 1, 0, 200, 80},
      {EScene::Field, 1, 1, 112, 160},  // a player high on the screen sends it down
      {EScene::Field, 1, 1, 113, 80},
      {EScene::Field, 1, 1, 151, 80},
      {EScene::Field, 1, 1, 152, 0},    // a player low on the screen sends it up
      {EScene::Field, 0, 1, 50, 160},
      {EScene::Field, 9, 0, 0, 160},    // a damaged position stays on the screen
  };
  for (const Case& C : Cases) {
    Stage_.Where = C.Where;
    Stage_.PlayerY = C.PlayerY;
    System_.MessagePosition = C.Position;
    System_.MessageAvoidPlayer = C.AvoidPlayer;
    Window_.Close();
    Window_.Setup();
    EXPECT_EQ(Window_.Y(), C.Y) << C.Position << " " << C.PlayerY;
    EXPECT_EQ(Window_.Position(), C.Y / 80);
    EXPECT_EQ(Window_.Width(), 320);
    EXPECT_EQ(Window_.Height(), 80);
    // Only the field animates its messages.
    EXPECT_EQ(Window_.OpenStep(), C.Where == EScene::Field ? 1 : 8);
  }
}

TEST_F(MessageTest, OnlyTheFirstMessageOnTheFieldOpensWithAnAnimation) {
  Stage_.Where = EScene::Field;
  Window_.Setup();
  EXPECT_EQ(Window_.OpenStep(), 1);
  EXPECT_TRUE(Window_.WasShown());
  Window_.Setup();
  EXPECT_EQ(Window_.OpenStep(), 8);
  Window_.Close();
  EXPECT_FALSE(Window_.WasShown());
  Window_.Setup();
  EXPECT_EQ(Window_.OpenStep(), 1);
}

TEST_F(MessageTest, ATransparentMessageShowsOnlyItsText) {
  Stage_.Where = EScene::Field;
  System_.MessageTransparent = 1;
  Window_.Setup();
  for (int F = 0; F < 7; ++F) Frame();
  Window_.AddLine("AB");
  TypeAll();
  EXPECT_TRUE(Window_.IsOpen());
  EXPECT_FALSE(Window_.IsShown());
  EXPECT_TRUE(Window_.Image().Transparent);
  // The text is there (colour 0 is index 176 in the skin), the frame is not.
  bool Inked = false;
  for (int Y = 10; Y < 22; ++Y)
    for (int X = 8; X < 20; ++X) Inked |= ImageAt(X, Y) == 176;
  EXPECT_TRUE(Inked);
  const auto& FramePixels = Window_.FrameLayer().Pixels;
  EXPECT_TRUE(std::all_of(FramePixels.begin(), FramePixels.end(), [](uint8_t P) { return P == 0; }));
  // The corner of the frame stays clear on the board, closing included.
  EXPECT_EQ(BoardAt(1, 161), 0);
  Window_.StartClose();
  Frame();
  EXPECT_EQ(ImageAt(1, 1), 0);

  System_.MessageTransparent = 0;
  Window_.Close();
  Window_.Setup();
  EXPECT_FALSE(Window_.Image().Transparent);
  EXPECT_NE(ImageAt(1, 1), 0);
}

TEST_F(MessageTest, ChoicesSitUnderTheLinesBeforeThemAndBesideTheFace) {
  struct Case {
    int Lines, Choices;
    bool Face, Right;
    TRect FirstChoice;
  } const Cases[] = {
      {1, 3, false, false, {10, 24, 310, 40}},
      {3, 1, false, false, {10, 56, 310, 72}},
      {1, 3, true, false, {82, 24, 310, 40}},
      {1, 3, true, true, {10, 24, 238, 40}},
  };
  for (const Case& C : Cases) {
    System_.ScriptMessage = C.Face;
    System_.FaceName = C.Face ? "Faces" : "";
    System_.FaceRight = C.Right;
    Start();
    for (int L = 0; L < C.Lines; ++L) Window_.AddLine("Line");
    for (int K = 0; K < C.Choices; ++K) Window_.AddChoice("Pick");
    EXPECT_EQ(Window_.Lines().back(), "  Pick");
    EXPECT_EQ(Window_.ItemCount(), C.Choices);
    TypeAll();
    EXPECT_TRUE(Window_.IsActive());
    const TRect Rect = Window_.CursorRect(0);
    EXPECT_EQ(Rect.Left, C.FirstChoice.Left) << C.Lines << C.Face << C.Right;
    EXPECT_EQ(Rect.Top, C.FirstChoice.Top);
    EXPECT_EQ(Rect.Right, C.FirstChoice.Right);
    EXPECT_EQ(Rect.Bottom, C.FirstChoice.Bottom);
    EXPECT_TRUE(CursorEdgeAt(Window_.Image(), Rect.Left, Rect.Top));
    // The choice text is on the cursor's row, after the two spaces of indent.
    const auto& Last = Window_.Drawn.back();
    EXPECT_EQ(Last.Y, Rect.Top + 16 * (C.Choices - 1));
  }
}

TEST_F(MessageTest, TheFirstChoiceNeedsThePriceWhenGoldIsChecked) {
  struct Case {
    int32_t Gold;
    bool Check;
    bool Down;  // choose the second choice
    std::vector<ESystemSound> Sounds;
    int Result;
    bool Closing;
  } const Cases[] = {
      {99, true, false, {ESystemSound::Buzzer}, 7, false},
      {99, true, true, {ESystemSound::Decision}, 1, true},
      {100, true, false, {ESystemSound::Decision}, 0, true},
      {0, false, false, {ESystemSound::Decision}, 0, true},
  };
  for (const Case& C : Cases) {
    Party_.Gold = C.Gold;
    Start({"Buy it?"});
    Window_.AddChoice("Yes");
    Window_.AddChoice("No");
    Window_.SetGoldCheck(C.Check);
    Window_.SetPrice(100);
    int32_t Result = 7;
    Window_.SetResult([&Result](int32_t Value) { Result = Value; });
    TypeAll();
    Frame();
    if (C.Down) {
      Frame(0, 0, GameButton::Down);
      EXPECT_EQ(Window_.Index(), 1);
      EXPECT_EQ(Sounds_.Take(), std::vector<ESystemSound>{ESystemSound::Cursor});
    }
    Frame(GameButton::Decision);
    EXPECT_EQ(Sounds_.Take(), C.Sounds) << C.Gold << C.Down;
    EXPECT_EQ(Result, C.Result) << C.Gold << C.Down;
    EXPECT_EQ(Window_.IsClosing(), C.Closing) << C.Gold << C.Down;
  }
}

TEST_F(MessageTest, CancelInAChoicePicksTheCancelChoiceOrDoesNothing) {
  struct Case {
    int32_t CancelChoice;
    std::vector<ESystemSound> Sounds;
    int Result;
    bool Closing;
  } const Cases[] = {
      {0, {}, 7, false},
      {2, {ESystemSound::Cancel}, 1, true},
  };
  for (const Case& C : Cases) {
    Start();
    for (auto Choice : {"Red", "Blue", "Green"}) Window_.AddChoice(Choice);
    Window_.SetCancelChoice(C.CancelChoice);
    int32_t Result = 7;
    Window_.SetResult([&Result](int32_t Value) { Result = Value; });
    TypeAll();
    Frame();
    Sounds_.Take();
    Frame(GameButton::Cancel);
    EXPECT_EQ(Sounds_.Take(), C.Sounds) << C.CancelChoice;
    EXPECT_EQ(Result, C.Result) << C.CancelChoice;
    EXPECT_EQ(Window_.IsClosing(), C.Closing) << C.CancelChoice;
  }
}

TEST_F(MessageTest, ANumberIsEnteredDigitByDigit) {
  Start({"How many?"});
  Window_.SetNumberInput(3, 7);
  TypeAll();
  Frame();  // the wait after the text
  Frame();  // the number input starts
  ASSERT_TRUE(Window_.InNumberInput());
  EXPECT_TRUE(Window_.IsActive());
  Frame(0, 0, GameButton::Up);
  EXPECT_EQ(Window_.NumberValue(), 100);
  Frame(0, 0, GameButton::Right);
  Frame(0, 0, GameButton::Down);
  EXPECT_EQ(Window_.NumberValue(), 190);
  Frame(0, 0, GameButton::Down);
  EXPECT_EQ(Window_.NumberValue(), 180);
  EXPECT_EQ(Sounds_.Take(), std::vector<ESystemSound>(4, ESystemSound::Cursor));

  // Three digits under the line, 12 pixels apart, the cursor on the second.
  std::vector<std::string> Digits;
  std::vector<int32_t> Xs;
  for (auto D = Window_.Drawn.end() - 3; D != Window_.Drawn.end(); ++D) {
    Digits.push_back(D->Text);
    Xs.push_back(D->X);
    EXPECT_EQ(D->Y, 24);
  }
  EXPECT_EQ(Digits, (std::vector<std::string>{"1", "8", "0"}));
  EXPECT_EQ(Xs, (std::vector<int32_t>{20, 32, 44}));
  EXPECT_TRUE(CursorCornerAt(Window_.Image(), 28, 24));
  EXPECT_FALSE(CursorCornerAt(Window_.Image(), 16, 24));

  Frame(GameButton::Cancel);
  EXPECT_FALSE(Window_.IsClosing());
  Frame(GameButton::Decision);
  EXPECT_EQ(System_.GetVariable(7), 180);
  EXPECT_EQ(Sounds_.Take(), std::vector<ESystemSound>{ESystemSound::Decision});
  EXPECT_TRUE(Window_.IsClosing());
}

TEST_F(MessageTest, NumberInputKeepsToDigitsAThirtyTwoBitVariableHolds) {
  Start();
  Window_.SetNumberInput(40, 3);
  EXPECT_EQ(Window_.NumberDigits(), 9);
  TypeAll();
  Frame();
  Frame();
  for (int D = 0; D < 9; ++D) {
    Frame(0, 0, GameButton::Down);
    Frame(0, 0, GameButton::Right);
  }
  Frame(GameButton::Decision);
  EXPECT_EQ(System_.GetVariable(3), 999999999);

  Start({"No digits"});
  Window_.SetNumberInput(-2, 3);
  TypeAll();
  Frame();
  Frame(GameButton::Decision);
  EXPECT_FALSE(Window_.InNumberInput());
  EXPECT_TRUE(Window_.IsClosing());
}

TEST_F(MessageTest, TheFaceIsDrawnOnItsSideOfTheOpenWindow) {
  const uint16_t FaceWord = Face_.Colors16()[FaceIndex];
  struct Case {
    bool Shown, Right;
    int FaceX;  // -1: nowhere
  } const Cases[] = {
      {true, false, 16},
      {true, true, 256},
      {false, false, -1},
  };
  for (const Case& C : Cases) {
    System_.FaceName = "Faces";
    System_.ScriptMessage = C.Shown;
    System_.FaceRight = C.Right;
    Start({"Hello"});
    Frame();
    for (int X : {16, 256}) {
      EXPECT_EQ(BoardAt(X, 176) == FaceWord, X == C.FaceX) << X;
      EXPECT_EQ(BoardAt(X + 47, 176 + 47) == FaceWord, X == C.FaceX) << X;
    }
  }
}

TEST_F(MessageTest, TheWaitArrowBlinksWhileTheMessageWaitsForAKey) {
  const uint16_t Arrow = WordOf(25);  // the down arrow's top-left pixel, at (152, 232)
  struct Case {
    std::string_view Text;
    int Frames;
    bool Shown;
  } const Cases[] = {
      {"ABCDEF", 1, false},     // still typing
      {"ABCDEF", 3, true},      // all typed
      {"ABCDEF", 23, false},    // twenty frames later it is dark
      {"ABCDEF", 43, true},
      {"A\\!BCD", 2, true},     // a key wait in the middle
      {"AB\\^", 3, false},      // closes by itself
  };
  for (const Case& C : Cases) {
    Start({C.Text});
    for (int F = 0; F < C.Frames; ++F) Frame();
    EXPECT_EQ(BoardAt(152, 232) == Arrow, C.Shown) << C.Text << " " << C.Frames;
  }
  Start();
  Window_.AddChoice("Yes");
  TypeAll();
  Frame();
  EXPECT_NE(BoardAt(152, 232), Arrow);
}

TEST_F(MessageTest, GoldIsShownOnTheFieldOppositeTheMessage) {
  Stage_.Where = EScene::Field;
  struct Case {
    int32_t PlayerY;
    int32_t GoldY;
  } const Cases[] = {{100, 0}, {200, 208}};
  for (const Case& C : Cases) {
    Stage_.PlayerY = C.PlayerY;
    Window_.Close();
    Start({"\\$Your gold"});
    const TLcfGoldWindow& Gold = Window_.GoldWindow();
    ASSERT_TRUE(Gold.Exists());
    EXPECT_EQ(Gold.X(), 232);
    EXPECT_EQ(Gold.Y(), C.GoldY);
    EXPECT_EQ(Gold.Width(), 88);
    EXPECT_EQ(Gold.Height(), 32);
  }

  // The code shows it while typing: "A" comes in the frame the window is open (the seventh),
  // the code in the next. A message elsewhere shows none.
  Window_.Close();
  Start({"A\\$B"});
  for (int F = 0; F < 7; ++F) Frame();
  EXPECT_FALSE(Window_.GoldWindow().Exists());
  Frame();
  EXPECT_TRUE(Window_.GoldWindow().Exists());
  Window_.Close();
  EXPECT_FALSE(Window_.GoldWindow().Exists());
  Stage_.Where = EScene::Other;
  Start({"\\$Your gold", "\\$"});
  TypeAll();
  EXPECT_FALSE(Window_.GoldWindow().Exists());
}

TEST_F(MessageTest, GoldJustClosingComesBackAtOnce) {
  Stage_.Where = EScene::Field;
  Start({"\\$"});
  EXPECT_EQ(Window_.GoldWindow().OpenStep(), 1);
  for (int F = 0; F < 7; ++F) Frame();
  EXPECT_TRUE(Window_.GoldWindow().IsOpen());
  Window_.StartClose();
  EXPECT_EQ(Window_.GoldWindow().CloseStep(), 1);
  Window_.ShowGold();
  EXPECT_TRUE(Window_.GoldWindow().IsOpen());
  // An open gold window is left as it is.
  Window_.ShowGold();
  EXPECT_TRUE(Window_.GoldWindow().IsOpen());
}

TEST_F(MessageTest, ClosingTakesTheGoldWindowAlongAndIsImmediateInBattle) {
  struct Case {
    EScene Where;
    int FramesToClose;
  } const Cases[] = {{EScene::Field, 7}, {EScene::Battle, 0}};
  for (const Case& C : Cases) {
    Stage_.Where = C.Where;
    Window_.Close();
    Start({"Done"});
    Window_.ShowGold();
    for (int F = 0; F < 12; ++F) Frame();
    Frame(GameButton::Decision);
    int Frames = 0;
    for (; Window_.Exists() && Frames < 20; ++Frames) Frame();
    EXPECT_EQ(Frames, C.FramesToClose);
    EXPECT_FALSE(Window_.GoldWindow().Exists());
    EXPECT_TRUE(Window_.Lines().empty());
  }
}

TEST(MessagePoolTest, LinesComeOutInTheOrderTheyWentIn) {
  TLcfMessagePool Pool;
  Pool.Push("Alex gains 12 EXP");
  Pool.Push("Alex is level 3");
  EXPECT_EQ(Pool.Count(), 2);
  EXPECT_EQ(Pool.Pop(), "Alex gains 12 EXP");
  EXPECT_EQ(Pool.Pop(), "Alex is level 3");
  EXPECT_EQ(Pool.Pop(), "");
  Pool.Push("x");
  Pool.Clear();
  EXPECT_EQ(Pool.Count(), 0);
}
