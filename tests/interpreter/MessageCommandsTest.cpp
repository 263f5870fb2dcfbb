// The commands that talk to the player, run by the map interpreter on a real message window:
// messages and their continuation lines, choices and number input folded into a message when
// they fit, the choice cases, message options, the face, and key input.
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace {

using TLine = TLcfEventScriptLine;

// A body line that leaves a mark the test reads back: the face name.
TLine Mark(int32_t Indent, const std::string& Name) { return {10130, Indent, Name, {}}; }

class MessageCommandsTest : public ScriptTest {
 protected:
  // The map interpreter runs Lines and the end marker.
  void StartLines(const std::vector<TLine>& Lines) {
    TLcfEventScriptList List;
    for (const TLine& Line : Lines) List.Add(Line);
    List.Add({});
    Game.State->Interpreter.Start(0, List);
  }
  bool Running() const { return Game.State->Interpreter.IsRunning(); }
  TLcfgScriptData& Top() const { return *Game.State->Interpreter.TopFrame(); }
  const std::string& LastMark() { return System().FaceName; }

  // Frames without keys until the choice or the number input takes keys.
  void UntilAsked(int Limit = 300) {
    for (int F = 0; F < Limit && (!Message.IsActive() || Message.Wait() > 0); ++F) Frame();
    ASSERT_TRUE(Message.IsActive());
  }
  // Frames until all is typed and keys count, then one Decision: the window begins to close.
  void Dismiss(int Limit = 300) {
    for (int F = 0; F < Limit && (!Message.AllTyped() || Message.Wait() > 0); ++F) Frame();
    Frame(GameButton::Decision);
  }
  // Dismiss, then frames until a new window of choices or number input has been set up.
  void DismissUntilNewWindow(int Limit = 300) {
    Dismiss(Limit);
    for (int F = 0; F < Limit && Message.ItemCount() == 0 && Message.NumberDigits() == 0; ++F) Frame();
  }
  // Frames with no key until the script has ended and its window has gone.
  void Finish(int Limit = 300) {
    for (int F = 0; F < Limit && (Running() || Message.Exists()); ++F) Frame();
  }
};

// ---- Messages ------------------------------------------------------------------------------------

TEST_F(MessageCommandsTest, ContinuationLinesJoinTheMessageAndTheScriptWaitsUntilItIsDismissed) {
  StartLines({{10110, 0, "One", {}},
              {20110, 0, "Two", {}},
              {20110, 0, "Three", {}},
              {20110, 0, "Four", {}},
              {20110, 0, "Five", {}},
              Mark(0, "after")});
  Frame();
  EXPECT_EQ(Message.Lines(), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
  EXPECT_EQ(System().ScriptMessage, 1);
  Frames(60);
  EXPECT_TRUE(Message.AllTyped());
  EXPECT_EQ(LastMark(), "");
  DismissMessage();
  Finish();
  EXPECT_EQ(LastMark(), "after");
}

// A parallel script has no map to hold it: the message's own wait does.
TEST_F(MessageCommandsTest, AParallelScriptWaitsForItsMessage) {
  TLcfEventPageItem& Page = Game.AddEvent(3, 4, 4);
  Page.Script.Clear();
  Page.Script.Add({10110, 0, "Hello", {}});
  Page.Script.Add(Mark(0, "after"));
  Page.Script.Add({});
  Game.Enter();
  TLcfgEventItem& Event = Game.Map().Events.ItemById(3);
  TScriptWorld W = World();
  RunParallelEvent(W, Event);
  EXPECT_TRUE(Message.Exists());
  for (int F = 0; F < 60; ++F) {
    Message.Update();
    RunParallelEvent(W, Event);
  }
  EXPECT_EQ(LastMark(), "");
  DismissMessage();
  RunParallelEvent(W, Event);
  EXPECT_EQ(LastMark(), "after");
}

// Options set before a message place it: position by the second parameter (the player stands
// in the middle band, so keeping away from the player moves nothing), the frame hidden by the
// first.
TEST_F(MessageCommandsTest, OptionsPlaceAndHideTheNextMessage) {
  struct TCase {
    const char* Name;
    int32_t Transparent, Position;
    int32_t WindowY;
  };
  const TCase Cases[] = {
      {"top and transparent", 1, 0, 0},
      {"middle and framed", 0, 1, 80},
      {"bottom and framed", 0, 2, 160},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Message.ClearWasShown();
    Run({{10120, 0, "", {Case.Transparent, Case.Position, 1, 1}}, {10110, 0, "Hi", {}}}, 1);
    EXPECT_EQ(Message.Y(), Case.WindowY);
    EXPECT_EQ(Message.Image().Transparent, Case.Transparent == 1);
    EXPECT_EQ(System().EventsMoveWhileBusy, 1);
    DismissMessage();
  }
}

TEST_F(MessageCommandsTest, AFaceGraphicIsLoadedAndShowsWithTheNextMessage) {
  const int LoadsBefore = Services.FaceLoads;
  Run({{10130, 0, "Hero", {3, 1, 1}}, {10110, 0, "Hi", {}}}, 1);
  EXPECT_EQ(Services.FaceLoads, LoadsBefore + 1);
  EXPECT_TRUE(System().FaceShown());
  EXPECT_EQ(System().FaceIndex, 3);
  EXPECT_EQ(System().FaceRight, 1);
  EXPECT_EQ(System().FaceMirrored, 1);
}

// A script that starts while the last message is still closing (an automatic event after one
// that ended with a message) takes the window over, and the map waits for the player again.
TEST_F(MessageCommandsTest, AMessageOrChoiceThatFollowsAClosingMessageWaitsForThePlayer) {
  struct TCase {
    const char* Name;
    std::vector<TLine> Lines;
  };
  const TCase Cases[] = {
      {"message", {{10110, 0, "Second", {}}, Mark(0, "after")}},
      {"choices", {{10140, 0, "", {0}}, {20140, 0, "A", {0}}, Mark(1, "chose A"), {20141, 0, "", {}}, Mark(0, "after")}},
      {"number input", {{10150, 0, "", {2, 7}}, Mark(0, "after")}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().FaceName.clear();
    Run({{10110, 0, "First", {}}}, 1);
    Dismiss();
    Frames(2);
    ASSERT_FALSE(Running());
    ASSERT_GE(Message.CloseStep(), 3);
    StartLines(Case.Lines);
    Frames(30);
    EXPECT_TRUE(Message.IsOpen());
    EXPECT_NE(Message.Lines(), std::vector<std::string>{"First"});
    EXPECT_EQ(LastMark(), "");
    EXPECT_TRUE(Running());
    Game.State->Interpreter.Clear();
    Message.Close();
  }
}

// ---- Choices and number input beside a message ----------------------------------------------------

// Choices share the message's window when their rows and its lines make at most four; the cancel
// case has no row.
TEST_F(MessageCommandsTest, ChoicesFoldIntoTheMessageOnlyWhenTheyFit) {
  struct TCase {
    const char* Name;
    int32_t Lines, Choices, Cancel;
    bool CancelCase, Folded;
  };
  const TCase Cases[] = {
      {"two lines, two choices", 2, 2, 0, false, true},
      {"three lines, one choice", 3, 1, 0, false, true},
      {"three lines, one choice and the cancel case", 3, 1, 5, true, true},
      {"three lines, two choices: five rows", 3, 2, 0, false, false},
      {"four lines, one choice", 4, 1, 0, false, false},
      {"four lines, two choices", 4, 2, 0, false, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<TLine> Lines{{10110, 0, "Line 1", {}}};
    for (int32_t I = 2; I <= Case.Lines; ++I) Lines.push_back({20110, 0, "Line " + std::to_string(I), {}});
    Lines.push_back({10140, 0, "", {Case.Cancel}});
    for (int32_t I = 0; I < Case.Choices; ++I) Lines.push_back({20140, 0, "Choice " + std::to_string(I), {I}});
    if (Case.CancelCase) Lines.push_back({20140, 0, "", {4}});
    Lines.push_back({20141, 0, "", {}});
    StartLines(Lines);
    Frame();
    std::vector<std::string> ChoiceRows;
    for (int32_t I = 0; I < Case.Choices; ++I) ChoiceRows.push_back("  Choice " + std::to_string(I));
    if (Case.Folded) {
      EXPECT_EQ(Message.LineCount(), Case.Lines + Case.Choices);
      EXPECT_EQ(Message.ItemCount(), Case.Choices);
      EXPECT_EQ(Message.TopMargin(), 16 * Case.Lines + 8);
    } else {
      EXPECT_EQ(Message.LineCount(), Case.Lines);
      EXPECT_EQ(Message.ItemCount(), 0);
      DismissUntilNewWindow();
      EXPECT_EQ(Message.Lines(), ChoiceRows);
      EXPECT_EQ(Message.ItemCount(), Case.Choices);
    }
    Game.State->Interpreter.Clear();
    Message.Close();
  }
}

TEST_F(MessageCommandsTest, ANumberInputFoldsIntoAMessageOfThreeLinesButNotOfFour) {
  for (const int32_t LineCount : {3, 4}) {
    SCOPED_TRACE(LineCount);
    std::vector<TLine> Lines{{10110, 0, "Line 1", {}}};
    for (int32_t I = 2; I <= LineCount; ++I) Lines.push_back({20110, 0, "Line", {}});
    Lines.push_back({10150, 0, "", {4, 7}});
    StartLines(Lines);
    Frame();
    EXPECT_EQ(Message.LineCount(), LineCount);
    EXPECT_EQ(Message.NumberDigits(), LineCount == 3 ? 4 : 0);
    if (LineCount == 4) {
      DismissUntilNewWindow();
      EXPECT_EQ(Message.LineCount(), 0);
      EXPECT_EQ(Message.NumberDigits(), 4);
    }
    Game.State->Interpreter.Clear();
    Message.Close();
  }
}

TEST_F(MessageCommandsTest, TheNumberEnteredGoesToTheVariableAndTheScriptGoesOn) {
  Run({{10110, 0, "How many?", {}}, {10150, 0, "", {3, 7}}, Mark(0, "after")}, 1);
  UntilAsked();
  Frame(GameButton::Up);
  Frame(GameButton::Right);
  Frame(GameButton::Down);
  EXPECT_EQ(Message.NumberValue(), 190);
  EXPECT_EQ(LastMark(), "");
  Frame(GameButton::Decision);
  Finish();
  EXPECT_EQ(Var(7), 190);
  EXPECT_EQ(LastMark(), "after");
}

// ---- Choice cases ----------------------------------------------------------------------------------

// Three choices, each with a body; an optional cancel case; a line after the branch shows the
// script went on past it. Exactly the chosen case's body runs; a result with no case runs none.
TEST_F(MessageCommandsTest, TheChosenCaseRunsItsBodyAndNoOther) {
  constexpr int Cancel = -1;
  struct TCase {
    const char* Name;
    int32_t CancelSetting;
    bool CancelCase;
    int Steps;  // rows down before Decision, or Cancel
    const char* Body;
  };
  const TCase Cases[] = {
      {"first choice", 0, false, 0, "A"},
      {"third choice", 0, false, 2, "C"},
      {"cancel runs the cancel case", 5, true, Cancel, "cancelled"},
      {"cancel picks the second choice", 2, false, Cancel, "B"},
      {"cancel without its case runs no body", 5, false, Cancel, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().FaceName.clear();
    System().MessagePosition = 2;
    std::vector<TLine> Lines{{10140, 0, "", {Case.CancelSetting}},
                             {20140, 0, "A", {0}}, Mark(1, "A"),
                             {20140, 0, "B", {1}}, Mark(1, "B"),
                             {20140, 0, "C", {2}}, Mark(1, "C")};
    if (Case.CancelCase) Lines.insert(Lines.end(), {{20140, 0, "", {4}}, Mark(1, "cancelled")});
    Lines.insert(Lines.end(), {{20141, 0, "", {}}, {10120, 0, "", {0, 1, 0, 0}}});
    StartLines(Lines);
    UntilAsked();
    EXPECT_EQ(Message.ItemCount(), 3);
    for (int Step = 0; Step < Case.Steps; ++Step) Frame(GameButton::Down);
    Frame(Case.Steps == Cancel ? GameButton::Cancel : GameButton::Decision);
    Finish();
    EXPECT_FALSE(Running());
    EXPECT_EQ(LastMark(), Case.Body);
    EXPECT_EQ(System().MessagePosition, 1);
  }
}

// A choice inside the body of another: each keeps its outcome at its own depth.
TEST_F(MessageCommandsTest, NestedChoicesKeepTheirOutcomesApart) {
  StartLines({{10140, 0, "", {0}},
              {20140, 0, "Outer A", {0}},
              {10140, 1, "", {0}},
              {20140, 1, "Inner A", {0}}, Mark(2, "inner A"),
              {20140, 1, "Inner B", {1}}, Mark(2, "inner B"),
              {20141, 1, "", {}},
              {20140, 0, "Outer B", {1}}, Mark(1, "outer B"),
              {20141, 0, "", {}}});
  UntilAsked();
  Frame(GameButton::Decision);
  for (int F = 0; F < 300 && !(Message.LineCount() > 0 && Message.Lines().front() == "  Inner A"); ++F) Frame();
  UntilAsked();
  Frame(GameButton::Down);
  Frame(GameButton::Decision);
  Finish();
  EXPECT_FALSE(Running());
  EXPECT_EQ(LastMark(), "inner B");
}

// The player may still choose after the script that asked has gone (test play's unwinding key
// ends it under an open window): the result is dropped, never written into a later frame.
TEST_F(MessageCommandsTest, AChoiceMadeAfterItsFrameEndedIsDropped) {
  StartLines({{10140, 0, "", {0}}, {20140, 0, "A", {0}}, {20140, 0, "B", {1}}, {20141, 0, "", {}}});
  UntilAsked();
  TScriptWorld W = World();
  TLcfgScripter(W, Game.State->Interpreter).EndFrame();
  StartLines({{11410, 0, "", {100}}});
  Frame(GameButton::Down);
  Frame(GameButton::Decision);
  EXPECT_EQ(Message.Chosen(), 1);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(Top().Branch.empty());
}

// ---- Key input -------------------------------------------------------------------------------------

// Without waiting, the variable gets what is held as the command runs (0 for nothing, over
// whatever it held before) and the script goes straight on.
TEST_F(MessageCommandsTest, KeyInputWithoutWaitingStoresWhatIsHeldAtOnce) {
  struct TCase {
    const char* Name;
    uint16_t Held;
    int32_t Dir4;
    int32_t Directions, Decision, Cancel;
    int32_t Stored;
  };
  const TCase Cases[] = {
      {"nothing held", 0, 0, 1, 1, 1, 0},
      {"decision", GameButton::Decision, 0, 1, 1, 1, 5},
      {"decision not accepted", GameButton::Decision, 0, 1, 0, 1, 0},
      {"cancel wins over decision", GameButton::Decision | GameButton::Cancel, 0, 1, 1, 1, 6},
      {"left", GameButton::Left, 4, 1, 1, 1, 2},
      {"up", GameButton::Up, 8, 1, 1, 1, 4},
      {"directions not accepted", GameButton::Up, 8, 0, 1, 1, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SetVariable(9, 77);
    System().FaceName.clear();
    StartLines({{11610, 0, "", {9, 0, Case.Directions, Case.Decision, Case.Cancel}}, Mark(0, "after")});
    Input_.Dir4 = Case.Dir4;
    Frame(0, Case.Held);
    EXPECT_EQ(Var(9), Case.Stored);
    EXPECT_EQ(LastMark(), "after");
    EXPECT_FALSE(Running());
  }
}

// Waiting, only a press made after the command answers: not one in the frame the command ran
// in, not a key still held from then.
TEST_F(MessageCommandsTest, KeyInputWaitsForAPressAfterTheCommand) {
  StartLines({{11610, 0, "", {9, 1, 1, 1, 0}}, Mark(0, "after")});
  Frame(GameButton::Decision);
  EXPECT_EQ(Var(9), 0);
  EXPECT_EQ(Game.State->Interpreter.WaitingKey, 1);
  Frame(0, GameButton::Decision);
  Frame(GameButton::Cancel);
  EXPECT_EQ(Var(9), 0);
  EXPECT_EQ(LastMark(), "");
  Frame(GameButton::Up);
  EXPECT_EQ(Var(9), 4);
  EXPECT_EQ(Game.State->Interpreter.WaitingKey, 0);
  EXPECT_EQ(LastMark(), "after");
}

}  // namespace
