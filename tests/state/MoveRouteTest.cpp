// Move routes: a forced route run frame by frame with its pacing, skipping and jump rules, what
// each command changes, the frequency a route hands back, a route carried through a save, and
// damaged values from saves that must stay bounded.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "CodecBytes.h"
#include "MapWorldFixture.h"
#include "RecordChecks.h"
#include "data/ByteStream.h"
#include "state/LGD_Party.h"

namespace {

// The walkers here start at (5, 5) at speed 6, a step in two frames.
struct TQuickWalker : TWalker {
  explicit TQuickWalker(int32_t TileX = 5, int32_t TileY = 5) : TWalker(TileX, TileY, 6) {}
};

// A 12 x 10 map with the player off it, out of the way.
struct TGround : TMapWorldFixture {
  explicit TGround(int32_t Width = 12, int32_t Height = 10, uint8_t ScrollType = ScrollNone)
      : TMapWorldFixture(Width, Height, ScrollType) {
    Player().X = Player().Y = 10'000;
  }
};

struct TTile {
  int32_t X, Y;
};

// Each command carries only its code, with every parameter left at its default, so commands that
// need parameters (switch, graphic, sound) are built by hand further down.
TLcfMoveRoute Route(std::initializer_list<int32_t> Codes, bool Repeat = false, bool Skip = false) {
  TLcfMoveRoute R;
  for (int32_t Code : Codes) R.Commands.Items.emplace_back().Code = Code;
  R.Repeat = Repeat;
  R.Skippable = Skip;
  return R;
}

// The Updated mark is cleared before each call, as the fixture's RunFrame does, so each of the N
// calls runs as a new frame.
void Frames(TMapWorld& W, TLcfgCharacter& C, int32_t N) {
  for (int32_t I = 0; I < N; ++I) {
    C.Updated = 0;
    C.Update(W);
  }
}

// ---- Routes run frame by frame ----

struct TRouteCase {
  const char* Name;
  TLcfMoveRoute Commands;
  int32_t Frequency;
  std::vector<TTile> Walls;
  uint8_t Direction, Row;  // facings at the start
  // Frames run before the checks; Index and Active are the RouteIndex and RouteActive expected
  // afterwards.
  int32_t Frames;
  TTile At;
  uint8_t ExpectedDirection, ExpectedRow;
  int32_t Index;
  bool Active;
};

// Directions 0..3 are up, right, down, left, as the cases show: code 1 steps to x + 1, and a wall
// at (5, 4) blocks code 0. At speed 6 a step takes two frames, so at frequency 8 two steps finish
// in four frames, ending the route with its index back at 0. At frequency 7 the first step ends on
// frame 2, frames 3 to 6 rest, and frame 7 begins the second; the position changes as a step
// begins.
const TRouteCase RouteCases[] = {
    {"two steps at frequency 8, then the end", Route({1, 1}), 8, {}, 2, 2, 4, {7, 5}, 1, 1, 0, false},
    {"frequency 7 waits 4 frames before the second step", Route({1, 1}), 7, {}, 2, 2, 6, {6, 5}, 1, 1, 1, true},
    {"frequency 7, the second step begun", Route({1, 1}), 7, {}, 2, 2, 7, {7, 5}, 1, 1, 2, true},
    {"a raised frequency holds from the next step", Route({30, 1, 1}), 7, {}, 2, 2, 3, {7, 5}, 1, 1, 3, true},
    {"a blocked step without skip waits turned", Route({0}), 8, {{5, 4}}, 1, 1, 5, {5, 5}, 0, 0, 0, true},
    {"a blocked step with skip turns back and passes", Route({0}, false, true), 8, {{5, 4}}, 1, 1, 1, {5, 5}, 1, 1,
     1, false},
    {"forward with skip into a wall leaves both facings", Route({11}, false, true), 8, {{6, 6}}, 5, 0, 1, {5, 5}, 5, 0,
     1, false},
    {"forward without skip into a wall waits, its row kept", Route({11}), 8, {{6, 6}}, 5, 0, 3, {5, 5}, 5, 0, 0,
     true},
    {"forward walks the direction, the row kept", Route({11}), 8, {}, 1, 0, 1, {6, 5}, 1, 0, 1, true},
    {"a relative turn starts from the row shown", Route({16}), 8, {}, 5, 3, 1, {5, 5}, 0, 0, 1, false},
    {"a repeating single turn at frequency 8 turns once a frame", Route({16}, true), 8, {}, 2, 2, 3, {5, 5}, 1, 1, 0,
     true},
    {"a jump two tiles right", Route({24, 1, 1, 25}), 8, {}, 2, 2, 1, {7, 5}, 1, 1, 4, true},
    {"a jump, landed", Route({24, 1, 1, 25}), 8, {}, 2, 2, 4, {7, 5}, 1, 1, 0, false},
    {"a jump aimed by a turn and forward", Route({24, 1, 16, 11, 25}), 8, {}, 0, 0, 1, {6, 6}, 2, 2, 5, true},
    {"a jump onto a wall without skip is tried again from its start", Route({24, 1, 1, 25}), 8, {{7, 5}}, 2, 2, 3,
     {5, 5}, 1, 1, 0, true},
    {"a jump onto a wall with skip goes on after its end", Route({24, 1, 1, 25, 2}, false, true), 8, {{7, 5}}, 2, 2,
     1, {5, 6}, 2, 2, 5, true},
    {"a begin-jump without its end ends the route", Route({24, 1}), 8, {}, 2, 2, 2, {5, 5}, 1, 2, 2, false},
    {"a repeating begin-jump without its end never moves", Route({24, 1}, true), 8, {}, 2, 2, 3, {5, 5}, 1, 2, 2,
     true},
    {"a wait rests 20 frames at frequency 8", Route({23, 1}), 8, {}, 2, 2, 20, {5, 5}, 2, 2, 1, true},
    {"after the wait the step", Route({23, 1}), 8, {}, 2, 2, 21, {6, 5}, 1, 1, 2, true},
    {"walk-through passes a wall", Route({36, 1}), 8, {{6, 5}}, 2, 2, 2, {6, 5}, 1, 1, 0, false},
    {"codes without a meaning are passed over", Route({99, -4, 1}), 8, {}, 2, 2, 1, {6, 5}, 1, 1, 3, true},
};

// Between codes 24 and 25 the steps add up to one jump that lands at once. Code 16 turns right
// from the row shown, so row 3 (left) turns to up, 0, although Direction was 5. Without skip a
// refused step or jump keeps its index and is retried. With skip the route goes on, for a jump
// past its end code. Codes 99 and −4 are passed over within the same frame.
TEST(MoveRoute, ARouteRunsItsCommandsPacedByFrequencyAndSteps) {
  for (const TRouteCase& C : RouteCases) {
    TGround F;
    for (const TTile& Wall : C.Walls) F.Block(Wall.X, Wall.Y);
    TMapWorld W = F.World();
    TQuickWalker Walker;
    Walker.Direction = C.Direction;
    Walker.SpriteDirection = C.Row;
    Walker.ForceMoveRoute(C.Commands, C.Frequency);
    Frames(W, Walker, C.Frames);
    EXPECT_EQ(Walker.X, C.At.X) << C.Name;
    EXPECT_EQ(Walker.Y, C.At.Y) << C.Name;
    EXPECT_EQ(Walker.Direction, C.ExpectedDirection) << C.Name;
    EXPECT_EQ(Walker.SpriteDirection, C.ExpectedRow) << C.Name;
    EXPECT_EQ(Walker.RouteIndex, C.Index) << C.Name;
    EXPECT_EQ(Walker.RouteActive, C.Active) << C.Name;
  }
}

TEST(MoveRoute, ARepeatingRouteIsDoneOnceItHasRunThrough) {
  TGround F;
  TMapWorld W = F.World();
  TQuickWalker Walker;
  Walker.ForceMoveRoute(Route({1, 3}, true), 8);
  // Two frames finish the first step; two more finish the second, and the repeating route wraps
  // its index to 0 and sets RouteDone while staying active.
  Frames(W, Walker, 2);
  EXPECT_FALSE(Walker.RouteDone);
  Frames(W, Walker, 2);
  EXPECT_TRUE(Walker.RouteDone);
  EXPECT_TRUE(Walker.RouteActive);
  EXPECT_EQ(Walker.RouteIndex, 0);
  // The fifth frame begins the first step again.
  Frames(W, Walker, 1);
  EXPECT_EQ(Walker.X, 6) << "and starts over";
}

// An event page's own route keeps its index apart and, when it does not repeat, rests at its end.
TEST(MoveRoute, AnOwnRouteThatDoesNotRepeatStaysAtItsEnd) {
  TGround F;
  TMapWorld W = F.World();
  TQuickWalker Walker;
  Walker.MoveFrequency = 8;
  const TLcfMoveRoute Own = Route({1, 2});
  int32_t Index = 0;
  for (int32_t Frame = 0; Frame < 10; ++Frame) {
    // The caller keeps its own index, passed by reference, and calls only between steps, so the
    // character's RouteIndex is left untouched.
    if (Walker.StepRemain == 0) Walker.RunMoveRoute(W, Own, Index, false);
    Frames(W, Walker, 1);
  }
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Y, 6);
  // Right then down leaves the index at 2, past the last command, where it stays since the route
  // does not repeat.
  EXPECT_EQ(Index, 2);
  EXPECT_EQ(Walker.RouteIndex, 0);
  EXPECT_FALSE(Walker.RouteDone) << "only a forced route is done";
}

// ---- What the commands change ----

TLcfMoveRouteItem Item(int32_t Code) {
  TLcfMoveRouteItem I;
  I.Code = Code;
  return I;
}

struct TCommandCase {
  const char* Name;
  TLcfMoveRouteItem Command;
  // Prepare sets the walker up before the route is forced; Check reads the walker and the fixture
  // after one frame.
  std::function<void(TQuickWalker&)> Prepare;
  std::function<void(const TQuickWalker&, const TGround&)> Check;
};

// Among the rules these cases hold: speed stays within 1..6 and a step up leaves transparency at
// 7, releasing direction keeps it fixed under animation type 3, stopping the animation shows the
// standing pattern 1 at once, and frequency down from 8 gives 7 with no wait.
const TCommandCase CommandCases[] = {
    {"switch on", [] { auto I = Item(32); I.IntParam = 5; return I; }(), [](TQuickWalker&) {},
     [](const TQuickWalker&, const TGround& F) { EXPECT_TRUE(F.State->System.GetSwitch(5)); }},
    {"switch off", [] { auto I = Item(33); I.IntParam = 5; return I; }(), [](TQuickWalker&) {},
     [](const TQuickWalker&, const TGround& F) { EXPECT_FALSE(F.State->System.GetSwitch(5)); }},
    {"change graphic",
     [] {
       auto I = Item(34);
       I.SpriteName = "Hero2";
       I.SpriteIndex = 6;
       return I;
     }(),
     [](TQuickWalker&) {},
     [](const TQuickWalker& C, const TGround& F) {
       EXPECT_EQ(C.CharSetName, "Hero2");
       EXPECT_EQ(C.CharSetIndex, 6);
       EXPECT_EQ(F.Services.CharSets, std::vector<std::string>{"Hero2"});
     }},
    {"play sound",
     [] {
       auto I = Item(35);
       I.SoundName = "Knock";
       I.Volume = 80;
       return I;
     }(),
     [](TQuickWalker&) {},
     [](const TQuickWalker&, const TGround& F) { EXPECT_EQ(F.Services.Sounds, std::vector<std::string>{"Knock"}); }},
    {"fix direction", Item(26), [](TQuickWalker&) {},
     [](const TQuickWalker& C, const TGround&) { EXPECT_TRUE(C.DirectionFixed); }},
    {"release direction", Item(27), [](TQuickWalker& C) { C.DirectionFixed = 1; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_FALSE(C.DirectionFixed); }},
    {"release direction, fixed by the animation type", Item(27),
     [](TQuickWalker& C) {
       C.DirectionFixed = 1;
       C.AnimationType = 3;
     },
     [](const TQuickWalker& C, const TGround&) { EXPECT_TRUE(C.DirectionFixed); }},
    {"speed up", Item(28), [](TQuickWalker& C) { C.MoveSpeed = 5; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_EQ(C.MoveSpeed, 6); }},
    {"speed up, at the top", Item(28), [](TQuickWalker&) {},
     [](const TQuickWalker& C, const TGround&) { EXPECT_EQ(C.MoveSpeed, 6); }},
    {"speed down, at the bottom", Item(29), [](TQuickWalker& C) { C.MoveSpeed = 1; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_EQ(C.MoveSpeed, 1); }},
    {"frequency down leaves the wait", Item(31), [](TQuickWalker&) {},
     [](const TQuickWalker& C, const TGround&) {
       EXPECT_EQ(C.MoveFrequency, 7);
       EXPECT_EQ(C.MoveWait, 0);
     }},
    {"walk-through off", Item(37), [](TQuickWalker& C) { C.Through = C.RouteThrough = 1; },
     [](const TQuickWalker& C, const TGround&) {
       EXPECT_FALSE(C.Through);
       EXPECT_FALSE(C.RouteThrough);
     }},
    {"stop animation", Item(38), [](TQuickWalker& C) { C.Pattern = 2; },
     [](const TQuickWalker& C, const TGround&) {
       EXPECT_TRUE(C.AnimationPaused);
       EXPECT_EQ(C.Pattern, 1) << "the standing frame at once";
     }},
    {"resume animation", Item(39), [](TQuickWalker& C) { C.AnimationPaused = 1; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_FALSE(C.AnimationPaused); }},
    {"transparency up, at the top", Item(40), [](TQuickWalker& C) { C.Transparency = 7; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_EQ(C.Transparency, 7); }},
    {"transparency down", Item(41), [](TQuickWalker& C) { C.Transparency = 3; },
     [](const TQuickWalker& C, const TGround&) { EXPECT_EQ(C.Transparency, 2); }},
};

TEST(MoveRoute, EachCommandChangesItsPartOfTheCharacter) {
  for (const TCommandCase& C : CommandCases) {
    TGround F;
    // Switch 5 starts opposite to what the command must leave: off before switch-on (code 32), on
    // before switch-off.
    F.State->System.SetSwitch(5, C.Command.Code == 32 ? 0 : 1);
    TMapWorld W = F.World();
    TQuickWalker Walker;
    C.Prepare(Walker);
    // Repeating, so that the end of the route hands back no frequency.
    TLcfMoveRoute Commands;
    Commands.Commands.Items = {C.Command};
    Commands.Repeat = 1;
    Walker.ForceMoveRoute(Commands, 8);
    Frames(W, Walker, 1);
    SCOPED_TRACE(C.Name);
    C.Check(Walker, F);
    // A single command finishes the lap within the frame, so the route is done and its index is
    // back at 0.
    EXPECT_TRUE(Walker.RouteDone) << "once in the frame";
    EXPECT_EQ(Walker.RouteIndex, 0);
  }
}

// A switch set by a route shows at once in the pages of the map's events.
TEST(MoveRoute, ASwitchFromARouteRefreshesTheEventsPages) {
  TGround F;
  F.AddEvent(1, 2, 2);
  TLcfEventPageItem& Second = F.Unit.Events.ItemById(1).Pages.GetOrCreate(2);
  Second.Condition.Flags = ConditionSwitchA;
  Second.Condition.SwitchA = 5;
  TMapWorld W = F.World();
  TLcfgEventItem& Event = F.Map().Events.GetOrCreate(1);
  // Setup picks page 1 while switch 5 is still off.
  Event.Setup(W);
  ASSERT_EQ(Event.PageId(), 1);
  TQuickWalker Walker;
  TLcfMoveRoute Commands;
  Commands.Commands.Items = {Item(32)};
  Commands.Commands.Items[0].IntParam = 5;
  Walker.ForceMoveRoute(Commands, 8);
  Frames(W, Walker, 1);
  // The walker is no event of the map, yet the switch it sets moves event 1 to page 2 within the
  // same frame.
  EXPECT_EQ(Event.PageId(), 2);
}

// ---- The frequency a forced route hands back ----

TEST(MoveRoute, AnEmptyRouteIsCancelledAtOnceAndRestoresTheFrequency) {
  TQuickWalker Walker;
  Walker.MoveFrequency = 3;
  // An empty route is dropped at once: the frequency 3 held before stays (not 8), and MoveWait
  // reads 64.
  Walker.ForceMoveRoute(TLcfMoveRoute{}, 8);
  EXPECT_FALSE(Walker.RouteActive);
  EXPECT_EQ(Walker.MoveFrequency, 3);
  EXPECT_EQ(Walker.MoveWait, 64);
}

TEST(MoveRoute, ASecondForcedRouteKeepsTheFrequencyFromBeforeTheFirst) {
  TGround F;
  TMapWorld W = F.World();
  TQuickWalker Walker;
  Walker.MoveFrequency = 3;
  Walker.ForceMoveRoute(Route({1, 1}), 5);
  // The frequency to hand back is still the 3 from before the first route, not that route's 5.
  Walker.ForceMoveRoute(Route({2}), 7);
  EXPECT_EQ(Walker.MoveFrequency, 7);
  EXPECT_EQ(Walker.RouteIndex, 0);
  // One step down at frequency 7 takes two frames and ends the route, and 3 comes back.
  Frames(W, Walker, 2);
  EXPECT_FALSE(Walker.RouteActive);
  EXPECT_EQ(Walker.Y, 6);
  EXPECT_EQ(Walker.MoveFrequency, 3);
}

TEST(MoveRoute, ARouteGivenAsBytesIsDecodedAndACutRouteChangesNothing) {
  TGround F;
  TMapWorld W = F.World();
  TQuickWalker Walker;
  const TBytes Commands = {1, 32, 9, 2};  // right, switch 9 on, down
  // The third argument is repeat and the fourth skippable, as the checks show; bytes 32, 9 form
  // one command with parameter 9, so four bytes make three commands.
  Walker.ForceMoveRoute(Commands, 8, false, true);
  EXPECT_TRUE(Walker.MoveRoute.Skippable);
  EXPECT_FALSE(Walker.MoveRoute.Repeat);
  ASSERT_EQ(Walker.MoveRoute.CommandCount(), 3u);
  // Four frames: the step right, the switch within no time of its own, the step down.
  Frames(W, Walker, 4);
  EXPECT_TRUE(F.State->System.GetSwitch(9));
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Y, 6);

  TQuickWalker Fresh;
  const TBytes Cut = {1, 34, 5, 'H'};  // a sheet name cut short
  // The short read throws EReadError and leaves the walker as it was: no route, frequency still 2.
  EXPECT_THROW(Fresh.ForceMoveRoute(Cut, 8, false, false), EReadError);
  EXPECT_FALSE(Fresh.RouteActive);
  EXPECT_EQ(Fresh.MoveFrequency, 2);
}

// ---- Through a save ----

TEST(MoveRoute, ACharacterSavedMidJumpAndMidRouteFinishesAsTheOriginal) {
  TGround F;
  F.Block(9, 5);
  TMapWorld W = F.World();
  TQuickWalker Original;
  Original.MoveSpeed = 4;
  Original.MoveFrequency = 8;
  // A step, a jump, a turn, a blocked step retried for ever.
  Original.ForceMoveRoute(Route({1, 24, 1, 1, 25, 16, 38, 1, 2}), 8);
  // After ten frames the walker is in the air with part of the jump left, so the save catches the
  // jump, the step remainder and the route index together.
  Frames(W, Original, 10);
  ASSERT_TRUE(Original.Jumping);
  ASSERT_GT(Original.StepRemain, 0);

  TQuickWalker Loaded;
  LoadBytes(Loaded, SavedBytes(Original));
  ExpectSameFields(Original, Loaded);
  // Original and copy run in lockstep for 80 frames, every field matching each frame; the jump
  // lands at (8, 5) and the blocked step right, index 7, keeps being retried against the wall at
  // (9, 5).
  for (int32_t Frame = 0; Frame < 80; ++Frame) {
    Frames(W, Original, 1);
    Frames(W, Loaded, 1);
    ExpectSameFields(Original, Loaded);
  }
  EXPECT_EQ(Loaded.X, 8);
  EXPECT_EQ(Loaded.Y, 5);
  EXPECT_EQ(Loaded.RouteIndex, 7);
  EXPECT_TRUE(Loaded.RouteActive) << "still retrying the blocked step";
  EXPECT_TRUE(Loaded.AnimationPaused);
}

// The frequency before the route is not in the save: the route's own stands when it ends.
TEST(MoveRoute, ARouteEndedAfterALoadLeavesItsFrequencyInRange) {
  TGround F;
  TMapWorld W = F.World();
  TQuickWalker Original;
  Original.MoveFrequency = 3;
  Original.ForceMoveRoute(Route({1}), 6);
  TQuickWalker Loaded;
  LoadBytes(Loaded, SavedBytes(Original));
  Frames(W, Original, 2);
  Frames(W, Loaded, 2);
  EXPECT_FALSE(Original.RouteActive);
  EXPECT_FALSE(Loaded.RouteActive);
  EXPECT_EQ(Original.MoveFrequency, 3);
  // The loaded copy has no frequency from before the route, so the route's 6 stands with MoveWait
  // 8, while the original gets its 3 back.
  EXPECT_EQ(Loaded.MoveFrequency, 6);
  EXPECT_EQ(Loaded.MoveWait, 8);
}

// ---- Damaged values ----

struct THardeningCase {
  const char* Name;
  uint8_t ScrollType;
  // Damage sets the bad values and any route; Frames then run, and Check judges the walker and the
  // world.
  std::function<void(TQuickWalker&)> Damage;
  int32_t Frames;
  std::function<void(const TQuickWalker&, TMapWorld&)> Check;
};

// At INT_MAX on a flat map the step right is refused without overflow and the walker stays off
// screen; on a looping map wrapping keeps both coordinates inside 12 × 10. Speed 0 is read as the
// slowest, still 4 left after 63 frames, and 99 as the fastest, a two-tile jump done in 4 frames.
// Index −5 starts over; an index past the end ends the route with no step.
const THardeningCase HardeningCases[] = {
    {"x at the end of the integer range", ScrollNone,
     [](TQuickWalker& C) {
       C.X = INT_MAX;
       C.ForceMoveRoute(Route({1, 5, 4}, true), 8);
     },
     10,
     [](const TQuickWalker& C, TMapWorld& W) {
       EXPECT_EQ(C.X, INT_MAX);
       EXPECT_EQ(C.StepRemain, 0);
       EXPECT_FALSE(C.IsOnScreen(W));
     }},
    {"x at the end of the integer range on a looping map", ScrollBoth,
     [](TQuickWalker& C) {
       C.X = INT_MAX;
       C.Y = INT_MIN;
       C.ForceMoveRoute(Route({1, 5, 24, 1, 25}, true), 8);
     },
     10,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_GE(C.X, 0);
       EXPECT_LT(C.X, 12);
       EXPECT_GE(C.Y, 0);
       EXPECT_LT(C.Y, 10);
     }},
    {"speed 0 walks at the slowest", ScrollNone,
     [](TQuickWalker& C) {
       C.MoveSpeed = 0;
       C.ForceMoveRoute(Route({1}), 8);
     },
     63, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.StepRemain, 4); }},
    {"speed 99 walks at the fastest", ScrollNone,
     [](TQuickWalker& C) {
       C.MoveSpeed = 99;
       C.ForceMoveRoute(Route({24, 1, 25}), 8);
     },
     4, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.StepRemain, 0); }},
    {"route index -5 starts the route over", ScrollNone,
     [](TQuickWalker& C) {
       C.ForceMoveRoute(Route({1}, true), 8);
       C.RouteIndex = -5;
     },
     1, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.X, 6); }},
    {"route index past the end is its end", ScrollNone,
     [](TQuickWalker& C) {
       C.ForceMoveRoute(Route({1}), 8);
       C.RouteIndex = 99;
     },
     1,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_FALSE(C.RouteActive);
       EXPECT_EQ(C.X, 5);
     }},
    {"a repeating route of only turns at frequency 8", ScrollNone,
     [](TQuickWalker& C) { C.ForceMoveRoute(Route({16, 17, 16, 19, 20}, true), 8); }, 1000,
     [](const TQuickWalker& C, TMapWorld&) { EXPECT_LT(C.SpriteDirection, 4); }},
    // Entered at the lone end-jump, the lap never meets index 2 again: the refused jump skips
    // on to the sound and the end, over and over. A call runs at most the route's four commands.
    {"an index inside a jump, as a save can hold", ScrollNone,
     [](TQuickWalker& C) {
       C.Y = 0;
       C.ForceMoveRoute(Route({24, 0, 25, 35}, true, true), 8);
       C.RouteIndex = 2;
     },
     1,
     [](const TQuickWalker& C, TMapWorld& W) {
       EXPECT_EQ(C.Y, 0);
       EXPECT_EQ(static_cast<TRecordingMapServices&>(W.Services).Sounds.size(), 2u);
     }},
    {"a frequency of 99 handed back by a route that a load ended", ScrollNone,
     [](TQuickWalker& C) {
       C.ForceMoveRoute(Route({1}), 8);
       // 99 goes through the save and load; when the route ends it hands back 8, not 99, with no
       // wait.
       C.MoveFrequency = 99;
       const TBytes Saved = SavedBytes(C);
       LoadBytes(C, Saved);
     },
     2,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_FALSE(C.RouteActive);
       EXPECT_EQ(C.MoveFrequency, 8);
       EXPECT_EQ(C.MoveWait, 0);
     }},
    {"facings outside their ranges", ScrollNone,
     [](TQuickWalker& C) {
       C.Direction = 200;
       C.SpriteDirection = 9;
       C.ForceMoveRoute(Route({11, 16}), 8);
     },
     3,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_EQ(C.Y, 6) << "forward reads an unknown direction as down";
       EXPECT_EQ(C.SpriteDirection, 3) << "a right turn from down";
     }},
    {"transparency past 7", ScrollNone,
     [](TQuickWalker& C) {
       C.Transparency = 99;
       C.ForceMoveRoute(Route({40}), 8);
     },
     1,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_EQ(C.Transparency, 99) << "a step up leaves it";
       EXPECT_EQ(C.ShownTransparency(), 7);
     }},
    {"an animation type past the table spins", ScrollNone,
     [](TQuickWalker& C) {
       C.AnimationType = 200;
       // Counters at INT_MAX must not overflow, and the spin still brings the out-of-range row 40
       // to 3.
       C.AnimCount = INT_MAX;
       C.SpriteDirection = 40;
     },
     1, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.SpriteDirection, 3); }},
    {"a pattern outside 0..3 and counters at the top", ScrollNone,
     [](TQuickWalker& C) {
       C.Pattern = -7;
       C.AnimCount = INT_MAX;
       // Three frames bring pattern −7 to 2, and StopCount holds at INT_MAX rather than wrapping.
       C.StopCount = INT_MAX;
     },
     3,
     [](const TQuickWalker& C, TMapWorld&) {
       EXPECT_EQ(C.Pattern, 2);
       EXPECT_EQ(C.StopCount, INT_MAX);
     }},
    {"a step remaining beyond a tile", ScrollNone,
     [](TQuickWalker& C) {
       // One frame at speed 6 takes 128 off, and the sprite is drawn at most one tile, 16 pixels,
       // back from (5, 5).
       C.StepRemain = 5000;
       C.Direction = 1;
     },
     1,
     [](const TQuickWalker& C, TMapWorld& W) {
       EXPECT_EQ(C.StepRemain, 5000 - 128);
       EXPECT_EQ(C.ScreenX(W), 5 * 16 + 8 - 16) << "drawn at most a tile back";
     }},
    {"a step remaining below 0 stands", ScrollNone,
     [](TQuickWalker& C) {
       // A negative remainder counts as standing, so the route's step begins in the first frame.
       C.StepRemain = -3;
       C.ForceMoveRoute(Route({1}), 8);
     },
     1, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.X, 6); }},
    {"a flash counting below 0", ScrollNone,
     [](TQuickWalker& C) {
       C.FlashLevel = 20;
       // A counter already below 0 still brings the level down to 0 within two frames.
       C.FlashFrames = -1;
     },
     2, [](const TQuickWalker& C, TMapWorld&) { EXPECT_EQ(C.FlashLevel, 0); }},
};

TEST(MoveRoute, DamagedValuesFromSavesStayBoundedAndInRange) {
  for (const THardeningCase& C : HardeningCases) {
    SCOPED_TRACE(C.Name);
    TGround F(12, 10, C.ScrollType);
    TMapWorld W = F.World();
    TQuickWalker Walker;
    C.Damage(Walker);
    Frames(W, Walker, C.Frames);
    C.Check(Walker, W);
    // Each case must also leave FlashLevel a finite number.
    EXPECT_TRUE(std::isfinite(Walker.FlashLevel));
  }
}

}  // namespace
