/*
 * Exercises the teleport list record. Entry 0 is the escape place and is always present and first;
 * every other entry is a destination whose item id is its map id. Entries stay sorted by id
 * whatever order they are added in. Adding a map that is already listed replaces its entry, and
 * ids below 1 are ignored. Loading, even from an empty or cut-off stream, leaves the escape entry
 * in place.
 */
#include "state/LGD_Teleport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CodecBytes.h"

namespace {

// Item ids in list order, which is also the order the items are saved in.
std::vector<int32_t> Ids(const TLcfgTeleport& List) {
  std::vector<int32_t> Result;
  for (size_t I = 0; I < List.Count(); ++I) Result.push_back(List.Items(I)->Id);
  return Result;
}

}  // namespace

TEST(TeleportRecord, ClearedListHoldsOnlyTheUnsetEscapePlace) {
  TLcfgTeleport Teleport;
  Teleport.AddDestination(4, 1, 1, false, 0);
  Teleport.EscapeEntry().SetPlace(2, 7, 8, true, 3);
  // Reset drops the destinations and unsets the escape place, so the result matches a newly built
  // list byte for byte.
  Teleport.Reset();
  const TBytes Expected = {
      0x01,  // 1 item
      0x00,  // id 0, the escape place
      0x00,  //   no chunk: map 0 means unset; end of record
  };
  EXPECT_EQ(SavedBytes(Teleport), Expected);
  EXPECT_EQ(SavedBytes(TLcfgTeleport()), Expected);
  EXPECT_EQ(Teleport.DestinationCount(), 0u);
}

TEST(TeleportRecord, ADestinationIsKeyedByItsMap) {
  TLcfgTeleport Teleport;
  Teleport.AddDestination(5, 3, 4, true, 12);
  // Layout: the item count, then for each item its id followed by its chunks and a closing 0.
  const TBytes Expected = {
      0x02,              // 2 items
      0x00, 0x00,        // the escape place, unset
      0x05,              // id 5: the destination on map 5
      0x01, 0x01, 0x05,  //   MapId
      0x02, 0x01, 0x03,  //   X
      0x03, 0x01, 0x04,  //   Y
      0x04, 0x01, 0x01,  //   SwitchOn
      0x05, 0x01, 0x0C,  //   SwitchId 12
      0x00,              //   end of record
  };
  EXPECT_EQ(SavedBytes(Teleport), Expected);

  // Adding the same map again replaces its place and switch.
  Teleport.AddDestination(5, 9, 10, false, 0);
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 5}));
  const TLcfgTeleportItem& Five = *Teleport.Find(5);
  // The second add replaced all five values: X 3→9, Y 4→10, and the switch turned off with id 0.
  EXPECT_EQ((std::array{Five.MapId, Five.X, Five.Y, int32_t(Five.SwitchOn), Five.SwitchId}), (std::array{5, 9, 10, 0, 0}));
}

TEST(TeleportRecord, RemovingADestinationKeepsTheOthersUnderTheirMaps) {
  TLcfgTeleport Teleport;
  // Added as 7, 3, 5, the ids come out sorted after the escape entry.
  for (int32_t Map : {7, 3, 5}) Teleport.AddDestination(Map, Map, Map, false, 0);
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 3, 5, 7}));

  Teleport.RemoveDestination(3);
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 5, 7}));
  EXPECT_EQ(Teleport.Find(7)->MapId, 7);
  // Re-adding map 5 after a removal replaces the existing entry without reordering the list.
  Teleport.AddDestination(5, 1, 2, false, 0);
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 5, 7}));
  EXPECT_EQ(Teleport.Find(5)->X, 1);
  Teleport.RemoveDestination(7);
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(Teleport.DestinationCount(), 1u);

  // A map not in the list, and ids that name no map, change nothing; the escape place stays.
  Teleport.EscapeEntry().SetPlace(9, 1, 1, false, 0);
  Teleport.RemoveDestination(6);
  // Id 0 is the escape entry's own id, so neither call may remove it or overwrite its map 9.
  // Negative ids likewise add nothing.
  for (int32_t NoMap : {0, -1}) {
    Teleport.RemoveDestination(NoMap);
    Teleport.AddDestination(NoMap, 2, 2, true, 4);
  }
  EXPECT_EQ(Ids(Teleport), (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(Teleport.EscapeEntry().MapId, 9);
}

TEST(TeleportRecord, ALoadedListAlwaysHasItsEscapePlace) {
  struct Case {
    const char* What;
    TBytes Saved;
    bool Fails;
  };
  // "a destination only": count 1, id 4, chunk 1 (MapId) of length 1 holding 4, then end; the
  // escape entry is still put in front. "cut short": the count claims 2, but the second item stops
  // after its id 6, so reading throws.
  const Case Cases[] = {
      {"empty list", {0x00}, false},
      {"a destination only", {0x01, 0x04, 0x01, 0x01, 0x04, 0x00}, false},
      {"cut short", {0x02, 0x04, 0x01, 0x01, 0x04, 0x00, 0x06}, true},
  };
  for (const Case& C : Cases) {
    TLcfgTeleport Teleport;
    if (C.Fails)
      EXPECT_THROW(LoadBytes(Teleport, C.Saved), EReadError) << C.What;
    else
      LoadBytes(Teleport, C.Saved);
    // Even after the throw the escape entry exists, and it is unset and first.
    ASSERT_NE(Teleport.Find(TLcfgTeleport::EscapeId), nullptr) << C.What;
    EXPECT_EQ(Teleport.EscapeEntry().MapId, 0) << C.What;
    EXPECT_EQ(Teleport.Items(0)->Id, TLcfgTeleport::EscapeId) << C.What;
  }
}
