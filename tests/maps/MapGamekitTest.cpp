// gamekit on the map files: readable dumps, byte-identical round trips, and the new-game folder
// that the player's own readers load.
#include "GameJson.h"
#include "MapFixtures.h"
#include "NewGame.h"
#include "TestFolder.h"

#include "database/LD_DataBase.h"

#include <gtest/gtest.h>

namespace {

// Dumps File to JSON, reparses the dump's text and builds bytes back from it, so each round trip
// passes through the textual form and not only through the parsed document.
TBytes RoundTrip(const TBytes& File) { return BuildFile(TJson::parse(DumpFile(File).dump())); }

TEST(MapGamekit, MapTreeDumpIsReadable) {
  const TJson Doc = DumpFile(SavedBytes(MakeSampleTree()));
  EXPECT_EQ(Doc["header"], "$$$F");
  const TJson& Body = Doc["body"];
  // Tree ids run 0 to 4 in order from the root, so entry 2 of Maps is the map whose id is 2.
  EXPECT_EQ(Body["Maps"][2]["@id"], 2);
  EXPECT_EQ(Body["Maps"][2]["Music"]["Name"], "Town");
  EXPECT_EQ(Body["Maps"][4]["AreaRect"], TJson::parse("[5, 5, 10, 10]"));
  EXPECT_EQ(Body["TreeOrder"], TJson::parse("[0, 1, 2, 3, 4]"));
  EXPECT_EQ(Body["Reserved"], 2);
  EXPECT_EQ(Body["StartingPoint"]["PartyX"], 8);
}

TEST(MapGamekit, MapDumpIsReadable) {
  TLcfMap Map = MakeSampleMap();
  // Cut to 3 x 2 so the dump holds six lower tiles: the sample numbers tiles 5000 + X + 30 * Y and
  // the resize keeps the top-left, giving 5000..5002 then 5030..5032.
  Map.SetSize(3, 2);
  const TJson Doc = DumpFile(Map.SaveToBytes());
  EXPECT_EQ(Doc["header"], "$$$M");
  EXPECT_EQ(Doc["body"]["LowerLayer"], TJson::parse("[5000, 5001, 5002, 5030, 5031, 5032]"));
  EXPECT_EQ(Doc["body"]["Events"][0]["Name"], "Door");
  EXPECT_EQ(Doc["body"]["PanoramaSpeedX"], -3);
}

TEST(MapGamekit, EveryKindRoundTripsByteForByte) {
  TByteWriter Odd;  // a tree order id in a long form and bytes after the start record
  Odd.BerString("$$$F");
  Odd.Ber(1), Odd.Ber(1), Odd.Ber(0);
  // 0x80 then 0x01 is the value 1 spread over two bytes with an empty leading group; the round
  // trip has to keep that long form rather than shorten it to 0x01.
  Odd.Ber(1), Odd.Byte(0x80), Odd.Byte(0x01);
  Odd.Ber(0), Odd.Ber(0);
  Odd.Byte(0xEE);
  TLcfDataBase DB;
  // A cell in frame 3 of animation 1 and a chip set flag put nested, non-default data into the
  // database file.
  DB.Animations.ItemById(1).Frames.ItemById(3).Cells.Append().Zoom = 150;
  DB.ChipSets.ItemById(1).LowerFlags[5] = 0x3F;
  TByteWriter DataBase;
  DB.SaveToStream(DataBase);
  // The last file is a 2 x 1 map whose lower layer chunk holds three bytes instead of four; it
  // must come back exactly as written.
  for (const TBytes& File : {SavedBytes(MakeSampleTree()), MakeSampleMap().SaveToBytes(), Odd.Take(), DataBase.Take(),
                             MapFile(TChunkBytes().Int(2, 2).Int(3, 1).Chunk(71, {1, 2, 3}).Chunk(72, Tiles(2, 10001)).End())})
    EXPECT_EQ(RoundTrip(File), File);
}

TEST(MapGamekit, NewGameLoadsWithThePlayersReaders) {
  TTestFolder Folder;
  // The title becomes the name of tree root 0, checked below.
  WriteNewGame(Folder.Path().string(), {.Title = "Quest"});
  const TGameFolder Game(Folder.Path().string());
  EXPECT_TRUE(Game.IsFullPackage());
  TLcfDataBase DB;
  DB.Load(Game);
  EXPECT_EQ(DB.Actors.Count(), 1u);
  EXPECT_EQ(DB.Actors.ItemById(1).Name, "Hero");
  EXPECT_EQ(DB.System.PartyMember(0), 1);
  TLcfMapTree Tree;
  Tree.Load(Game);
  const auto& Start = Tree.StartingPoint.Party;
  ASSERT_NE(Start.MapId, 0);
  EXPECT_EQ(Tree.ItemById(0).Name, "Quest");
  TLcfMap Map;
  Map.ChipSets = &DB.ChipSets;
  Map.Load(Game, Start.MapId);
  EXPECT_EQ(Tree.ItemById(Map.Id).ParentId, 0);
  const int32_t Ground = Map.LowerLayer.TileAt(Start.X, Start.Y);
  EXPECT_EQ(Map.ChipSet->LowerFlagsOf(Ground) & 0x0F, 0x0F);  // the party can walk off the start
  EXPECT_EQ(Map.UpperLayer.TileAt(Start.X, Start.Y), 10000);
  // The upper layer holds only its fill and is in the file all the same.
  const TJson MapDoc = DumpFile(ReadWholeFile(Folder / "data/0001.M"));
  EXPECT_EQ(MapDoc["body"]["UpperLayer"], TJson(std::vector<int>(size_t(Map.Width * Map.Height), 10000)));
  // Each file the new game wrote round trips unchanged.
  for (const char* Name : {"data/$$$.B", "data/$$$.F", "data/0001.M"}) {
    const TBytes File = ReadWholeFile(Folder / Name);
    EXPECT_EQ(RoundTrip(File), File) << Name;
  }
}

}  // namespace
