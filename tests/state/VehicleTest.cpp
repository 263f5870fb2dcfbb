// The boat, the ship and the airship: boarding and leaving them, where each may go, the
// airship's take-off and landing, and saved fields out of range that must still settle.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MapWorldFixture.h"
#include "state/LGD_Party.h"

namespace {

// Dir4 value 6 steers right; the tests below also use 4 (the player moves from x 6 to 4) and 8 (y
// falls from 5 to 4). A step takes FramesPerStep frames at the speeds used here, and a take-off or
// landing takes FlightFrames.
constexpr int32_t Dir4Right = 6;
constexpr int32_t FramesPerStep = 16;
constexpr int32_t FlightFrames = 32;

// Lower chip 2 is water (terrain 2: boats and ships, no landing); chip 3 is deep sea (terrain 3:
// ships only). Everything else is land (terrain 1). The player stands at (5, 5) on land, the
// water begins at x = 6.
struct TVehicleWorld : TMapWorldFixture {
  // Chip offsets from LowerChip; the constructor maps them to terrains 2 and 3.
  static constexpr int32_t WaterChip = 2, SeaChip = 3;

  TVehicleWorld() : TMapWorldFixture(20, 15) {
    Database.Terrains.GetOrCreate(1);
    TLcfGroundItem& Water = Database.Terrains.GetOrCreate(2);
    Water.BoatPass = Water.ShipPass = true;
    Water.AirshipLand = false;
    TLcfGroundItem& Sea = Database.Terrains.GetOrCreate(3);
    Sea.ShipPass = true;
    Sea.AirshipLand = false;
    Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(LowerChip + WaterChip))] = 2;
    Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(LowerChip + SeaChip))] = 3;
    // Columns 6 to 9 are water and 10 onward deep sea, so from (5, 5) a boat can sail right only
    // as far as x 9.
    for (int32_t Y = 0; Y < 15; ++Y)
      for (int32_t X = 6; X < 20; ++X) SetLower(X, Y, X >= 10 ? SeaChip : WaterChip, 0);
    // Distinct names let Services.Musics show which vehicle's music played.
    Database.System.Musics[size_t(ESystemMusic::Boat)].Name = "BoatSong";
    Database.System.Musics[size_t(ESystemMusic::Airship)].Name = "SkySong";
    State->System.CurrentMusic.Name = "Field";
    // A nonzero fade-in lets the leaving test check that the return music comes back with FadeIn
    // 0.
    State->System.CurrentMusic.FadeIn = 3000;
    Player().X = 5;
    Player().Y = 5;
    Player().Direction = Player().SpriteDirection = TLcfgCharacter::Right;
    // All three vehicles start parked at the corner of map 1, away from the player, until a test
    // places one.
    Place(State->Boat, 0, 0);
    Place(State->Ship, 0, 0);
    Place(State->Airship, 0, 0);
  }
  // A vehicle on the player's map; map 0 puts it away.
  void Place(TLcfgShip& Vehicle, int32_t X, int32_t Y, int32_t MapId = 1) {
    Vehicle.MapId = MapId;
    Vehicle.X = X;
    Vehicle.Y = Y;
  }
  // Holds the key for exactly one frame, so one press is seen once.
  void PressDecision() {
    Input.DecisionPressed = true;
    RunFrame();
    Input.DecisionPressed = false;
  }
  // Aboard the boat at (6, 5), facing right toward (7, 5).
  void BoardBoat() {
    Place(State->Boat, 6, 5);
    Enter();
    PressDecision();
    // Waits out the boarding step so the player is fully aboard.
    RunFrames(FramesPerStep);
  }
};

TEST(Vehicle, TheDecisionKeyStepsIntoTheBoatInFrontAndItsMusicPlays) {
  TVehicleWorld F;
  F.Place(F.State->Boat, 6, 5);
  F.Enter();
  // A diagonal facing reaches the tile the sprite looks at.
  F.Player().Direction = 5;
  F.PressDecision();
  TLcfgParty& P = F.Player();
  // Kind 1 is the boat; Boarding stays set during the 16-frame step onto it.
  EXPECT_EQ(P.VehicleKind, 1);
  EXPECT_TRUE(P.Boarding);
  EXPECT_EQ(P.X, 6);
  EXPECT_EQ(F.Services.Musics, std::vector<std::string>{"BoatSong"});
  // The field music is kept so it can be replayed on leaving.
  EXPECT_EQ(F.State->System.VehicleReturnMusic.Name, "Field");
  F.RunFrames(FramesPerStep);
  EXPECT_FALSE(P.Boarding);
  EXPECT_TRUE(P.Aboard);
  EXPECT_EQ(P.SpriteDirection, TLcfgCharacter::Left);
  EXPECT_FALSE(P.IsShownOnMap());
  // The boat sails the water and follows the player; deep sea stops it.
  for (int32_t Step = 0; Step < 5; ++Step) {
    // Five presses from x 6: the steps go to 7, 8 and 9, and then x 10 is deep sea, so the last
    // two do nothing.
    F.Input.Dir4 = Dir4Right;
    F.RunFrames(FramesPerStep);
  }
  EXPECT_EQ(P.X, 9) << "the boat does not enter the deep sea";
  EXPECT_EQ(F.State->Boat.X, 9);
  EXPECT_EQ(F.State->Boat.StepRemain, 0);
}

TEST(Vehicle, NothingToBoardLeavesTheKeyToTheEvents) {
  TVehicleWorld F;
  // The player at (5, 5) faces (6, 5), where the event stands, so the key starts the event and no
  // vehicle is boarded.
  F.Place(F.State->Boat, 6, 6);  // not in front
  F.AddScriptedEvent(1, 6, 5, TriggerKey);
  F.Enter();
  F.PressDecision();
  EXPECT_EQ(F.Player().VehicleKind, 0);
  EXPECT_TRUE(F.Map().Events.ItemById(1).StartRequested);
}

TEST(Vehicle, LeavingABoatIsRefusedTowardAnEventOnThePlayersLevel) {
  struct Case {
    const char* Name;
    uint8_t EventLayer;
    bool Leaves;
  };
  const Case Cases[] = {
      {"an event below the player", 0, true},
      {"an event level with the player", 1, false},
  };
  for (const Case& C : Cases) {
    TVehicleWorld F;
    // The event stands on the player's start tile, which is the tile the player faces from the
    // boat when turning left.
    F.AddScriptedEvent(1, 5, 5, TriggerKey, C.EventLayer);
    F.Place(F.State->Boat, 6, 5);
    F.Enter();
    F.Map().Events.ItemById(1).X = 0;  // out of the way while boarding
    F.PressDecision();
    F.RunFrames(FramesPerStep);
    ASSERT_TRUE(F.Player().Aboard) << C.Name;
    F.Map().Events.ItemById(1).X = 5;
    F.Player().Direction = F.Player().SpriteDirection = TLcfgCharacter::Left;
    F.Services.Musics.clear();
    F.PressDecision();
    TLcfgParty& P = F.Player();
    EXPECT_EQ(!P.Aboard, C.Leaves) << C.Name;
    EXPECT_EQ(bool(P.Alighting), C.Leaves) << C.Name;
    // Leaving puts the player back at x 5, while a refusal keeps them on the boat at x 6.
    EXPECT_EQ(P.X, C.Leaves ? 5 : 6) << C.Name;
    if (!C.Leaves) continue;
    EXPECT_EQ(P.VehicleKind, 0) << C.Name;
    EXPECT_EQ(F.State->Boat.X, 6) << C.Name << ": the boat stays on the water";
    EXPECT_EQ(F.State->Boat.Direction, TLcfgCharacter::Left) << C.Name;
    EXPECT_EQ(F.Services.Musics, std::vector<std::string>{"Field"}) << C.Name;
    EXPECT_EQ(F.State->System.VehicleReturnMusic.FadeIn, 0) << C.Name << ": the music comes back at once";
  }
}

TEST(Vehicle, TheAirshipRisesForThirtyTwoFramesFliesAnywhereAndLandsOnlyOnLand) {
  TVehicleWorld F;
  // The airship is boarded on the player's own tile. The wall at (4, 5) is later crossed in
  // flight.
  F.Place(F.State->Airship, 5, 5);
  F.Block(4, 5);
  F.Enter();
  F.PressDecision();
  TLcfgParty& P = F.Player();
  TLcfgShip& Airship = F.State->Airship;
  EXPECT_EQ(P.VehicleKind, 3);
  EXPECT_TRUE(P.Flying && Airship.Flying);
  EXPECT_EQ(F.Services.Musics, std::vector<std::string>{"SkySong"});
  F.Input.Dir4 = Dir4Right;
  // After 31 frames of rising no step has been taken. Frame 32 ends the rise, and the step comes
  // only on the frame after it.
  F.RunFrames(FlightFrames - 1);
  EXPECT_EQ(P.X, 5) << "no step while rising";
  F.RunFrame();
  EXPECT_EQ(Airship.RiseCount, 0);
  EXPECT_EQ(P.X, 5);
  F.RunFrame();
  EXPECT_EQ(P.X, 6) << "in flight the keys steer again";
  F.Input.Dir4 = 0;
  F.RunFrames(FramesPerStep);
  // Over water the landing fails and the airship rises again.
  F.PressDecision();
  // Landing over water starts a sink of 256 that falls 8 a frame: 256 − 31 × 8 = 8, and one more
  // frame reaches 0. The failed landing then turns into a new rise of 256.
  EXPECT_EQ(Airship.SinkCount, 256);
  F.RunFrames(FlightFrames - 1);
  EXPECT_EQ(Airship.SinkCount, 8);
  F.RunFrame();
  EXPECT_EQ(Airship.SinkCount, 0);
  EXPECT_EQ(Airship.RiseCount, 256);
  EXPECT_TRUE(P.Aboard);
  // Lets the new rise finish before steering again.
  F.RunFrames(FlightFrames);
  // Back over land, across the wall, it lands.
  for (int32_t Step = 0; Step < 2; ++Step) {
    F.Input.Dir4 = 4;
    F.RunFrame();
    F.Input.Dir4 = 0;
    F.RunFrames(FramesPerStep);
  }
  EXPECT_EQ(P.X, 4) << "the airship flies over walls";
  // Lower chip 1 with the flags of the Level constant makes (4, 5) a tile the airship may land on.
  F.SetLower(4, 5, 1, 0x0f);  // open the landing spot
  F.Services.Musics.clear();
  F.PressDecision();
  F.RunFrames(FlightFrames);
  EXPECT_FALSE(P.Aboard);
  EXPECT_FALSE(P.Flying || Airship.Flying);
  EXPECT_EQ(P.VehicleKind, 0);
  EXPECT_EQ(P.SpriteDirection, TLcfgCharacter::Down);
  EXPECT_EQ(Airship.X, 4);
  // A landed airship rests on pattern 1.
  EXPECT_EQ(Airship.Pattern, 1);
  EXPECT_EQ(F.Services.Musics, std::vector<std::string>{"Field"});
}

TEST(Vehicle, EachVehicleGoesWhereItsTerrainFlagAndTheUpperTileLet) {
  struct Case {
    const char* Name;
    EVehicleKind Kind;
    int32_t TargetX;
    uint8_t UpperFlags;  // of the upper tile on the target
    bool Open;
  };
  // Flag values given to the upper tile on the target: Above lets boats and ships pass, while
  // Level stops the ship on water. The airship ignores them.
  constexpr uint8_t Above = 0x1f, Level = 0x0f;
  const Case Cases[] = {
      {"boat onto water", EVehicleKind::Boat, 7, Above, true},
      {"boat onto deep sea", EVehicleKind::Boat, 11, Above, false},
      {"boat onto land", EVehicleKind::Boat, 3, Above, false},
      {"ship onto deep sea", EVehicleKind::Ship, 11, Above, true},
      {"ship onto water under a level upper tile", EVehicleKind::Ship, 7, Level, false},
      {"airship onto land", EVehicleKind::Airship, 3, Level, true},
      {"airship onto deep sea", EVehicleKind::Airship, 11, 0, true},
      {"airship off the map", EVehicleKind::Airship, -1, Above, false},
  };
  for (const Case& C : Cases) {
    TVehicleWorld F;
    F.Enter();
    // Off the map there is no tile to set; CanMove must refuse on its own.
    if (C.TargetX >= 0) F.SetUpper(C.TargetX, 5, 9, C.UpperFlags);
    TMapWorld W = F.World();
    TLcfgShip Vehicle(C.Kind, F.Database);
    // Each case moves one tile to the right, from TargetX − 1 to TargetX.
    EXPECT_EQ(Vehicle.CanMove(W, C.TargetX - 1, 5, C.TargetX, 5), C.Open) << C.Name;
  }
}

TEST(Vehicle, LeavingBeforeATeleportPutsThePlayerOnFoot) {
  TVehicleWorld F;
  F.BoardBoat();
  TLcfgParty& P = F.Player();
  // On foot the party walks at FootSpeed again, whatever speed the vehicle had.
  P.FootSpeed = 3;
  TMapWorld W = F.World();
  P.LeaveVehicle(W);
  EXPECT_FALSE(P.Aboard);
  EXPECT_EQ(P.VehicleKind, 0);
  EXPECT_EQ(P.MoveSpeed, 3);
  EXPECT_EQ(F.Services.Musics.back(), "Field");
  // Two musics were played, the boat's at boarding and the field's at leaving. A second call while
  // on foot adds none.
  P.LeaveVehicle(W);
  EXPECT_EQ(F.Services.Musics.size(), 2u) << "on foot nothing is left";
}

TEST(Vehicle, AVehicleStartsAtItsPlaceOfTheMapTreeAndShowsOnlyOnThePlayersMap) {
  TVehicleWorld F;
  F.MapTree.StartingPoint.Ship = {2, 7, 8};
  TLcfgShip& Ship = F.State->Ship;
  Ship.PlaceAtStart(F.MapTree);
  EXPECT_EQ(Ship.MapId, 2);
  EXPECT_EQ(Ship.X, 7);
  EXPECT_EQ(Ship.Y, 8);
  TMapWorld W = F.World();
  // The ship is on map 2 and the player on map 1, so it is not shown until its map matches.
  EXPECT_FALSE(Ship.IsOnScreen(W));
  Ship.MapId = 1;
  EXPECT_TRUE(Ship.IsOnScreen(W));
}

TEST(Vehicle, ABoatRocksWhileALandedAirshipStaysStill) {
  TVehicleWorld F;
  TLcfgShip& Boat = F.State->Boat;
  TLcfgShip& Airship = F.State->Airship;
  Boat.StopCount = Airship.StopCount = 1;
  std::vector<int32_t> Patterns;
  for (int32_t Frame = 0; Frame < 32; ++Frame) {
    Boat.UpdateAnimation();
    Airship.UpdateAnimation();
    // Frames 15 and 31 are the ends of the first two 16-frame periods. The boat reads 2 and then
    // 3, while the airship stays on 1 every frame.
    if (Frame % 16 == 15) Patterns.push_back(Boat.Pattern);
    EXPECT_EQ(Airship.Pattern, 1);
  }
  EXPECT_EQ(Patterns, (std::vector<int32_t>{2, 3})) << "a standing boat turns a pattern every 16 frames";
}

// ---- Saved fields out of range ----

TEST(Vehicle, DamagedSavedFieldsSettleIntoBoundedBehaviour) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* Name;
    void (*Damage)(TVehicleWorld&);
  };
  const Case Cases[] = {
      {"anchor far outside the view",
       [](TVehicleWorld& F) {
         F.Player().AnchorX = Min;
         F.Player().AnchorY = Max;
         F.Player().AnchorStep = 0;
       }},
      {"a vehicle kind of 9", [](TVehicleWorld& F) {
         F.Player().Aboard = 1;
         F.Player().VehicleKind = 9;
       }},
      {"rise and sink of -1", [](TVehicleWorld& F) {
         F.Player().Aboard = F.Player().Flying = 1;
         F.Player().VehicleKind = 3;
         F.State->Airship.RiseCount = F.State->Airship.SinkCount = -1;
       }},
      {"rise of 2^31 - 1", [](TVehicleWorld& F) {
         F.Player().Aboard = F.Player().Flying = 1;
         F.Player().VehicleKind = 3;
         F.State->Airship.RiseCount = Max;
       }},
      {"sink of 2^31 - 1", [](TVehicleWorld& F) {
         F.Player().Aboard = F.Player().Flying = 1;
         F.Player().VehicleKind = 3;
         F.State->Airship.SinkCount = Max;
       }},
      {"a flying player on the ground", [](TVehicleWorld& F) { F.Player().Flying = 1; }},
  };
  for (const Case& C : Cases) {
    TVehicleWorld F;
    F.Enter();
    C.Damage(F);
    // 66 frames is long enough for a full rise and a full sink of 32 frames each, with two to
    // spare.
    F.RunFrames(2 * FlightFrames + 2);
    TLcfgShip& Airship = F.State->Airship;
    EXPECT_EQ(Airship.RiseCount, 0) << C.Name << ": no endless rise";
    EXPECT_EQ(Airship.SinkCount, 0) << C.Name << ": no endless sink";
    // The player answers the keys again.
    F.Player().Direction = TLcfgCharacter::Left;
    F.Input.Dir4 = 8;
    F.RunFrame();
    // One frame of the key held up must move the player from y 5 to 4, aboard or not.
    EXPECT_EQ(F.Player().Y, 4) << C.Name;
    // After settling, the player is either aboard the airship (kind 3) or not aboard at all, never
    // aboard a kind such as 9.
    EXPECT_TRUE(F.Player().Aboard == (F.Player().VehicleKind == 3)) << C.Name << ": aboard only a vehicle that exists";
  }
}

}  // namespace
