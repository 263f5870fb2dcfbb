/*
 * Checks the headless platform made from options. With the fast clock, its time moves only by the
 * sleeps and waits the game asks for. Keys injected into it come out of Pump as presses and out of
 * SampleInput as held or newly pressed keys.
 */
#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace {
std::unique_ptr<Platform> Headless(bool FastClock) {
  PlatformOptions Options;
  Options.Headless = true;
  Options.FastClock = FastClock;
  return MakeHeadlessPlatform(Options);
}
}  // namespace

TEST(HeadlessPlatform, FastClockAdvancesOnlyByWhatTheGameWaitsFor) {
  auto Device = Headless(true);
  EXPECT_EQ(Device->Millis(), 0u);
  // With the fast clock, Sleep and WaitEvent move the platform's time without waiting in real
  // time; the test fixes only the total read after Pump.
  Device->Sleep(5);
  Device->WaitEvent(10);
  Device->Pump();
  EXPECT_EQ(Device->Millis(), 16u);
  EXPECT_TRUE(Device->Active());
  EXPECT_TRUE(Device->Headless());
}

TEST(HeadlessPlatform, InjectedKeysAreSampledOnceAndReportedAsPresses) {
  auto Device = Headless(false);
  Device->InjectKey(VirtualKey::Alt, true);
  Device->InjectKey(VirtualKey::Return, true);
  Device->InjectKey(VirtualKey::Return, false);

  const WindowEvents Events = Device->Pump();
  // Only the two downs are listed, Alt and then Return, and the release adds no entry. Return's
  // entry carries Alt because Alt was still down when Return went down.
  ASSERT_EQ(Events.KeysPressed.size(), 2u);
  EXPECT_EQ(Events.KeysPressed[1].Key, VirtualKey::Return);
  EXPECT_TRUE(Events.KeysPressed[1].Alt);

  // A press released before the sample is not held, but it is not lost either.
  InputSample Sample = Device->SampleInput();
  EXPECT_FALSE(Sample.KeysDown[VirtualKey::Return]);
  EXPECT_TRUE(Sample.KeysWentDown[VirtualKey::Return]);
  EXPECT_TRUE(Sample.KeysDown[VirtualKey::Alt]);
  EXPECT_TRUE(Device->IsKeyDown(VirtualKey::Alt));
  // A second sample reports no new presses: Alt stays held but no longer counts as having just
  // gone down.
  Sample = Device->SampleInput();
  EXPECT_FALSE(Sample.KeysWentDown[VirtualKey::Return]);
  EXPECT_FALSE(Sample.KeysWentDown[VirtualKey::Alt]);
}
