#include <gtest/gtest.h>

#include "GameFixture.h"
#include "PlayerRun.h"

namespace {

std::string MakeGame(const TTestFolder& Root) { return WriteMinimalGame(Root); }

// The player finds its game in the current folder when it is given none.
class TScopedCurrentFolder {
 public:
  explicit TScopedCurrentFolder(const std::string& Folder) : Old_(std::filesystem::current_path()) {
    std::filesystem::current_path(Folder);
  }
  ~TScopedCurrentFolder() { std::filesystem::current_path(Old_); }

 private:
  std::filesystem::path Old_;
};

}  // namespace

TEST(Player, RunsTheGivenNumberOfFramesHeadlessAndEndsCleanly) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  const TRun Run = Play(Root, "--headless --fast --frames 5 --game '" + Game + "'");
  EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
}

TEST(Player, WithoutPackageOrFullPackageFlagItStopsWithTheMessage) {
  TTestFolder Root;
  Root.Write("game/data/$$$.B", "");
  const TRun Run = Play(Root, "--headless --frames 5 --game '" + (Root / "game") + "'");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Output.find("Kelmora Studio: RunTime Package not found. Install VSKe.exe"), std::string::npos)
      << Run.Output;
}

TEST(Player, APackageFromTheSettingsFileIsEnough) {
  TTestFolder Root;
  WriteMinimalGame(Root);
  std::filesystem::remove(Root / "game/data/$$$.i");
  Root.Write("cfg/tessera/tessera.ini", "[Package]\nRuntimePackagePath=" + (Root / "package") + "\n");
  const TRun Run = Play(Root, "--headless --fast --frames 2 --game '" + (Root / "game") + "'");
  EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
}

TEST(Player, ScreenshotsAreWrittenAfterTheirFrameAndAreTheSameOnEveryRun) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  const std::string Arguments = "--headless --fast --seed 7 --frames 12 --game '" + Game + "'";
  ASSERT_EQ(Play(Root, Arguments + " --screenshot '10:" + (Root / "a.png") + "'").ExitCode, 0);
  ASSERT_EQ(Play(Root, Arguments + " --screenshot '10:" + (Root / "b.png") + "'").ExitCode, 0);
  const std::string A = ReadFile(Root / "a.png"), B = ReadFile(Root / "b.png");
  ASSERT_GT(A.size(), 24u);
  EXPECT_EQ(A.substr(1, 3), "PNG");
  // Width and height of the IHDR chunk: 320 x 240.
  EXPECT_EQ(A.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xF0", 8));
  EXPECT_EQ(A, B);
}

TEST(Player, AMalformedInputFileIsNamedWithItsLine) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  const std::string Input = Root.Write("keys.txt", "10 decision down\n12 jump down\n");
  const TRun Run = Play(Root, "--headless --fast --frames 5 --input '" + Input + "' --game '" + Game + "'");
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_NE(Run.Output.find("keys.txt:2: unknown key \"jump\""), std::string::npos) << Run.Output;
}

TEST(Player, AnEscapedErrorIsShownWithTheGameTitleAndFails) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  Root.Write("game/Game.exe", "MZ");
  Root.Write("game/GAME.INI", "[TOVRAX]\nGameTitle=Test Quest\n");
  TLcfDataBase Database;
  Database.System.TitlePicture = "Nowhere";
  const TBytes Bytes = SavedBytes(Database);
  Root.Write("game/data/$$$.B", std::string(Bytes.begin(), Bytes.end()));
  // Test play skips the logos: the title's missing picture is the first thing loaded.
  const TRun Run = Play(Root, "--headless --fast --frames 100 --game '" + Game + "' TestPlay");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Output.find("Test Quest: Cannot open file Nowhere"), std::string::npos) << Run.Output;
}

TEST(Player, AMissingGameFileFailsWithItsName) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  std::filesystem::remove(Root / "game/data/$$$.F");
  const TRun Run = Play(Root, "--headless --fast --frames 5 --game '" + Game + "'");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Output.find("Untitled: Cannot open file " + Game + "/data/$$$.F"), std::string::npos)
      << Run.Output;
}

TEST(Player, StartedInAFolderWithoutAGameItSaysSoAndHowToGiveOne) {
  TTestFolder Root;
  Root.Write("here/data/readme.txt", "");
  const TScopedCurrentFolder Here(Root / "here");
  const TRun Run = Play(Root, "--headless --frames 5");
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_EQ(Run.Output, "tessera: no game found in " + (Root / "here") +
                            "/ (a game folder holds data/$$$.B); give the game folder with --game DIR\n");
}

// A player that opens no window would run unseen until it is killed; it ends at once instead.
// The frame limit only bounds a run that wrongly goes on.
TEST(Player, WithoutAWindowItSaysWhyAndEnds) {
  struct Case {
    const char* Display;
    const char* Driver;
    const char* Why;
  };
  const Case Cases[] = {
      {nullptr, nullptr, "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      // No server listens there; the driver is fixed so that SDL tries nothing else.
      {":7391", "x11", "cannot open a window (SDL: "},
  };
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  for (const Case& C : Cases) {
    const TScopedEnv Display("DISPLAY", C.Display), Wayland("WAYLAND_DISPLAY", nullptr),
        Driver("SDL_VIDEODRIVER", C.Driver);
    const TRun Run = Play(Root, "--fast --frames 5 --game '" + Game + "'");
    EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
    EXPECT_NE(Run.Output.find(C.Why), std::string::npos) << Run.Output;
    EXPECT_NE(Run.Output.find("; --headless runs the game without a window\n"), std::string::npos)
        << Run.Output;
  }
}

// What a run did can be read back: the state on exit is a save file of fifteen sections, here
// with the title as the running scene and the frames of the title counted.
TEST(Player, SaveStateWritesTheRunningGameAsASaveFile) {
  TTestFolder Root;
  const std::string Game = MakeGame(Root);
  const TRun Run = Play(Root, "--headless --fast --frames 30 --game '" + Game + "' --save-state '" +
                                  (Root / "state.lsd") + "' HideTitle");
  ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
  const std::string File = ReadFile(Root / "state.lsd");
  ASSERT_EQ(File.substr(0, 12), "\x0bLcfSaveData");
  const TBytes Bytes(File.begin() + 12, File.end());
  TByteReader In(Bytes);
  std::vector<uint32_t> Sections;
  uint8_t Scene = 0xFF;
  while (!In.AtEnd()) {
    Sections.push_back(In.Ber());
    TByteReader Payload = In.Sub(In.Ber());
    // The system section starts with its scene byte: chunk 1, one byte.
    if (Sections.back() == 101 && Payload.Ber() == 1 && Payload.Ber() == 1) Scene = Payload.Byte();
  }
  EXPECT_EQ(Sections.size(), 15u);
  EXPECT_EQ(Sections.front(), 100u);
  EXPECT_EQ(Scene, 6);
}
