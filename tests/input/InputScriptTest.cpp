/*
 * Tests for TInputScript: Parse turns text lines of the form FRAME KEY down|up into events ordered
 * by frame, taking key names in any letter case and skipping blank lines and text after '#'. A
 * malformed line raises EInputScript whose message begins with the file name and line number.
 * Apply then presses and releases the keys of one frame on a headless platform.
 */
#include "devices/InputScript.h"

#include <gtest/gtest.h>

TEST(InputScript, ParsesTimedPressesInAnyLetterCase) {
  // Frames 30, 10, 12 and 30 come out as 10, 12, 30, 30; "decision" names the Return key.
  const auto Script = TInputScript::Parse(
      "# walk, then decide\n"
      "30 right down\n"
      "  10 Decision DOWN   # first\n"
      "\n"
      "12 decision up\n"
      "30 F12 down\n",
      "play.txt");
  const auto& Events = Script.Events();
  ASSERT_EQ(Events.size(), 4u);
  EXPECT_EQ(Events[0].Frame, 10u);
  EXPECT_EQ(Events[0].Key, VirtualKey::Return);
  EXPECT_TRUE(Events[0].Down);
  EXPECT_EQ(Events[1].Frame, 12u);
  EXPECT_FALSE(Events[1].Down);
  // Presses of the same frame keep the order of the file.
  EXPECT_EQ(Events[2].Key, VirtualKey::Right);
  EXPECT_EQ(Events[3].Key, VirtualKey::F(12));
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
  // Frame 0 is refused like any other non-number; a line with a missing or extra word gets the
  // general form message.
  const std::pair<const char*, const char*> Cases[] = {
      {"1 up down\nx up down\n", "play.txt:2: the frame must be a whole number"},
      {"0 up down\n", "play.txt:1: the frame must be a whole number"},
      {"5 jump down\n", "play.txt:1: unknown key \"jump\""},
      {"5 up pressed\n", "play.txt:1: expected down or up"},
      {"\n\n5 up\n", "play.txt:3: expected FRAME KEY down|up"},
      {"5 up down now\n", "play.txt:1: expected FRAME KEY down|up"},
  };
  for (auto [Text, Message] : Cases) {
    try {
      TInputScript::Parse(Text, "play.txt");
      ADD_FAILURE() << "accepted: " << Text;
    } catch (const EInputScript& Error) {
      // rfind with position 0 is a starts-with check, so the message may go on after the expected
      // text.
      EXPECT_EQ(std::string(Error.what()).rfind(Message, 0), 0u) << Error.what();
    }
  }
}

TEST(InputScript, AppliesEachFrameOnceOnThePlatform) {
  PlatformOptions Options;
  Options.Headless = true;
  auto Device = MakeHeadlessPlatform(Options);
  auto Script = TInputScript::Parse("2 cancel down\n4 cancel up\n", "s");
  // Frame 1 has no events, so nothing is pressed yet; "cancel" names the Escape key.
  Script.Apply(1, *Device);
  EXPECT_FALSE(Device->IsKeyDown(VirtualKey::Escape));
  Script.Apply(2, *Device);
  EXPECT_TRUE(Device->IsKeyDown(VirtualKey::Escape));
  Script.Apply(4, *Device);
  EXPECT_FALSE(Device->IsKeyDown(VirtualKey::Escape));
}
