// Characters on the map: steps and their passability, where a character is drawn mid-step and
// mid-jump, the walking animation, facing, collisions, and what a frame does, on small maps built
// in each test.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorldFixture.h"
#include "state/LGD_Party.h"

namespace {

// The walkers here start at (2, 2) at speed 3.
struct TWalkerAt22 : TWalker {
  explicit TWalkerAt22(int32_t TileX = 2, int32_t TileY = 2) : TWalker(TileX, TileY) {}
};

struct TTile {
  int32_t X, Y;
};

// Lower chip 2 is passable only through the sides in its flags.
constexpr int32_t SidedChip = 2;
// Each bit's position matches the side number PassSide returns, so down is bit 0, left bit 1,
// right bit 2 and up bit 3.
constexpr uint8_t DownBit = 0x01, LeftBit = 0x02, RightBit = 0x04, UpBit = 0x08;

// ---- Steps ----

struct TMoveCase {
  const char* Name;
  int32_t Width, Height;
  uint8_t ScrollType;
  std::vector<TTile> Walls;
  TTile From;
  // The directions these tests use are 0 up, 1 right, 2 down, 3 left, 4 up-right, 5 down-right, 6
  // down-left and 7 up-left.
  int32_t Dir;
  TTile Expected;
  bool Steps;
};

// A diagonal goes when either L-shaped path through a corner tile is open, and is refused only
// when both corners are shut. On a looping map a step past an edge comes back on the other side,
// as left from x 0 on the 20-wide map lands on 19. That happens only along an axis that loops, so
// a vertically looping map stops a step left from 0.
const TMoveCase MoveCases[] = {
    {"right, open", 5, 5, ScrollNone, {}, {2, 2}, 1, {3, 2}, true},
    {"up, open", 5, 5, ScrollNone, {}, {2, 2}, 0, {2, 1}, true},
    {"right into a wall", 5, 5, ScrollNone, {{3, 2}}, {2, 2}, 1, {2, 2}, false},
    {"left off the edge", 5, 5, ScrollNone, {}, {0, 2}, 3, {0, 2}, false},
    {"down off the edge", 5, 5, ScrollNone, {}, {2, 4}, 2, {2, 4}, false},
    {"down-right, both corners open", 5, 5, ScrollNone, {}, {2, 2}, 5, {3, 3}, true},
    {"down-right, only across then down", 5, 5, ScrollNone, {{2, 3}}, {2, 2}, 5, {3, 3}, true},
    {"down-right, only down then across", 5, 5, ScrollNone, {{3, 2}}, {2, 2}, 5, {3, 3}, true},
    {"down-right, both corners shut", 5, 5, ScrollNone, {{2, 3}, {3, 2}}, {2, 2}, 5, {2, 2}, false},
    {"up-left onto a wall", 5, 5, ScrollNone, {{1, 1}}, {2, 2}, 7, {2, 2}, false},
    {"left from 0 on a looping map", 20, 15, ScrollHorizontal, {}, {0, 3}, 3, {19, 3}, true},
    {"up from 0 on a vertically looping map", 20, 15, ScrollVertical, {}, {3, 0}, 0, {3, 14}, true},
    {"up-left across both seams", 20, 15, ScrollBoth, {}, {0, 0}, 7, {19, 14}, true},
    {"up-left across a seam, both corners shut", 20, 15, ScrollBoth, {{19, 0}, {0, 14}}, {0, 0}, 7, {0, 0}, false},
    {"left from 0 on a map looping the other way", 20, 15, ScrollVertical, {}, {0, 3}, 3, {0, 3}, false},
};

TEST(CharacterMove, StepsGoWhereTheTilesAndTheMapEdgesLet) {
  for (const TMoveCase& C : MoveCases) {
    TMapWorldFixture F(C.Width, C.Height, C.ScrollType);
    for (const TTile& Wall : C.Walls) F.Block(Wall.X, Wall.Y);
    // Ten thousand puts the player far from every tile, so it can never stand on a destination and
    // block the step being tested.
    F.Player().X = F.Player().Y = 10'000;  // out of the way
    TMapWorld W = F.World();
    TWalkerAt22 Walker(C.From.X, C.From.Y);
    Walker.Move(W, C.Dir);
    EXPECT_EQ(Walker.X, C.Expected.X) << C.Name;
    EXPECT_EQ(Walker.Y, C.Expected.Y) << C.Name;
    // A step that starts leaves 256 to walk, one whole tile; a refused step leaves 0.
    EXPECT_EQ(Walker.StepRemain, C.Steps ? 256 : 0) << C.Name;
    EXPECT_EQ(Walker.Direction, C.Dir) << C.Name << ": the facing turns even when the step is refused";
  }
}

// A tile is left through the side one walks out of and entered from the side one comes in by.
TEST(CharacterMove, OneSidedTilesAreLeftAndEnteredByTheirSides) {
  struct Case {
    const char* Name;
    TTile Sided;
    uint8_t Flags;
    TTile From;
    int32_t Dir;
    bool Steps;
  } Cases[] = {
      {"entering from the left, left side shut", {3, 2}, DownBit | RightBit | UpBit, {2, 2}, 1, false},
      {"entering from the left, only left open", {3, 2}, LeftBit, {2, 2}, 1, true},
      {"leaving to the right, right side shut", {2, 2}, DownBit | LeftBit | UpBit, {2, 2}, 1, false},
      {"leaving upward, only up open", {2, 2}, UpBit, {2, 2}, 0, true},
      {"leaving downward, only up open", {2, 2}, UpBit, {2, 2}, 2, false},
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F(5, 5);
    // Only this one tile is made one-sided, so each case's result rests on its flags: leaving
    // needs the side walked out of, and entering needs the side walked in by.
    F.SetLower(C.Sided.X, C.Sided.Y, SidedChip, C.Flags);
    TMapWorld W = F.World();
    TWalkerAt22 Walker(C.From.X, C.From.Y);
    Walker.Move(W, C.Dir);
    EXPECT_EQ(Walker.StepRemain > 0, C.Steps) << C.Name;
  }
}

// Side numbers follow the flag bits above, with 4 meaning no single side, for an unchanged tile or
// a diagonal. Over the seam, x 0 to 19 on the 20-wide map counts as one tile left rather than
// nineteen right.
TEST(CharacterMove, PassSideNamesTheSideCrossedTheShortWayRoundTheMap) {
  struct Case {
    int32_t X1, Y1, X2, Y2, Side;
  } Cases[] = {
      {5, 5, 5, 6, 0},   // down
      {5, 5, 4, 5, 1},   // left
      {5, 5, 6, 5, 2},   // right
      {5, 5, 5, 4, 3},   // up
      {5, 5, 5, 5, 4},   // no move
      {5, 5, 6, 6, 4},   // diagonal
      {0, 5, 19, 5, 1},  // over the seam of a 20-wide map: left
      {19, 5, 0, 5, 2},  // and back: right
      {5, 0, 5, 14, 3},  // over the top of a 15-high map: up
  };
  // ScrollBoth makes both axes wrap, which the seam cases at the bottom of the list need.
  TMapWorldFixture F(20, 15, ScrollBoth);
  TMapWorld W = F.World();
  TWalkerAt22 Walker;
  for (const Case& C : Cases)
    EXPECT_EQ(Walker.PassSide(W, C.X1, C.Y1, C.X2, C.Y2), C.Side)
        << C.X1 << "," << C.Y1 << " to " << C.X2 << "," << C.Y2;
}

// ---- Collisions ----

TEST(CharacterMove, CollisionsFollowLayersOverlapAndWalkThrough) {
  struct Case {
    const char* Name;
    int32_t IdA, IdB;
    uint8_t LayerA, LayerB;
    void (*Change)(TLcfgCharacter& A, TLcfgCharacter& B);
    // BlockAsTile is passed as CollidesWith's second argument. With it set, a character below
    // collides with one level with the player but not with one above.
    bool BlockAsTile, Collide;
  } Cases[] = {
      {"same layer", 1, 2, 1, 1, [](TLcfgCharacter&, TLcfgCharacter&) {}, false, true},
      {"other layers", 1, 2, 0, 1, [](TLcfgCharacter&, TLcfgCharacter&) {}, false, false},
      {"both below", 1, 2, 0, 0, [](TLcfgCharacter&, TLcfgCharacter&) {}, false, true},
      {"a tile below against one on the level", 1, 2, 0, 1, [](TLcfgCharacter&, TLcfgCharacter&) {}, true, true},
      {"a tile below against one above", 1, 2, 0, 2, [](TLcfgCharacter&, TLcfgCharacter&) {}, true, false},
      {"two events, one forbids overlap", 1, 2, 0, 2,
       [](TLcfgCharacter&, TLcfgCharacter& B) { B.OverlapForbidden = 1; }, false, true},
      {"the player and an event forbidding overlap", 0, 2, 0, 2,
       [](TLcfgCharacter&, TLcfgCharacter& B) { B.OverlapForbidden = 1; }, false, false},
      {"walk-through", 1, 2, 1, 1, [](TLcfgCharacter& A, TLcfgCharacter&) { A.Through = 1; }, false, false},
      {"walk-through, overlap forbidden", 1, 2, 1, 1,
       [](TLcfgCharacter&, TLcfgCharacter& B) { B.Through = B.OverlapForbidden = 1; }, false, false},
      {"erased", 1, 2, 1, 1, [](TLcfgCharacter&, TLcfgCharacter& B) { B.Active = 0; }, false, false},
      {"flying", 1, 2, 1, 1, [](TLcfgCharacter& A, TLcfgCharacter&) { A.Flying = 1; }, false, false},
  };
  // Id 0 is the player. An event that forbids overlap still collides with another event on a
  // different layer, but not with the player. Walk-through on either side, an erased character
  // (Active 0) or a flying mover never collides.
  for (const Case& C : Cases) {
    TWalkerAt22 A, B;
    A.Id = C.IdA;
    B.Id = C.IdB;
    A.Layer = C.LayerA;
    B.Layer = C.LayerB;
    C.Change(A, B);
    EXPECT_EQ(A.CollidesWith(B, C.BlockAsTile), C.Collide) << C.Name;
  }
}

TEST(CharacterMove, ACharacterOnTheDestinationBlocksUnlessItStepsAwayFirst) {
  struct Case {
    const char* Name;
    void (*Prepare)(TWalkerAt22& Mover, TLcfgParty& Player, TMapWorldFixture& F);
    bool Steps;
  } Cases[] = {
      {"the player stands there", [](TWalkerAt22&, TLcfgParty&, TMapWorldFixture&) {}, false},
      {"the mover is below the player", [](TWalkerAt22& Mover, TLcfgParty&, TMapWorldFixture&) { Mover.Layer = 0; },
       true},
      {"the mover walks through", [](TWalkerAt22& Mover, TLcfgParty&, TMapWorldFixture&) { Mover.Through = 1; }, true},
      {"the player steps away this frame",
       [](TWalkerAt22&, TLcfgParty& Player, TMapWorldFixture&) {
         TLcfMoveRoute Route;
         Route.Commands.Items.resize(1);
         Route.Commands.Items[0].Code = 1;
         // The forced route moves the player off the destination within the same frame, so the
         // mover finds the tile free; a player already mid-step onto it, with StepRemain 128,
         // still blocks.
         Player.ForceMoveRoute(Route, 8);
       },
       true},
      {"the player is stepping onto the tile already",
       [](TWalkerAt22&, TLcfgParty& Player, TMapWorldFixture&) { Player.StepRemain = 128; }, false},
      // A tile-graphic character below the player whose own tile is shut on the right keeps the
      // player's level out like that tile would.
      {"a tile below, shut toward the player",
       [](TWalkerAt22& Mover, TLcfgParty&, TMapWorldFixture& F) {
         Mover.Layer = 0;
         Mover.CharSetName.clear();
         Mover.CharSetIndex = 7;
         // The mover shows upper chip 7 as its graphic, because its CharSetName is empty and
         // CharSetIndex is 7. Leaving that tile with only LeftBit shuts its right side, the side
         // facing the player.
         F.Chips().UpperFlags[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::UpperChip + 7))] = LeftBit;
       },
       false},
      {"a tile below, open toward the player",
       [](TWalkerAt22& Mover, TLcfgParty&, TMapWorldFixture&) {
         Mover.Layer = 0;
         Mover.CharSetName.clear();
         // Without the flags written in the case above, the same tile graphic lets the step go.
         Mover.CharSetIndex = 7;
       },
       true},
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F(6, 5);
    TMapWorld W = F.World();
    // The player stands at (3, 2), just right of the mover at (2, 2), and every case moves the
    // mover right onto the player's tile.
    F.Player().X = 3;
    F.Player().Y = 2;
    TWalkerAt22 Mover(2, 2);
    C.Prepare(Mover, F.Player(), F);
    Mover.Move(W, 1);
    EXPECT_EQ(Mover.StepRemain > 0, C.Steps) << C.Name;
  }
}

// ---- Where a character is drawn ----

TEST(CharacterMove, TheAnchorFollowsTheStepAndTheJumpArc) {
  struct Case {
    const char* Name;
    uint8_t ScrollType;
    TTile At;
    int32_t Dir, StepRemain;
    bool Jumping;
    TTile JumpStart;
    // The anchor is a tile's bottom centre, x tile*16+8 and y tile*16+16, so (5, 4) gives 88, 80.
    int32_t ScreenX, ScreenY, JumpHeight;
  } Cases[] = {
      {"standing", ScrollNone, {5, 4}, 2, 0, false, {}, 88, 80, 0},
      {"walking right, half way", ScrollNone, {5, 4}, 1, 128, false, {}, 80, 80, 0},
      {"walking left, half way", ScrollNone, {5, 4}, 3, 128, false, {}, 96, 80, 0},
      {"walking down, rounding up", ScrollNone, {5, 4}, 2, 100, false, {}, 88, 73, 0},
      {"walking up, rounding down", ScrollNone, {5, 4}, 0, 100, false, {}, 88, 86, 0},
      {"walking down-right", ScrollNone, {5, 4}, 5, 200, false, {}, 75, 67, 0},
      {"jumping two right, half way", ScrollNone, {5, 4}, 1, 128, true, {3, 4}, 72, 80, 16},
      {"jumping, a quarter left", ScrollNone, {5, 4}, 1, 64, true, {3, 4}, 80, 80, 12},
      {"jumping, landing", ScrollNone, {5, 4}, 1, 0, true, {3, 4}, 88, 80, 0},
      {"jumping up over a row", ScrollNone, {5, 4}, 0, 128, true, {5, 6}, 88, 96, 16},
      // Just arrived at 19 from 0 over the seam: drawn where tile 0 is.
      {"stepping left over the seam, just begun", ScrollHorizontal, {19, 4}, 3, 256, false, {}, 8, 80, 0},
      {"stepping left over the seam, half way", ScrollHorizontal, {19, 4}, 3, 128, false, {}, 320, 80, 0},
      {"jumping over the seam", ScrollHorizontal, {1, 4}, 1, 128, true, {-1, 4}, 8, 80, 16},
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F(20, 15, C.ScrollType);
    TMapWorld W = F.World();
    // On the 20-wide looping map x wraps at 320 pixels. Just arrived at 19 from 0, the anchor
    // would be 328, drawn as 8; half way it is 312 + 8 = 320.
    TWalkerAt22 Walker(C.At.X, C.At.Y);
    Walker.Direction = uint8_t(C.Dir);
    Walker.StepRemain = C.StepRemain;
    Walker.Jumping = C.Jumping;
    Walker.JumpStartX = C.JumpStart.X;
    Walker.JumpStartY = C.JumpStart.Y;
    // Mid-step the anchor lags back toward the tile being left by StepRemain/256 of 16 pixels, and
    // the result is floored. Walking down with 100 left gives 80 - 6.25 = 73.75, so 73; walking up
    // gives 86.25, so 86. A jump lags by the whole distance from its start, so two tiles at 128
    // left gives 88 - 16 = 72.
    EXPECT_EQ(Walker.ScreenX(W), C.ScreenX) << C.Name;
    EXPECT_EQ(Walker.ScreenY(W), C.ScreenY) << C.Name;
    // The arc is 16 half way and 12 with a quarter left, which fits 16*4*t*(1-t) at t = 0.25; on
    // landing it is 0.
    EXPECT_EQ(Walker.JumpHeight(), C.JumpHeight) << C.Name;
  }
}

TEST(CharacterMove, TheAnchorMovesAgainstTheScrollAndDecidesWhatIsOnScreen) {
  TMapWorldFixture F(60, 40);
  TMapWorld W = F.World();
  F.Map().SetScrollX(10 * 256 + 32);  // ten tiles and two pixels
  F.Map().SetScrollY(5 * 256);
  TWalkerAt22 Walker(12, 6);
  // (12 - 10) tiles of 16 pixels, less the 2 pixels scrolled, plus 8 to the tile's centre gives
  // 38.
  EXPECT_EQ(Walker.ScreenX(W), 2 * 16 - 2 + 8);
  EXPECT_EQ(Walker.ScreenY(W), 16 + 16);
  EXPECT_TRUE(Walker.IsOnScreen(W));
  // These cases bound what counts as on screen: an anchor at 342 or -26 is still shown, one at 358
  // or -42 is not.
  Walker.X = 31;  // at 342, within the margin
  EXPECT_TRUE(Walker.IsOnScreen(W));
  Walker.X = 32;  // at 358
  EXPECT_FALSE(Walker.IsOnScreen(W));
  Walker.X = 8;  // at -26
  EXPECT_TRUE(Walker.IsOnScreen(W));
  Walker.X = 7;  // at -42
  EXPECT_FALSE(Walker.IsOnScreen(W));
}

// ---- Jumps and placing ----

TEST(CharacterMove, AJumpLandsOnAnOpenTileOrOnlyTurns) {
  // The map loops only across, so the jump to x 21 below wraps, while the wall at (8, 4) refuses
  // the first jump.
  TMapWorldFixture F(20, 15, ScrollHorizontal);
  F.Block(8, 4);
  TMapWorld W = F.World();

  TWalkerAt22 Blocked(6, 4);
  Blocked.JumpTo(W, 8, 4);
  EXPECT_EQ(Blocked.X, 6);
  EXPECT_FALSE(Blocked.Jumping);
  EXPECT_EQ(Blocked.Direction, 1);
  EXPECT_EQ(Blocked.SpriteDirection, 1) << "the sprite turns toward the refused landing";

  // Jumping onto its own tile still starts a jump of a whole 256.
  TWalkerAt22 InPlace(8, 5);
  InPlace.SpriteDirection = 0;
  InPlace.JumpTo(W, 8, 5);
  EXPECT_TRUE(InPlace.Jumping);
  EXPECT_EQ(InPlace.StepRemain, 256);
  EXPECT_EQ(InPlace.SpriteDirection, 0) << "a jump in place keeps the row shown";

  // Landing past the right edge wraps 21 to 1. The start is kept as -1, which is 19 less the map
  // width, so the arc is drawn from left of the landing tile across the seam.
  TWalkerAt22 OverSeam(19, 4);
  OverSeam.JumpTo(W, 21, 4);
  EXPECT_TRUE(OverSeam.Jumping);
  EXPECT_EQ(OverSeam.X, 1);
  EXPECT_EQ(OverSeam.JumpStartX, -1);
  EXPECT_EQ(OverSeam.JumpStartY, 4);
}

TEST(CharacterMove, PlacingACharacterEndsItsStepOrJump) {
  TMapWorldFixture F;
  TMapWorld W = F.World();
  TWalkerAt22 Walker(3, 3);
  // The jump from (3, 3) is still under way when MoveTo places the walker.
  Walker.JumpTo(W, 5, 3);
  Walker.MoveTo(W, 4, 10, 11);
  EXPECT_EQ(Walker.MapId, 4);
  EXPECT_EQ(Walker.X, 10);
  EXPECT_EQ(Walker.Y, 11);
  EXPECT_EQ(Walker.StepRemain, 0);
  EXPECT_FALSE(Walker.Jumping);
  // 10*16+8 = 168, with no lag left over from the interrupted jump.
  EXPECT_EQ(Walker.ScreenX(W), 10 * 16 + 8);
  EXPECT_EQ(Walker.JumpHeight(), 0);
}

// ---- Facing ----

TEST(CharacterMove, TurnsAndTheRowShownForEachDirection) {
  struct Case {
    const char* Name;
    uint8_t Direction, Row;
    void (*Act)(TLcfgCharacter&);
    uint8_t ExpectedDirection, ExpectedRow;
  } Cases[] = {
      {"turn right from up", 0, 0, [](TLcfgCharacter& C) { C.TurnRight(); }, 1, 0},
      {"turn right from left", 3, 3, [](TLcfgCharacter& C) { C.TurnRight(); }, 0, 3},
      {"turn left from up", 0, 0, [](TLcfgCharacter& C) { C.TurnLeft(); }, 3, 0},
      {"turn around from right", 1, 1, [](TLcfgCharacter& C) { C.TurnAround(); }, 3, 1},
      {"turn around from up", 0, 0, [](TLcfgCharacter& C) { C.TurnAround(); }, 2, 0},
      {"a diagonal turns right to down", 4, 0, [](TLcfgCharacter& C) { C.TurnRight(); }, 2, 0},
      {"a diagonal turns around to down", 7, 0, [](TLcfgCharacter& C) { C.TurnAround(); }, 2, 0},
      {"up-right shown down gives up", 4, 2, [](TLcfgCharacter& C) { C.UpdateSpriteDirection(); }, 4, 0},
      {"up-right shown left gives right", 4, 3, [](TLcfgCharacter& C) { C.UpdateSpriteDirection(); }, 4, 1},
      {"up-right shown right stays", 4, 1, [](TLcfgCharacter& C) { C.UpdateSpriteDirection(); }, 4, 1},
      {"down-left shown right gives left", 6, 1, [](TLcfgCharacter& C) { C.UpdateSpriteDirection(); }, 6, 3},
      {"up-left shown down gives up", 7, 2, [](TLcfgCharacter& C) { C.UpdateSpriteDirection(); }, 7, 0},
      {"direction fixed",
       1,
       3,
       [](TLcfgCharacter& C) {
         C.DirectionFixed = 1;
         C.UpdateSpriteDirection();
       },
       1,
       3},
  };
  // Turning a diagonal lands on down, and TurnRight, TurnLeft and TurnAround leave the shown row
  // as it was. UpdateSpriteDirection on a diagonal keeps a row showing one of its two parts;
  // otherwise it flips the row to the part it opposes, so up-right shown down becomes up and shown
  // left becomes right. DirectionFixed leaves the row alone.
  for (const Case& C : Cases) {
    TWalkerAt22 Walker;
    Walker.Direction = C.Direction;
    Walker.SpriteDirection = C.Row;
    C.Act(Walker);
    EXPECT_EQ(Walker.Direction, C.ExpectedDirection) << C.Name;
    EXPECT_EQ(Walker.SpriteDirection, C.ExpectedRow) << C.Name;
  }
}

TEST(CharacterMove, TurningTowardATargetTakesTheNearerCopyOnALoopingMap) {
  struct Case {
    const char* Name;
    uint8_t ScrollType;
    TTile Target;
    uint8_t Direction;
  } Cases[] = {
      {"far right on a plain map", ScrollNone, {18, 5}, 1},
      {"far right, nearer to the left round the seam", ScrollHorizontal, {18, 5}, 3},
      {"far below, nearer above round the seam", ScrollVertical, {1, 13}, 0},
      {"as far across as down: down", ScrollNone, {4, 8}, 2},
      {"its own tile: down", ScrollNone, {1, 5}, 2},
  };
  // The walker stands at (1, 5) on a 20 by 15 map. Target x 18 is 17 tiles right but 3 tiles left
  // round the seam; y 13 is 8 down but 7 up round the seam. A tie and the walker's own tile both
  // give down.
  for (const Case& C : Cases) {
    TMapWorldFixture F(20, 15, C.ScrollType);
    TMapWorld W = F.World();
    TWalkerAt22 Walker(1, 5);
    // Starting at up means a result of down shows a real turn rather than the unchanged facing.
    Walker.Direction = 0;
    Walker.TurnToward(W, C.Target.X, C.Target.Y);
    EXPECT_EQ(Walker.Direction, C.Direction) << C.Name;
  }
}

// ---- Animation ----

struct TAnimationCase {
  const char* Name;
  uint8_t Type;
  int32_t StopCount;
  bool Jumping, Paused;
  int32_t Pattern;
  // Frame counts from the start of the case, not from the previous entry.
  struct TSeen {
    int32_t Frame, Pattern, Row;
  };
  std::vector<TSeen> Seen;  // after that many frames; the row starts at down (2)
};

// At speed 3: a pattern lasts 8 frames stepping and 10 standing; a spin turns every 12.
const TAnimationCase AnimationCases[] = {
    {"standard, walking", 0, 0, false, false, 1, {{7, 1, 2}, {8, 2, 2}, {16, 3, 2}, {24, 0, 2}}},
    // Stopped on the moving frame: one more pattern, then rest on the standing frame.
    {"standard, stopped on pattern 2", 0, 1, false, false, 2, {{9, 2, 2}, {10, 3, 2}, {100, 3, 2}}},
    {"standard, stopped on pattern 1 rests at once", 0, 1, false, false, 1, {{100, 1, 2}}},
    {"stepping keeps stepping in place", 1, 1, false, false, 1, {{10, 2, 2}, {20, 3, 2}, {30, 0, 2}}},
    {"fixed graphic never changes", 4, 0, false, false, 2, {{100, 2, 2}}},
    {"spinning turns the row clockwise", 5, 1, false, false, 1, {{11, 1, 2}, {12, 1, 3}, {24, 1, 0}}},
    {"stopped animation shows pattern 1 at once", 0, 0, false, true, 2, {{1, 1, 2}, {50, 1, 2}}},
    {"a jump shows pattern 1", 1, 0, true, false, 0, {{1, 1, 2}}},
};

TEST(CharacterMove, EachAnimationTypeOverFrames) {
  for (const TAnimationCase& C : AnimationCases) {
    TWalkerAt22 Walker;
    // Standard walking from pattern 1 changes every 8 frames: 2 at 8, 3 at 16, back to 0 at 24.
    // With StopCount above 0 the character is standing: stepping in place then changes every 10
    // frames, and a spin moves the row from down to left at 12 and up at 24.
    Walker.AnimationType = C.Type;
    Walker.StopCount = C.StopCount;
    Walker.Jumping = C.Jumping;
    // Paused or jumping, the walker shows pattern 1 after a single frame, whatever Pattern held
    // before.
    Walker.AnimationPaused = C.Paused;
    Walker.Pattern = C.Pattern;
    int32_t Frame = 0;
    for (const auto& Seen : C.Seen) {
      // Frames run on from one entry to the next, so each case must list its entries in increasing
      // frame order.
      while (Frame < Seen.Frame) {
        Walker.UpdateAnimation();
        ++Frame;
      }
      EXPECT_EQ(Walker.Pattern, Seen.Pattern) << C.Name << " after " << Frame;
      EXPECT_EQ(Walker.SpriteDirection, Seen.Row) << C.Name << " after " << Frame;
    }
  }
}

// A walk seen through whole frames: the step paced by speed, the stand counted after it.
TEST(CharacterMove, AFrameAdvancesTheStepThenCountsTheStand) {
  TMapWorldFixture F;
  TMapWorld W = F.World();
  TWalkerAt22 Walker(2, 2);
  Walker.MoveSpeed = 4;  // 32 a frame: 8 frames a step
  Walker.Move(W, 1);
  for (int32_t Frame = 1; Frame <= 8; ++Frame) {
    // Update acts only once until Updated is cleared, so each frame clears it first.
    Walker.Updated = 0;
    Walker.Update(W);
    EXPECT_EQ(Walker.StepRemain, 256 - 32 * Frame);
    EXPECT_EQ(Walker.StopCount, 0);
  }
  Walker.Updated = 0;
  // The stand count starts only on the frame after StepRemain reaches 0, which is 256 less 8 times
  // 32.
  Walker.Update(W);
  EXPECT_EQ(Walker.StopCount, 1);
  // Updated was not cleared, so this second call in the same frame changes nothing.
  Walker.Update(W);
  EXPECT_EQ(Walker.StopCount, 1) << "a character is updated once a frame";
}

TEST(CharacterMove, AScriptRunningHoldsOtherCharactersStandCounts) {
  struct Case {
    const char* Name;
    bool MoveWhileBusy, RouteActive, Running;
    int32_t StopCount, Expected;
  } Cases[] = {
      {"held", false, false, false, 5, 5},
      {"held, but never at 0", false, false, false, 0, 1},
      {"the game lets them move", true, false, false, 5, 6},
      {"a forced route keeps counting", false, true, false, 5, 6},
      {"the running event itself is held even so", true, false, true, 5, 5},
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F;
    // The pushed script keeps the interpreter busy in every case, which is what holds the stand
    // counts.
    F.State->Interpreter.Push(TLcfEventScriptList{}, 1);
    F.State->System.EventsMoveWhileBusy = C.MoveWhileBusy;
    TMapWorld W = F.World();
    TWalkerAt22 Walker;
    Walker.RouteActive = C.RouteActive;
    Walker.Running = C.Running;
    Walker.StopCount = C.StopCount;
    Walker.MoveWait = 1000;
    Walker.Update(W);
    // A held count stays put, except that 0 is raised to 1. EventsMoveWhileBusy or an active
    // forced route lets the count go on, but the character marked Running is held whatever the
    // setting.
    EXPECT_EQ(Walker.StopCount, C.Expected) << C.Name;
  }
}

TEST(CharacterMove, AFlashFadesEvenlyToNothing) {
  TWalkerAt22 Walker;
  TMapWorldFixture F;
  TMapWorld W = F.World();
  // Red 31 at level 30 over 3 frames: the level falls by 10 a frame to 20, 10 and 0, then stays at
  // 0, and the colour is left as set.
  Walker.Flash(31, 0, 0, 30, 3);
  std::vector<double> Levels;
  for (int32_t I = 0; I < 4; ++I) {
    Walker.Updated = 0;
    Walker.Update(W);
    Levels.push_back(Walker.FlashLevel);
  }
  EXPECT_EQ(Levels, (std::vector<double>{20, 10, 0, 0}));
  EXPECT_EQ(Walker.FlashRed, 31);
}

// ---- Terrain ----

TEST(CharacterMove, BushDepthComesFromTheTerrainOfTheGroundOnTheLevel) {
  struct Case {
    const char* Name;
    void (*Change)(TLcfgCharacter&);
    int32_t Depth;
  } Cases[] = {
      {"walking", [](TLcfgCharacter&) {}, BushHigh},
      {"jumping", [](TLcfgCharacter& C) { C.Jumping = 1; }, 0},
      {"flying", [](TLcfgCharacter& C) { C.Flying = 1; }, 0},
      {"below the level", [](TLcfgCharacter& C) { C.Layer = 0; }, 0},
      {"on other ground", [](TLcfgCharacter& C) { C.X = 4; }, 0},
  };
  for (const Case& C : Cases) {
    TMapWorldFixture F;
    // Lower chip 9 at (3, 3) is open on all sides and is given terrain 4, whose bush depth is
    // BushHigh.
    F.SetLower(3, 3, 9, TMapWorldFixture::AllSides);
    F.Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::LowerChip + 9))] = 4;
    F.Database.Terrains.GetOrCreate(4).BushDepth = BushHigh;
    TMapWorld W = F.World();
    TWalkerAt22 Walker(3, 3);
    // Jumping, flying, a layer below the player's, or standing off that tile at x 4 each give
    // depth 0.
    C.Change(Walker);
    EXPECT_EQ(Walker.BushDepth(W), C.Depth) << C.Name;
  }
}

}  // namespace
