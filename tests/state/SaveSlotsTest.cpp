/*
 * Tests how a save header is written and read, and how save slots map to files and report what
 * they hold. A header round trip checks which chunks a two-member party writes and what absent
 * members read as. The slot tests cover file naming, the path used when the game folder is
 * read-only, and reading headers from good, unusually laid out, upper-case named, damaged and
 * missing files. They also cover finding the first slot that holds a used save. The fixture gives
 * each test its own temporary game folder and a TSaveSlots rooted there.
 */
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CodecBytes.h"
#include "SaveFiles.h"
#include "TestFolder.h"
#include "platform/UserFolders.h"

namespace {

// Fills the save time, the leader fields and faces for party members 0 and 1, leaving members 2
// and 3 at their Clear values; every good save in these tests is built from it.
TLcfgSaveHeader HeaderOfTwo() {
  TLcfgSaveHeader Header;
  Header.Clear();
  Header.SaveTime = 46000.5;
  Header.LeaderName = "Ayla";
  Header.LeaderLevel = 7;
  Header.LeaderHp = 88;
  Header.FaceNames[0] = "Faces", Header.FaceIndexes[0] = 2;
  Header.FaceNames[1] = "Faces", Header.FaceIndexes[1] = 5;
  return Header;
}

struct SaveSlotsFixture : ::testing::Test {
  TTestFolder Game;
  TSaveSlots Slots{{Game.Path().string() + "/", "MyGame", false, ""}};
};

}  // namespace

TEST(SaveHeaderTest, APartyOfTwoWritesNoFacesForMembersThreeAndFour) {
  const TBytes Bytes = SavedBytes(HeaderOfTwo());
  TByteReader In(Bytes);
  std::vector<uint32_t> Chunks;
  // Walks the top-level chunks: each is a BER id and a BER length, and Sub skips that many bytes.
  // An id of 0 ends the record.
  for (uint32_t Id = In.Ber(); Id != 0; Id = In.Ber()) {
    Chunks.push_back(Id);
    In.Sub(In.Ber());
  }
  // Eight chunks, one for each field HeaderOfTwo moved away from Clear. Nothing past 24 is
  // written, so members 2 and 3 add no face chunks.
  EXPECT_EQ(Chunks, (std::vector<uint32_t>{1, 11, 12, 13, 21, 22, 23, 24}));

  TLcfgSaveHeader Read;
  Read.Clear();
  LoadBytes(Read, Bytes);
  EXPECT_DOUBLE_EQ(Read.SaveTime, 46000.5);
  EXPECT_EQ(Read.LeaderName, "Ayla");
  EXPECT_EQ(Read.FaceOf(1), "Faces");
  EXPECT_EQ(Read.FaceIndexOf(1), 5);
  // Members are counted from 0, so 2 and 3 are the unset members, while -1 and 4 fall outside the
  // party; all of them read as an empty name and index 0.
  for (int32_t Member : {2, 3, -1, 4}) {
    EXPECT_EQ(Read.FaceOf(Member), "") << Member;
    EXPECT_EQ(Read.FaceIndexOf(Member), 0) << Member;
  }
}

TEST(SaveSlotsTest, SlotFilesAreNamedWithTwoDigits) {
  EXPECT_EQ(TSaveSlots::SlotFileName(3), "Save03.lsd");
  EXPECT_EQ(TSaveSlots::SlotFileName(15), "Save15.lsd");
  TSaveSlots InGame({"/games/quest/", "quest", false, ""});
  EXPECT_EQ(InGame.SlotPath(1), "/games/quest/Save01.lsd");
}

TEST(SaveSlotsTest, AGameInstalledReadOnlySavesInTheUsersFolderWithoutCreatingIt) {
  TTestFolder Home;
  // Pointing XDG_DATA_HOME at Home makes DataFolder, and therefore the save path, land inside the
  // temporary folder.
  TScopedEnv Data("XDG_DATA_HOME", Home.Path().c_str());
  TSaveSlots ReadOnly({"/usr/share/games/quest/", "quest", true, DataFolder()});
  EXPECT_EQ(ReadOnly.SlotPath(2), Home / "tessera/quest/Save02.lsd");
  EXPECT_FALSE(ReadOnly.FindSlotFile(2));
  // Looking a slot up in the user's folder must not create that folder.
  EXPECT_FALSE(std::filesystem::exists(Home / "tessera"));
}

TEST_F(SaveSlotsFixture, ReadsTheHeaderOfAGoodSaveAndPassesOverOtherSections) {
  Game.Write("Save01.lsd", SaveFileBytes(HeaderOfTwo()));
  // Sections before the header are not the program's own layout, but must not stop the read.
  Game.Write("Save02.lsd", SaveFileBytes(HeaderOfTwo(), {101, 99}));
  // Games copied from Windows may carry upper-case names.
  Game.Write("SAVE03.LSD", SaveFileBytes(HeaderOfTwo()));
  // All three files must read alike, although slot 2 has foreign sections before its header and
  // slot 3's name is upper-case.
  for (int32_t Slot : {1, 2, 3}) {
    TLcfgSaveHeader Header;
    ASSERT_TRUE(Slots.ReadHeader(Slot, Header)) << Slot;
    EXPECT_TRUE(Header.Used());
    EXPECT_EQ(Header.LeaderName, "Ayla");
    EXPECT_EQ(Header.LeaderHp, 88);
  }
}

TEST_F(SaveSlotsFixture, ADamagedOrMissingSlotReadsAsEmptyWithoutRaising) {
  const std::string Good = SaveFileBytes(HeaderOfTwo());
  struct Case {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"empty file", ""},
      {"wrong header", "\x0bLcfSaveDatb" + Good.substr(12)},
      {"cut inside the header section", Good.substr(0, 20)},
      {"section longer than the file", std::string("\x0bLcfSaveData\x64\x7f", 14)},
  };
  for (const Case& C : Cases) {
    Game.Write("Save05.lsd", C.Bytes);
    TLcfgSaveHeader Header;
    // The stale name shows that a failed read still leaves the header cleared, not holding what
    // the caller put in it.
    Header.LeaderName = "stale";
    EXPECT_FALSE(Slots.ReadHeader(5, Header)) << C.Name;
    EXPECT_FALSE(Header.Used()) << C.Name;
  }
  TLcfgSaveHeader Header;
  // No Save06.lsd exists, so this is the missing-file case.
  EXPECT_FALSE(Slots.ReadHeader(6, Header));
  EXPECT_EQ(Header.LeaderName, "");
}

// With no files at all the result is 0. Slot 1 holds a cleared header, which is not Used, and slot
// 2 is unreadable, so 9 wins; slot 16 shows that the earliest used slot is the one reported.
TEST_F(SaveSlotsFixture, TheFirstUsedSlotSkipsEmptyAndDamagedOnes) {
  EXPECT_EQ(Slots.FirstUsedSlot(), 0);
  TLcfgSaveHeader Unsaved;
  Unsaved.Clear();
  Game.Write("Save01.lsd", SaveFileBytes(Unsaved));
  Game.Write("Save02.lsd", "garbage");
  Game.Write("Save09.lsd", SaveFileBytes(HeaderOfTwo()));
  Game.Write("Save16.lsd", SaveFileBytes(HeaderOfTwo()));
  EXPECT_EQ(Slots.FirstUsedSlot(), 9);
}
