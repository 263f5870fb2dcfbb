// The map unit: fields and events read back from a writer-made file, defaults, the layer fill
// and wrap rules, file naming, and the failures.
#include "MapFixtures.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

TLcfMap Reloaded(const TBytes& File) {
  TLcfMap Map;
  Map.LoadFromBytes(File);
  return Map;
}

TEST(Map, ReadsBackWhatTheWriterWrote) {
  const TLcfMap Map = Reloaded(MakeSampleMap().SaveToBytes());
  EXPECT_EQ(Map.ChipSetId, 2);
  EXPECT_EQ(Map.Width, 30);
  EXPECT_EQ(Map.Height, 20);
  EXPECT_EQ(Map.ScrollType, ScrollHorizontal);
  EXPECT_TRUE(Map.LoopsX());
  EXPECT_FALSE(Map.LoopsY());
  EXPECT_EQ(Map.PanoramaName, "Sky");
  EXPECT_EQ(Map.PanoramaUsed, 1);
  EXPECT_EQ(Map.PanoramaAutoX, 1);
  EXPECT_EQ(Map.PanoramaSpeedX, -3);
  EXPECT_EQ(Map.PanoramaAutoY, 0);
  EXPECT_EQ(Map.SaveCount, 41);
  EXPECT_EQ(Map.LowerLayer.TileAt(29, 19), 5000 + 29 + 30 * 19);
  EXPECT_EQ(Map.UpperLayer.TileAt(3, 2), 10005);
  ASSERT_EQ(Map.Events.Count(), 2u);
  const TLcfEventItem& Door = Map.Events.ItemById(1);
  EXPECT_EQ(Door.Name, "Door");
  EXPECT_EQ(Door.Y, 7);
  ASSERT_EQ(Door.Pages.Count(), 2u);
  EXPECT_EQ(Door.Pages.ItemById(2).Trigger, 1);
  EXPECT_EQ(Door.Pages.ItemById(2).Script.Lines(0).Text, "Locked");
  EXPECT_EQ(Map.CharSetNames(), (std::vector<std::string>{"Doors", "Doors", "People"}));
  EXPECT_EQ(Map.SaveToBytes(), MakeSampleMap().SaveToBytes());
}

TEST(Map, AnEmptyRecordIsANewMap) {
  const TLcfMap Map = Reloaded(MapFile(TChunkBytes().End()));
  EXPECT_EQ(Map.ChipSetId, 1);
  EXPECT_EQ(Map.Width, 20);
  EXPECT_EQ(Map.Height, 15);
  EXPECT_EQ(Map.ScrollType, ScrollNone);
  EXPECT_EQ(Map.PanoramaName, "");
  EXPECT_EQ(Map.SaveCount, 0);
  EXPECT_EQ(Map.Events.Count(), 0u);
  EXPECT_EQ(Map.LowerLayer.TileAt(19, 14), 0);
  EXPECT_EQ(Map.UpperLayer.TileAt(0, 0), 10000);
  EXPECT_EQ(Map.LowerLayer.TileAt(20, 0), -1);
}

// Chunk 71 of a 30 x 20 map: only exactly 30 * 20 * 2 bytes are tiles; any other size leaves the
// layer filled. An absent chunk gives a filled layer of the map's size, not of a new map's.
TEST(Map, LayerChunksOfTheWrongSizeLeaveTheFill) {
  struct TCase {
    size_t Bytes;
    int32_t Expected;
  } Cases[] = {{1200, 5001}, {600, 0}, {1198, 0}, {1202, 0}};
  for (const TCase& C : Cases) {
    TBytes Layer = Tiles(C.Bytes / 2, 5001);
    Layer.resize(C.Bytes, 0x13);
    const TLcfMap Map = Reloaded(MapFile(TChunkBytes().Int(2, 30).Int(3, 20).Chunk(71, Layer).End()));
    EXPECT_EQ(Map.LowerLayer.TileAt(29, 19), C.Expected) << C.Bytes;
    EXPECT_EQ(Map.LowerLayer.TileAt(0, 0), C.Expected) << C.Bytes;
    EXPECT_EQ(Map.UpperLayer.TileAt(29, 19), 10000) << C.Bytes;  // absent: filled, at the map's size
  }
}

TEST(Map, LayersTakeTheMapSizeWhateverTheChunkOrder) {
  // The layer comes before the size that it belongs to: it was read at the old 20 x 15 size and
  // keeps those tiles at the top-left of the 25 x 16 map.
  const TLcfMap Map = Reloaded(MapFile(TChunkBytes().Chunk(71, Tiles(300, 5002)).Int(2, 25).Int(3, 16).End()));
  EXPECT_EQ(Map.LowerLayer.Width, 25);
  EXPECT_EQ(Map.LowerLayer.TileAt(19, 14), 5002);
  EXPECT_EQ(Map.LowerLayer.TileAt(24, 15), 0);
}

// Both layer chunks are always written, at the size the map states, even when a layer holds
// only its fill. The bytes of a fresh 2 x 2 map, worked out by hand:
TEST(Map, AFreshMapWritesBothLayers) {
  TLcfMap Map;
  Map.SetSize(2, 2);
  const TBytes Expected = {
      0x04, '$', '$', '$', 'M',
      0x02, 0x01, 0x02,  // 2 width 2
      0x03, 0x01, 0x02,  // 3 height 2
      0x0B, 0x01, 0x00,  // 11 scroll type: one fixed byte, always written
      0x47, 0x08, 0, 0, 0, 0, 0, 0, 0, 0,                          // 71 four lower tiles 0
      0x48, 0x08, 0x10, 0x27, 0x10, 0x27, 0x10, 0x27, 0x10, 0x27,  // 72 four upper tiles 10000
      0x51, 0x01, 0x00,  // 81 no events
      0x00,
  };
  EXPECT_EQ(Map.SaveToBytes(), Expected);
  // A layer cut or grown without its map is written at the map's size all the same.
  Map.Width = 3;
  Map.LowerLayer.SetTile(1, 1, 5001);
  const TLcfMap Back = Reloaded(Map.SaveToBytes());
  EXPECT_EQ(Back.LowerLayer.TileAt(1, 1), 5001);
  EXPECT_EQ(Back.LowerLayer.TileAt(2, 1), 0);
  EXPECT_EQ(Back.UpperLayer.TileAt(2, 0), 10000);
  EXPECT_TRUE(Back.LowerLayer.HoldsAllTiles());
  EXPECT_TRUE(Back.UpperLayer.HoldsAllTiles());
}

// A side below 0 or above the cap is damage, refused before any layer is sized from it; the
// largest map allowed costs nothing until a tile is set, and then one layer's worth.
TEST(Map, SizesOutsideZeroToTheCapAreStreamReadErrors) {
  const int32_t Max = TLcfMapLayer::MaxSide;
  struct TCase {
    int32_t W, H;
    const char* Failing;  // the field named by the error, or none
  } Cases[] = {
      {-1, 15, "Width"},          {20, -1, "Height"},         {-2147483647 - 1, 1, "Width"},
      {Max + 1, 1, "Width"},      {1, Max + 1, "Height"},     {65535, 65535, "Width"},
      {2147483647, 1, "Width"},   {0, 0, nullptr},            {Max, Max, nullptr},
  };
  for (const TCase& C : Cases) {
    const TBytes File = MapFile(TChunkBytes().Int(2, C.W).Int(3, C.H).Chunk(71, Tiles(4, 5003)).End());
    if (C.Failing) {
      try {
        Reloaded(File);
        ADD_FAILURE() << C.W << " x " << C.H;
      } catch (const EReadError& E) {
        EXPECT_STREQ(E.what(), "Stream read error");
        EXPECT_EQ(E.Path, C.Failing) << C.W << " x " << C.H;
      }
      continue;
    }
    TLcfMap Map = Reloaded(File);
    EXPECT_EQ(Map.Width, C.W);
    EXPECT_EQ(Map.LowerLayer.Height, C.H);
    EXPECT_EQ(Map.LowerLayer.TileAt(C.W - 1, C.H - 1), C.W ? 0 : -1);
    EXPECT_FALSE(Map.LowerLayer.HoldsAllTiles());
    Map.LowerLayer.SetTile(C.W - 1, C.H - 1, 5004);
    EXPECT_EQ(Map.LowerLayer.TileAt(C.W - 1, C.H - 1), C.W ? 5004 : -1);
  }
  // A size given in code is brought into 0..Max the same way.
  TLcfMap Map;
  Map.SetSize(-5, 100000);
  EXPECT_EQ(Map.Width, 0);
  EXPECT_EQ(Map.Height, Max);
  EXPECT_EQ(Map.UpperLayer.Height, Max);
  // A chunk whose size claims more than the file holds is damage.
  TBytes Claim = TChunkBytes().Int(2, 30).Int(3, 20).Open();
  Claim.insert(Claim.end(), {71, 0x8F, 0xFF, 0xFF, 0xFF, 0x7E, 0, 0});
  EXPECT_THROW(Reloaded(MapFile(Claim)), EReadError);
}

TEST(Map, EventIdsNearTheTopOfTheRange) {
  TLcfMap Map;
  Map.Events.GetOrCreate(2147483647).X = 3;
  Map.Events.GetOrCreate(2147483646).Y = 4;
  const TLcfMap Back = Reloaded(Map.SaveToBytes());
  ASSERT_EQ(Back.Events.Count(), 2u);
  EXPECT_EQ(Back.Events.ItemById(2147483647).X, 3);
  EXPECT_EQ(Back.Events.Items(0)->Id, 2147483646);
  // An event count that the file cannot hold fails before anything is allocated.
  TByteWriter Count;
  Count.Ber(0x7FFFFFFF);
  EXPECT_THROW(Reloaded(MapFile(TChunkBytes().Chunk(81, Count.Take()).End())), EReadError);
}

TEST(Map, TileAtWrapsOnLoopingAxes) {
  TLcfMap Map;
  Map.SetSize(30, 20);
  for (int32_t X = 0; X < 30; ++X) Map.LowerLayer.SetTile(X, 3, uint16_t(5000 + X));
  for (int32_t Y = 0; Y < 20; ++Y) Map.LowerLayer.SetTile(2, Y, uint16_t(6000 + Y));
  struct TCase {
    uint8_t Scroll;
    int32_t X, Y, Expected;
  } Cases[] = {
      {ScrollHorizontal, -1, 3, 5029}, {ScrollHorizontal, 65, 3, 5005}, {ScrollHorizontal, -61, 3, 5029},
      {ScrollNone, -1, 3, -1},         {ScrollNone, 30, 3, -1},         {ScrollHorizontal, 2, 20, -1},
      {ScrollVertical, 2, -1, 6019},   {ScrollVertical, 32, 0, -1},     {ScrollBoth, 32, 41, 6001},
  };
  for (const TCase& C : Cases) {
    Map.SetScrollType(C.Scroll);
    EXPECT_EQ(Map.LowerLayer.TileAt(C.X, C.Y), C.Expected) << int(C.Scroll) << " " << C.X << "," << C.Y;
  }
  TLcfMapLayer Empty(0);
  Empty.WrapX = Empty.WrapY = true;
  Empty.Resize(0, 0);
  EXPECT_EQ(Empty.TileAt(5, 5), -1);
}

TEST(Map, ResizeKeepsTheTopLeftAndFillsTheRest) {
  TLcfMapLayer Layer(10000);
  Layer.Reset();
  for (int32_t Y = 0; Y < 15; ++Y)
    for (int32_t X = 0; X < 20; ++X) Layer.SetTile(X, Y, uint16_t(10000 + X + Y));
  Layer.Resize(25, 10);
  EXPECT_EQ(Layer.TileAt(19, 9), 10028);
  EXPECT_EQ(Layer.TileAt(20, 0), 10000);
  EXPECT_EQ(Layer.TileAt(0, 10), -1);
  EXPECT_TRUE(Layer.HoldsAllTiles());
  Layer.Resize(20, 15);  // the cut rows come back as fill
  EXPECT_EQ(Layer.TileAt(0, 14), 10000);
  Layer.Fill();
  EXPECT_EQ(Layer.TileAt(19, 9), 10000);
}

TEST(Map, FileNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(MapFileName(1), "data\\0001.M");
  EXPECT_EQ(MapFileName(7), "data\\0007.M");
  EXPECT_EQ(MapFileName(12345), "data\\12345.M");
  TTestFolder Game;
  const TBytes File = MakeSampleMap().SaveToBytes();
  Game.Write("DATA/0007.m", std::string(File.begin(), File.end()));
  TLcfMap Map;
  Map.Load(TGameFolder(Game.Path().string()), 7);
  EXPECT_EQ(Map.Id, 7);
  EXPECT_EQ(Map.Width, 30);
  EXPECT_TRUE(Map.UpperLayer.WrapX);
  try {
    Map.Load(TGameFolder(Game.Path().string()), 12345);
    FAIL();
  } catch (const EFileError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot open file " + Game.Path().string() + "/data/12345.M");
  }
}

TEST(Map, TheChipSetIsLookedUpOnLoad) {
  TLcfChipSet ChipSets;
  ChipSets.GetOrCreate(1).Name = "Field";
  ChipSets.GetOrCreate(2).Name = "Town";
  TLcfMap Map;
  Map.ChipSets = &ChipSets;
  Map.LoadFromBytes(MakeSampleMap().SaveToBytes());
  ASSERT_NE(Map.ChipSet, nullptr);
  EXPECT_EQ(Map.ChipSet->Name, "Town");
  ChipSets.Delete(2);
  try {
    Map.LoadFromBytes(MakeSampleMap().SaveToBytes());
    FAIL();
  } catch (const ELcfError& E) {
    EXPECT_STREQ(E.what(), "Invalid ChipSet Name");
  }
}

// A damaged file is refused before anything changes: the map loaded before stays whole.
TEST(Map, ADamagedFileIsAStreamReadErrorAndLeavesTheMapAsItWas) {
  const TBytes Good = MakeSampleMap().SaveToBytes();
  TBytes WrongHeader = Good, Truncated = Good;
  WrongHeader[4] = 'm';
  Truncated.resize(Truncated.size() - 3);
  for (const TBytes& File : {WrongHeader, Truncated}) {
    TLcfMap Map;
    Map.LoadFromBytes(Good);
    try {
      Map.LoadFromBytes(File);
      FAIL();
    } catch (const EReadError& E) {
      EXPECT_STREQ(E.what(), "Stream read error");
    }
    EXPECT_EQ(Map.SaveToBytes(), Good);
    EXPECT_TRUE(Map.LowerLayer.WrapX);
  }
}

TEST(Map, AChipSetTheDatabaseLacksIsRefusedLikeADamagedFile) {
  TLcfChipSet ChipSets;
  ChipSets.GetOrCreate(1);
  TLcfMap Map;
  Map.ChipSets = &ChipSets;
  Map.LoadFromBytes(TLcfMap().SaveToBytes());
  const TLcfChipSetItem* Before = Map.ChipSet;
  TLcfMap Foreign = MakeSampleMap();
  Foreign.ChipSetId = 7;
  try {
    Map.LoadFromBytes(Foreign.SaveToBytes());
    FAIL();
  } catch (const ELcfError& E) {
    EXPECT_STREQ(E.what(), "Invalid ChipSet Name");
  }
  EXPECT_EQ(Map.ChipSet, Before);
  EXPECT_EQ(Map.SaveToBytes(), TLcfMap().SaveToBytes());
}

}  // namespace
