/*
 * Checks how command-line arguments become start options. Bare words are read by their place once
 * every dash option and its value have been taken out. Dash options carry typed values, and a bad
 * one throws EStartOptions with a message that names the option. Each table row is parsed on its
 * own.
 */
#include "shell/StartOptions.h"

#include <gtest/gtest.h>

namespace {
TStartOptions Parse(std::vector<std::string> Arguments) { return ParseStartOptions(Arguments); }
}  // namespace

TEST(StartOptions, PositionalWordsAreExactAndKeepTheirPlaces) {
  struct Case {
    std::vector<std::string> Arguments;
    bool TestPlay, BattleTest, ShowTitle, Window;
  };
  // Only the exact spelling counts. TestPlay is read only in the first place, HideTitle only in
  // the second and Window only in the third, so HideTitle alone in the first place hides nothing.
  // BattleTest also turns test play on.
  const Case Cases[] = {
      {{}, false, false, true, false},
      {{"TestPlay"}, true, false, true, false},
      {{"testplay"}, false, false, true, false},
      {{"x", "TestPlay"}, false, false, true, false},
      {{"BattleTest"}, true, true, true, false},
      {{"TestPlay", "HideTitle", "Window"}, true, false, false, true},
      {{"HideTitle"}, false, false, true, false},
      {{"x", "x", "window"}, false, false, true, false},
      {{"x", "x", "Window"}, false, false, true, true},
      // Options are taken out first, so they never shift the words.
      {{"--headless", "TestPlay", "--frames", "3", "HideTitle", "--fast", "Window"}, true, false, false, true},
  };
  for (const Case& C : Cases) {
    const TStartOptions Options = Parse(C.Arguments);
    std::string Shown;
    // Joins the arguments so that a failed expectation shows which row it came from.
    for (const auto& A : C.Arguments) Shown += A + " ";
    EXPECT_EQ(Options.TestPlayMode(), C.TestPlay) << Shown;
    EXPECT_EQ(Options.BattleTestMode(), C.BattleTest) << Shown;
    EXPECT_EQ(Options.ShowTitle(), C.ShowTitle) << Shown;
    EXPECT_EQ(Options.WindowMode(), C.Window) << Shown;
  }
}

TEST(StartOptions, OptionsWithValues) {
  const TStartOptions Options =
      Parse({"--game", "/games/q", "--seed", "42", "--frames", "600", "--input", "in.txt",
             "--screenshot", "10:a.png", "--screenshot", "20:dir/b:c.png", "BattleTest", "x", "x", "7"});
  EXPECT_EQ(Options.GameFolder, "/games/q");
  EXPECT_EQ(Options.Seed, 42u);
  EXPECT_EQ(Options.Frames, 600u);
  EXPECT_EQ(Options.InputFile, "in.txt");
  ASSERT_EQ(Options.Screenshots.size(), 2u);
  // The second screenshot is split at its first colon only, so the file name keeps its own colon.
  EXPECT_EQ(Options.Screenshots[1].Frame, 20u);
  EXPECT_EQ(Options.Screenshots[1].File, "dir/b:c.png");
  // With the options taken out, the words are BattleTest, x, x and 7. Place 3 reads 7, and place
  // 4, past the end, reads empty.
  EXPECT_EQ(Options.Word(3), "7");
  EXPECT_EQ(Options.Word(4), "");
}

TEST(StartOptions, BadOptionsAreNamed) {
  const std::pair<std::vector<std::string>, std::string> Cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number, not \"ten\""},
      {{"--frames", "-1"}, "--frames needs a whole number, not \"-1\""},
      {{"--screenshot", "10"}, "--screenshot needs FRAME:FILE.png, not \"10\""},
      {{"--screenshot", "x:a.png"}, "--screenshot needs a whole number, not \"x\""},
      {{"--fullscreen"}, "unknown option --fullscreen"},
  };
  for (const auto& [Arguments, Message] : Cases) {
    try {
      Parse(Arguments);
      ADD_FAILURE() << "accepted " << Arguments[0];
    } catch (const EStartOptions& Error) {
      EXPECT_EQ(Error.what(), Message);
    }
  }
}
