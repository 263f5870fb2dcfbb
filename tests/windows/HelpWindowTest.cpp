/*
 * Tests the help window's one-line text. SetText stores the text with each single space turned
 * into byte 0x01 and each two-byte character pair kept whole. The line is drawn into the image at
 * once, with each space three pixels wide. A later SetText replaces the earlier text, and Close
 * empties the stored text.
 */
#include "windows/LW_Help.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"

namespace {

using HelpWindowTest = TWindowFixture;

// Each space maps to its own 0x01, even when spaces are adjacent; an empty text stores an empty
// string.
TEST_F(HelpWindowTest, SpacesBecomeNarrowGapsAndDoubleByteCharactersStayWhole) {
  struct Case {
    std::string Text, Stored;
  } const Cases[] = {
      {"Heals 50 HP", "Heals\x01" "50\x01HP"},
      {"  ", "\x01\x01"},
      {"\x82\xA0 \x82\xA0", "\x82\xA0\x01\x82\xA0"},
      {"", ""},
  };
  for (const Case& C : Cases) {
    TLcfHelpWindow Window(Context_);
    Window.Setup(0, 0, 320, 32, false);
    Window.SetText(C.Text);
    EXPECT_EQ(Window.HelpText(), C.Stored) << C.Text;
  }
}

TEST_F(HelpWindowTest, TheLineIsDrawnAtOnceWithThreePixelSpaces) {
  // "A B": the A at x 8, six pixels, the space three, so the B at x 17.
  TLcfHelpWindow Window(Context_);
  Window.Setup(0, 0, 320, 32, false);
  Window.SetText("A B");
  auto Expected = FrameSheet(320, 32);
  Text(*Expected, 8, 8, "A", 0);
  Text(*Expected, 17, 8, "B", 0);
  // The image is compared before Draw, which shows that SetText alone fills it; Draw then copies
  // it to the board at (0, 0).
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
  Window.Draw();
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, *Expected), "");
}

TEST_F(HelpWindowTest, ANewTextReplacesTheOldAndCloseForgetsIt) {
  TLcfHelpWindow Window(Context_);
  Window.Setup(0, 0, 320, 32, false);
  Window.SetText("AAAAAAAA");
  // The shorter text must erase all eight A's, since the expectation holds only the B.
  Window.SetText("B");
  auto Expected = FrameSheet(320, 32);
  Text(*Expected, 8, 8, "B", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
  Window.Close();
  EXPECT_EQ(Window.HelpText(), "");
  EXPECT_FALSE(Window.Exists());
}

}  // namespace
