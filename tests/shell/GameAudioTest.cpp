/*
 * Checks the game's audio layer against a recording back end: each call to the layer is judged by
 * the list of library calls it leaves, which Take returns and clears, so each expectation sees
 * only the calls since the last one. The fixture writes three small files into the test folder's
 * data directory for the name lookups to find. Music is only restarted for a new name, a forced
 * play or after a fade-out, the name "(OFF)" stops it, and system sounds are reserved and
 * cancelled through the library.
 */
#include "shell/GameAudio.h"

#include <gtest/gtest.h>

#include "MusicSettings.h"
#include "RecordingAudio.h"
#include "TestFolder.h"

namespace {

struct GameAudioFixture : ::testing::Test {
  GameAudioFixture() : Folder(Root.Path().string() + "/"), System(Database), Sound(Audio, Folder, System) {
    Root.Write("data/town.mid", "MThd");
    Root.Write("data/Cursor.wav", "RIFF");
    Root.Write("data/Bell.wav", "RIFF");
  }
  // The full path a library call is expected to carry for a file of the data folder.
  std::string File(const std::string& Name) { return Root / ("data/" + Name); }

  // Declared first because Folder's initializer reads Root's path; members are built in
  // declaration order, whatever the initializer list says.
  TTestFolder Root;
  TLcfDataBase Database;
  TRecordingAudio Audio;
  TGameFolder Folder;
  TLcfgSystem System;
  TGameAudio Sound;
};

using Calls = std::vector<std::string>;

}  // namespace

// Same name: only "Volume 60", "Speed 100" and "Panpot 50" follow; passing true restarts; after a
// fade-out the same name starts over with "PlayMusic".
TEST_F(GameAudioFixture, TheSameMusicAgainOnlyChangesVolumeTempoAndBalance) {
  Sound.PlayMusic(MakeMusic("town", 1500, 80));
  EXPECT_EQ(Audio.Take(), (Calls{"PlayMusic " + File("town.mid"), "FadeInMusic 1500", "Volume 80",
                                 "Speed 100", "Panpot 50"}));
  Sound.PlayMusic(MakeMusic("town", 1500, 60));
  EXPECT_EQ(Audio.Take(), (Calls{"Volume 60", "Speed 100", "Panpot 50"}));
  Sound.PlayMusic(MakeMusic("town", 1500, 60), true);
  EXPECT_EQ(Audio.Take().front(), "PlayMusic " + File("town.mid"));

  Sound.FadeOutMusic(1000);
  Sound.FadeOutMusic(1000);  // already fading: nothing
  EXPECT_EQ(Audio.Take(), (Calls{"FadeOutMusic 1000"}));
  Sound.PlayMusic(MakeMusic("town", 0, 60));
  EXPECT_EQ(Audio.Take().front(), "PlayMusic " + File("town.mid"));

  Sound.PlayMusic(MakeMusic("(OFF)", 0, 100));
  EXPECT_EQ(Audio.Take(), (Calls{"StopMusic", "Volume 100", "Speed 100", "Panpot 50"}));
  EXPECT_EQ(System.CurrentMusic.Name, "(OFF)");
}

TEST_F(GameAudioFixture, AMissingMusicFileReachesTheLibraryAsAnEmptyPath) {
  // The name climbs out of the data folder, so no file is found, yet the play call is still made
  // with an empty path.
  Sound.PlayMusic(MakeMusic("../outside", 0, 100));
  EXPECT_EQ(Audio.Take().front(), "PlayMusic ");
}

TEST_F(GameAudioFixture, SoundsPlayUnlessOff) {
  TLcfSound Bell;
  Bell.Name = "bell";
  Bell.Volume = 70;
  Bell.Tempo = 120;
  Bell.Balance = 30;
  // The lowercase name still yields "Bell.wav", so the lookup matches the file's own spelling, not
  // the name's case.
  Sound.PlaySound(Bell);
  EXPECT_EQ(Audio.Take(), (Calls{"PlaySound " + File("Bell.wav") + " 70 120 30"}));
  // A default-built sound leaves no library call at all.
  Sound.PlaySound(TLcfSound());
  EXPECT_TRUE(Audio.Take().empty());
}

TEST_F(GameAudioFixture, ChangingAReservedSystemSoundCancelsTheOldFile) {
  TLcfSound Cursor;
  Cursor.Name = "cursor";
  // "Cancel " carries an empty path because no cursor file was reserved before; the new file is
  // reserved after it.
  Sound.SetSystemSound(ESystemSound::Cursor, Cursor);
  EXPECT_EQ(Audio.Take(), (Calls{"Cancel ", "Reserve " + File("Cursor.wav")}));
  TLcfSound Bell;
  Bell.Name = "Bell";
  // Item use is not one of the reserved sounds: no library call, but the system state still
  // records the name.
  Sound.SetSystemSound(ESystemSound::ItemUse, Bell);
  EXPECT_TRUE(Audio.Take().empty());
  EXPECT_EQ(System.GetSystemSound(ESystemSound::ItemUse).Name, "Bell");
}

TEST_F(GameAudioFixture, TheFourWindowSoundsAreReserved) {
  Sound.ReserveSystemSounds();
  EXPECT_EQ(Audio.Take().size(), 4u);  // cursor, decision, cancel, buzzer
}
