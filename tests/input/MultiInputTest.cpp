/*
 * Tests for TMultiInput on a headless platform: keys injected into the platform are read by Update
 * once per frame into button bit sets, State for buttons held, Trigger for new presses and Repeat
 * for timed repeats, and into the direction Dir4. The fixture's Frame helper injects a frame's key
 * changes and then calls Update, so each call is one frame. Flush reads the held keys without
 * making triggers.
 */
#include "devices/MultiInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MultiInputTest : public ::testing::Test {
 protected:
  // Device_ is declared before Input_, so it is built first and Input_ can bind to *Device_;
  // reordering the members would break this.
  MultiInputTest() : Device_(MakeHeadlessPlatform(Options())), Input_(*Device_) {}

  static PlatformOptions Options() {
    PlatformOptions Options;
    Options.Headless = true;
    return Options;
  }

  // One frame: the keys of the frame change, then the main loop takes the buttons.
  void Frame(std::initializer_list<std::pair<uint8_t, bool>> Keys = {}) {
    for (auto [Key, Down] : Keys) Device_->InjectKey(Key, Down);
    Input_.Update();
  }

  std::unique_ptr<Platform> Device_;
  TMultiInput Input_;
};

}  // namespace

TEST_F(MultiInputTest, DefaultKeysFoldIntoTheirButtons) {
  struct Case {
    uint8_t Key;
    uint16_t Button;
  };
  // Several keys fold into each button, arrows, numpad, letters and special keys alike.
  const Case Cases[] = {
      {VirtualKey::Down, GameButton::Down},    {VirtualKey::Numpad(2), GameButton::Down},
      {'J', GameButton::Down},                 {VirtualKey::Left, GameButton::Left},
      {'H', GameButton::Left},                 {VirtualKey::Numpad(6), GameButton::Right},
      {'L', GameButton::Right},                {'K', GameButton::Up},
      {VirtualKey::Space, GameButton::Decision}, {VirtualKey::Return, GameButton::Decision},
      {'Z', GameButton::Decision},             {VirtualKey::Escape, GameButton::Cancel},
      {VirtualKey::Numpad(0), GameButton::Cancel}, {VirtualKey::Insert, GameButton::Cancel},
      {'X', GameButton::Cancel},               {'N', GameButton::Cancel},
      {VirtualKey::Shift, GameButton::Shift},  {VirtualKey::Control, GameButton::Ctrl},
  };
  for (const Case& C : Cases) {
    // On the first frame of a press the button is both held and triggered.
    Frame({{C.Key, true}});
    EXPECT_EQ(Input_.State, C.Button) << "key " << int(C.Key);
    EXPECT_EQ(Input_.Trigger, C.Button) << "key " << int(C.Key);
    Frame({{C.Key, false}});
    EXPECT_EQ(Input_.State, 0) << "key " << int(C.Key);
  }
  // The KeyMap row holding 'Z' has an empty slot 2 and 'Z' in slot 3.
  EXPECT_EQ(Input_.KeyMap[4][2], 0u);
  EXPECT_EQ(Input_.KeyMap[4][3], uint32_t('Z'));
}

TEST_F(MultiInputTest, WhileAltIsHeldNoMappedKeyCounts) {
  // Alt masks Return here, but Shift still reports its button.
  Frame({{VirtualKey::Alt, true}, {VirtualKey::Return, true}, {VirtualKey::Shift, true}});
  EXPECT_EQ(Input_.State, GameButton::Shift);
}

TEST_F(MultiInputTest, APressShorterThanAFrameStillTriggers) {
  // The key went down and up within one frame: State is clear yet Trigger is set, and the next
  // frame clears it.
  Frame({{VirtualKey::Return, true}, {VirtualKey::Return, false}});
  EXPECT_EQ(Input_.Trigger, GameButton::Decision);
  EXPECT_EQ(Input_.State, 0);
  Frame();
  EXPECT_EQ(Input_.Trigger, 0);
}

// Repeat fires on the press frame, then after a wait on frame 24 and every 4 frames after, so 36
// also fires.
TEST_F(MultiInputTest, HeldButtonRepeatsOnFrames1_24_28_32) {
  std::string Fired;
  Frame({{VirtualKey::Return, true}});
  for (int FrameNumber = 1; FrameNumber <= 36; ++FrameNumber) {
    if (FrameNumber > 1) Frame();
    if (Input_.Repeat == GameButton::Decision) Fired += std::to_string(FrameNumber) + " ";
  }
  EXPECT_EQ(Fired, "1 24 28 32 36 ");
}

TEST_F(MultiInputTest, FlushDropsTriggersOfPressesMadeDuringALongOperation) {
  Device_->InjectKey(VirtualKey::Escape, true);
  // The key is held when Flush runs, so State shows Cancel but no trigger is made.
  Input_.Flush();
  EXPECT_EQ(Input_.Trigger, 0);
  EXPECT_EQ(Input_.State, GameButton::Cancel);
}

// Dir4 uses 2 down, 6 right and 8 up, with 0 for none; the later pressed axis wins, and holding
// Left with Right gives 0.
TEST_F(MultiInputTest, TheAxisPressedLaterWins) {
  struct Step {
    uint8_t Key;
    bool Down;
    int Dir4;
  };
  const Step Steps[] = {
      {VirtualKey::Right, true, 6}, {VirtualKey::Up, true, 8},    {VirtualKey::Up, false, 6},
      {VirtualKey::Right, false, 0}, {VirtualKey::Up, true, 8},   {VirtualKey::Right, true, 6},
      {VirtualKey::Up, false, 6},   {VirtualKey::Left, true, 0},  {VirtualKey::Down, true, 2},
  };
  for (const Step& Step : Steps) {
    Frame({{Step.Key, Step.Down}});
    EXPECT_EQ(Input_.Dir4, Step.Dir4) << "after key " << int(Step.Key) << (Step.Down ? " down" : " up");
  }
}
