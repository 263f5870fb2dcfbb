/*
 * Tests start-up: reading the game title from an ini named after the game's executable, choosing
 * the game folder, and deriving program values from the options and the folder. It also checks the
 * exit codes and messages RunTessera gives for help, a bad option, a folder with no game, a
 * missing package and a missing audio library. Temporary folders come from TTestFolder, and
 * environment variables are pinned per test with TScopedEnv. Standard output and error are
 * captured to compare messages.
 */
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestFolder.h"

namespace fs = std::filesystem;

TEST(Startup, GameTitleComesFromTheIniNamedAfterTheExecutable) {
  TTestFolder Game;
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Untitled");
  Game.Write("Quest.ini", "[TOVRAX]\nGameTitle=Without an executable\n");
  // Quest.ini alone is ignored, because the ini looked for is named after an executable and there
  // is none yet.
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Untitled");
  // A game made for this player carries tessera.ini instead.
  Game.Write("tessera.ini", "[TOVRAX]\nGameTitle=Native\n");
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Native");
  Game.Write("QUEST.EXE", "MZ");
  // Once QUEST.EXE appears, its ini wins over tessera.ini, and the match ignores case on both
  // names.
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Without an executable");
  // Renaming the executable renames the ini looked for.
  fs::rename(Game / "QUEST.EXE", Game / "Other.exe");
  // With an executable present, tessera.ini is no fallback, so the missing Other.ini gives the
  // default title.
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Untitled");
  Game.Write("other.INI", "[TOVRAX]\nFullPackageFlag=1\n");
  // other.INI matches Other.exe despite the case, but without a GameTitle key it still gives the
  // default.
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "Untitled");
  Game.Write("other.INI", "[TOVRAX]\nGameTitle=\x83\x51\x81\x5B\x83\x80\n");
  // The title's bytes come back as they stand, without conversion.
  EXPECT_EQ(ReadGameTitle(Game.Path().string()), "\x83\x51\x81\x5B\x83\x80");
}

TEST(Startup, TheTitleIniCannotLeadOutsideTheGameFolder) {
  TTestFolder Root;
  Root.Write("outside.ini", "[TOVRAX]\nGameTitle=Secret\n");
  Root.Write("game/Game.exe", "MZ");
  std::filesystem::create_symlink(Root / "outside.ini", Root / "game/Game.ini");
  // Game.ini is a link to a file outside the game folder, so its title is not read.
  EXPECT_EQ(ReadGameTitle(Root / "game"), "Untitled");
}

TEST(Startup, AFolderWithoutDatabaseHoldsNoGameAndSaysHowToGiveOne) {
  TTestFolder Root;
  // Both variables are pinned so that the host's own package and config settings cannot change the
  // outcome.
  TScopedEnv Package("TESSERA_PACKAGE", nullptr);
  TScopedEnv Config("XDG_CONFIG_HOME", (Root / "cfg").c_str());
  // Neither a bare folder, nor one with a data folder, nor one with only the package flag holds
  // a game; each would otherwise end in the misleading "package not found".
  const std::map<std::string, std::vector<std::string>> Folders = {
      {"bare", {}},
      {"other", {"data/readme.txt"}},
      {"flag", {"data/$$$.i"}},
  };
  for (const auto& [Name, Files] : Folders) {
    // Every file gets the same ini text; only its place matters, and none of them is data/$$$.B.
    for (const std::string& File : Files) Root.Write(Name + "/" + File, "[TOVRAX]\nFullPackageFlag=1\n");
    // Makes the folder even when no file was written into it, as in the bare case.
    fs::create_directories(Root.Path() / Name);
    testing::internal::CaptureStderr();
    // The program path names a folder that does not exist, so the program's folder cannot supply a
    // game.
    const int Code = RunTessera({"--headless", "--frames", "1", "--game", Root / Name}, "/nowhere/tessera");
    const std::string Output = testing::internal::GetCapturedStderr();
    // A missing game ends with code 2, the same code a bad option gives.
    EXPECT_EQ(Code, 2) << Name;
    EXPECT_EQ(Output, "tessera: no game found in " + (Root / Name) +
                          "/ (a game folder holds data/$$$.B); give the game folder with --game DIR\n")
        << Name;
  }
}

TEST(Startup, TheDatabaseIsFoundWhateverTheCaseOfItsName) {
  TTestFolder Root;
  Root.Write("bin/DATA/$$$.b", "");
  EXPECT_TRUE(HoldsGame(Root / "bin"));
  // With no option, the program folder is chosen because DATA/$$$.b is matched whatever its case;
  // the result ends in a slash.
  EXPECT_EQ(FindGameFolder("", Root / "bin", Root / "cwd"), (Root / "bin") + "/");
  EXPECT_FALSE(HoldsGame(Root / "cwd"));
  EXPECT_FALSE(HoldsGame(""));
}

TEST(Startup, AnAudioLibraryFoundNowhereEndsWithItsMessageAndFailure) {
  TTestFolder Root;
  Root.Write("game/data/$$$.B", "");
  Root.Write("game/data/$$$.i", "[TOVRAX]\nFullPackageFlag=1\n");
  fs::create_directories(Root.Path() / "package");
  // The package folder is tried after the plain name and the program's folder; none holds the
  // library for this test program. One frame at most, should a library be found after all.
  TScopedEnv Package("TESSERA_PACKAGE", (Root / "package").c_str());
  TScopedEnv Config("XDG_CONFIG_HOME", (Root / "cfg").c_str());
  testing::internal::CaptureStderr();
  const int Code = RunTessera({"--headless", "--frames", "1", "--game", Root / "game"}, "/nowhere/tessera");
  const std::string Output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Code, 1);
  // The message lists the library path in the package folder among the places tried.
  EXPECT_NE(Output.find((Root / "package") + "/libcadenza.so"), std::string::npos) << Output;
  EXPECT_NE(Output.find("Kelmora Studio: Cadenza.dll not found\n"), std::string::npos) << Output;
}

TEST(Startup, GameFolderIsTheOptionThenTheProgramFolderWithDataThenTheCurrentFolder) {
  TTestFolder Root;
  const std::string Program = Root.Path() / "bin", Current = Root.Path() / "cwd";
  fs::create_directories(Program);
  fs::create_directories(Current);
  // Without an option and without data in the program folder, the current folder is used.
  EXPECT_EQ(FindGameFolder("", Program, Current), Current + "/");
  Root.Write("bin/data/$$$.B", "");
  // Once the program folder holds data/$$$.B, it takes precedence over the current folder.
  EXPECT_EQ(FindGameFolder("", Program, Current), Program + "/");
  // An option wins over both, and its .. step is resolved so the result equals the plain current
  // folder path.
  EXPECT_EQ(FindGameFolder(Root.Path() / "bin/../cwd", Program, Current), Current + "/");
}

TEST(Startup, ProgramValuesFollowTheWordsAndTheFolder) {
  TTestFolder Root;
  const std::string Folder = Root.Path() / "Quest";
  fs::create_directories(Folder);
  TStartOptions Options = ParseStartOptions({"TestPlay", "HideTitle"});
  TProgramValues Values = MakeProgramValues(Options, Folder + "/");
  // The folder name is the last part of the path, without the trailing slash.
  EXPECT_EQ(Values.GameFolderName, "Quest");
  EXPECT_TRUE(Values.TestPlayMode);
  EXPECT_FALSE(Values.ShowLogos);
  EXPECT_FALSE(Values.ShowTitle);
  EXPECT_FALSE(Values.ExeReadOnly);

  if (geteuid() != 0) {  // permissions do not bind the superuser
    fs::permissions(Folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // With every write permission removed from the game folder, it counts as read-only.
    EXPECT_TRUE(MakeProgramValues(Options, Folder + "/").ExeReadOnly);
  }
}

TEST(Startup, MissingPackageEndsWithItsMessageAndFailure) {
  TTestFolder Root;
  TScopedEnv Package("TESSERA_PACKAGE", nullptr);
  TScopedEnv Config("XDG_CONFIG_HOME", (Root / "cfg").c_str());
  Root.Write("game/data/$$$.B", "");
  testing::internal::CaptureStderr();
  // The game folder has data/$$$.B but no package flag file, and no package variable is set; this
  // ends with the package message and code 1.
  const int Code = RunTessera({"--headless", "--game", Root / "game"}, "/nowhere/tessera");
  const std::string Output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Code, 1);
  EXPECT_NE(Output.find("Kelmora Studio: RunTime Package not found. Install VSKe.exe"), std::string::npos)
      << Output;
}

TEST(Startup, HelpAndBadOptions) {
  testing::internal::CaptureStdout();
  // Help is written to standard output and ends with 0, while an unknown option goes to standard
  // error and ends with 2.
  EXPECT_EQ(RunTessera({"--help"}, "/nowhere/tessera"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("usage: tessera"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTessera({"--bogus"}, "/nowhere/tessera"), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown option --bogus"), std::string::npos);
}
