// Map events: the page chosen by its conditions and what a page change takes on, the starts by
// touch and bump, and movement by type, on a small map built in each test.
#include <gtest/gtest.h>

#include "MapWorldFixture.h"
#include "data/Catalog.h"

namespace {

std::vector<TLcfMoveRouteItem> Codes(std::initializer_list<int32_t> List) {
  std::vector<TLcfMoveRouteItem> Items;
  for (int32_t Code : List) {
    TLcfMoveRouteItem Item;
    Item.Code = Code;
    Items.push_back(Item);
  }
  return Items;
}

TLcfEventScriptList ScriptOfOneLine() {
  TLcfEventScriptList Script;
  Script.Add({10110, 0, "Hello", {}});
  Script.Add({});
  return Script;
}

struct TEventWorld : TMapWorldFixture {
  TEventWorld() : TMapWorldFixture(20, 15) {}

  // Event 1 at (5, 5) with the pages the test added, set up as entering the map would.
  TLcfgEventItem& Made(int32_t Id = 1) {
    TLcfgEventItem& Event = Map().Events.GetOrCreate(Id);
    TMapWorld W = World();
    Event.Setup(W);
    return Event;
  }
  TLcfEventPageItem& Page(int32_t PageId, int32_t EventId = 1) {
    return Unit.Events.ItemById(EventId).Pages.GetOrCreate(PageId);
  }
  void Frames(TLcfgEventItem& Event, int32_t N) {
    TMapWorld W = World();
    for (int32_t I = 0; I < N; ++I) {
      Event.Updated = false;
      Event.Update(W);
    }
  }
};

// Which page holds, by the conditions of page 2 (page 1 always holds). Each row sets one state
// and asks one condition.
struct TConditionCase {
  const char* Name;
  uint8_t Flags;
  void (*Prepare)(TEventWorld&);
  int32_t ExpectedPage;
};

const TConditionCase ConditionCases[] = {
    {"switch A off", ConditionSwitchA, [](TEventWorld&) {}, 1},
    {"switch A on", ConditionSwitchA, [](TEventWorld& F) { F.State->System.SetSwitch(3, 1); }, 2},
    {"switch B on", ConditionSwitchB, [](TEventWorld& F) { F.State->System.SetSwitch(4, 1); }, 2},
    {"variable below", ConditionVariable, [](TEventWorld& F) { F.State->System.SetVariable(5, 9); }, 1},
    {"variable reached", ConditionVariable, [](TEventWorld& F) { F.State->System.SetVariable(5, 10); }, 2},
    {"item held", ConditionItem, [](TEventWorld& F) { F.State->Party.GainItem(6, 1); }, 2},
    {"item equipped",
     ConditionItem,
     [](TEventWorld& F) {
       F.State->Party.AddMember(1);
       F.State->Actors.GetOrCreate(1).Equipment[2] = 6;
     },
     2},
    {"item nowhere", ConditionItem, [](TEventWorld&) {}, 1},
    {"actor in party", ConditionActor, [](TEventWorld& F) { F.State->Party.AddMember(7); }, 2},
    {"timer at most", ConditionTimer, [](TEventWorld& F) { F.State->Party.SetTimer(30); }, 2},
    {"timer above", ConditionTimer, [](TEventWorld& F) { F.State->Party.SetTimer(31); }, 1},
    // Every flag set asks every condition.
    {"two flags, one failing", ConditionSwitchA | ConditionActor,
     [](TEventWorld& F) { F.State->System.SetSwitch(3, 1); }, 1},
};

TEST(MapEvent, LastPageWhoseConditionsHoldIsShown) {
  for (const TConditionCase& Case : ConditionCases) {
    TEventWorld F;
    F.AddEvent(1, 5, 5);
    TLcfEventCondition& C = F.Page(2).Condition;
    C.Flags = Case.Flags;
    C.SwitchA = 3;
    C.SwitchB = 4;
    C.VariableId = 5;
    C.VariableValue = 10;
    C.ItemId = 6;
    C.ActorId = 7;
    C.TimerSeconds = 30;
    Case.Prepare(F);
    EXPECT_EQ(F.Made().PageId(), Case.ExpectedPage) << Case.Name;
  }
}

TEST(MapEvent, WithoutAPageItIsHiddenPassableAndItsInterpreterReset) {
  TEventWorld F;
  F.AddEvent(1, 5, 5).Condition.Flags = ConditionSwitchA;
  TLcfgEventItem& Event = F.Made();
  EXPECT_EQ(Event.PageId(), 0);
  EXPECT_EQ(Event.PageTrigger(), TriggerNone);
  EXPECT_FALSE(Event.IsShownOnMap());
  EXPECT_TRUE(Event.Through);

  TMapWorld W = F.World();
  F.State->System.SetSwitch(1, 1);
  F.Map().Events.RefreshAll(W);
  ASSERT_EQ(Event.PageId(), 1);
  EXPECT_FALSE(Event.Through);
  F.State->System.SetSwitch(1, 0);
  F.Map().Events.RefreshAll(W);
  EXPECT_TRUE(Event.Through);
  EXPECT_EQ(Event.PageId(), 0);

  // A parallel interpreter stopped with its page starts over when a page holds again.
  Event.Interpreter.Stack.Append();
  F.State->System.SetSwitch(1, 1);
  F.Map().Events.RefreshAll(W);
  EXPECT_FALSE(Event.Interpreter.IsRunning());
}

TEST(MapEvent, APageChangeTakesOnThePageAndKeepingThePageChangesNothing) {
  TEventWorld F;
  TLcfEventPageItem& First = F.AddEvent(1, 5, 5, MoveOwnRoute);
  First.MoveRoute.Commands.Items = Codes({0, 1});
  TLcfEventPageItem& Second = F.Page(2);
  Second.Condition.Flags = ConditionSwitchA;
  Second.CharSetName = "Other";
  Second.CharSetIndex = 3;
  Second.Direction = 3;
  Second.Transparent = 1;
  Second.AnimationType = 2;  // fixed direction
  Second.MoveFrequency = 5;
  Second.MoveSpeed = 6;
  Second.MoveType = MoveOwnRoute;
  Second.MoveRoute.Commands.Items = Codes({0, 1});
  TLcfgEventItem& Event = F.Made();
  TMapWorld W = F.World();

  // The page stays: facing, route index and interpreter are left as they are.
  Event.Direction = Event.SpriteDirection = 1;
  Event.CustomRouteIndex = 1;
  Event.Interpreter.Stack.Append();
  F.State->System.SetSwitch(9, 1);
  F.Map().Events.RefreshAll(W);
  EXPECT_EQ(Event.Direction, 1);
  EXPECT_EQ(Event.CustomRouteIndex, 1);
  EXPECT_TRUE(Event.Interpreter.IsRunning());

  // Page 2 holds: its look and movement, the route index kept (same codes), the interpreter
  // reset.
  F.State->System.SetSwitch(1, 1);
  F.Map().Events.RefreshAll(W);
  EXPECT_EQ(Event.PageId(), 2);
  EXPECT_EQ(Event.CharSetName, "Other");
  EXPECT_EQ(Event.CharSetIndex, 3);
  EXPECT_EQ(Event.Direction, 3);
  EXPECT_EQ(Event.SpriteDirection, 3);
  EXPECT_EQ(Event.Transparency, 3);
  EXPECT_TRUE(Event.DirectionFixed);
  EXPECT_EQ(Event.MoveFrequency, 5);
  EXPECT_EQ(Event.MoveSpeed, 6);
  EXPECT_EQ(Event.MoveWait, 16 / 2);  // an own route waits half the frequency's wait
  EXPECT_EQ(Event.CustomRouteIndex, 1);
  EXPECT_FALSE(Event.Interpreter.IsRunning());

  // Back to page 1, whose route now differs: the route starts over.
  First.MoveRoute.Commands.Items = Codes({2, 1});
  Event.CustomRouteIndex = 1;
  F.State->System.SetSwitch(1, 0);
  F.Map().Events.RefreshAll(W);
  EXPECT_EQ(Event.PageId(), 1);
  EXPECT_EQ(Event.CustomRouteIndex, 0);
}

TEST(MapEvent, StartNeedsAScriptAndTurnsTheSpriteTowardThePlayer) {
  TEventWorld F;
  F.AddEvent(1, 5, 5);
  F.Player().X = 8;
  F.Player().Y = 5;
  TLcfgEventItem& Silent = F.Made();
  TMapWorld W = F.World();
  Silent.Start(W);
  EXPECT_FALSE(Silent.StartRequested);  // the page's script is its end marker alone

  F.Page(1).Script = ScriptOfOneLine();
  TLcfgEventItem& Event = F.Made();
  Event.Start(W);
  EXPECT_TRUE(Event.StartRequested);
  EXPECT_TRUE(Event.Running);
  EXPECT_EQ(Event.SpriteDirection, 1);  // toward the player on its right
  EXPECT_EQ(Event.Direction, 2);        // the way it moves stays

  // An automatic page does not turn.
  F.Page(1).Trigger = TriggerAuto;
  TLcfgEventItem& Auto = F.Made();
  Auto.Start(W);
  EXPECT_TRUE(Auto.StartRequested);
  EXPECT_EQ(Auto.SpriteDirection, 2);
}

TEST(MapEvent, EventTouchStartsOnThePlayersTileOrByBumpingIntoThePlayer) {
  TEventWorld F;
  TLcfEventPageItem& Page = F.AddEvent(1, 5, 5);
  Page.Script = ScriptOfOneLine();
  Page.Trigger = TriggerEventTouch;
  TLcfgEventItem& Event = F.Made();
  TMapWorld W = F.World();

  // Layer 1 and blocked by the player below it: the bump starts it.
  F.Player().X = 5;
  F.Player().Y = 6;
  Event.StopCount = 7;
  Event.Move(W, 2);
  EXPECT_EQ(Event.StepRemain, 0);
  EXPECT_TRUE(Event.StartRequested);
  EXPECT_EQ(Event.StopCount, 0);
  EXPECT_FALSE(Event.StartedByKey);

  // Below the player: it starts when it stands on the player's tile, unless the map
  // interpreter is busy.
  Page.Layer = 0;
  TLcfgEventItem& Below = F.Made();
  F.Player().Y = 5;
  F.State->Interpreter.Stack.Append();
  Below.CheckTouchOnTile(W);
  EXPECT_FALSE(Below.StartRequested);
  F.State->Interpreter.Clear();
  Below.CheckTouchOnTile(W);
  EXPECT_TRUE(Below.StartRequested);
}

TEST(MapEvent, ABlockedWalkerKeepsItsFacingUntilItHasWaitedLongEnough) {
  TEventWorld F;
  F.AddEvent(1, 5, 5, MoveTowardPlayer).MoveFrequency = 8;  // no wait between steps
  for (const auto& [X, Y] : {std::pair{5, 4}, {6, 5}, {5, 6}, {4, 5}}) F.Block(X, Y);
  F.Player().X = 5;
  F.Player().Y = 9;
  TLcfgEventItem& Event = F.Made();
  Event.Direction = Event.SpriteDirection = 3;
  for (int32_t Frame = 0; Frame < 60; ++Frame) {
    F.Frames(Event, 1);
    ASSERT_EQ(Event.Y, 5);
    ASSERT_EQ(Event.Direction, 3) << "frame " << Frame;
    ASSERT_EQ(Event.StopCount, Frame + 1);
  }
  // At W + 60 frames of standing the wait starts over, and the new facing stays.
  F.Frames(Event, 1);
  EXPECT_EQ(Event.StopCount, 1);
}

TEST(MapEvent, ARandomWalkerAtTheHighestFrequencyPausesWithoutAWaitToDrawFrom) {
  TEventWorld F;
  F.AddEvent(1, 5, 5, MoveRandom).MoveFrequency = 8;
  for (const auto& [X, Y] : {std::pair{5, 4}, {6, 5}, {5, 6}, {4, 5}}) F.Block(X, Y);
  TLcfgEventItem& Event = F.Made();
  EXPECT_EQ(Event.MoveWait, 0);
  F.Frames(Event, 300);
  EXPECT_EQ(Event.X, 5);
  EXPECT_EQ(Event.Y, 5);
  EXPECT_LE(Event.StopCount, 61);
}

TEST(MapEvent, AnUpAndDownWalkerTurnsAroundWhenBlockedLongEnough) {
  TEventWorld F;
  TLcfEventPageItem& Page = F.AddEvent(1, 5, 5, MoveUpDown);
  Page.MoveFrequency = 8;
  Page.MoveSpeed = 6;  // two frames a step
  F.Block(5, 6);
  TLcfgEventItem& Event = F.Made();
  // Facing sideways it tries down first; blocked, it keeps its facing for a while.
  Event.Direction = Event.SpriteDirection = 1;
  F.Frames(Event, 1);
  EXPECT_EQ(Event.Direction, 1);
  EXPECT_EQ(Event.Y, 5);
  // Blocked below; after 20 frames of standing it turns and goes up.
  F.Frames(Event, 25);
  EXPECT_LT(Event.Y, 5);
}

TEST(MapEvent, AParallelPageRunsItsInterpreterEveryFrameAndAnAutomaticPageAsksToStart) {
  TEventWorld F;
  TLcfEventPageItem& Page = F.AddEvent(1, 5, 5);
  Page.Trigger = TriggerParallel;
  Page.Script = ScriptOfOneLine();
  TLcfgEventItem& Parallel = F.Made();
  F.Frames(Parallel, 3);
  EXPECT_EQ(F.Services.ParallelRuns, (std::vector<int32_t>{1, 1, 1}));

  Page.Trigger = TriggerAuto;
  TLcfgEventItem& Auto = F.Made();
  F.Frames(Auto, 1);
  EXPECT_TRUE(Auto.StartRequested);
}

TEST(MapEvent, MissingEventsAreRefusedWhenEnteringAndLeftOutOfPlayAfterALoad) {
  TEventWorld F;
  TLcfgEventItem& Stray = F.Map().Events.GetOrCreate(42);
  TMapWorld W = F.World();
  try {
    Stray.Setup(W);
    FAIL() << "no error";
  } catch (const std::exception& E) {
    EXPECT_STREQ(E.what(), "Invalid Event Name");
  }
  Stray.Active = true;
  Stray.Relink(W);
  EXPECT_FALSE(Stray.Active);
  EXPECT_FALSE(Stray.IsShownOnMap());
  Stray.Updated = false;
  Stray.Update(W);  // nothing to run and nothing to read
}

}  // namespace
