/*
 * Tests the gold window, which draws the party's gold and the currency term. Each test sets
 * Party_.Gold and Terms_.Currency, builds and opens the window, advances frames with the fixture's
 * Frame, and compares the window image and the board against a frame sheet lettered by hand. The
 * first test covers right-aligned placement for several amounts and currency lengths. The other
 * two check the open and close animations: an animated open shows no amount until it ends, and a
 * close keeps the amount until the window no longer exists.
 */
#include "windows/LW_Gold.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WindowFixture.h"
#include "database/LD_Vocabulary.h"
#include "state/LGD_PartyInfo.h"

namespace {

// Party_ and Terms_ are what the window reads, so each test fills them before it constructs the
// window.
class GoldWindowTest : public TWindowFixture {
 protected:
  TLcfgPartyInfo Party_;
  TLcfVocabulary Terms_;
};

TEST_F(GoldWindowTest, TheAmountAndTheCurrencyEndEightPixelsFromTheRightEdge) {
  // An 88 x 32 window: the currency of u bytes starts at 88 - 6u - 8, the six-digit amount
  // 36 pixels before it.
  struct Case {
    int Gold;
    std::string Currency;
    // Worked from the rule above: "Gold" is 4 bytes, so 88 - 24 - 8 = 56 and the amount sits at 56
    // - 36 = 20, while the empty currency gives 80 and 44.
    int AmountX, CurrencyX;
  } const Cases[] = {{1234, "G", 38, 74}, {999999, "Gold", 20, 56}, {0, "", 44, 80}};
  for (const Case& C : Cases) {
    Party_.Gold = C.Gold;
    Terms_.Currency = C.Currency;
    TLcfGoldWindow Window(Context_, Party_, Terms_);
    Window.Open(232, 0, 88, 32, false);
    auto Expected = FrameSheet(88, 32);
    char Amount[8];
    // "%6d" pads every amount to six characters, so 1234 is drawn as "  1234" and 0 as "     0",
    // matching the window's fixed-width amount.
    std::snprintf(Amount, sizeof Amount, "%6d", C.Gold);
    Text(*Expected, C.AmountX, 8, Amount, 0);
    Text(*Expected, C.CurrencyX, 8, C.Currency, 1);
    // Guards the expectation itself, so that an uninked sheet cannot make the comparison pass
    // trivially.
    ASSERT_TRUE(HasIndex(*Expected, Expected->GetBounds(), InkOf(0)));
    EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "") << C.Gold;
    Frame(Window);
    EXPECT_EQ(FirstBoardDifference(Board(), 232, 0, *Expected), "") << C.Gold;
  }
}

TEST_F(GoldWindowTest, AnOpeningWindowDrawsTheAmountWhenTheAnimationEnds) {
  Party_.Gold = 50;
  Terms_.Currency = "G";
  TLcfGoldWindow Window(Context_, Party_, Terms_);
  Window.Open(232, 208, 88, 32, true);
  for (int Step = 2; Step <= 7; ++Step) {
    Frame(Window);
    EXPECT_FALSE(HasIndex(Window.Image(), Window.Image().GetBounds(), InkOf(0))) << "step " << Step;
  }
  Frame(Window);
  ASSERT_TRUE(Window.IsOpen());
  auto Expected = FrameSheet(88, 32);
  Text(*Expected, 38, 8, "    50", 0);
  Text(*Expected, 74, 8, "G", 1);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
  EXPECT_EQ(FirstBoardDifference(Board(), 232, 208, *Expected), "");
}

TEST_F(GoldWindowTest, AClosingWindowKeepsItsAmountUntilItIsGone) {
  Party_.Gold = 50;
  TLcfGoldWindow Window(Context_, Party_, Terms_);
  Window.Open(232, 0, 88, 32, false);
  Window.StartClose();
  for (int Step = 2; Step <= 7; ++Step) {
    Frame(Window);
    EXPECT_TRUE(HasIndex(Window.Image(), Window.Image().GetBounds(), InkOf(0))) << "step " << Step;
  }
  Frame(Window);
  // The same frame count that ends an opening ends the closing, after which the window no longer
  // exists.
  EXPECT_FALSE(Window.Exists());
}

}  // namespace
