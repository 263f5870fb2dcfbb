// The player on foot: steps by the field's buttons, the view that follows them and that the
// scroll command moves, events started by touch and by the decision key, terrain damage, the
// menu request, and what arriving on a map settles from the map tree.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MapWorldFixture.h"
#include "state/LGD_Party.h"

namespace {

constexpr int32_t Dir4Down = 2, Dir4Left = 4, Dir4Right = 6, Dir4Up = 8;
// Speed 4 is the player's speed after Clear, so Step waits out exactly one step.
constexpr int32_t FramesPerStep = 16;  // at the player's speed 4

struct TTile {
  int32_t X, Y;
};

// The player at (5, 5) of a 20 x 15 map, the map entered.
struct TPlayerWorld : TMapWorldFixture {
  // The player's tile is set before Enter, so the view is placed around that tile when the map is
  // entered.
  explicit TPlayerWorld(int32_t Width = 20, int32_t Height = 15, TTile At = {5, 5}) : TMapWorldFixture(Width, Height) {
    Player().X = At.X;
    Player().Y = At.Y;
  }
  // One frame with Dir4 held, then the step walked out with no key.
  void Step(int32_t Dir4) {
    Input.Dir4 = Dir4;
    RunFrame();
    Input.Dir4 = 0;
    RunFrames(FramesPerStep - 1);
  }
  void PressDecision() {
    Input.DecisionPressed = true;
    RunFrame();
    Input.DecisionPressed = false;
  }
};

// ---- Steps ----

TEST(PlayerMove, TheArrowKeysStepWhereTheTilesLetAndCountTheSteps) {
  struct Case {
    const char* Name;
    std::vector<TTile> Walls;
    int32_t Dir4;
    TTile Expected;
    int32_t Facing;
    int32_t Steps;
  };
  const Case Cases[] = {
      {"right, open", {}, Dir4Right, {6, 5}, TLcfgCharacter::Right, 1},
      {"up, open", {}, Dir4Up, {5, 4}, TLcfgCharacter::Up, 1},
      {"left into a wall turns only", {{4, 5}}, Dir4Left, {5, 5}, TLcfgCharacter::Left, 0},
      {"down into a wall turns only", {{5, 6}}, Dir4Down, {5, 5}, TLcfgCharacter::Down, 0},
      {"no key", {}, 0, {5, 5}, TLcfgCharacter::Down, 0},
  };
  // Walls are blocked before Enter; after a single frame the player's X and Y already hold the new
  // tile, and the step count has already gone up.
  for (const Case& C : Cases) {
    TPlayerWorld F;
    // Stepping into a wall still turns the player to face it, but neither moves the player nor
    // counts a step.
    for (const TTile& Wall : C.Walls) F.Block(Wall.X, Wall.Y);
    F.Enter();
    F.Input.Dir4 = C.Dir4;
    F.RunFrame();
    EXPECT_EQ(F.Player().X, C.Expected.X) << C.Name;
    EXPECT_EQ(F.Player().Y, C.Expected.Y) << C.Name;
    EXPECT_EQ(F.Player().Direction, C.Facing) << C.Name;
    EXPECT_EQ(F.State->Party.Steps, C.Steps) << C.Name;
  }
}

TEST(PlayerMove, NoStepWhileAScriptRunsOrAMessageIsOpenOrAnEventWaits) {
  TPlayerWorld F;
  F.AddScriptedEvent(1, 10, 10, TriggerKey);
  F.Enter();
  F.MessageWindowExists = true;
  F.Input.Dir4 = Dir4Right;
  // With a message window open the held key is ignored.
  F.RunFrame();
  EXPECT_EQ(F.Player().X, 5) << "under a message window";
  F.MessageWindowExists = false;
  TMapWorld W = F.World();
  // Started by hand, the key-triggered event at (10, 10) is left waiting to run, and that alone
  // blocks the step.
  F.Map().Events.ItemById(1).Start(W);
  F.RunFrame();
  EXPECT_EQ(F.Player().X, 5) << "an event waits to run";
}

TEST(PlayerMove, CtrlWalksThroughWallsOnlyInTestPlay) {
  for (const bool TestPlay : {false, true}) {
    TPlayerWorld F;
    F.Block(6, 5);
    F.Enter();
    F.TestPlayMode = TestPlay;
    // Ctrl is held in both runs, so only TestPlayMode decides whether the wall at (6, 5) is
    // passed.
    F.Input.CtrlHeld = true;
    F.Input.Dir4 = Dir4Right;
    F.RunFrame();
    EXPECT_EQ(F.Player().X, TestPlay ? 6 : 5) << TestPlay;
    // Through is false again after the frame, whether or not the wall was passed.
    EXPECT_FALSE(F.Player().Through) << "walking through lasts only for the step decided";
  }
}

// ---- The view ----

TEST(PlayerMove, TheViewFollowsTheStepsUntilTheMapEdge) {
  struct Case {
    const char* Name;
    TTile From;
    int32_t Dir4;
    int32_t ScrollXChange, ScrollYChange;
  };
  // One tile is 256 scroll units. On a 40 × 30 map the view follows a step only away from the
  // edges: at X 35 or 3 it stays, and a step right from X 3 is still left of where the view would
  // start to follow.
  const Case Cases[] = {
      {"right in the middle", {20, 15}, Dir4Right, 256, 0},
      {"up in the middle", {20, 15}, Dir4Up, 0, -256},
      {"right near the right edge", {35, 15}, Dir4Right, 0, 0},
      {"left near the left edge", {3, 15}, Dir4Left, 0, 0},
      {"right, still left of the view's home", {3, 15}, Dir4Right, 0, 0},
      {"down, still above the view's home", {20, 3}, Dir4Down, 0, 0},
  };
  for (const Case& C : Cases) {
    TPlayerWorld F(40, 30, C.From);
    F.Enter();
    const int32_t ScrollX = F.Map().ScrollX, ScrollY = F.Map().ScrollY;
    F.Step(C.Dir4);
    EXPECT_EQ(F.Map().ScrollX - ScrollX, C.ScrollXChange) << C.Name;
    EXPECT_EQ(F.Map().ScrollY - ScrollY, C.ScrollYChange) << C.Name;
  }
}

TEST(PlayerMove, ScrollingTheViewStopsAtTheEdgeAndResettingBringsThePlayerHome) {
  TPlayerWorld F(40, 30, {20, 15});
  F.Enter();
  TMapWorld W = F.World();
  TLcfgParty& P = F.Player();
  const int32_t HomeScrollX = F.Map().ScrollX;
  // Direction 1 is right and speed 6 is 128 units a frame, so 100 tiles are far more than the map
  // allows.
  P.ScrollView(1, 100, 6);  // far to the right, 128 a frame
  F.RunFrames(40);
  // A 40-tile map holds the view at most 20 tiles, 5120 units, to the right; whatever part of the
  // scroll the view could not make has moved the anchor instead.
  EXPECT_EQ(F.Map().ScrollX, (40 - 20) * 256) << "the view stops at the map's right edge";
  EXPECT_EQ(P.AnchorX, 2304 - (40 - 20) * 256 + HomeScrollX);
  EXPECT_GT(P.ViewFramesLeft(), 0) << "the target stays and is tried again";
  // Resetting at speed 6 returns the anchor to 2304 and the view to where it started.
  P.ResetView(6);
  F.RunFrames(40);
  EXPECT_EQ(P.AnchorX, TLcfgParty::HomeAnchorX);
  EXPECT_EQ(F.Map().ScrollX, HomeScrollX);
  // The home anchor 2304 is 9 tiles of 256, so on screen the player stands on tile 9 of 16 pixels,
  // at its centre 9 × 16 + 8 = 152.
  EXPECT_EQ(P.ScreenX(W), 9 * 16 + 8) << "the player is back on tile 9 of the screen";
  EXPECT_EQ(P.ViewFramesLeft(), 0);
}

TEST(PlayerMove, ViewCommandsTakeSpeedsInRangeAndNeverOverflow) {
  TLcfgParty P;
  P.ScrollView(0, 3, 99);
  // Speed 6 steps 128 a frame and speed 1 steps 4; values outside 1..6 are first clamped.
  EXPECT_EQ(P.AnchorStep, 128) << "a speed past 6 is 6";
  P.ScrollView(0, 3, -5);
  EXPECT_EQ(P.AnchorStep, 4) << "a speed below 1 is 1";
  // Direction 2 is down, and a downward scroll moves the target up, so INT_MAX tiles saturate at
  // INT_MIN rather than wrapping.
  P.ScrollView(2, std::numeric_limits<int32_t>::max(), 1);
  EXPECT_EQ(P.AnchorTargetY, std::numeric_limits<int32_t>::min()) << "a huge count saturates";
  // A step of 0, as a damaged save may hold, is counted as 1, which avoids a division by zero.
  P.AnchorStep = 0;
  EXPECT_GT(P.ViewFramesLeft(), 0) << "a saved step of 0 counts as 1";
}

// ---- Triggers ----

TEST(PlayerMove, TouchAndKeyStartEventsByTheirLayer) {
  struct Case {
    const char* Name;
    uint8_t Trigger, Layer;
    TTile Event;
    int32_t Dir4;
    bool Decision;
    bool Started;
  };
  // Layer 0 is below the player, 1 level with the player and 2 above. A touch trigger starts on
  // being stepped onto or bumped into; a key trigger starts only by the decision key, on the tile
  // in front for a level event and on the player's own tile for one below or above.
  const Case Cases[] = {
      {"player touch below, stepped onto", TriggerPlayerTouch, 0, {6, 5}, Dir4Right, false, true},
      {"player touch level, bumped into", TriggerPlayerTouch, 1, {6, 5}, Dir4Right, false, true},
      {"event touch level, bumped into", TriggerEventTouch, 1, {6, 5}, Dir4Right, false, true},
      {"key level, bumped into", TriggerKey, 1, {6, 5}, Dir4Right, false, false},
      {"key level, decision in front", TriggerKey, 1, {6, 5}, 0, true, true},
      {"key below, decision on it", TriggerKey, 0, {5, 5}, 0, true, true},
      {"key below, decision in front", TriggerKey, 0, {6, 5}, 0, true, false},
      {"key above, decision on it", TriggerKey, 2, {5, 5}, 0, true, true},
      {"player touch level, decision in front", TriggerPlayerTouch, 1, {6, 5}, 0, true, true},
      {"key level, decision facing away", TriggerKey, 1, {4, 5}, 0, true, false},
  };
  for (const Case& C : Cases) {
    TPlayerWorld F;
    F.AddScriptedEvent(1, C.Event.X, C.Event.Y, C.Trigger, C.Layer);
    F.Enter();
    // Facing right puts (6, 5) in front and (4, 5) behind the player.
    F.Player().Direction = F.Player().SpriteDirection = TLcfgCharacter::Right;
    if (C.Decision) F.PressDecision();
    if (C.Dir4) F.Step(C.Dir4);
    const TLcfgEventItem& Event = F.Map().Events.ItemById(1);
    EXPECT_EQ(bool(Event.StartRequested), C.Started) << C.Name;
    if (C.Started) {
      // StartedByKey tells a decision start from a touch start.
      EXPECT_EQ(bool(Event.StartedByKey), C.Decision) << C.Name;
    }
  }
}

TEST(PlayerMove, TheDecisionKeyReachesAcrossUpToThreeCounters) {
  constexpr uint8_t Counter = 0x40 | 0x1f;
  struct Case {
    const char* Name;
    int32_t Counters;  // counter tiles in a row in front of the player
    int32_t EventDistance;
    uint8_t Trigger;
    bool Started;
  };
  const Case Cases[] = {
      {"behind one counter", 1, 2, TriggerKey, true},
      {"behind three counters", 3, 4, TriggerKey, true},
      {"behind four counters", 4, 5, TriggerKey, false},
      {"two tiles away, no counter", 0, 2, TriggerKey, false},
      {"a touch event behind a counter", 1, 2, TriggerPlayerTouch, false},
  };
  for (const Case& C : Cases) {
    TPlayerWorld F(20, 15, {5, 10});
    // The counter tiles fill the column straight above the player, who faces up; the event sits on
    // the first tile past them.
    for (int32_t I = 1; I <= C.Counters; ++I) F.SetUpper(5, 10 - I, 7, Counter);
    F.AddScriptedEvent(1, 5, 10 - C.EventDistance, C.Trigger);
    F.Enter();
    F.Player().Direction = F.Player().SpriteDirection = TLcfgCharacter::Up;
    F.PressDecision();
    EXPECT_EQ(bool(F.Map().Events.ItemById(1).StartRequested), C.Started) << C.Name;
  }
}

// ---- Terrain ----

struct TPartyWorld : TPlayerWorld {
  static constexpr int32_t MaxHp = 100;
  static constexpr int32_t HurtChip = 3, HealChip = 4, NoTerrainChip = 5;

  TPartyWorld() {
    // Every parameter curve of each of the four actors is 100 at every level, so each actor's
    // maximum HP is 100.
    for (int32_t Id = 1; Id <= 4; ++Id) {
      TLcfPlayerItem& Actor = Database.Actors.GetOrCreate(Id);
      Actor.MaxLevel = 99;
      for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L) Actor.ParamCurves[size_t(L)] = uint16_t(MaxHp);
    }
    // Armor item 1 sets NoTerrainDamage; actor 4 wears it in equipment slot 2.
    TLcfItemItem& Boots = Database.Items.GetOrCreate(1);
    Boots.ItemType = ItemArmor;
    Boots.NoTerrainDamage = true;
    Database.Terrains.GetOrCreate(1);
    // Terrain 2 hurts 30 a step and terrain 3, at -70, heals; terrain 1 exists with no step
    // damage.
    Database.Terrains.GetOrCreate(2).StepDamage = 30;
    Database.Terrains.GetOrCreate(3).StepDamage = -70;
    SetTerrain(HurtChip, 2);
    SetTerrain(HealChip, 3);
    // Chip 5 is given terrain 0, which counts as no terrain.
    SetTerrain(NoTerrainChip, 0);
    State->Actors.Reset(Database);
    State->Party.Members = {1, 2, 3, 4};
    Actor(1).Hp = 50;
    Actor(2).Hp = 0;   // dead
    Actor(3).Hp = 10;  // would fall below 1
    Actor(4).Hp = 50;
    Actor(4).Equipment[2] = 1;  // protected
  }
  TLcfgPlayerItem& Actor(int32_t Id) { return State->Actors.ItemById(Id); }
  void SetTerrain(int32_t Chip, int32_t Terrain) {
    Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(LowerChip + Chip))] = uint16_t(Terrain);
  }
};

TEST(PlayerMove, TerrainHurtsTheLivingUnprotectedMembersAndHealsTheLiving) {
  struct Case {
    const char* Name;
    int32_t Chip;
    std::array<int32_t, 4> Hp;
    bool Flash;
  };
  // Damage 30: actor 1 goes 50 to 20, dead actor 2 stays 0, actor 3 goes 10 to 1 rather than below
  // it, and protected actor 4 keeps 50. Healing 70: 50 to 100, capped at the maximum; 10 to 80;
  // the dead stay at 0; and the boots do not stop healing.
  const Case Cases[] = {
      {"damage 30", TPartyWorld::HurtChip, {20, 0, 1, 50}, true},
      {"healing 70", TPartyWorld::HealChip, {100, 0, 80, 100}, false},
      {"terrain 0 is no terrain", TPartyWorld::NoTerrainChip, {50, 0, 10, 50}, false},
  };
  for (const Case& C : Cases) {
    TPartyWorld F;
    F.SetLower(6, 5, C.Chip, 0x0f);
    F.Enter();
    F.Input.Dir4 = Dir4Right;
    F.RunFrame();
    // The HP checks mean something only if the step onto the terrain tile was made.
    ASSERT_EQ(F.Player().X, 6) << C.Name;
    for (int32_t Id = 1; Id <= 4; ++Id) EXPECT_EQ(F.Actor(Id).Hp, C.Hp[size_t(Id - 1)]) << C.Name << " actor " << Id;
    // Only damage flashes the screen red.
    EXPECT_EQ(F.State->Screen.FlashRed == 31 && F.State->Screen.FlashFrames > 0, C.Flash) << C.Name;
  }
}

TEST(PlayerMove, TheCancelKeyAsksForTheMenuThatOpensOnTheNextFrame) {
  struct Case {
    const char* Name;
    bool MenuAllowed, Message;
    bool Opens;
  };
  const Case Cases[] = {
      {"allowed", true, false, true},
      {"menu forbidden", false, false, false},
      {"under a message", true, true, false},
  };
  for (const Case& C : Cases) {
    TPlayerWorld F;
    F.Enter();
    F.State->System.MenuAllowed = C.MenuAllowed;
    F.MessageWindowExists = C.Message;
    F.Input.CancelPressed = true;
    F.RunFrame();
    F.Input.CancelPressed = false;
    // The message is gone before the second frame, so a closed menu there shows the request was
    // dropped, not merely put off.
    F.MessageWindowExists = false;
    F.RunFrame();
    EXPECT_EQ(F.State->System.SceneId == TLcfgParty::MenuScene, C.Opens) << C.Name;
    EXPECT_EQ(F.Services.SystemSounds.size(), C.Opens ? 1u : 0u) << C.Name;
    // The request flag is cleared in every case, whether or not the menu opened.
    EXPECT_FALSE(F.Player().MenuRequested) << C.Name;
  }
}

// ---- Arriving on a map ----

struct TTreeWorld : TPlayerWorld {
  TTreeWorld() {
    // Region 1 plays its own music, forbids teleport and has its own backdrop.
    TLcfMapTreeItem& Region = MapTree.GetOrCreate(1);
    Region.MusicMode = MusicPlayOwn;
    Region.Music.Name = "Region";
    Region.TeleportMode = MapForbidden;
    Region.BackdropMode = BackdropOwn;
    Region.Backdrop = "Plains";
    TLcfMapTreeItem& Town = MapTree.GetOrCreate(2);  // inherits everything from the region
    Town.ParentId = 1;
    // The cave keeps the music playing, forbids escape, allows saving and leaves the backdrop to
    // the terrain.
    TLcfMapTreeItem& Cave = MapTree.GetOrCreate(3);
    Cave.ParentId = 1;
    Cave.MusicMode = MusicKeepPlaying;
    Cave.EscapeMode = MapForbidden;
    Cave.SaveMode = MapAllowed;
    Cave.BackdropMode = BackdropByTerrain;
  }
};

TEST(PlayerMove, ArrivingOnAMapSettlesMusicPermissionsAndBackdropFromItsAncestors) {
  {
    TTreeWorld F;
    F.Enter();
    F.State->System.SaveAllowed = 0;
    TMapWorld W = F.World();
    // Arguments are the map id, then X and Y; map 2 takes everything from region 1.
    F.Player().MoveTo(W, 2, 3, 3);
    EXPECT_EQ(F.Services.Musics, std::vector<std::string>{"Region"});
    EXPECT_EQ(F.State->System.TeleportAllowed, 0);
    // No map in the chain sets an escape mode, so the flag keeps its earlier 1.
    EXPECT_EQ(F.State->System.EscapeAllowed, 1) << "no item decides: the flag stays";
    // Nothing in the chain sets a save mode either, so the 0 set before the move stays.
    EXPECT_EQ(F.State->System.SaveAllowed, 0);
    EXPECT_EQ(F.State->System.BattleBackdrop, "Plains");
    EXPECT_EQ(F.Services.LoadedMaps.back(), 2);
  }
  {
    TTreeWorld F;
    F.Enter();
    F.State->System.SaveAllowed = 0;
    F.State->System.BattleBackdrop = "Old";
    TMapWorld W = F.World();
    F.Player().MoveTo(W, 3, 3, 3);
    EXPECT_TRUE(F.Services.Musics.empty()) << "the cave keeps the music playing";
    EXPECT_EQ(F.State->System.EscapeAllowed, 0);
    EXPECT_EQ(F.State->System.SaveAllowed, 1);
    // A backdrop decided by terrain clears the stored name, replacing the earlier "Old".
    EXPECT_EQ(F.State->System.BattleBackdrop, "") << "the terrain decides";
  }
  {
    TTreeWorld F;
    F.Enter();
    F.Player().Aboard = 1;
    F.Player().VehicleKind = 2;
    TMapWorld W = F.World();
    F.Player().MoveTo(W, 2, 3, 3);
    // Aboard vehicle kind 2, the region's music is not played but kept as the music to return to,
    // and the ship moves with the party.
    EXPECT_TRUE(F.Services.Musics.empty()) << "aboard, the ship's music goes on";
    EXPECT_EQ(F.State->System.VehicleReturnMusic.Name, "Region");
    EXPECT_EQ(F.State->Ship.MapId, 2) << "the ship goes along";
    EXPECT_EQ(F.State->Ship.X, 3);
  }
}

TEST(PlayerMove, MovingWithinTheMapPlacesTheViewWithoutEnteringAgain) {
  TPlayerWorld F(40, 30, {20, 15});
  TLcfMapTreeItem& Map = F.MapTree.GetOrCreate(1);
  Map.MusicMode = MusicPlayOwn;
  Map.Music.Name = "Region";
  F.Enter();
  const size_t Loads = F.Services.LoadedMaps.size();
  F.Player().EncounterCount = 77;
  TMapWorld W = F.World();
  // A move within map 1 loads no map and plays no music, though the map has music of its own.
  F.Player().MoveTo(W, 1, 25, 20);
  EXPECT_EQ(F.Services.LoadedMaps.size(), Loads);
  EXPECT_TRUE(F.Services.Musics.empty());
  // The view is placed so the player's tile lands on the home anchor: 25 × 256 - 2304 = 4096.
  EXPECT_EQ(F.Map().ScrollX, 25 * 256 - TLcfgParty::HomeAnchorX);
  EXPECT_EQ(F.Map().ScrollY, 20 * 256 - TLcfgParty::HomeAnchorY);
  // The encounter count is reset to 0 by the move.
  EXPECT_EQ(F.Player().EncounterCount, 0);
}

TEST(PlayerMove, TheSpriteIsTheLeadersAndNoneForAnEmptyParty) {
  TPlayerWorld F;
  TLcfPlayerItem& Hero = F.Database.Actors.GetOrCreate(1);
  Hero.CharSetName = "Hero";
  Hero.CharSetIndex = 2;
  Hero.CharSetTransparent = true;
  F.State->Actors.Reset(F.Database);
  F.State->Party.Members = {1};
  TMapWorld W = F.World();
  F.Player().RefreshSprite(W);
  EXPECT_EQ(F.Player().CharSetName, "Hero");
  EXPECT_EQ(F.Player().CharSetIndex, 2);
  // A transparent charset on the leader shows as a Transparency of 3.
  EXPECT_EQ(F.Player().Transparency, 3);
  F.State->Party.Members.clear();
  // With no party members, the name is cleared and the transparency is 0.
  F.Player().RefreshSprite(W);
  EXPECT_EQ(F.Player().CharSetName, "");
  EXPECT_EQ(F.Player().Transparency, 0);
}

}  // namespace
