// The conditional branch: every kind of condition, both ways, against a small game built here,
// and the way the body, the else and nested branches are chosen.
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "data/ByteStream.h"

namespace {

using TLine = TLcfEventScriptLine;

// Mark builds a line at the given depth with no parameters. Its text is what Holds and the body
// cases read back from System().FaceName, so the name found there tells which body ran.
TLine Mark(int32_t Indent, const std::string& Name) { return {10130, Indent, Name, {}}; }
// If builds a branch line at depth 0. The first parameter picks the kind of condition and the rest
// follow that kind's layout, as the cases below spell out. Text is read only by the actor-name
// question.
TLine If(std::vector<int32_t> Params, std::string Text = "") { return {12010, 0, std::move(Text), std::move(Params)}; }

// One table row: the label SCOPED_TRACE reports, the branch line, and whether its body is expected
// to run rather than its else.
struct TCase {
  const char* Name;
  TLine Branch;
  bool Holds;
};

// The game the conditions ask about:
// - switch 3 on, switch 4 off; variable 5 = 10, variable 6 = 20;
// - 30 seconds on the timer, 500 gold;
// - item 7 held twice; item 8 held by nobody but worn by actor 1;
// - actor 1 "Aldo" in the party, level 5, 30 HP, knows skill 2, wears item 8, has state 4;
//   actor 2 "Bea" is not in the party;
// - event 2 shows its left side, the player its upward side; the player rides the ship.
class ConditionCommandsTest : public ScriptTest {
 protected:
  // The database actors and items come first, then event 2 is added and the map entered. The
  // facing is set on Game.Map()'s event 2, so it has to follow Enter.
  ConditionCommandsTest() {
    Game.Database.Actors.GetOrCreate(1).Name = "Aldo";
    Game.Database.Actors.GetOrCreate(2).Name = "Bea";
    Game.Database.Items.GetOrCreate(7);
    Game.Database.Items.GetOrCreate(8);
    Game.AddEvent(2, 6, 6);
    Game.Enter();
    // Direction 3 on event 2 is what the case {6, 2, 3} expects to hold, and direction 0 on the
    // player is what {6, 10001, 0} expects.
    Game.Map().Events.ItemById(2).SpriteDirection = 3;
    Game.State->Player.SpriteDirection = 0;
    // With VehicleKind 2 the cases expect vehicle parameter 1 to hold and 0 not to, so the
    // condition's number and the stored kind are one apart here.
    Game.State->Player.VehicleKind = 2;

    // Switch 4 is never set, so it stays off for the cases that ask about an off switch.
    System().SetSwitch(3, 1);
    System().SetVariable(5, 10);
    System().SetVariable(6, 20);
    Party().SetTimer(30);
    Party().GainGold(500);
    Party().GainItem(7, 2);
    // Reset comes after both actors are in the database and before the party and actor 1 are
    // edited. The edits below go to the actor Reset built.
    Actors().Reset(Game.Database);
    Party().AddMember(1);
    TLcfgPlayerItem& Aldo = Actors().ItemById(1);
    Aldo.Level = 5;
    Aldo.Hp = 30;
    Aldo.LearnSkill(2);
    // Slot 0 holds item 8, which no one holds in the inventory. Both "worn counts as had" and
    // "wears item 8" rest on this.
    Aldo.Equipment[0] = 8;
    // GrowStateTurns(4) comes before SetStateTurns(4, 1). The "has state 4" case depends on state
    // 4 having a turn count.
    Aldo.GrowStateTurns(4);
    Aldo.SetStateTurns(4, 1);
  }

  // Runs the branch with a body and an else; true when the body ran.
  bool Holds(const TLine& Branch, bool StartedByKey = false) {
    // Cleared first so that a mark left by the previous case cannot satisfy the checks below.
    System().FaceName.clear();
    // The lines are the branch, a depth-1 mark, the else line, another depth-1 mark and the end of
    // the branch. These are the codes FlowTest builds with Else and EndBranch.
    StartMap({Branch, Mark(1, "then"), {22010, 0, "", {}}, Mark(1, "else"), {22011, 0, "", {}}});
    // Set on the top frame after StartMap has made it and before Frame runs it, so the
    // started-by-key condition reads this value.
    Game.State->Interpreter.TopFrame()->StartedByKey = StartedByKey;
    Frame();
    EXPECT_FALSE(Game.State->Interpreter.IsRunning());
    // A face that is not empty shows that one of the two bodies ran. A false result therefore
    // means the else ran, not that neither did.
    EXPECT_NE(System().FaceName, "");
    return System().FaceName == "then";
  }
  void ExpectAll(std::initializer_list<TCase> Cases) {
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      EXPECT_EQ(Holds(Case.Branch), Case.Holds);
    }
  }
};

// p2 0 asks whether the switch is on and 1 whether it is off; switch 3 is on and switch 4 off.
TEST_F(ConditionCommandsTest, Switches) {
  ExpectAll({
      {"on, asked on", If({0, 3, 0}), true},
      {"on, asked off", If({0, 3, 1}), false},
      {"off, asked off", If({0, 4, 1}), true},
      {"off, asked on", If({0, 4, 0}), false},
  });
}

// Variable 5 holds 10; against the constant in p3 or the variable p3 names (variable 6 = 20).
TEST_F(ConditionCommandsTest, Variables) {
  // p4 picks the comparison: 0 equal, 1 at least, 2 at most, 3 greater, 4 less, 5 not equal. Both
  // 6 and -1 match none and fail. With p2 1, p3 names a variable: 10 against variable 6's 20 holds
  // for less and fails for equal.
  ExpectAll({
      {"equal", If({1, 5, 0, 10, 0}), true},
      {"equal, not", If({1, 5, 0, 11, 0}), false},
      {"at least, equal", If({1, 5, 0, 10, 1}), true},
      {"at least, below", If({1, 5, 0, 11, 1}), false},
      {"at most, equal", If({1, 5, 0, 10, 2}), true},
      {"at most, above", If({1, 5, 0, 9, 2}), false},
      {"greater, equal", If({1, 5, 0, 10, 3}), false},
      {"greater", If({1, 5, 0, 9, 3}), true},
      {"less, equal", If({1, 5, 0, 10, 4}), false},
      {"less", If({1, 5, 0, 11, 4}), true},
      {"not equal", If({1, 5, 0, 11, 5}), true},
      {"not equal, equal", If({1, 5, 0, 10, 5}), false},
      {"unknown comparison", If({1, 5, 0, 10, 6}), false},
      {"negative comparison", If({1, 5, 0, 10, -1}), false},
      {"less than variable 6", If({1, 5, 1, 6, 4}), true},
      {"equal to variable 6", If({1, 5, 1, 6, 0}), false},
  });
}

// Kind 2 compares the timer in seconds and kind 3 the gold, with p2 0 for at least and 1 for at
// most. Each bound is tried at the stored 30 or 500 and one past it.
TEST_F(ConditionCommandsTest, TimerAndGold) {
  ExpectAll({
      {"timer at least 30", If({2, 30, 0}), true},
      {"timer at least 31", If({2, 31, 0}), false},
      {"timer at most 30", If({2, 30, 1}), true},
      {"timer at most 29", If({2, 29, 1}), false},
      {"gold at least 500", If({3, 500, 0}), true},
      {"gold at least 501", If({3, 501, 0}), false},
      {"gold at most 500", If({3, 500, 1}), true},
      {"gold at most 499", If({3, 499, 1}), false},
  });
}

// Item 7 is held twice and item 8 only worn. Item 9 is in neither the inventory nor the database,
// and asking "not" about it holds.
TEST_F(ConditionCommandsTest, Items) {
  ExpectAll({
      {"held", If({4, 7, 0}), true},
      {"held, asked not", If({4, 7, 1}), false},
      {"worn counts as had", If({4, 8, 0}), true},
      {"neither held nor worn", If({4, 9, 0}), false},
      {"neither, asked not", If({4, 9, 1}), true},
  });
}

// p2 picks the question about actor p1 and p3 is its operand. The name question compares the
// line's text whole, so the prefix "Ald" fails. Question 7 fails for an actor that exists.
TEST_F(ConditionCommandsTest, Actors) {
  ExpectAll({
      {"member", If({5, 1, 0}), true},
      {"not a member", If({5, 2, 0}), false},
      {"name", If({5, 1, 1}, "Aldo"), true},
      {"name differs", If({5, 1, 1}, "Ald"), false},
      {"level at least 5", If({5, 1, 2, 5}), true},
      {"level at least 6", If({5, 1, 2, 6}), false},
      {"HP at least 30", If({5, 1, 3, 30}), true},
      {"HP at least 31", If({5, 1, 3, 31}), false},
      {"knows skill 2", If({5, 1, 4, 2}), true},
      {"does not know skill 3", If({5, 1, 4, 3}), false},
      {"wears item 8", If({5, 1, 5, 8}), true},
      {"does not wear item 7", If({5, 1, 5, 7}), false},
      {"has state 4", If({5, 1, 6, 4}), true},
      {"does not have state 3", If({5, 1, 6, 3}), false},
      {"unknown question", If({5, 1, 7, 0}), false},
  });
}

// Kind 6 asks a character's facing, 7 the vehicle, 8 whether the script was started by key and 9
// whether the music has looped. Kinds 8 and 9 fail under the fixture's defaults.
TEST_F(ConditionCommandsTest, FacingVehicleStartAndMusic) {
  ExpectAll({
      {"event 2 faces left", If({6, 2, 3}), true},
      {"event 2 does not face up", If({6, 2, 0}), false},
      {"the player faces up", If({6, 10001, 0}), true},
      {"no such direction", If({6, 2, 7}), false},
      {"rides the ship", If({7, 1}), true},
      {"does not ride the boat", If({7, 0}), false},
      {"a vehicle kind beyond all", If({7, 2147483647}), false},
      {"not started by key", If({8}), false},
      {"music not yet looped", If({9}), false},
      {"unknown kind", If({10}), false},
      {"negative kind", If({-1}), false},
  });
  // The same key question holds once Holds marks the top frame as started by key.
  EXPECT_TRUE(Holds(If({8}), true));
  // Setting the audio service's looping flag makes the music question hold.
  Audio.Looping = 1;
  EXPECT_TRUE(Holds(If({9})));
}

// An actor or event id the game lacks raises ELcfError with the message shown. This happens even
// with question 7, which only fails for an actor that exists.
TEST_F(ConditionCommandsTest, AMissingActorOrEventIsAnError) {
  struct TMissing {
    TLine Branch;
    const char* Error;
  };
  const TMissing Cases[] = {
      {If({5, 9, 0}), "Invalid Hero"},
      {If({5, 9, 7}), "Invalid Hero"},
      {If({6, 9, 0}), "Invalid Event Name"},
  };
  for (const TMissing& Case : Cases) {
    SCOPED_TRACE(Case.Error);
    // No body or end lines are needed, since the error comes while the branch line itself is
    // evaluated.
    StartMap({Case.Branch});
    try {
      Frame();
      // Reached only when Frame returned without throwing.
      ADD_FAILURE() << "no error";
    } catch (const ELcfError& Error) {
      EXPECT_STREQ(Error.what(), Case.Error);
    }
  }
}

// ---- Body, else and nesting ----------------------------------------------------------------------

// Switch 3 is on, switch 4 off. Each branch body marks the face; a line after the branches
// shows the script went on past them.
TEST_F(ConditionCommandsTest, ExactlyTheRightBodyRunsAndTheScriptGoesOnAfterTheBranch) {
  // One scenario: a label, the whole script, and the face name expected at the end, which is empty
  // when no body runs.
  struct TCase {
    const char* Name;
    std::vector<TLine> Lines;
    const char* Mark;
  };
  // After is the last line of every script. The cases expect it to take MessagePosition from 2 to
  // 1, which shows the script went on past its branches.
  const TLine End{22011, 0, "", {}}, Else{22010, 0, "", {}}, After{10120, 0, "", {0, 1, 0, 0}};
  // In "inner true under outer false", the skip from the false outer branch passes the nested
  // depth-1 branch and lands on the depth-0 else, so the inner condition is never asked. In the
  // last case the first else marks first, then the second body overwrites the face.
  const TCase Cases[] = {
      {"true with an else", {If({0, 3, 0}), Mark(1, "then"), Else, Mark(1, "else"), End, After}, "then"},
      {"false with an else", {If({0, 4, 0}), Mark(1, "then"), Else, Mark(1, "else"), End, After}, "else"},
      {"false without an else", {If({0, 4, 0}), Mark(1, "then"), End, After}, ""},
      {"inner false under outer true",
       {If({0, 3, 0}), {12010, 1, "", {0, 4, 0}}, Mark(2, "inner then"), {22010, 1, "", {}}, Mark(2, "inner else"),
        {22011, 1, "", {}}, Else, Mark(1, "outer else"), End, After},
       "inner else"},
      {"inner true under outer false",
       {If({0, 4, 0}), {12010, 1, "", {0, 3, 0}}, Mark(2, "inner then"), {22011, 1, "", {}}, Else,
        Mark(1, "outer else"), End, After},
       "outer else"},
      {"a second branch at the same depth",
       {If({0, 4, 0}), Mark(1, "first"), Else, Mark(1, "first else"), End, If({0, 3, 0}), Mark(1, "second"), Else,
        Mark(1, "second else"), End, After},
       "second"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().FaceName.clear();
    System().MessagePosition = 2;
    TLcfEventScriptList Script;
    for (const TLine& Line : Case.Lines) Script.Add(Line);
    // The empty line is the end marker; FlowTest shows that a script lacking it ends its frame as
    // damaged.
    Script.Add({});
    Game.State->Interpreter.Start(0, Script);
    Frame();
    EXPECT_FALSE(Game.State->Interpreter.IsRunning());
    EXPECT_EQ(System().FaceName, Case.Mark);
    EXPECT_EQ(System().MessagePosition, 1);
  }
}

}  // namespace
