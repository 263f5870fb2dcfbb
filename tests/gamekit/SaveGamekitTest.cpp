// gamekit reads and writes save files as it does the game's own files: readable JSON, and a
// byte-identical round trip.
#include "GameJson.h"

#include <gtest/gtest.h>

#include "SaveFiles.h"
#include "state/SaveData.h"

namespace {

// A save as a runtime writes it, byte by byte: the header string, a header section with a time,
// a leader and one face, a system section with a scene, a switch and a variable, and a section
// 115 that no part of the program knows.
TBytes HandMadeSave() {
  TByteWriter Out;
  Out.BerString("LcfSaveData");
  const uint8_t Time[8] = {0x00, 0x00, 0x00, 0x00, 0x80, 0x76, 0xE6, 0x40};  // 46004.0
  TByteWriter Header;
  Header.Ber(1), Header.Ber(8), Header.Bytes(Time);
  Header.Ber(11), Header.Ber(4), Header.Bytes(std::span<const uint8_t>((const uint8_t*)"Alex", 4));
  Header.Ber(12), Header.Ber(1), Header.Byte(7);
  Header.Ber(21), Header.Ber(4), Header.Bytes(std::span<const uint8_t>((const uint8_t*)"Face", 4));
  Header.Ber(0);
  WriteSaveSection(Out, 100, Header.Take());
  TByteWriter System;
  System.Ber(1), System.Ber(1), System.Byte(0);    // scene 0, the map
  System.Ber(31), System.Ber(1), System.Byte(2);   // two switches
  System.Ber(32), System.Ber(2), System.Byte(1), System.Byte(0);
  System.Ber(33), System.Ber(1), System.Byte(1);   // one variable
  System.Ber(34), System.Ber(4), System.Byte(0x2C), System.Byte(1), System.Byte(0), System.Byte(0);
  System.Ber(0);
  WriteSaveSection(Out, 101, System.Take());
  WriteSaveSection(Out, 115, {9, 9});
  return Out.Take();
}

TEST(SaveGamekit, AHandMadeSaveDumpsReadablyAndBuildsBackByteForByte) {
  const TBytes File = HandMadeSave();
  const TJson Doc = DumpFile(File);
  EXPECT_EQ(Doc["header"], "LcfSaveData");
  EXPECT_EQ(Doc["body"]["Header"]["LeaderName"], "Alex");
  EXPECT_EQ(Doc["body"]["Header"]["SaveTime"], 46004.0);
  EXPECT_EQ(Doc["body"]["System"]["Switches"], TJson::parse("[1, 0]"));
  EXPECT_EQ(Doc["body"]["System"]["Variables"], TJson::parse("[300]"));
  EXPECT_EQ(BuildFile(Doc), File);

  // The player reads the same file, and what it does not know it passes over.
  TLcfDataBase Database;
  TLcfgSaveData Save(Database);
  Save.LoadFromBytes(File);
  EXPECT_EQ(Save.Header.LeaderName, "Alex");
  EXPECT_EQ(Save.System.GetVariable(1), 300);
  EXPECT_EQ(Save.System.GetSwitch(1), 1);
}

TEST(SaveGamekit, ASaveOfTheProjectsWriterRoundTripsThroughJson) {
  TLcfDataBase Database;
  TLcfgSaveData Save(Database);
  Save.Header.SaveTime = 46100.5;
  Save.Header.LeaderName = "Bea";
  Save.System.SetSwitch(3, 1);
  Save.System.SceneId = 0;
  Save.Party.Gold = 1234;
  Save.Player.MapId = 2, Save.Player.X = 5, Save.Player.Y = 9;
  Save.Actors.GetOrCreate(1).Level = 12;
  const TBytes File = Save.SaveToBytes();
  const TJson Doc = DumpFile(File);
  EXPECT_EQ(Doc["body"]["Party"]["Gold"], 1234);
  EXPECT_EQ(Doc["body"]["Player"]["X"], 5);
  EXPECT_EQ(BuildFile(Doc), File);
  EXPECT_EQ(BuildFile(TJson::parse(Doc.dump())), File);
}

}  // namespace
