#include <gtest/gtest.h>

#include "GameFixture.h"
#include "PlayerRun.h"

namespace {

std::string MakeGame(const TTestFolder& root) { return WriteMinimalGame(root); }

// The player finds its game in the current folder when it is given none.
class TScopedCurrentFolder {
 public:
  explicit TScopedCurrentFolder(const std::string& folder) : Old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TScopedCurrentFolder() { std::filesystem::current_path(Old_); }

 private:
  std::filesystem::path Old_;
};

}  // namespace

TEST(Player, RunsTheGivenNumberOfFramesHeadlessAndEndsCleanly) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  const TRun run = Play(root, "--headless --fast --frames 5 --game '" + game + "'");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST(Player, WithoutPackageOrFullPackageFlagItStopsWithTheMessage) {
  TTestFolder root;
  root.Write("game/data/$$$.B", "");
  const TRun run = Play(root, "--headless --frames 5 --game '" + (root / "game") + "'");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Kelmora Studio: RunTime Package not found. Install VSKe.exe"), std::string::npos)
      << run.Output;
}

TEST(Player, APackageFromTheSettingsFileIsEnough) {
  TTestFolder root;
  WriteMinimalGame(root);
  std::filesystem::remove(root / "game/data/$$$.i");
  root.Write("cfg/tessera/tessera.ini", "[Package]\nRuntimePackagePath=" + (root / "package") + "\n");
  const TRun run = Play(root, "--headless --fast --frames 2 --game '" + (root / "game") + "'");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST(Player, ScreenshotsAreWrittenAfterTheirFrameAndAreTheSameOnEveryRun) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  const std::string arguments = "--headless --fast --seed 7 --frames 12 --game '" + game + "'";
  ASSERT_EQ(Play(root, arguments + " --screenshot '10:" + (root / "a.png") + "'").ExitCode, 0);
  ASSERT_EQ(Play(root, arguments + " --screenshot '10:" + (root / "b.png") + "'").ExitCode, 0);
  const std::string a = ReadFile(root / "a.png"), b = ReadFile(root / "b.png");
  ASSERT_GT(a.size(), 24u);
  EXPECT_EQ(a.substr(1, 3), "PNG");
  // Width and height of the IHDR chunk: 320 x 240.
  EXPECT_EQ(a.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xF0", 8));
  EXPECT_EQ(a, b);
}

TEST(Player, AMalformedInputFileIsNamedWithItsLine) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  const std::string input = root.Write("keys.txt", "10 decision down\n12 jump down\n");
  const TRun run = Play(root, "--headless --fast --frames 5 --input '" + input + "' --game '" + game + "'");
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Output.find("keys.txt:2: unknown key \"jump\""), std::string::npos) << run.Output;
}

TEST(Player, AnEscapedErrorIsShownWithTheGameTitleAndFails) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  root.Write("game/Game.exe", "MZ");
  root.Write("game/GAME.INI", "[TOVRAX]\nGameTitle=Test Quest\n");
  TLcfDataBase database;
  database.System.TitlePicture = "Nowhere";
  const TBytes bytes = SavedBytes(database);
  root.Write("game/data/$$$.B", std::string(bytes.begin(), bytes.end()));
  // Test play skips the logos: the title's missing picture is the first thing loaded.
  const TRun run = Play(root, "--headless --fast --frames 100 --game '" + game + "' TestPlay");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Test Quest: Cannot open file Nowhere"), std::string::npos) << run.Output;
}

TEST(Player, AMissingGameFileFailsWithItsName) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  std::filesystem::remove(root / "game/data/$$$.F");
  const TRun run = Play(root, "--headless --fast --frames 5 --game '" + game + "'");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Untitled: Cannot open file " + game + "/data/$$$.F"), std::string::npos)
      << run.Output;
}

TEST(Player, StartedInAFolderWithoutAGameItSaysSoAndHowToGiveOne) {
  TTestFolder root;
  root.Write("here/data/readme.txt", "");
  const TScopedCurrentFolder here(root / "here");
  const TRun run = Play(root, "--headless --frames 5");
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Output, "tessera: no game found in " + (root / "here") +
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
  const Case cases[] = {
      {nullptr, nullptr, "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      // No server listens there; the driver is fixed so that SDL tries nothing else.
      {":7391", "x11", "cannot open a window (SDL: "},
  };
  TTestFolder root;
  const std::string game = MakeGame(root);
  for (const Case& c : cases) {
    const TScopedEnv display("DISPLAY", c.Display), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", c.Driver);
    const TRun run = Play(root, "--fast --frames 5 --game '" + game + "'");
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find(c.Why), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("; --headless runs the game without a window\n"), std::string::npos)
        << run.Output;
  }
}

// What a run did can be read back: the state on exit is a save file of fifteen sections, here
// with the title as the running scene and the frames of the title counted.
TEST(Player, SaveStateWritesTheRunningGameAsASaveFile) {
  TTestFolder root;
  const std::string game = MakeGame(root);
  const TRun run = Play(root, "--headless --fast --frames 30 --game '" + game + "' --save-state '" +
                                  (root / "state.lsd") + "' HideTitle");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string file = ReadFile(root / "state.lsd");
  ASSERT_EQ(file.substr(0, 12), "\x0bLcfSaveData");
  const TBytes bytes(file.begin() + 12, file.end());
  TByteReader in(bytes);
  std::vector<uint32_t> sections;
  uint8_t scene = 0xFF;
  while (!in.AtEnd()) {
    sections.push_back(in.Ber());
    TByteReader payload = in.Sub(in.Ber());
    // The system section starts with its scene byte: chunk 1, one byte.
    if (sections.back() == 101 && payload.Ber() == 1 && payload.Ber() == 1) scene = payload.Byte();
  }
  EXPECT_EQ(sections.size(), 15u);
  EXPECT_EQ(sections.front(), 100u);
  EXPECT_EQ(scene, 6);
}
