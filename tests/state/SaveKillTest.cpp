// A save is never lost: a process killed at any moment of saving leaves the slot holding the old
// save or the new one, whole, and a save that cannot be written leaves the game and the old
// save as they were.
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Two games that differ in every section that grows, so that their files differ in length and
// in content: a slot holding a mix of both, or the start of one, cannot pass for either.
struct TTwoGames {
  TLcfDataBase Database;
  TLcfgSaveData Early{Database}, Late{Database};

  TTwoGames() {
    Early.Header.SaveTime = 45000.25;
    Early.Header.LeaderName = "Early";
    Early.System.SetSwitch(1, 1);
    Early.Party.Gold = 10;
    Late.Header.SaveTime = 46000.75;
    Late.Header.LeaderName = "Late";
    for (int32_t Id = 1; Id <= 500; ++Id) {
      Late.System.SetSwitch(Id, uint8_t(Id % 3 == 0));
      Late.System.SetVariable(Id, Id * 1000);
    }
    for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id) Late.Pictures.Slot(Id)->Name = "Picture" + std::to_string(Id);
    Late.Party.Gold = 99999;
  }
};

std::vector<std::string> FolderEntries(const fs::path& Folder) {
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(Folder)) Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

// A child that saves the two games into one slot, one after the other, for as long as it lives,
// and tells the parent through a pipe each time a save is complete.
class TSavingChild {
 public:
  TSavingChild(const TTwoGames& Games, const std::string& Slot) {
    int Pipe[2];
    if (::pipe(Pipe) != 0) throw std::runtime_error("pipe");
    Pid_ = ::fork();
    if (Pid_ == 0) {
      ::close(Pipe[0]);
      SaveForever(Games, Slot, Pipe[1]);
    }
    ::close(Pipe[1]);
    Done_ = Pipe[0];
  }
  ~TSavingChild() {
    if (Pid_ > 0) KillAndReap();
    ::close(Done_);
  }
  TSavingChild(const TSavingChild&) = delete;
  TSavingChild& operator=(const TSavingChild&) = delete;

  // Blocks until the child has completed a save: the kill that follows lands in the loop, not
  // before the child's first save began.
  bool WaitForASave() const {
    char Byte;
    return ::read(Done_, &Byte, 1) == 1;
  }
  // The child's status: killed by the signal, unless it ended on its own.
  int KillAndReap() {
    ::kill(Pid_, SIGKILL);
    int Status = 0;
    ::waitpid(Pid_, &Status, 0);
    Pid_ = -1;
    return Status;
  }

 private:
  [[noreturn]] static void SaveForever(const TTwoGames& Games, const std::string& Slot, int Done) {
    try {
      for (;;) {
        for (const TLcfgSaveData* Game : {&Games.Late, &Games.Early}) {
          Game->SaveToFile(Slot);
          const char Byte = 1;
          if (::write(Done, &Byte, 1) != 1) ::_exit(3);
        }
      }
    } catch (...) {
      ::_exit(2);
    }
  }

  pid_t Pid_ = -1;
  int Done_ = -1;
};

struct SaveKillFixture : ::testing::Test {
  TTestFolder Game;
  TSaveSlots Slots{{Game.Path().string() + "/", "Game", false, ""}};
  TTwoGames Games;
  TBytes EarlyBytes = Games.Early.SaveToBytes(), LateBytes = Games.Late.SaveToBytes();
};

}  // namespace

TEST_F(SaveKillFixture, AKillAtAnyMomentOfSavingLeavesTheOldOrTheNewSaveWhole) {
  const std::string Slot = Slots.SlotPath(1);
  const std::string Temporary = TemporaryFileFor(Slot);
  Games.Early.SaveToFile(Slot);

  // The kills are spread over about two saves' time, so they land in every step of a save:
  // writing, flushing, renaming and between saves.
  const auto Start = std::chrono::steady_clock::now();
  Games.Late.SaveToFile(Slot);
  const auto SaveTime = std::max<int64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Start).count(), 200);
  const uint32_t Seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(Seed));
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int64_t> Delay(0, 2 * SaveTime);

  int32_t KillsWithTemporary = 0;
  for (int32_t Round = 0; Round < 60; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    int Status = 0;
    {
      TSavingChild Child(Games, Slot);
      ASSERT_TRUE(Child.WaitForASave());
      std::this_thread::sleep_for(std::chrono::microseconds(Delay(Random)));
      Status = Child.KillAndReap();
    }
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "the saving child failed on its own";

    const TBytes Slotted = ReadWholeFile(Slot);
    ASSERT_TRUE(Slotted == EarlyBytes || Slotted == LateBytes) << Slotted.size() << " bytes";
    TLcfgSaveData Loaded(Games.Database);
    Loaded.LoadFromBytes(Slotted);
    EXPECT_EQ(Loaded.SaveToBytes(), Slotted);
    TLcfgSaveHeader Header;
    ASSERT_TRUE(Slots.ReadHeader(1, Header));
    EXPECT_EQ(Header.LeaderName, Slotted == EarlyBytes ? "Early" : "Late");

    const auto Entries = FolderEntries(Game.Path());
    KillsWithTemporary += fs::exists(Temporary);
    for (const std::string& Name : Entries) EXPECT_TRUE(Name == "Save01.lsd" || Name == "Save01.lsd.tmp") << Name;
  }
  RecordProperty("KillsWithTemporary", KillsWithTemporary);

  Games.Early.SaveToFile(Slot);
  EXPECT_EQ(FolderEntries(Game.Path()), std::vector<std::string>{"Save01.lsd"});
  EXPECT_EQ(ReadWholeFile(Slot), EarlyBytes);
}

TEST_F(SaveKillFixture, ATemporaryLeftByAKillIsNoSlotAndTheNextSaveReplacesIt) {
  // Killed after the temporary was written whole, before it was renamed: the slot was never
  // saved into, and stays empty however complete the temporary is.
  Game.Write("Save02.lsd.tmp", std::string(LateBytes.begin(), LateBytes.end()));
  Game.Write("Save03.lsd.tmp", "half a sav");
  EXPECT_EQ(Slots.FirstUsedSlot(), 0);
  EXPECT_FALSE(Slots.FindSlotFile(2));
  TLcfgSaveHeader Header;
  EXPECT_FALSE(Slots.ReadHeader(2, Header));

  Games.Early.SaveToFile(Slots.SlotPath(3));
  EXPECT_EQ(FolderEntries(Game.Path()), (std::vector<std::string>{"Save02.lsd.tmp", "Save03.lsd"}));
  EXPECT_EQ(ReadWholeFile(Slots.SlotPath(3)), EarlyBytes);
  EXPECT_EQ(Slots.FirstUsedSlot(), 3);
}

TEST_F(SaveKillFixture, TheSaveFolderIsMadeByTheFirstSaveAndByNothingElse) {
  TTestFolder Home;
  const fs::path Folder = Home.Path() / "tessera" / "Game";
  TSaveSlots UserSlots({"/usr/share/games/game/", "Game", true, (Home.Path() / "tessera").string()});
  ASSERT_EQ(UserSlots.Folder(), Folder.string() + "/");
  TLcfgSaveHeader Header;
  EXPECT_FALSE(UserSlots.ReadHeader(1, Header));
  EXPECT_EQ(UserSlots.FirstUsedSlot(), 0);
  EXPECT_FALSE(fs::exists(Home.Path() / "tessera"));

  Games.Late.SaveToFile(UserSlots.SlotPath(4));
  EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"Save04.lsd"});
  EXPECT_EQ(UserSlots.FirstUsedSlot(), 4);
}

namespace {

// A save that cannot be written raises an error naming the slot; the game is as it was and
// saves again once the cause is gone; the slot keeps its last good save all along.
void ExpectARefusedSaveLosesNothing(SaveKillFixture& F, const std::function<void()>& Break,
                                    const std::function<void()>& Mend) {
  const std::string Slot = F.Slots.SlotPath(1);
  F.Games.Early.SaveToFile(Slot);
  Break();
  const TBytes Before = F.Games.Late.SaveToBytes();
  try {
    F.Games.Late.SaveToFile(Slot);
    ADD_FAILURE() << "the save reported success";
  } catch (const EFileError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot create file " + Slot);
  }
  EXPECT_EQ(F.Games.Late.SaveToBytes(), Before);
  EXPECT_EQ(ReadWholeFile(Slot), F.EarlyBytes);
  Mend();
  EXPECT_EQ(FolderEntries(F.Game.Path()), std::vector<std::string>{"Save01.lsd"});
  F.Games.Late.SaveToFile(Slot);
  EXPECT_EQ(ReadWholeFile(Slot), F.LateBytes);
}

}  // namespace

TEST_F(SaveKillFixture, SavingIntoAReadOnlyFolderReportsItAndLosesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind a process running as root";
  ExpectARefusedSaveLosesNothing(
      *this, [&] { fs::permissions(Game.Path(), fs::perms::owner_read | fs::perms::owner_exec); },
      [&] { fs::permissions(Game.Path(), fs::perms::owner_all); });
}

// A folder in the temporary's place stops a save whoever runs it, root included.
TEST_F(SaveKillFixture, SavingWhereTheTemporaryCannotBeMadeReportsItAndLosesNothing) {
  ExpectARefusedSaveLosesNothing(
      *this, [&] { Game.Write("Save01.lsd.tmp/blocker", "x"); }, [&] { fs::remove_all(Game / "Save01.lsd.tmp"); });
}

TEST_F(SaveKillFixture, ASaveFolderThatCannotBeMadeIsReportedWithTheSlotsName) {
  Game.Write("Saves", "a file where the folder should be");
  const std::string Slot = Game / "Saves/Save01.lsd";
  try {
    Games.Early.SaveToFile(Slot);
    ADD_FAILURE() << "the save reported success";
  } catch (const EFileError& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot create file " + Slot);
  }
  EXPECT_EQ(FolderEntries(Game.Path()), std::vector<std::string>{"Saves"});
}
