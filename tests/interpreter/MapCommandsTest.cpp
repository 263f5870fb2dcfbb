// The map commands on a small game: vehicles moved while the player rides them, events placed
// and swapped, move routes (empty, for a ridden vehicle, cut inside a command), erased events,
// what stands at a place, the view's scroll and its wait, the map's settings, the teleport list
// and the permissions; and a table of hostile lines that must neither crash nor hang.
#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace {

constexpr int32_t VehicleGraphicCode = 10650, MemorizeCode = 10820, BoardCode = 10840, VehicleLocationCode = 10850;
constexpr int32_t EventLocationCode = 10860, SwapCode = 10870, TerrainCode = 10910, EventIdCode = 10920;
constexpr int32_t ScrollCode = 11060, VisibilityCode = 11310, FlashCode = 11320, RouteCode = 11330;
constexpr int32_t WaitMovesCode = 11340, CancelMovesCode = 11350, ChipSetCode = 11710, PanoramaCode = 11720;
constexpr int32_t EncounterCode = 11740, SubstituteCode = 11750, TeleportListCode = 11810;
constexpr int32_t AllowTeleportCode = 11820, EscapePlaceCode = 11830, AllowEscapeCode = 11840;
constexpr int32_t AllowSaveCode = 11930, AllowMenuCode = 11960, EraseEventCode = 12320, SwitchesCode = 10210;
constexpr int32_t PlayerRef = 10001, BoatRef = 10002, ThisEvent = 10005;
constexpr int32_t Boat = 0, Ship = 1, Airship = 2;
// Move-route codes: steps up and right, a switch on, a sprite change.
constexpr uint8_t StepUp = 0, StepRight = 1, SwitchOn = 32, ChangeSprite = 34;

TLcfEventScriptLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "") {
  return {Code, 0, std::move(Text), std::move(Params)};
}

// Set move route on Ref: frequency 3, no repeat, no skipping, then the route's bytes.
TLcfEventScriptLine Route(int32_t Ref, std::vector<int32_t> Bytes) {
  std::vector<int32_t> Params{Ref, 3, 0, 0};
  Params.insert(Params.end(), Bytes.begin(), Bytes.end());
  return Line(RouteCode, std::move(Params));
}

std::vector<int32_t> Codes(const TLcfgCharacter& Character) {
  std::vector<int32_t> Result;
  for (const TLcfMoveRouteItem& Item : Character.MoveRoute.Commands.Items) Result.push_back(Item.Code);
  return Result;
}

}  // namespace

// The player at (5, 5) on map 1, and events 3 at (2, 2) and 4 at (8, 9).
class MapCommandsTest : public ScriptTest {
 protected:
  MapCommandsTest() {
    Game.AddEvent(3, 2, 2);
    Game.AddEvent(4, 8, 9);
    Game.MapTree.GetOrCreate(2).Name = "Map0002";
    Player().X = Player().Y = 5;
    Game.Enter();
    Game.Services.LoadedMaps.clear();
  }

  TLcfgParty& Player() { return Game.Player(); }
  TLcfgShip& BoatState() { return Game.State->Boat; }
  TLcfgEventItem& Event(int32_t Id) { return Game.Map().Events.ItemById(Id); }
  TLcfgScriptState& Interpreter() { return Game.State->Interpreter; }

  // The player on the boat, both at (5, 5) of map 1.
  void RideBoat() {
    BoatState().MapId = 1;
    BoatState().X = BoatState().Y = 5;
    Player().Aboard = 1;
    Player().VehicleKind = int32_t(EVehicleKind::Boat);
  }

  // One line run on the map interpreter as the script of EventId, without the frame around it.
  void StepOnce(const TLcfEventScriptLine& L, int32_t EventId = 0) {
    StartMap({L}, EventId);
    TScriptWorld W = World();
    TLcfgScripter(W, Interpreter()).Step();
  }
};

// ---- Vehicles --------------------------------------------------------------------------------

TEST_F(MapCommandsTest, VehicleLocationMovesTheVehicleOrThePlayerWhoRidesIt) {
  Run({Line(VehicleLocationCode, {Ship, 0, 1, 7, 8})});
  EXPECT_EQ(Game.State->Ship.X, 7);
  EXPECT_EQ(Game.State->Ship.Y, 8);
  EXPECT_EQ(Player().X, 5);

  RideBoat();
  System().SetVariable(1, 1);
  System().SetVariable(2, 11);
  System().SetVariable(3, 12);
  Run({Line(VehicleLocationCode, {Boat, 1, 1, 2, 3})});
  EXPECT_EQ(Player().X, 11);
  EXPECT_EQ(Player().Y, 12);
  EXPECT_EQ(BoatState().X, 11);
  EXPECT_EQ(BoatState().Y, 12);
  EXPECT_TRUE(Game.Services.LoadedMaps.empty()) << "the same map is not entered again";

  Run({Line(VehicleLocationCode, {3, 0, 1, 1, 1}), Line(VehicleLocationCode, {-1, 0, 1, 1, 1})});
  EXPECT_EQ(Player().X, 11);
}

// Carried to another map by the map interpreter, the player enters it, and the script's frames
// no longer name an event of the old map.
TEST_F(MapCommandsTest, RiddenVehicleTakenToAnotherMapTakesThePlayerAndForgetsTheRunningEvent) {
  RideBoat();
  StepOnce(Line(VehicleLocationCode, {Boat, 0, 2, 3, 4}), 3);
  EXPECT_EQ(Player().MapId, 2);
  EXPECT_EQ(BoatState().MapId, 2);
  EXPECT_EQ(Game.Services.LoadedMaps, std::vector<int32_t>{2});
  EXPECT_EQ(Interpreter().TopFrame()->EventId, 0);
}

// A map event's own parallel script cannot change the map under itself: the change would
// rebuild the event whose interpreter runs the line.
TEST_F(MapCommandsTest, ParallelEventScriptDoesNotCarryTheRiderToAnotherMap) {
  TLcfEventPageItem& Page = Game.AddEvent(5, 1, 1);
  Page.Trigger = TriggerParallel;
  Page.Script.Clear();
  Page.Script.Add(Line(VehicleLocationCode, {Boat, 0, 2, 3, 4}));
  Page.Script.Add(Line(VehicleLocationCode, {Boat, 0, 1, 6, 7}));
  Page.Script.Add({});
  Game.Enter();
  Game.Services.LoadedMaps.clear();
  RideBoat();
  TScriptWorld W = World();
  RunParallelEvent(W, Event(5));
  EXPECT_EQ(Player().MapId, 1);
  EXPECT_EQ(Player().X, 6) << "a place on the same map is taken";
  EXPECT_EQ(BoatState().X, 6);
  EXPECT_TRUE(Game.Services.LoadedMaps.empty());
}

TEST_F(MapCommandsTest, VehicleGraphicIsSetAndShownForTheVehicleNamed) {
  Run({Line(VehicleGraphicCode, {Airship, 3}, "Zeppelin"), Line(VehicleGraphicCode, {7, 1}, "Nothing")});
  EXPECT_EQ(Game.State->Airship.GraphicName, "Zeppelin");
  EXPECT_EQ(Game.State->Airship.CharSetName, "Zeppelin");
  EXPECT_EQ(Game.State->Airship.CharSetIndex, 3);
  EXPECT_EQ(Game.Services.CharSets.back(), "Zeppelin");
}

TEST_F(MapCommandsTest, BoardingTheAirshipStandingOnIt) {
  Game.State->Airship.MapId = 1;
  Game.State->Airship.X = Game.State->Airship.Y = 5;
  StepOnce(Line(BoardCode, {}));
  EXPECT_TRUE(Player().Aboard);
  EXPECT_EQ(Player().VehicleKind, int32_t(EVehicleKind::Airship));
}

// ---- Events ----------------------------------------------------------------------------------

TEST_F(MapCommandsTest, EventLocationsAreSetAndSwappedWithTheRunningEventByItsReference) {
  System().SetVariable(1, 10);
  System().SetVariable(2, 11);
  StepOnce(Line(EventLocationCode, {ThisEvent, 1, 1, 2}), 3);
  EXPECT_EQ(Event(3).X, 10);
  EXPECT_EQ(Event(3).Y, 11);

  StepOnce(Line(SwapCode, {ThisEvent, 4}), 3);
  EXPECT_EQ(Event(3).X, 8);
  EXPECT_EQ(Event(3).Y, 9);
  EXPECT_EQ(Event(4).X, 10);
  EXPECT_EQ(Event(4).Y, 11);
}

TEST_F(MapCommandsTest, EraseEventErasesTheRunningEventOnly) {
  Run({Line(EraseEventCode, {})});  // a common event's script: no event to erase
  EXPECT_TRUE(Event(3).Active);
  EXPECT_TRUE(Event(4).Active);
  StepOnce(Line(EraseEventCode, {}), 3);
  EXPECT_FALSE(Event(3).Active);
  EXPECT_TRUE(Event(4).Active);
}

TEST_F(MapCommandsTest, TerrainAndEventIdAtAPlace) {
  Game.SetLower(6, 7, 9, TMapWorldFixture::AllSides);
  Game.Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::LowerChip + 9))] = 4;
  Game.Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::LowerChip))] = 1;
  System().SetVariable(5, 8);
  System().SetVariable(6, 9);
  Run({Line(TerrainCode, {0, 6, 7, 1}), Line(TerrainCode, {0, 0, 0, 2}), Line(EventIdCode, {1, 5, 6, 3}),
       Line(EventIdCode, {0, 6, 7, 4})});
  EXPECT_EQ(Var(1), 4);
  EXPECT_EQ(Var(2), 1);
  EXPECT_EQ(Var(3), 4) << "event 4 stands at the place the variables name";
  EXPECT_EQ(Var(4), 0);
}

// ---- Move routes -----------------------------------------------------------------------------

TEST_F(MapCommandsTest, MoveRouteIsDecodedFromOneByteAParameter) {
  StepOnce(Route(4, {StepUp, SwitchOn, 7, StepRight}));
  EXPECT_TRUE(Event(4).RouteActive);
  EXPECT_EQ(Codes(Event(4)), (std::vector<int32_t>{StepUp, SwitchOn, StepRight}));
  EXPECT_EQ(Event(4).MoveRoute.Commands.Items[1].IntParam, 7);
  EXPECT_EQ(Event(4).MoveFrequency, 3);
  // Each parameter is one byte: 256 + 1 is a step right.
  StepOnce(Route(4, {256 + StepRight}));
  EXPECT_EQ(Codes(Event(4)), std::vector<int32_t>{StepRight});
}

// Route bytes that end inside a command: the whole commands before it are the route.
TEST_F(MapCommandsTest, MoveRouteCutInsideACommandKeepsItsWholeCommands) {
  const std::vector<std::vector<int32_t>> Cuts = {
      {StepUp, StepRight, ChangeSprite, 5, 'A', 'b'},  // a name promised longer than follows
      {StepUp, StepRight, SwitchOn},                   // a switch without its id
      {StepUp, StepRight, 0x81},                       // a code whose integer goes on
  };
  for (const auto& Bytes : Cuts) {
    StepOnce(Route(4, Bytes));
    EXPECT_EQ(Codes(Event(4)), (std::vector<int32_t>{StepUp, StepRight})) << Bytes.size() << " bytes";
  }
}

TEST_F(MapCommandsTest, EmptyMoveRouteCancelsTheForcedRouteAtOnce) {
  StepOnce(Route(PlayerRef, {StepUp, StepUp}));
  ASSERT_TRUE(Player().RouteActive);
  StepOnce(Route(PlayerRef, {}));
  EXPECT_FALSE(Player().RouteActive);
  StepOnce(Route(4, {ChangeSprite, 9}));  // nothing whole: as empty
  EXPECT_FALSE(Event(4).RouteActive);
}

TEST_F(MapCommandsTest, MoveRouteForTheRiddenVehicleGoesToThePlayer) {
  RideBoat();
  StepOnce(Route(BoatRef, {StepRight}));
  EXPECT_TRUE(Player().RouteActive);
  EXPECT_FALSE(BoatState().RouteActive);
  StepOnce(Route(BoatRef + 1, {StepRight}));  // the ship, not ridden, takes its own
  EXPECT_TRUE(Game.State->Ship.RouteActive);
}

TEST_F(MapCommandsTest, WaitForMovementHoldsUntilTheRoutesHaveRun) {
  StartMap({Route(4, {StepUp}), Line(WaitMovesCode, {}), Line(SwitchesCode, {0, 1, 0, 0})});
  Frame();
  EXPECT_TRUE(Interpreter().WaitingMoves);
  EXPECT_FALSE(Switch(1));
  for (int F = 0; F < 200 && !Switch(1); ++F) {
    Game.RunFrame();
    Frame();
  }
  EXPECT_EQ(Event(4).Y, 8);
  EXPECT_TRUE(Switch(1));
}

TEST_F(MapCommandsTest, CancelAllMovementEndsEveryForcedRoute) {
  Run({Route(PlayerRef, {StepUp}), Route(3, {StepUp}), Route(4, {StepUp}), Line(CancelMovesCode, {})});
  EXPECT_FALSE(Player().RouteActive);
  EXPECT_FALSE(Event(3).RouteActive);
  EXPECT_FALSE(Event(4).RouteActive);
}

TEST_F(MapCommandsTest, PlayerVisibilityAndFlash) {
  Player().RouteThrough = 1;
  StepOnce(Line(VisibilityCode, {0}));
  EXPECT_TRUE(Player().Hidden);
  EXPECT_TRUE(Player().Through);
  StepOnce(Line(VisibilityCode, {1}));
  EXPECT_FALSE(Player().Hidden);

  StepOnce(Line(FlashCode, {4, 31, 0, 10, 20, 5, 1}));
  EXPECT_EQ(Event(4).FlashRed, 31);
  EXPECT_EQ(Event(4).FlashFrames, 30);
  EXPECT_EQ(Interpreter().Wait, 30);
  StepOnce(Line(FlashCode, {PlayerRef, 31, 0, 10, 20, 0, 1}));
  EXPECT_EQ(Interpreter().Wait, 1) << "a wait lasts a frame at least";
}

// ---- The view ----------------------------------------------------------------------------------

TEST_F(MapCommandsTest, ScrollWaitsForTheViewAndNotAtAllWhenItIsInPlace) {
  StepOnce(Line(ScrollCode, {2, 1, 4, 4, 1}));
  EXPECT_GT(Interpreter().Wait, 0);
  EXPECT_EQ(Interpreter().Wait, Player().ViewFramesLeft());
  EXPECT_NE(Player().AnchorTargetX, TLcfgParty::HomeAnchorX);

  Player().SetAnchorX(TLcfgParty::HomeAnchorX);
  Player().SetAnchorY(TLcfgParty::HomeAnchorY);
  StartMap({Line(ScrollCode, {3, 0, 0, 4, 1}), Line(SwitchesCode, {0, 1, 0, 0})});
  Frame();
  EXPECT_TRUE(Switch(1)) << "no wait: the next line runs in the same frame";

  Run({Line(ScrollCode, {0})});
  EXPECT_FALSE(Player().ViewFollows);
  Run({Line(ScrollCode, {1, 0, 0, 0, 1})});
  EXPECT_TRUE(Player().ViewFollows);
}

// ---- The map's settings ------------------------------------------------------------------------

TEST_F(MapCommandsTest, ChipSetChangesOnlyToOneTheGameHas) {
  Game.Database.ChipSets.GetOrCreate(2);
  Run({Line(ChipSetCode, {2})});
  EXPECT_EQ(Game.Map().ChipSetId, 2);
  EXPECT_EQ(Game.Map().ChipSet, Game.Database.ChipSets.Find(2));
  EXPECT_THROW(Run({Line(ChipSetCode, {9})}), ELcfError);
  EXPECT_EQ(Game.Map().ChipSetId, 2);
}

TEST_F(MapCommandsTest, PanoramaEncounterAndTiles) {
  Run({Line(PanoramaCode, {1, 0, 1, 3, 0, 0}, "Sky"), Line(EncounterCode, {40}), Line(SubstituteCode, {0, 0, 9})});
  const TLcfgMap& Map = Game.Map();
  EXPECT_EQ(Map.PanoramaName, "Sky");
  EXPECT_TRUE(Map.PanoramaScrollH);
  EXPECT_FALSE(Map.PanoramaScrollV);
  EXPECT_TRUE(Map.PanoramaAutoH);
  EXPECT_EQ(Map.PanoramaSpeedH, 3);
  EXPECT_EQ(Game.Services.Panoramas.back(), "Sky");
  EXPECT_EQ(Map.EncounterSteps, 40);
  EXPECT_EQ(Map.LowerTileAt(0, 0), TLcfgMap::LowerChipBase + 9);
}

TEST_F(MapCommandsTest, LocationTeleportListAndEscapePlace) {
  Run({Line(MemorizeCode, {1, 2, 3}), Line(TeleportListCode, {0, 4, 5, 6, 1, 7}),
       Line(TeleportListCode, {0, 8, 1, 1, 0, 0}), Line(TeleportListCode, {1, 8}),
       Line(EscapePlaceCode, {2, 3, 4, 1, 9})});
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(Var(2), 5);
  EXPECT_EQ(Var(3), 5);
  const TLcfgTeleport& Teleports = Game.State->Teleports;
  ASSERT_EQ(Teleports.DestinationCount(), 1u);
  const TLcfgTeleportItem& Place = Teleports.ItemById(4);
  EXPECT_EQ(Place.X, 5);
  EXPECT_EQ(Place.Y, 6);
  EXPECT_TRUE(Place.SwitchOn);
  EXPECT_EQ(Place.SwitchId, 7);
  const TLcfgTeleportItem& Escape = Teleports.EscapeEntry();
  EXPECT_EQ(Escape.MapId, 2);
  EXPECT_EQ(Escape.X, 3);
  EXPECT_EQ(Escape.Y, 4);
  EXPECT_EQ(Escape.SwitchId, 9);
}

TEST_F(MapCommandsTest, PermissionsAreStoredAsFlags) {
  struct TCase {
    int32_t Code;
    uint8_t TLcfgSystem::*Flag;
  };
  const TCase Cases[] = {{AllowTeleportCode, &TLcfgSystem::TeleportAllowed},
                         {AllowEscapeCode, &TLcfgSystem::EscapeAllowed},
                         {AllowSaveCode, &TLcfgSystem::SaveAllowed},
                         {AllowMenuCode, &TLcfgSystem::MenuAllowed}};
  for (const TCase& Case : Cases) {
    Run({Line(Case.Code, {0})});
    EXPECT_EQ(System().*Case.Flag, 0) << Case.Code;
    Run({Line(Case.Code, {256})});  // not taken as its low byte
    EXPECT_EQ(System().*Case.Flag, 1) << Case.Code;
  }
}

// ---- Hostile lines -----------------------------------------------------------------------------

// Parameters come from game data: none of these may crash or hang; a missing event is the
// lookup's error, raised before anything changes.
TEST_F(MapCommandsTest, HostileLinesNeitherCrashNorHang) {
  const TLcfEventScriptLine Survived[] = {
      Line(VehicleGraphicCode, {INT_MIN, 0}),
      Line(VehicleLocationCode, {Boat, 7, INT_MAX, INT_MAX, INT_MIN}),
      Line(EventLocationCode, {4, 0, INT_MAX, INT_MIN}),
      Line(TerrainCode, {0, INT_MIN, INT_MAX, 1}),
      Line(TerrainCode, {1, INT_MIN, INT_MAX, INT_MAX}),
      Line(EventIdCode, {0, -5, -5, -1}),
      Line(FlashCode, {PlayerRef, INT_MAX, INT_MIN, 0, INT_MAX, -10, 1}),
      Line(FlashCode, {PlayerRef, 0, 0, 0, 0, INT_MAX, 0}),
      Route(PlayerRef, {}),
      Line(RouteCode, {PlayerRef, 0, 1, 1, ChangeSprite, 200, 1}),
      Line(RouteCode, {4, 99, 1, 1, INT_MIN, -1, 0x7f}),
      Line(ScrollCode, {2, 1, INT_MAX, 0}),
      Line(ScrollCode, {2, 99, INT_MIN, 99}),
      Line(ScrollCode, {2, 1, 3, 0, 1}),
      Line(ScrollCode, {3, 0, 0, -7}),
      Line(ScrollCode, {INT_MIN}),
      Line(PanoramaCode, {INT_MIN, -1, 1, INT_MAX, 1, INT_MIN}, ""),
      Line(SubstituteCode, {7, -1, 500}),
      Line(SubstituteCode, {1, INT_MAX, INT_MIN}),
      Line(EncounterCode, {INT_MIN}),
      Line(TeleportListCode, {0, 0, 1, 1, 1, INT_MIN}),
      Line(TeleportListCode, {1, INT_MIN}),
      Line(TeleportListCode, {INT_MAX}),
      Line(EscapePlaceCode, {INT_MIN, INT_MAX, -1, 7, -3}),
      Line(MemorizeCode, {INT_MIN, -1, INT_MAX}),
  };
  for (const TLcfEventScriptLine& L : Survived) {
    EXPECT_NO_THROW(Run({L}, 3)) << L.Code;
    // Still running only while it waits, as a long scroll does.
    EXPECT_FALSE(Interpreter().IsRunning() && Interpreter().Wait == 0 && !Interpreter().WaitingMoves) << L.Code;
    Interpreter().Clear();
  }

  const TLcfEventScriptLine MissingEvents[] = {
      Line(EventLocationCode, {99, 0, 1, 1}),   Line(SwapCode, {3, 99}),
      Line(FlashCode, {-4, 0, 0, 0, 0, 0, 0}),  Route(0, {StepUp}),
      Line(EventLocationCode, {ThisEvent, 0, 1, 1}),  // a common event's script has no event
  };
  for (const TLcfEventScriptLine& L : MissingEvents) {
    try {
      Run({L});
      ADD_FAILURE() << L.Code << " ran";
    } catch (const ELcfError& Error) {
      EXPECT_STREQ(Error.what(), "Invalid Event Name") << L.Code;
    }
  }
  EXPECT_EQ(Event(3).X, 2) << "a swap with a missing event moves neither";
}
