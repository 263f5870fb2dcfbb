/*
 * Tests of whole-save round trips on TLcfgSaveData: a new game's file lists its sections in order
 * and reads back to the same bytes, damaged files are refused without touching the live state,
 * ResetAll returns to new-game bytes, and Restore after a load repairs actors and scripts. The
 * fixture's save object and each fresh one share one empty database.
 */
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include "SaveFiles.h"

namespace {

struct SaveDataFixture : ::testing::Test {
  TLcfDataBase Database;
  TLcfgSaveData Save{Database};
};

// The section ids of a file, in the order they stand.
std::vector<uint32_t> SectionIds(const TBytes& File) {
  TByteReader In(File);
  // The leading signature string is skipped; each section's size is then read and Sub steps over
  // that many bytes without parsing them.
  In.BerString();
  std::vector<uint32_t> Ids;
  while (!In.AtEnd()) {
    Ids.push_back(In.Ber());
    In.Sub(In.Ber());
  }
  return Ids;
}

}  // namespace

TEST_F(SaveDataFixture, ANewGameWritesEverySectionInOrderAndReadsBackToItself) {
  const TBytes File = Save.SaveToBytes();
  std::vector<uint32_t> Expected;
  // A new game writes fifteen sections, ids 100 through 114, each exactly once.
  for (uint32_t Id = 100; Id <= 114; ++Id) Expected.push_back(Id);
  EXPECT_EQ(SectionIds(File), Expected);
  TLcfgSaveData Again(Database);
  // A switch set before the load must not survive it, which shows the load clears earlier state.
  Again.System.SetSwitch(9, 1);
  Again.LoadFromBytes(File);
  EXPECT_EQ(Again.System.SwitchCount, 0);  // a load starts from the new-game state
  EXPECT_EQ(Again.SaveToBytes(), File);
}

TEST_F(SaveDataFixture, ADamagedSaveIsRefusedAndTheRunningGameStaysAsItWas) {
  Save.System.SetVariable(4, 44);
  Save.Party.Gold = 500;
  const TBytes Before = Save.SaveToBytes();
  TLcfgSaveData Other(Database);
  Other.Party.Gold = 9;
  TBytes Truncated = Other.SaveToBytes();
  // Dropping the last two bytes leaves the final section shorter than its written size.
  Truncated.resize(Truncated.size() - 2);
  TBytes WrongHeader = Other.SaveToBytes();
  // Byte 0 is the signature's length, so byte 1 is its first letter.
  WrongHeader[1] = 'l';
  for (const TBytes& File : {Truncated, WrongHeader}) {
    EXPECT_THROW(Save.LoadFromBytes(File), EReadError);
    EXPECT_EQ(Save.SaveToBytes(), Before);
  }
}

TEST_F(SaveDataFixture, ResetAllReturnsEveryObjectToANewGame) {
  const TBytes NewGame = Save.SaveToBytes();
  Save.System.SetSwitch(2, 1);
  Save.Party.Gold = 70;
  Save.Pictures.ItemById(3).Name = "sun";
  Save.Teleports.Reset();
  Save.ResetAll();
  EXPECT_EQ(Save.SaveToBytes(), NewGame);
}

#include "MapWorldFixture.h"

namespace {

TEST(SaveDataRestore, ALoadedGameGetsMissingActorsAndDropsScriptsOfAnEditedMap) {
  TMapWorldFixture F;
  F.Database.Actors.GetOrCreate(1).Name = "Ann";
  F.Database.Actors.GetOrCreate(2).Name = "Bob";
  F.Unit.SaveCount = 3;
  F.State->ResetAll();
  ASSERT_NE(F.State->Actors.Find(2), nullptr);
  F.State->Player.MapId = 1;
  F.State->Player.MapSaveCounter = 2;  // saved before the map was edited
  F.State->Actors.Delete(2);            // saved before actor 2 existed
  F.State->Interpreter.Stack.Append();
  const TBytes Saved = F.State->SaveToBytes();

  // Loading into a reset game keeps this test apart from the state the save was built from.
  F.State->ResetAll();
  F.State->LoadFromBytes(Saved);
  // The load alone does not add actor 2; only Restore, which consults the database, does.
  ASSERT_EQ(F.State->Actors.Find(2), nullptr);
  TMapWorld W = F.World();
  F.State->Restore(W);
  EXPECT_NE(F.State->Actors.Find(2), nullptr);
  EXPECT_FALSE(F.State->Interpreter.IsRunning());
  EXPECT_EQ(F.Services.LoadedMaps, std::vector<int32_t>{1});
}

}  // namespace
