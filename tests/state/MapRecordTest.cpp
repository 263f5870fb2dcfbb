#include "state/LGD_Map.h"

#include <gtest/gtest.h>

#include <numeric>

#include "CodecBytes.h"
#include "database/RecordBytes.h"

namespace {

TBytes Identity() {
  TBytes Chips(TLcfgMap::ChipCount);
  std::iota(Chips.begin(), Chips.end(), uint8_t(0));
  return Chips;
}

TLcfgEventItem& PlaceEvent(TLcfgMap& Map, int32_t Id, int32_t X, int32_t Y) {
  TLcfgEventItem& Event = Map.Events.GetOrCreate(Id);
  Event.X = X;
  Event.Y = Y;
  return Event;
}

}  // namespace

TEST(MapRecord, ClearedMapWritesItsEventsAndBothIdentitySubstitutions) {
  TLcfgMap Map;
  Map.ScrollX = 512;
  Map.EncounterSteps = 30;
  Map.SubstituteTile(0, 3, 7);
  Map.PanoramaName = "Sky";
  Map.Clear();
  TBytes Expected = {
      0x0B, 0x01, 0x00,  // Events: an empty list; scroll 0, encounter steps -1, chipset 0 are defaults
      0x15, 0x81, 0x10,  // LowerSubst: always written, 144 bytes
  };
  const TBytes Chips = Identity();  // chip i shows chip i
  Expected.insert(Expected.end(), Chips.begin(), Chips.end());
  Expected.insert(Expected.end(), {0x16, 0x81, 0x10});  // UpperSubst, the same
  Expected.insert(Expected.end(), Chips.begin(), Chips.end());
  Expected.push_back(0x00);  // end of record: no panorama set by command
  EXPECT_EQ(SavedBytes(Map), Expected);
  EXPECT_EQ(Map.EncounterSteps, TLcfgMap::EncounterStepsOfMapTree);
}

TEST(MapRecord, ClearAndLoadingLeaveTheEventsThatEnteringTheMapBuilt) {
  TLcfgMap Map;
  PlaceEvent(Map, 1, 2, 3);
  Map.Clear();
  EXPECT_EQ(Map.Events.Count(), 1u);

  // A record without the events chunk keeps them too.
  LoadBytes(Map, RecordBytes({{1, IntPayload(64)}}));
  EXPECT_EQ(Map.ScrollX, 64);
  EXPECT_EQ(Map.Events.ItemById(1).Y, 3);
}

TEST(MapRecord, SubstitutionsChainAndStayWithinTheChips) {
  TLcfgMap Map;
  Map.SubstituteTile(0, 3, 7);
  Map.SubstituteTile(0, 7, 9);
  EXPECT_EQ(Map.LowerSubst[3], 9);
  EXPECT_EQ(Map.LowerSubst[7], 9);
  EXPECT_EQ(Map.LowerSubst[9], 9);
  EXPECT_EQ(Map.UpperSubst[3], 3);
  Map.SubstituteTile(1, 0, 143);
  EXPECT_EQ(Map.UpperSubst[0], 143);

  // What a command may not do: another layer, or a chip outside the chipset.
  const TLcfgMap Before = Map;
  const struct {
    int32_t Layer, Old, New;
  } Refused[] = {{2, 1, 2}, {-1, 1, 2}, {0, 1, 144}, {0, 144, 1}, {0, -1, 2}, {1, 0, 256}};
  for (const auto& R : Refused) Map.SubstituteTile(R.Layer, R.Old, R.New);
  EXPECT_EQ(Map.LowerSubst, Before.LowerSubst);
  EXPECT_EQ(Map.UpperSubst, Before.UpperSubst);

  struct Case {
    int32_t Tile, Lower, Upper;
  } Cases[] = {
      {5003, 5009, 5003},     // a lower chip, substituted
      {5143, 5143, 5143},     // the last lower chip
      {5144, 5144, 5144},     // past the chips: as it is
      {4999, 4999, 4999},     // water and auto tiles: as they are
      {10000, 10000, 10143},  // an upper chip, substituted
      {10144, 10144, 10144},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Map.SubstitutedLowerTile(C.Tile), C.Lower) << C.Tile;
    EXPECT_EQ(Map.SubstitutedUpperTile(C.Tile), C.Upper) << C.Tile;
  }
}

TEST(MapRecord, ASubstitutionTableOfAnotherSizeOrWithForeignEntriesIsHarmless) {
  TBytes Short(143, 0x05);
  TBytes Foreign = Identity();
  Foreign[4] = 200;  // no chipset has a chip 200
  TLcfgMap Map;
  LoadBytes(Map, RecordBytes({{21, Short}, {22, Foreign}}));
  EXPECT_EQ(TBytes(Map.LowerSubst.begin(), Map.LowerSubst.end()), Identity());
  EXPECT_EQ(Map.UpperSubst[4], 200);
  EXPECT_EQ(Map.SubstitutedUpperTile(10004), 10004);
  // The file's bytes are kept as they are, so the save writes them back unchanged.
  EXPECT_EQ(WrittenChunks(Map)[22], Foreign);
}

TEST(MapRecord, TheLastEventOnATileAnswers) {
  TLcfgMap Map;
  PlaceEvent(Map, 1, 5, 5);
  PlaceEvent(Map, 2, 5, 5);
  PlaceEvent(Map, 3, 6, 5);
  EXPECT_EQ(Map.EventIdAt(5, 5), 2);
  EXPECT_EQ(Map.EventIdAt(6, 5), 3);
  EXPECT_EQ(Map.EventIdAt(7, 5), 0);

  // Below the player, not walk-through, showing a chipset tile, and not the one asking.
  auto BelowTile = [&](int32_t Id, int32_t Index) -> TLcfgEventItem& {
    TLcfgEventItem& Event = PlaceEvent(Map, Id, 1, 1);
    Event.Layer = 0;
    Event.CharSetIndex = Index;
    return Event;
  };
  BelowTile(4, 6);
  BelowTile(5, 8).Through = 1;
  BelowTile(6, 9).Layer = 1;
  BelowTile(7, 10).CharSetName = "Hero";
  EXPECT_EQ(Map.BelowTileEventAt(1, 1, 0), 10006);
  EXPECT_EQ(Map.BelowTileEventAt(1, 1, 4), 0);
  BelowTile(8, 12);
  EXPECT_EQ(Map.BelowTileEventAt(1, 1, 4), 10012);
  EXPECT_EQ(Map.BelowTileEventAt(1, 1, 8), 10006);
  EXPECT_EQ(Map.BelowTileEventAt(2, 1, 0), 0);
}
