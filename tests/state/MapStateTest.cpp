/*
 * Exercises the map state of the save data on small fixture worlds. It covers how passability
 * combines the two chipset layers, auto-tile edge shapes and tile-graphic events, how tile
 * substitutions chain, how scroll is clamped or wrapped and carries the panorama and map-following
 * pictures along, and which characters the map lists. Entering a map is checked for refusing map
 * 0, the events it builds, the view it places, the panorama, chipset and leader sprite it takes,
 * and what a loaded game keeps. Each test builds its own fixture and takes the world from World()
 * just before the calls that need it.
 */
#include "state/LGD_Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "state/MapWorldFixture.h"

namespace {

// Side bits as they sit in a chip's flag byte; Sides is all four, the same value as the fixture's
// AllSides.
constexpr uint8_t Down = 0x01, Left = 0x02, Right = 0x04, Up = 0x08, Sides = 0x0f;
// Taken from the map itself so that the flags written into the chipset are the ones IsPassable
// reads.
constexpr uint8_t Above = TLcfgMap::AboveFlag, Edge = TLcfgMap::EdgeFlag;
// The side index handed to IsPassable; NoSide asks whether the tile can be passed from any side at
// all, as the "no side" cases show.
enum ESide : int32_t { SideDown = 0, SideLeft = 1, SideRight = 2, SideUp = 3, NoSide = 4 };

// A tile-graphic event: below the player, showing upper-layer chip Chip.
TLcfgEventItem& PlaceTileEvent(TMapWorldFixture& F, int32_t Id, int32_t X, int32_t Y, int32_t Chip) {
  // GetOrCreate hands back the existing event when the id is already there, so one helper both
  // places new events and moves old ones.
  TLcfgEventItem& Event = F.Map().Events.GetOrCreate(Id);
  Event.X = X;
  Event.Y = Y;
  Event.Layer = 0;
  // An empty sheet name makes the event show a chipset tile; the event below that gets a sprite
  // sheet no longer stands in for the upper tile.
  Event.CharSetName.clear();
  // The index is read as an upper-layer chip, so index 5 stands for tile 10005, whose flags
  // SetUpperFlags writes.
  Event.CharSetIndex = Chip;
  return Event;
}

void SetUpperFlags(TMapWorldFixture& F, int32_t Chip, uint8_t Flags) {
  // TileIndex turns tile number 10000 + Chip into that chip's place in the flag table; the flags
  // belong to the chip, so they hold on every tile that shows it.
  F.Chips().UpperFlags[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::UpperChip + Chip))] = Flags;
}

// Ids in list order, so a test can compare the order in which Enter built the events.
std::vector<int32_t> EventIds(const TLcfgMap& Map) {
  std::vector<int32_t> Ids;
  for (size_t I = 0; I < Map.Events.Count(); ++I) Ids.push_back(Map.Events.Items(I)->Id);
  return Ids;
}

}  // namespace

// The upper layer decides alone unless it is drawn above the characters; then the lower layer,
// and for its edge tiles the auto-tile shape, decide.
TEST(MapState, PassabilityFollowsBothLayersOfTheChipset) {
  struct Case {
    const char* What;
    int32_t LowerChip;  // chip 20 has edge shape 20 (open), chip 24 shape 24 (closed)
    uint8_t LowerFlags, UpperFlags;
    int32_t Side;
    bool Passable;
  } Cases[] = {
      {"upper closed on that side", 2, Sides, Sides & ~Down, SideDown, false},
      {"upper open, not above: the lower layer is not asked", 2, 0, Down, SideDown, true},
      {"upper above: the lower layer's side opens", 2, Left, Sides | Above, SideLeft, true},
      {"upper above: the lower layer's side is shut", 2, Right, Sides | Above, SideLeft, false},
      {"upper above but shut itself", 2, Sides, Above | Right, SideLeft, false},
      {"no side: the upper layer has no open side", 2, Sides, 0, NoSide, false},
      {"no side: any open upper side", 2, 0, Up, NoSide, true},
      {"no side: above, any open lower side", 2, Right, Up | Above, NoSide, true},
      {"no side: above, lower shut", 2, 0, Sides | Above, NoSide, false},
      {"edge tile of an open shape under an above tile", 20, Edge, Sides | Above, SideUp, true},
      {"edge tile of a closed shape", 24, Edge, Sides | Above, SideUp, false},
      {"open shape, but no edge flag", 21, 0, Sides | Above, SideUp, false},
      {"open edge shape under a shut upper tile", 22, Edge, Above, SideUp, false},
      {"open edge shape, upper not above: the upper decides", 23, Edge, Down, SideUp, false},
  };
  // One fixture serves every case. Each case gets its own column on row 0 and its own upper chip X
  // + 1, so a later case cannot rewrite its upper flags. The lower chips are shared (several cases
  // use chip 2), which is why each case is checked right after its flags are set.
  TMapWorldFixture F;
  int32_t X = 0;
  for (const Case& C : Cases) {
    F.SetLower(X, 0, C.LowerChip, C.LowerFlags);
    F.SetUpper(X, 0, X + 1, C.UpperFlags);
    // The third argument is the id of the event asking, 0 being none, as the tile-event test below
    // shows.
    EXPECT_EQ(F.Map().IsPassable(X, 0, 0, C.Side), C.Passable) << C.What;
    ++X;
  }
}

TEST(MapState, ThirteenEdgeShapesAreOpenUnderAnAboveTile) {
  // Only these shapes open the tile under an above tile; every other shape keeps it shut from
  // every side.
  const std::vector<int32_t> Open = {20, 21, 22, 23, 33, 34, 35, 36, 37, 42, 43, 45, 46};
  // 50 columns, so each shape has a tile of its own.
  TMapWorldFixture F(50, 2);
  for (int32_t Shape = 0; Shape < 50; ++Shape) {
    // Lower chip n is tile 5000 + n, whose auto-tile shape is n mod 50.
    F.SetLower(Shape, 0, Shape, Edge);
    // One upper chip, drawn above and open everywhere, so the lower tile decides; its flags carry
    // the edge flag alone and no side bits, leaving the shape as the only deciding factor.
    F.SetUpper(Shape, 0, 1, Sides | Above);
    const bool Expected = std::find(Open.begin(), Open.end(), Shape) != Open.end();
    // An open shape is open from every side and for NoSide alike; a closed one from none.
    for (int32_t Side : {SideDown, SideLeft, SideRight, SideUp, NoSide})
      EXPECT_EQ(F.Map().IsPassable(Shape, 0, 0, Side), Expected) << "shape " << Shape << " side " << Side;
  }
}

TEST(MapState, ATileGraphicEventBelowStandsInForTheUpperTile) {
  TMapWorldFixture F;
  // Flags 0 without the above flag: the upper layer decides alone and shuts every side.
  SetUpperFlags(F, 5, 0);            // a wall drawn level with the characters
  // Drawn above, so the lower layer decides, and the fixture's lower chip is open on all sides.
  SetUpperFlags(F, 6, Above);        // a roof drawn above them, shut on every side
  PlaceTileEvent(F, 1, 3, 3, 5);
  PlaceTileEvent(F, 2, 4, 3, 6);
  // Each event from here on lacks one condition for standing in: erased, walk-through, level with
  // the characters, or showing a sprite sheet.
  PlaceTileEvent(F, 3, 5, 3, 5).Active = 0;  // erased
  PlaceTileEvent(F, 4, 6, 3, 5).Through = 1;
  PlaceTileEvent(F, 5, 7, 3, 5).Layer = 1;
  PlaceTileEvent(F, 6, 8, 3, 5).CharSetName = "Sprite";
  const TLcfgMap& Map = F.Map();
  // The tile itself is open (lower chip open, upper chip 0 drawn above), so only event 1 showing
  // chip 5 shuts it.
  EXPECT_FALSE(Map.IsPassable(3, 3, 0, SideUp));
  // The event asking about its own tile is not blocked by itself.
  EXPECT_TRUE(Map.IsPassable(3, 3, 1, SideUp)) << "the event asking about its own tile";
  EXPECT_TRUE(Map.IsPassable(4, 3, 0, SideUp)) << "a tile drawn above the characters does not stand in";
  // None of these four events stands in, so the open tiles beneath them decide.
  for (int32_t X = 5; X <= 8; ++X) EXPECT_TRUE(Map.IsPassable(X, 3, 0, SideUp)) << X;
}

TEST(MapState, TileSubstitutionsChainThroughTheMapUnit) {
  TMapWorldFixture F;
  // Lower chips 3, 7 and 9 on one row; chips 3 and 7 are open on all sides, chip 9 is shut.
  F.SetLower(1, 1, 3, Sides);
  F.SetLower(2, 1, 7, Sides);
  F.SetLower(3, 1, 9, 0);
  TLcfgMap& Map = F.Map();
  Map.SubstituteTile(0, 3, 7);
  // The chain follows through: once 7 shows 9, the earlier 3 → 7 also ends at 9, so all three
  // tiles read 5009.
  Map.SubstituteTile(0, 7, 9);
  EXPECT_EQ(Map.LowerTileAt(1, 1), 5009);
  EXPECT_EQ(Map.LowerTileAt(2, 1), 5009);
  EXPECT_EQ(Map.LowerTileAt(3, 1), 5009);
  // Passability goes with the chip shown.
  F.SetUpper(1, 1, 1, Sides | Above);
  EXPECT_FALSE(Map.IsPassable(1, 1, 0, SideDown));

  // Upper chip 0 → 4; (5, 5) has no upper tile set, so it holds chip 0 and reads 10004.
  Map.SubstituteTile(1, 0, 4);
  EXPECT_EQ(Map.UpperTileAt(5, 5), 10004);
  // Outside a map that does not loop nothing is read from the unit.
  EXPECT_EQ(Map.LowerTileAt(-1, 0), 0);
  EXPECT_EQ(Map.UpperTileAt(0, 15), 10000);
}

TEST(MapState, ScrollStaysOnTheMapOrWrapsRoundIt) {
  struct Case {
    int32_t Width, Height;
    uint8_t Loops;
    int32_t Value, ScrollX, ScrollY;
  } Cases[] = {
      {20, 15, ScrollNone, 3000, 0, 0},            // exactly the view: never scrolls
      {20, 15, ScrollNone, -3000, 0, 0},
      {40, 30, ScrollNone, -1, 0, 0},
      {40, 30, ScrollNone, 2000, 2000, 2000},
      {40, 30, ScrollNone, 9999, 5120, 3840},      // the largest scroll keeps the view on the map
      {40, 30, ScrollNone, INT_MAX, 5120, 3840},
      {40, 30, ScrollBoth, -256, 10240 - 256, 7680 - 256},
      {40, 30, ScrollBoth, 10240, 0, 2560},
      {40, 30, ScrollBoth, INT_MIN, int32_t(10240 - 2147483648LL % 10240), int32_t(7680 - 2147483648LL % 7680)},
      {40, 30, ScrollHorizontal, 8000, 8000, 3840},
      {10, 10, ScrollNone, 0, -1280, -640},        // a small map is centred in the view
      {10, 10, ScrollNone, 99999, -1280, -640},
  };
  // Scroll counts 256 per tile against a 20 × 15 tile view. On a flat axis it is clamped to
  // 0..(size − view) × 256, so 40 wide gives 5120 at most. On a looping axis it is a true modulo
  // of size × 256: −256 becomes 10240 − 256, and 10240 on the 30-high axis becomes 10240 mod 7680
  // = 2560. A map smaller than the view is held at half the shortfall, (10 − 20) × 256 / 2 =
  // −1280.
  for (const Case& C : Cases) {
    TMapWorldFixture F(C.Width, C.Height, C.Loops);
    // Both axes get the same value, so one case checks X and Y each under its own size and loop
    // flag.
    F.Map().SetScrollX(C.Value);
    F.Map().SetScrollY(C.Value);
    EXPECT_EQ(F.Map().ScrollX, C.ScrollX) << C.Width << "x" << C.Height << " loops " << int(C.Loops) << " " << C.Value;
    EXPECT_EQ(F.Map().ScrollY, C.ScrollY) << C.Width << "x" << C.Height << " loops " << int(C.Loops) << " " << C.Value;
  }
}

TEST(MapState, AScrollThatCannotMoveLeavesThePanoramaAlone) {
  TMapWorldFixture F;  // 20 x 15
  TLcfgMap& Map = F.Map();
  Map.PanoramaName = "Sky";
  // Both panorama scroll flags are on, so only the refused scroll keeps the offsets at 64.
  Map.PanoramaScrollH = Map.PanoramaScrollV = 1;
  F.State->Panorama.SetSize(320, 240);
  F.State->Panorama.SetOffsetX(64);
  F.State->Panorama.SetOffsetY(64);
  // The 20 × 15 map is exactly the view, so no direction can move and each call returns false.
  EXPECT_FALSE(Map.ScrollRight(256));
  EXPECT_FALSE(Map.ScrollLeft(256));
  EXPECT_FALSE(Map.ScrollDown(256));
  EXPECT_FALSE(Map.ScrollUp(256));
  EXPECT_EQ(Map.ScrollX, 0);
  EXPECT_EQ(F.State->Panorama.OffsetX, 64);
  EXPECT_EQ(F.State->Panorama.OffsetY, 64);
}

TEST(MapState, TheScrollPassesOnWhatWasAskedNotWhatItMoved) {
  TMapWorldFixture F(40, 30);
  TLcfgMap& Map = F.Map();
  Map.PanoramaName = "Sky";
  Map.PanoramaScrollH = Map.PanoramaScrollV = 1;
  F.State->Panorama.SetSize(320, 240);
  // 5000 of a possible 5120, and Y at 100.
  Map.SetScrollX(5000);
  Map.SetScrollY(100);
  // True although it moves only 120; the panorama offset still advances by the full 512.
  EXPECT_TRUE(Map.ScrollRight(512));  // only 120 to the edge
  EXPECT_EQ(Map.ScrollX, 5120);
  EXPECT_EQ(F.State->Panorama.OffsetX, 512);
  // Up by 256 from 100 stops at 0, while the panorama offset goes back the full 256 and wraps,
  // giving 240 × 32 − 256.
  EXPECT_TRUE(Map.ScrollUp(256));
  EXPECT_EQ(Map.ScrollY, 0);
  EXPECT_EQ(F.State->Panorama.OffsetY, 240 * 32 - 256);
}

TEST(MapState, WrappingIsATrueModuloOnLoopingAxesOnly) {
  struct Case {
    int32_t Value, Wrapped;
  } Cases[] = {{0, 0}, {39, 39}, {40, 0}, {-1, 39}, {-41, 39}, {INT_MAX, INT_MAX % 40}, {INT_MIN, 32}};
  // Only X loops here, so WrapY and the flat map return values unchanged, and IsInside accepts any
  // X on the looping one. INT_MIN % 40 is −8 in C++, so the true modulo gives 32.
  TMapWorldFixture Loops(40, 30, ScrollHorizontal);
  TMapWorldFixture Flat(40, 30);
  for (const Case& C : Cases) {
    EXPECT_EQ(Loops.Map().WrapX(C.Value), C.Wrapped) << C.Value;
    EXPECT_EQ(Loops.Map().WrapY(C.Value), C.Value) << C.Value;
    EXPECT_EQ(Flat.Map().WrapX(C.Value), C.Value) << C.Value;
    EXPECT_TRUE(Loops.Map().IsInside(C.Value, 0)) << C.Value;
  }
  // Y must still lie within 0..29 on the map whose X loops.
  EXPECT_FALSE(Loops.Map().IsInside(0, 30));
  EXPECT_FALSE(Flat.Map().IsInside(40, 0));
  EXPECT_TRUE(Flat.Map().IsInside(39, 29));
}

TEST(MapState, CharactersAreTheEventsThenThePlayerThenTheVehiclesOnItsMap) {
  TMapWorldFixture F;
  TLcfgSaveData& S = *F.State;
  // Created 4 before 2, yet listed 2 then 4: the events come in id order.
  F.Map().Events.GetOrCreate(4);
  F.Map().Events.GetOrCreate(2);
  S.Player.MapId = 1;
  S.Boat.MapId = 1;
  S.Ship.MapId = 2;
  S.Airship.MapId = 1;
  const TLcfgMap& Map = F.Map();
  // Two events, the player, then the Boat and Airship that share the player's map 1; the Ship on
  // map 2 is left out.
  ASSERT_EQ(Map.CharacterCount(), 5);
  const std::vector<const TLcfgCharacter*> Expected = {Map.Events.Find(2), Map.Events.Find(4), &S.Player, &S.Boat,
                                                       &S.Airship};
  for (int32_t I = 0; I < 5; ++I) EXPECT_EQ(Map.CharacterAt(I), Expected[size_t(I)]) << I;
  // An index past the list, or below 0, gives nullptr.
  EXPECT_EQ(Map.CharacterAt(5), nullptr);
  EXPECT_EQ(Map.CharacterAt(-1), nullptr);

  // With the player on map 2 the Boat and Airship drop out and the Ship joins, so index 3, right
  // after the player, is the Ship.
  S.Player.MapId = 2;
  ASSERT_EQ(Map.CharacterCount(), 4);
  EXPECT_EQ(Map.CharacterAt(3), &S.Ship);
}

TEST(MapState, EnteringMapZeroIsRefusedBeforeAnythingLoads) {
  TMapWorldFixture F;
  F.Player().MapId = 0;
  TMapWorld W = F.World();
  try {
    F.Map().Enter(W, true);
    FAIL() << "entered map 0";
  } catch (const ELcfError& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Map");
  }
  // The throw comes before LoadMapUnit is asked for, so the services record no map.
  EXPECT_TRUE(F.Services.LoadedMaps.empty());
}

TEST(MapState, EnteringBuildsTheEventsOfTheUnitInItsOrder) {
  TMapWorldFixture F(40, 30);
  // Added as 7, 3, 5; entering builds them sorted 3, 5, 7 and drops event 9, which the unit does
  // not have.
  F.AddEvent(7, 1, 2);
  F.AddEvent(3, 4, 5);
  F.AddEvent(5, 6, 7);
  F.Map().Events.GetOrCreate(9);  // left from the map before
  TMapWorld W = F.World();
  F.Map().Enter(W, true);
  EXPECT_EQ(F.Services.LoadedMaps, (std::vector<int32_t>{1}));
  EXPECT_EQ(EventIds(F.Map()), (std::vector<int32_t>{3, 5, 7}));
  const TLcfgEventItem& Event = F.Map().Events.ItemById(5);
  EXPECT_EQ(Event.X, 6);
  EXPECT_EQ(Event.Y, 7);
  // Each built event points back to its event in the unit.
  EXPECT_EQ(Event.MapEvent, F.Unit.Events.Find(5));
}

TEST(MapState, EnteringPlacesTheViewAroundThePlayer) {
  struct Case {
    int32_t X, Y, ScrollX, ScrollY;
  } Cases[] = {
      {20, 15, 20 * 256 - 2304, 15 * 256 - 1792},  // the player on tile (9, 7) of the view
      {0, 0, 0, 0},
      {39, 29, 5120, 3840},  // the view stops at the map's edge
      {INT_MAX, INT_MIN, 5120, 0},
  };
  // The view puts the player on tile (9, 7): scroll is X × 256 − 2304 and Y × 256 − 1792, clamped
  // as SetScrollX clamps, so (39, 29) stops at 5120, 3840 and INT_MAX, INT_MIN at 5120, 0.
  for (const Case& C : Cases) {
    TMapWorldFixture F(40, 30);
    TLcfgParty& Player = F.Player();
    Player.X = C.X;
    Player.Y = C.Y;
    // Both the command's view shift and the raw AnchorX of 100 are undone; entering puts the
    // anchors back home.
    Player.ScrollView(1, 3, 4);  // a view moved by command comes back home
    Player.AnchorX = 100;
    TMapWorld W = F.World();
    F.Map().Enter(W, true);
    EXPECT_EQ(F.Map().ScrollX, C.ScrollX) << C.X;
    EXPECT_EQ(F.Map().ScrollY, C.ScrollY) << C.Y;
    EXPECT_EQ(Player.AnchorX, TLcfgParty::HomeAnchorX);
    EXPECT_EQ(Player.AnchorTargetX, TLcfgParty::HomeAnchorX);
    EXPECT_EQ(Player.AnchorY, TLcfgParty::HomeAnchorY);
  }
}

TEST(MapState, EnteringReloadsThePanoramaAndTakesTheChipSet) {
  TMapWorldFixture F(40, 30);
  F.Unit.PanoramaUsed = 1;
  F.Unit.PanoramaName = "Hills";
  F.Services.PanoramaSize = {640, 480};
  // X 30 puts the view at its clamp, 5120, from which the 640-wide picture's offset follows.
  F.Player().X = 30;  // scrolled to the right edge: a wide picture shows its right part
  TLcfgMap& Map = F.Map();
  Map.PanoramaName = "Sky";  // a command's panorama; a teleport clears it
  // Cleared so that Enter must take the chipset from the unit's ChipSetId 1.
  Map.ChipSet = nullptr;
  TMapWorld W = F.World();
  Map.Enter(W, true);
  EXPECT_EQ(F.Services.Panoramas, (std::vector<std::string>{"Hills"}));
  EXPECT_EQ(F.State->Panorama.Width, 640);
  EXPECT_EQ(Map.ScrollX, 5120);
  EXPECT_EQ(F.State->Panorama.OffsetX, 320 * 32);
  EXPECT_EQ(Map.ChipSet, F.Database.ChipSets.Find(1));

  // After a load the map state is not cleared: a command's panorama stays in use.
  Map.PanoramaName = "Sky";
  // Entered as after a load (false): the command's "Sky" is kept and loaded.
  Map.Enter(W, false);
  EXPECT_EQ(F.Services.Panoramas.back(), "Sky");

  // A map that uses no panorama loads none.
  F.Unit.PanoramaUsed = 0;
  // The count stays at 2 (nothing is loaded) and the panorama width goes back to 0.
  Map.Enter(W, true);
  EXPECT_EQ(F.Services.Panoramas.size(), 2u);
  EXPECT_EQ(F.State->Panorama.Width, 0);
  // One that uses a panorama without naming one gets a blank picture.
  F.Unit.PanoramaUsed = 1;
  F.Unit.PanoramaName.clear();
  // For an empty name the services hand back a 16 × 16 picture.
  Map.Enter(W, true);
  EXPECT_EQ(F.Services.Panoramas.back(), "");
  EXPECT_EQ(F.State->Panorama.Width, 16);
}

TEST(MapState, EnteringShowsThePartyLeadersSprite) {
  TMapWorldFixture F;
  TLcfPlayerItem& Hero = F.Database.Actors.GetOrCreate(1);
  Hero.CharSetName = "Hero";
  Hero.CharSetIndex = 2;
  // A transparent sheet shows as transparency 3.
  Hero.CharSetTransparent = true;
  F.Database.Actors.GetOrCreate(2).CharSetName = "Mage";
  F.State->Actors.GetOrCreate(1);
  TLcfgPlayerItem& Mage = F.State->Actors.GetOrCreate(2);
  // When actor 2 leads, the saved actor's override replaces its database sheet.
  Mage.CharSetOverride = {"Ghost", 5, 0};
  TLcfgParty& Player = F.Player();
  TMapWorld W = F.World();

  F.State->Party.Members = {1, 2};
  F.Map().Enter(W, true);
  EXPECT_EQ(Player.CharSetName, "Hero");
  EXPECT_EQ(Player.CharSetIndex, 2);
  EXPECT_EQ(Player.Transparency, 3);

  F.State->Party.Members = {2};
  F.Map().Enter(W, true);
  EXPECT_EQ(Player.CharSetName, "Ghost");
  EXPECT_EQ(Player.CharSetIndex, 5);
  EXPECT_EQ(Player.Transparency, 0);

  // With no members the player shows no sheet and index 0.
  F.State->Party.Members.clear();
  F.Map().Enter(W, true);
  EXPECT_EQ(Player.CharSetName, "");
  EXPECT_EQ(Player.CharSetIndex, 0);
}

TEST(MapState, SettingThePanoramaReloadsOnlyWhatChanges) {
  TMapWorldFixture F(40, 30);
  TLcfgMap& Map = F.Map();
  // Switched off in the unit, yet SetPanorama loads it anyway.
  F.Unit.PanoramaName = "Hills";  // named by the map, but switched off there
  TMapWorld W = F.World();
  Map.SetScrollX(2560);
  Map.SetPanorama(W, "Hills");
  EXPECT_EQ(F.Services.Panoramas, (std::vector<std::string>{"Hills"}));
  EXPECT_EQ(F.State->Panorama.Width, 320);

  Map.SetPanoramaScrollH(true);
  // The same name neither reloads nor moves the picture, so the offset 96 set by hand survives the
  // next call.
  Map.SetPanorama(W, "Hills");  // the same picture: it keeps its place
  F.State->Panorama.SetOffsetX(96);
  Map.SetPanorama(W, "Hills");
  EXPECT_EQ(F.Services.Panoramas.size(), 1u);
  EXPECT_EQ(F.State->Panorama.OffsetX, 96);

  // A new name is loaded and, with horizontal scroll on, its offset starts from the map scroll
  // 2560.
  Map.SetPanorama(W, "Sky");  // a new picture starts from the scroll
  EXPECT_EQ(F.Services.Panoramas.back(), "Sky");
  EXPECT_EQ(F.State->Panorama.OffsetX, 2560);
}

TEST(MapState, ALoadedGameKeepsItsEventsOnlyWhileTheMapIsTheOneItWasSavedWith) {
  // The unit's SaveCount is 5; a player counter of 5 matches it, 4 does not.
  for (const int32_t SavedCounter : {5, 4}) {
    TMapWorldFixture F(40, 30);
    F.Unit.SaveCount = 5;
    F.AddEvent(1, 2, 2);
    F.AddEvent(2, 3, 3);
    F.Player().X = F.Player().Y = 5;
    F.Player().MapSaveCounter = SavedCounter;
    TMapWorld W = F.World();
    // What a loaded save holds: one event moved, a substitution, a scroll and a moved view.
    TLcfgMap& Map = F.Map();
    Map.Enter(W, true);
    Map.Events.ItemById(1).X = 7;
    Map.LowerSubst[3] = 9;
    Map.ScrollX = 512;
    F.Player().AnchorX = F.Player().AnchorTargetX = 1024;

    // With matching counters the saved events stay; otherwise they are rebuilt from the unit, X
    // back to 2. Substitution, scroll, anchors and chipset survive either way, and each event is
    // relinked to page 1.
    Map.EnterSaved(W);
    const bool Kept = SavedCounter == 5;
    EXPECT_EQ(Map.Events.Count(), 2u);
    EXPECT_EQ(Map.Events.ItemById(1).X, Kept ? 7 : 2) << SavedCounter;
    EXPECT_EQ(Map.Events.ItemById(1).PageId(), 1) << "relinked to its map event";
    EXPECT_EQ(Map.LowerSubst[3], 9);
    EXPECT_EQ(Map.ScrollX, 512);
    EXPECT_EQ(F.Player().AnchorX, 1024);
    EXPECT_EQ(Map.ChipSet, &F.Chips());
  }
}

TEST(MapState, PicturesThatFollowTheMapMoveWithItsScroll) {
  TMapWorldFixture F(40, 30);
  TPictureShow Follows;
  Follows.Name = "Sign";
  Follows.X = 100;
  Follows.FollowMap = true;
  TPictureShow Stays = Follows;
  Stays.FollowMap = false;
  F.State->Pictures.ShowPicture(1, Follows);
  F.State->Pictures.ShowPicture(2, Stays);
  // One tile of scroll (256) moves a map-following picture 16 pixels left, 100 to 84; the other
  // stays at 100.
  ASSERT_TRUE(F.Map().ScrollRight(256));  // one tile, 16 pixels
  EXPECT_DOUBLE_EQ(F.State->Pictures.ItemById(1).X, 84);
  EXPECT_DOUBLE_EQ(F.State->Pictures.ItemById(2).X, 100);
}
