// The text of a message: what adding a line fills in, and how the control codes type it out
// frame by frame.
#include <algorithm>

#include "MessageFixture.h"
#include "data/ByteStream.h"

TEST_F(MessageTest, AddingALineFillsInNamesVariablesAndThinSpaces) {
  Party_.Members = {2, 1};
  System_.SetVariable(5, -12);
  Actors_.GetOrCreate(1).NameOverride = "Zed";
  struct Case {
    std::string_view Text, Expanded;
  } const Cases[] = {
      {"Hi \\N[2]!", "Hi Brianna!"},
      {"\\n[1]", "Zed"},  // a name a script gave beats the database's
      {"\\N[0]", "Brianna"},
      {"\\V[5]", "-12"},
      {"\\v[5x]", "-12"},  // the number is what reads as one
      {"\\V[5", "-12"},    // up to the end of the line
      {"\\V[]", "0"},      // no number: variable -1, which reads as 0
      {"\\V[99999999]", "0"},
      {"a\\_b", "a\x01" "b"},
      {"\\\\N[1]", "\\\\N[1]"},  // typing prints the backslash; the N stays text
      {"\\Nice", "\\Nice"},      // no bracket, no name
      {"\\C[3]\\S[2]\\!", "\\C[3]\\S[2]\\!"},
      {"end\\", "end\\"},
      // The trail byte of a full-width character may be a backslash; it starts no code.
      {"\x95\\N[1]", "\x95\\N[1]"},
  };
  for (const Case& C : Cases) {
    Start({C.Text});
    EXPECT_EQ(Window_.Lines().at(0), C.Expanded) << C.Text;
  }
}

TEST_F(MessageTest, TheLeaderOfAnEmptyPartyHasNoNameButAMissingActorIsAnError) {
  Start({"[\\N[0]]"});
  EXPECT_EQ(Window_.Lines().at(0), "[]");
  for (std::string_view Text : {"\\N[3]", "\\N[-1]", "\\N[]"}) {
    Start();
    try {
      Window_.AddLine(Text);
      ADD_FAILURE() << Text;
    } catch (const ELcfError& Error) {
      EXPECT_STREQ(Error.what(), "Invalid Hero") << Text;
    }
  }
}

TEST_F(MessageTest, AFifthLineIsIgnored) {
  Start({"1", "2", "3", "4", "5"});
  EXPECT_EQ(Window_.LineCount(), 4);
  Window_.AddChoice("6");
  EXPECT_EQ(Window_.LineCount(), 4);
  EXPECT_EQ(Window_.ItemCount(), 0);
}

// The frame of each piece of text and the piece, for one message typed from a fresh start.
TEST_F(MessageTest, ControlCodesTypeTheTextFrameByFrame) {
  struct Case {
    std::vector<std::string_view> Lines;
    std::string_view Trace;
  } const Cases[] = {
      {{"ABCD"}, "1:AB 2:CD"},
      {{"\\S[2]ABCD"}, "1:A 3:B 5:C 7:D"},  // a frame of wait after each character
      {{"\\S[4]AB"}, "1:A 4:B"},
      {{"ABC", "DE"}, "1:AB 2:C 3:DE"},     // a new line costs no frame of its own
      {{"A\\.B"}, "1:A 18:B"},              // the code's frame, then 15 frames of wait
      {{"A\\|B"}, "1:A 63:B"},              // 60 frames
      {{"\\s[3]A\\.B"}, "1:A 19:B"},
      {{"A\\\\B"}, "1:A 2:\\B"},            // one backslash shows
      {{"\\\\\\\\"}, "1:\\ 2:\\"},
      {{"A\\qB"}, "1:A 3:B"},               // an unknown code is skipped, at the cost of a step
      {{"\\C[2]AB\\c[25]CD"}, "1:AB@2 2:CD@2"},  // colours stop at 19
      {{"\\C[12]\\C[]AB"}, "1:AB@12"},
      {{"\\S[0]\\S[99]AB"}, "1:A 12:B"},    // speeds are kept to 1..20
      {{"$AB"}, "1:$A 2:B"},                // an extra glyph and its letter go together
      {{"A$BC"}, "1:A 2:$B 3:C"},
      {{"$$AB"}, "1:$$ 2:AB"},
      {{"\\S[2]$A$$B"}, "1:$A 4:$$ 7:B"},  // the wait counts the bytes
      {{"\x82\xA0\x82\xA2"}, "1:\x82\xA0 2:\x82\xA2"},  // one full-width character a frame
      {{"A\x82\xA0"}, "1:A 2:\x82\xA0"},
      {{"\x95\\A"}, "1:\x95\\ 2:A"},
      // At once, no waits; the next line starts as its own, after its first piece.
      {{"\\>AB\\.CD", "EF", "GH"}, "1:AB 1:CD 1:EF 2:GH"},
      {{"\\>AB\\<CD"}, "1:AB 2:CD"},
      {{"\x01\x01", "A"}, "1:\x01\x01 2:A"},
  };
  for (const Case& C : Cases) {
    Window_.Drawn.clear();
    Window_.Frame = 0;
    Window_.Setup();
    for (std::string_view Line : C.Lines) Window_.AddLine(Line);
    TypeAll(200);
    EXPECT_EQ(Trace(), C.Trace) << C.Lines.front();
  }
}

TEST_F(MessageTest, PiecesGoWhereThePenIs) {
  Start({"\x01" "A$$B\x82\xA0$CD", "EF"});
  TypeAll();
  std::vector<int32_t> Xs, Ys;
  for (const auto& D : Window_.Drawn) Xs.push_back(D.X), Ys.push_back(D.Y);
  // Pieces "\x01A", "$$", "B", full-width, "$C", "D", then "EF" on the second line.
  EXPECT_EQ(Xs, (std::vector<int32_t>{8, 17, 23, 29, 41, 53, 8}));
  EXPECT_EQ(Ys, (std::vector<int32_t>{8, 8, 8, 8, 8, 8, 24}));
}

TEST_F(MessageTest, ShiftInTestPlayPrintsEachLineAtOnce) {
  struct Case {
    bool TestPlay, Shift;
    std::string_view Trace;
  } const Cases[] = {
      {true, true, "1:AB 1:CD 1:EF"},
      {true, false, "1:AB 18:CD 19:EF"},
      {false, true, "1:AB 18:CD 19:EF"},
  };
  for (const Case& C : Cases) {
    Window_.Drawn.clear();
    Window_.Frame = 0;
    Stage_.Testing = C.TestPlay;
    Start({"AB\\.CD", "EF"});
    for (int F = 0; F < 40 && !Window_.AllTyped(); ++F) Frame(0, C.Shift ? GameButton::Shift : 0);
    EXPECT_EQ(Trace(), C.Trace) << C.TestPlay << C.Shift;
  }
}

TEST_F(MessageTest, AKeyWaitStopsTypingUntilDecisionOrCancel) {
  Start({"A\\!B"});
  for (int F = 0; F < 30; ++F) Frame();
  EXPECT_EQ(Trace(), "1:A");
  EXPECT_TRUE(Window_.WaitKey());
  Frame(GameButton::Cancel);
  EXPECT_EQ(Trace(), "1:A 31:B");
  EXPECT_FALSE(Window_.WaitKey());
  EXPECT_TRUE(Window_.Exists());
}

TEST_F(MessageTest, AMessageWithAutoCloseClosesByItselfOthersWaitForAKey) {
  struct Case {
    std::string_view Text;
    int ClosedAfter;  // frames; 0: still open after 60
  } const Cases[] = {
      // Typed in 3 frames, a frame of wait, the close starts at 5 and frees the window 7
      // frames later.
      {"AB\\^", 12},
      {"AB", 0},
  };
  for (const Case& C : Cases) {
    Start({C.Text});
    int Closed = 0;
    for (int F = 1; F <= 60 && !Closed; ++F) {
      Frame();
      if (!Window_.Exists()) Closed = F;
    }
    EXPECT_EQ(Closed, C.ClosedAfter) << C.Text;
  }
  Frame(GameButton::Decision);
  EXPECT_TRUE(Window_.IsClosing());
}

TEST_F(MessageTest, TheKeyOfTheLastTypedFrameDoesNotCloseTheMessage) {
  Start({"AB"});
  Frame(GameButton::Decision);  // types "AB"
  Frame(GameButton::Decision);  // the frame of wait after the text
  EXPECT_FALSE(Window_.IsClosing());
  Frame(GameButton::Decision);
  EXPECT_TRUE(Window_.IsClosing());
}

// Text from game data at its worst: every line types to its end, reads nothing beyond it and
// draws nothing beyond the window's width (run under the sanitizers).
TEST_F(MessageTest, HostileLinesTypeOutWithinTheLineAndTheWindow) {
  const std::string Long(10000, 'A');
  struct Case {
    std::string Text;
    std::string_view Shown;  // every piece drawn, joined
    int32_t Color, Speed;
  } const Cases[] = {
      {"AB\\", "AB", 0, 1},
      {"\\C[12AB", "", 12, 1},  // the argument runs to the end of the line
      {"AB\x82", "AB\x82", 0, 1},
      {"\\V[99999999]", "0", 0, 1},
      {"\\S[-5]AB", "AB", 0, 1},
      {"\\C[99999999999]\\S[4294967298]AB", "AB", 0, 20},  // saturated, not wrapped to 2
      {"\\C[-99999999999]AB", "AB", 0, 1},
      {Long, std::string_view(Long).substr(0, 50), 0, 1},
  };
  for (const Case& C : Cases) {
    Window_.Drawn.clear();
    Start({C.Text});
    TypeAll();
    ASSERT_TRUE(Window_.AllTyped()) << C.Text.substr(0, 20);
    std::string Shown;
    for (const auto& D : Window_.Drawn) {
      Shown += D.Text;
      EXPECT_LE(D.X, 306);
    }
    EXPECT_EQ(Shown, C.Shown) << C.Text.substr(0, 20);
    EXPECT_EQ(Window_.TextColor(), C.Color) << C.Text.substr(0, 20);
    EXPECT_EQ(Window_.Speed(), C.Speed) << C.Text.substr(0, 20);
  }
}

TEST_F(MessageTest, TextBesideAFaceStartsAfterItAndStopsEarlier) {
  struct Case {
    bool Face, Right;
    int32_t FirstX, LastX;
    size_t Pieces;
  } const Cases[] = {
      {false, false, 8, 296, 25},  // pen 0..288: the last piece whose pen is within 298
      {true, false, 80, 296, 19},  // pen 0..216, within 226
      {true, true, 8, 224, 19},
  };
  for (const Case& C : Cases) {
    System_.ScriptMessage = C.Face;
    System_.FaceName = C.Face ? "Faces" : "";
    System_.FaceRight = C.Right;
    Window_.Drawn.clear();
    Start({std::string(60, 'A')});
    TypeAll();
    ASSERT_EQ(Window_.Drawn.size(), C.Pieces) << C.Face << C.Right;
    EXPECT_EQ(Window_.Drawn.front().X, C.FirstX);
    EXPECT_EQ(Window_.Drawn.back().X, C.LastX);
  }
}
