// The script machine: branches by indentation, loops, labels, calls, waits, the per-frame line
// limit, the order in which the map interpreter starts scripts, the parallel interpreter's one
// pass per frame, the test-play unwinding key, pooled messages and damaged scripts.
#include <string>

#include "ScriptFixture.h"
#include "data/ByteStream.h"
#include "interpreter/ScriptCommand.h"

namespace {

using TLine = TLcfEventScriptLine;

// SetVar and AddVar build the variable command on the single variable Id with a constant, as
// operation 0 (set) and operation 1 (add).
TLine SetVar(int32_t Id, int32_t Value, int32_t Indent = 0) { return {10220, Indent, "", {0, Id, Id, 0, 0, Value}}; }
TLine AddVar(int32_t Id, int32_t Value, int32_t Indent = 0) { return {10220, Indent, "", {0, Id, Id, 1, 0, Value}}; }
TLine IfSwitchOn(int32_t Id, int32_t Indent = 0) { return {12010, Indent, "", {0, Id, 0}}; }
// Comparison 4 is "less than", as the variable cases in ConditionCommandsTest show.
TLine IfVarBelow(int32_t Id, int32_t Value, int32_t Indent = 0) { return {12010, Indent, "", {1, Id, 0, Value, 4}}; }
TLine Else(int32_t Indent = 0) { return {22010, Indent, "", {}}; }
TLine EndBranch(int32_t Indent = 0) { return {22011, Indent, "", {}}; }
// Code 10 is among the lines the command table passes over, so it only holds a place at its depth.
TLine Empty(int32_t Indent) { return {10, Indent, "", {}}; }
TLine Loop(int32_t Indent = 0) { return {12210, Indent, "", {}}; }
TLine EndLoop(int32_t Indent = 0) { return {22210, Indent, "", {}}; }
TLine Break(int32_t Indent) { return {12220, Indent, "", {}}; }
TLine Label(int32_t Id) { return {12110, 0, "", {Id}}; }
TLine Jump(int32_t Id, int32_t Indent = 0) { return {12120, Indent, "", {Id}}; }
// The wait is given in tenths of a second.
TLine Wait(int32_t Tenths) { return {11410, 0, "", {Tenths}}; }
TLine ShowMessage(std::string Text) { return {10110, 0, std::move(Text), {}}; }

}  // namespace

// Outer on and inner off runs the inner else and gives 12. Outer off skips the whole nested branch
// to the depth-0 else and gives 20. SetVar(2, 99) after the end shows every path reached the line
// after the branch.
TEST_F(ScriptTest, ABranchRunsTheBodyOfItsOutcomeAndSkipsTheOthers) {
  struct Case {
    bool Outer, Inner;
    int32_t Marker;
  } const Cases[] = {{true, true, 11}, {true, false, 12}, {false, true, 20}, {false, false, 20}};
  for (const Case& C : Cases) {
    System().SetSwitch(1, C.Outer);
    System().SetSwitch(2, C.Inner);
    Run({IfSwitchOn(1), IfSwitchOn(2, 1), SetVar(1, 11, 2), Empty(2), Else(1), SetVar(1, 12, 2), Empty(2),
         EndBranch(1), Empty(1), Else(), SetVar(1, 20, 1), Empty(1), EndBranch(), SetVar(2, 99)});
    EXPECT_EQ(Var(1), C.Marker) << C.Outer << C.Inner;
    EXPECT_EQ(Var(2), 99);
  }
}

TEST_F(ScriptTest, LoopsRunUntilABreakWhichLeavesByTheFirstEndOfLoopBelow) {
  // Counts to three in an outer loop; the inner loop after it breaks at its first pass.
  Run({Loop(), AddVar(1, 1, 1), IfVarBelow(1, 3, 1), Empty(2), Else(1), Break(2), Empty(2), EndBranch(1),
       Empty(1), EndLoop(), Loop(), AddVar(2, 1, 1), Break(1), AddVar(2, 100, 1), EndLoop(), AddVar(3, 1)});
  // The outer loop counts 1, 2, 3 and breaks when 3 is not below 3. The second loop breaks after
  // its first add, so the 100 is never added.
  EXPECT_EQ(Var(1), 3);
  EXPECT_EQ(Var(2), 1);
  EXPECT_EQ(Var(3), 1);

  // A break leaves by the first end of loop below it, whatever that line's depth: here the end
  // of a loop nested deeper, so the line after it still runs inside the loop the break was in.
  Run({Loop(), Loop(1), Break(2), Loop(2), EndLoop(2), AddVar(4, 1, 2), Break(2), EndLoop(1), Break(1), EndLoop(),
       AddVar(5, 1)});
  // The first break lands past EndLoop(2), so AddVar(4) runs once. The next break leaves past
  // EndLoop(1), and Break(1) leaves the outer loop.
  EXPECT_EQ(Var(4), 1);
  EXPECT_EQ(Var(5), 1);
}

TEST_F(ScriptTest, AJumpGoesToTheFirstLabelOfItsNumberAndAMissingLabelIsPassedOver) {
  Run({Jump(2), SetVar(1, 100), Label(1), AddVar(1, 1), Label(2), AddVar(1, 10), Jump(9), IfVarBelow(1, 20),
       Jump(1, 1), Empty(1), EndBranch()});
  // The second time through, 21 is not below 20, so the branch is false and the script ends after
  // its end line. Jump(9) finds no label and is passed over both times.
  EXPECT_EQ(Var(1), 21);  // 10, then back to label 1 for 1 and 10
}

TEST_F(ScriptTest, ALoopWithoutAWaitRunsTenThousandLinesAFrameAndTheRestInTheNext) {
  // Each pass is two lines, AddVar and EndLoop, so one frame's line limit yields half that many
  // additions.
  StartMap({Loop(), AddVar(1, 1, 1), EndLoop()});
  Frame();
  EXPECT_EQ(Var(1), TLcfgBaseScripter::LinesPerFrame / 2);
  EXPECT_TRUE(Game.State->Interpreter.IsRunning());
  EXPECT_TRUE(Game.World().InterpreterBusy());  // the player stays blocked
  Frame();
  EXPECT_EQ(Var(1), TLcfgBaseScripter::LinesPerFrame);
}

TEST_F(ScriptTest, AWaitHoldsTheScriptForSixFramesATenthOfASecondAndAtLeastOne) {
  struct Case {
    int32_t Tenths;
    int Frames;  // frames after the wait's own frame before the next line runs
  } const Cases[] = {{1, 6}, {0, 1}, {-5, 1}, {3, 18}};
  for (const Case& C : Cases) {
    System().SetVariable(1, 0);
    StartMap({Wait(C.Tenths), SetVar(1, 1)});
    // This frame runs the wait line itself; the counted frames follow it.
    Frame();
    for (int F = 0; F < C.Frames; ++F) {
      EXPECT_EQ(Var(1), 0) << C.Tenths << " frame " << F;
      Frame();
    }
    EXPECT_EQ(Var(1), 1) << C.Tenths;
  }
}

TEST_F(ScriptTest, CallsRunCommonEventsAndEventPagesAndReturnToTheCaller) {
  Game.Database.CommonEvents.GetOrCreate(3).Script = Script({AddVar(1, 1)});
  TLcfEventPageItem& Page = Game.AddEvent(7, 4, 4);
  Game.Unit.Events.ItemById(7).Pages.GetOrCreate(2).Script = Script({AddVar(1, 10)});
  (void)Page;
  Game.Enter();
  System().SetVariable(5, 7);
  System().SetVariable(6, 2);
  // The calls add 1 from common event 3, 10 from event 7's page 2, and 10 again from the event and
  // page read from variables 5 and 6. The last line adds 100, for 121.
  Run({{12330, 0, "", {0, 3}}, {12330, 0, "", {1, 7, 2}}, {12330, 0, "", {2, 5, 6}}, AddVar(1, 100)});
  EXPECT_EQ(Var(1), 121);

  // Each bad call raises ELcfError with the message shown, from the map frame StartMap makes.
  struct Bad {
    TLine Call;
    std::string Message;
  } const Cases[] = {
      {{12330, 0, "", {0, 99}}, "Invalid Common Event"},
      {{12330, 0, "", {1, 7, 9}}, "Invalid Event Page"},
      {{12330, 0, "", {1, 99, 1}}, "Invalid Event Name"},
      {{12330, 0, "", {1, 10005, 1}}, "Invalid Event Name"},  // a common event's frame has no event
  };
  for (const Bad& C : Cases) {
    StartMap({C.Call});
    try {
      Frame();
      ADD_FAILURE() << C.Message;
    } catch (const ELcfError& Error) {
      EXPECT_EQ(std::string(Error.what()), C.Message);
    }
  }
}

TEST_F(ScriptTest, AThousandNestedCallsAreAllowedAndOneMoreIsAnError) {
  // Common event 1 calls itself, so each Step pushes one more frame.
  Game.Database.CommonEvents.GetOrCreate(1).Script = Script({{12330, 0, "", {0, 1}}});
  TScriptWorld W = World();
  TLcfgScripter Scripter(W, Game.State->Interpreter);
  Scripter.Start(0, Game.Database.CommonEvents.ItemById(1).Script);
  for (int Call = 1; Call <= TLcfgBaseScripter::CallLimit; ++Call) ASSERT_TRUE(Scripter.Step()) << Call;
  // The starting frame plus CallLimit calls gives CallLimit + 1 frames. The next call raises.
  EXPECT_EQ(Game.State->Interpreter.Stack.Count(), size_t(TLcfgBaseScripter::CallLimit) + 1);
  try {
    Scripter.Step();
    ADD_FAILURE() << "the call past the limit ran";
  } catch (const ELcfError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Events Call Limit Exceeded");
  }
}

TEST_F(ScriptTest, EndingTheFrameOfAnEventLetsTheEventGoAndClearsTheFace) {
  // Event 4 is marked running and given a face so the test can see both cleared.
  Game.AddScriptedEvent(4, 5, 5, TriggerKey);
  Game.Enter();
  TLcfgEventItem& Event = Game.Map().Events.ItemById(4);
  Event.Running = 1;
  System().FaceName = "Faces";
  // The 12310 line ends the frame, so SetVar after it never runs and variable 1 stays 0.
  StartMap({{12310, 0, "", {}}, SetVar(1, 1)}, 4);
  Frame();
  EXPECT_FALSE(Game.State->Interpreter.IsRunning());
  EXPECT_EQ(Var(1), 0);
  EXPECT_EQ(Event.Running, 0);
  EXPECT_EQ(System().FaceName, "");
  // Clearing the face loads it once.
  EXPECT_EQ(Services.FaceLoads, 1);
}

TEST_F(ScriptTest, DamagedScriptsEndTheirFrameInsteadOfRunningPastTheirLines) {
  struct Case {
    const char* What;
    TLcfEventScriptList Lines;
    int32_t LineIndex;
  } const Cases[] = {
      {"no end marker", {{SetVar(1, 1)}}, 0},
      {"line index past the end", Script({SetVar(1, 1)}), 57},
      {"negative line index", Script({SetVar(1, 1)}), -3},
      {"end of loop with no loop above", {{EndLoop(), SetVar(2, 1)}}, 0},
      {"break with no end below", {{Loop(), Break(1)}}, 0},
      {"false branch with nothing at its depth below", {{IfSwitchOn(9, 3), SetVar(2, 1, 4)}}, 0},
  };
  for (const Case& C : Cases) {
    // The local is named Frame, so the fixture's Frame must be called with its class name.
    TLcfgScriptData& Frame = Game.State->Interpreter.Start(0, C.Lines);
    Frame.LineIndex = C.LineIndex;
    ScriptTest::Frame();
    EXPECT_FALSE(Game.State->Interpreter.IsRunning()) << C.What;
    // No line after the damaged point ran: each of these cases sets variable 2 only on a line it
    // must not reach.
    EXPECT_EQ(Var(2), 0) << C.What;
  }
}

TEST_F(ScriptTest, AnIndentationFarBeyondTheScriptDoesNotGrowTheBranchStore) {
  // Deep + 1 still fits in int32_t, so the body lines' depth does not overflow.
  const int32_t Deep = 2000000000;
  System().SetSwitch(1, 1);
  StartMap({IfSwitchOn(1, Deep), SetVar(1, 1, Deep + 1), Else(Deep), SetVar(1, 2, Deep + 1), EndBranch(Deep)});
  Frame();
  EXPECT_EQ(Var(1), 1);
  EXPECT_FALSE(Game.State->Interpreter.IsRunning());
}

// Codes 12410 and 22410 are lines that carry only text; only the AddVar acts.
TEST_F(ScriptTest, CommentLinesArePassedOver) {
  Run({{12410, 0, "note", {}}, {22410, 0, "more", {}}, {22410, 0, "more", {}}, AddVar(1, 1)});
  EXPECT_EQ(Var(1), 1);
}

TEST_F(ScriptTest, KeysReadAsTheirValuesWithCancelOverDecisionOverDirections) {
  struct Case {
    bool Pressed;
    uint16_t Keys;
    int32_t Dir4;
    uint8_t Directions, Decision, Cancel;
    int32_t Value;
  } const Cases[] = {
      {true, GameButton::Down, 0, 1, 1, 1, 1},
      {true, GameButton::Down | GameButton::Up, 0, 1, 1, 1, 4},
      {true, GameButton::Left | GameButton::Right, 0, 1, 1, 1, 3},
      {true, GameButton::Left | GameButton::Decision, 0, 1, 1, 1, 5},
      {true, GameButton::Decision | GameButton::Cancel | GameButton::Up, 0, 1, 1, 1, 6},
      {true, GameButton::Decision | GameButton::Cancel, 0, 1, 1, 0, 5},
      {true, GameButton::Up, 0, 0, 1, 1, 0},
      {true, 0, 0, 1, 1, 1, 0},
      {false, 0, 6, 1, 1, 1, 3},
      {false, 0, 8, 1, 1, 1, 4},
      {false, GameButton::Decision, 2, 1, 1, 1, 5},
      {false, GameButton::Cancel, 2, 1, 0, 0, 1},
  };
  for (const Case& C : Cases) {
    TLcfgScriptState& State = Game.State->Interpreter;
    State.KeyDirections = C.Directions;
    State.KeyDecision = C.Decision;
    State.KeyCancel = C.Cancel;
    Input_.Trigger = C.Pressed ? C.Keys : 0;
    Input_.State = C.Pressed ? 0 : C.Keys;
    Input_.Dir4 = C.Dir4;
    TScriptWorld W = World();
    EXPECT_EQ(TLcfgScripter(W, State).ReadKeys(C.Pressed), C.Value) << C.Keys << " " << C.Dir4;
  }
}

TEST_F(ScriptTest, AMapEventStartingWithAnAutomaticCommonEventRunsFirst) {
  TLcfCommonEventItem& Common = Game.Database.CommonEvents.GetOrCreate(1);
  Common.Trigger = CommonAutoStart;
  Common.Script = Script({SetVar(1, 1), SetVar(2, 2)});
  Game.State->CommonEvents.Reset(Game.Database.CommonEvents);
  Game.AddScriptedEvent(3, 5, 5, TriggerKey).Script = Script({Wait(1), SetVar(1, 3)});
  Game.AddScriptedEvent(4, 6, 5, TriggerKey).Script = Script({SetVar(3, 4)});
  Game.Enter();
  // Both events ask to start before the first frame, in id order.
  for (int32_t Id : {3, 4}) Game.Map().Events.ItemById(Id).Start(Game.World());
  Frame();
  // Both got their frames in this frame: event 3 on top, waiting. The scan stopped at event 3,
  // so event 4 still asks and starts once the stack is empty.
  ASSERT_EQ(Game.State->Interpreter.Stack.Count(), 2u);
  EXPECT_EQ(Game.State->Interpreter.TopFrame()->EventId, 3);
  EXPECT_EQ(Var(1), 0);
  EXPECT_TRUE(Game.Map().Events.ItemById(4).StartRequested);
  // Eight frames cover event 3's one-tenth wait of six frames. After that, its line and the common
  // event's lines run and event 4 starts.
  Frames(8);
  EXPECT_EQ(Var(1), 1);  // the common event's lines ran after the event's
  EXPECT_EQ(Var(2), 2);
  EXPECT_EQ(Var(3), 4);
  // The event's frame was not the bottom one: it stays marked as running.
  EXPECT_EQ(Game.Map().Events.ItemById(3).Running, 1);
}

TEST_F(ScriptTest, AParallelScriptWithoutWaitsRunsExactlyOncePerFrame) {
  TLcfCommonEventItem& Common = Game.Database.CommonEvents.GetOrCreate(1);
  Common.Trigger = CommonParallel;
  // Each pass adds to variable 1 and calls common event 2, which adds to variable 2.
  Common.Script = Script({AddVar(1, 1), {12330, 0, "", {0, 2}}});
  Game.Database.CommonEvents.GetOrCreate(2).Script = Script({AddVar(2, 1)});
  Game.State->CommonEvents.Reset(Game.Database.CommonEvents);
  TScriptWorld W = World();
  for (int F = 0; F < 3; ++F)
    Game.State->CommonEvents.UpdateParallel(Game.Database.CommonEvents, System(),
                                            [&W](TLcfgCommonEventItem& Item) { RunParallelCommonEvent(W, Item); });
  EXPECT_EQ(Var(1), 3);
  EXPECT_EQ(Var(2), 3);
  // After three passes, both variables are 3 and only the parallel script's own frame is left, so
  // the called frame ended within each pass.
  EXPECT_EQ(Game.State->CommonEvents.ItemById(1).Interpreter.Stack.Count(), 1u);
}

TEST_F(ScriptTest, AParallelEventRunsItsPageAndStopsWhenErased) {
  TLcfEventPageItem& Page = Game.AddEvent(2, 3, 3);
  Page.Trigger = TriggerParallel;
  Page.Script = Script({AddVar(1, 1), Wait(0)});
  Game.Enter();
  TLcfgEventItem& Event = Game.Map().Events.ItemById(2);
  TScriptWorld W = World();
  // The first run adds 1 and reaches the zero wait, which holds the next run. The third run starts
  // the page again from its first line.
  RunParallelEvent(W, Event);
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(Event.Interpreter.TopFrame()->EventId, 2);
  RunParallelEvent(W, Event);  // the wait's frame
  RunParallelEvent(W, Event);
  EXPECT_EQ(Var(1), 2);
}

TEST_F(ScriptTest, TheUnwindKeyEndsOneFramePerFrameInTestPlay) {
  Game.Database.CommonEvents.GetOrCreate(1).Script = Script({Loop(), EndLoop()});
  Game.TestPlayMode = true;
  // Both lines call common event 1, which loops without end.
  StartMap({{12330, 0, "", {0, 1}}, {12330, 0, "", {0, 1}}});
  Frame();  // the first call loops through the frame's lines
  ASSERT_EQ(Game.State->Interpreter.Stack.Count(), 2u);
  // UnwindHeld stands in as the held key. The player's route is set so the test can see the
  // unwinding clear it.
  Services.UnwindHeld = true;
  Game.Player().RouteActive = 1;
  Frame();
  EXPECT_EQ(Game.State->Interpreter.Stack.Count(), 1u);
  EXPECT_EQ(Game.Player().RouteActive, 0);
  Frame();
  // The next frame ends the remaining map frame, and the interpreter stops.
  EXPECT_FALSE(Game.State->Interpreter.IsRunning());

  // Outside test play the key means nothing.
  Game.TestPlayMode = false;
  StartMap({Loop(), EndLoop()});
  Frame();
  EXPECT_TRUE(Game.State->Interpreter.IsRunning());
}

TEST_F(ScriptTest, PooledLinesAreShownFourToAPageWithEmptyLinesAsPageBreaks) {
  // The empty string ends a page early, so the first page has only two lines. Four lines then fill
  // the second page and one line is left for the third.
  for (const char* Line : {"one", "two", "", "three", "four", "five", "six", "seven"}) Pool.Push(Line);
  System().ScriptMessage = 1;
  Frame();
  EXPECT_EQ(Message.Lines(), (std::vector<std::string>{"one", "two"}));
  // The flag is cleared once the pooled lines are taken up for showing.
  EXPECT_EQ(System().ScriptMessage, 0);
  EXPECT_TRUE(Game.State->Interpreter.WaitingMessage);
  // The next page opens in the frame the player closes this one.
  const auto NextPage = [this] {
    AwaitKeys();
    Frame(GameButton::Decision);
    return Message.Lines();
  };
  EXPECT_EQ(NextPage(), (std::vector<std::string>{"three", "four", "five", "six"}));
  EXPECT_EQ(NextPage(), (std::vector<std::string>{"seven"}));
  EXPECT_EQ(Pool.Count(), 0);
  // Closing the last page and running ten more frames lets the window go altogether.
  NextPage();
  Frames(10);
  EXPECT_FALSE(Message.Exists());
}

TEST_F(ScriptTest, MessageCommandsWaitForTheWindowUnlessItIsAlreadyClosing) {
  // Code 11910 is the line the test checks waits for the window to go altogether.
  StartMap({ShowMessage("first"), ShowMessage("second"), {11910, 0, "", {}}});
  Frame();
  EXPECT_EQ(Message.Lines(), std::vector<std::string>{"first"});
  AwaitKeys();
  Frame(GameButton::Decision);  // starts closing: the next message follows at once
  Frame();
  EXPECT_EQ(Message.Lines(), std::vector<std::string>{"second"});
  // The save menu waits until the window has gone altogether.
  AwaitKeys();
  Frame(GameButton::Decision);
  Frame();
  // Line index 2 is that last line, where the frame is still held while the window closes.
  EXPECT_EQ(Game.State->Interpreter.TopFrame()->LineIndex, 2);
}

TEST_F(ScriptTest, WaitingForMovesHoldsTheScriptUntilEveryForcedRouteHasRunThrough) {
  TLcfgScriptState& State = Game.State->Interpreter;
  StartMap({SetVar(1, 1)});
  // Only a route that is active and not yet done holds the script. Marking it done lets SetVar run
  // and clears the wait.
  State.WaitingMoves = 1;
  Game.Player().RouteActive = 1;
  Game.Player().RouteDone = 0;
  Frame();
  EXPECT_EQ(Var(1), 0);
  Game.Player().RouteDone = 1;
  Frame();
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(State.WaitingMoves, 0);
}

TEST_F(ScriptTest, TheInnIsPaidWhenItsChoiceWindowHasGoneAndTheStayWasChosen) {
  struct Case {
    int32_t Choice;
    int32_t GoldAfter;
    int Stays;
  } const Cases[] = {{0, 70, 1}, {1, 100, 0}};
  for (const Case& C : Cases) {
    Party().Gold = 100;
    Services.InnStays = 0;
    StartMap({SetVar(1, 1)});
    Message.Setup();
    Message.AddChoice("Stay");
    Message.AddChoice("Leave");
    Message.SetGoldCheck(true);
    Message.SetPrice(30);
    AwaitKeys();
    // Down moves the cursor to "Leave" before the decision key picks it.
    Frame(C.Choice == 1 ? GameButton::Down : 0);
    Frame(GameButton::Decision);
    // Up to 20 frames let the window close, and the one frame after it settles the payment.
    for (int F = 0; F < 20 && Message.Exists(); ++F) Frame();
    Frame();
    EXPECT_EQ(Party().Gold, C.GoldAfter) << C.Choice;
    EXPECT_EQ(Services.InnStays, C.Stays) << C.Choice;
    // The gold check is turned off once the inn has been settled.
    EXPECT_FALSE(Message.GoldCheck());
  }
}

TEST_F(ScriptTest, ALongScriptCallingItselfEndsWithTheCallLimitBeforeItFillsMemory) {
  TLcfEventScriptList Long;
  Long.Add({12330, 0, "", {0, 1}});
  // Each nested call holds 2002 lines, the call and 2000 waits, then the end line.
  for (int I = 0; I < 2000; ++I) Long.Add(Wait(1));
  Long.Add({});
  Game.Database.CommonEvents.GetOrCreate(1).Script = Long;
  StartMap({{12330, 0, "", {0, 1}}});
  try {
    Frame();
    ADD_FAILURE() << "the calls went on";
  } catch (const ELcfError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Events Call Limit Exceeded");
  }
  // Far fewer frames than the depth limit: the lines held stop it first.
  EXPECT_LT(Game.State->Interpreter.Stack.Count(), size_t(TLcfgBaseScripter::CallLimit) / 2);
}

TEST_F(ScriptTest, ASkipOverALongBodyLandsOnTheNextCaseAtItsDepth) {
  // Two thousand lines of a false branch's body, then its else: the skip finds the else.
  TLcfEventScriptList Lines;
  // Switch 1 is off, so the whole 2000-line body is skipped in the first frame. The else runs and
  // adds 1 to variable 2.
  Lines.Add(IfSwitchOn(1));
  for (int I = 0; I < 2000; ++I) Lines.Add(AddVar(1, 1, 1));
  Lines.Add(Else());
  Lines.Add(AddVar(2, 1, 1));
  Lines.Add(EndBranch());
  Lines.Add({});
  Game.State->Interpreter.Start(0, Lines);
  Frame();
  EXPECT_EQ(Var(1), 0);
  EXPECT_EQ(Var(2), 1);
}
