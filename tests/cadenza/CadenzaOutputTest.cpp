// The automatic output on a machine without a sound device: SDL's ALSA output is pointed at a
// card that no machine has, so the test sees the same on every machine.
#include "cadenza/CadenzaEngine.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

TEST(CadenzaOutput, WithoutASoundDeviceOneLineSaysTheGamePlaysSilently) {
  const TScopedEnv headless("TESSERA_HEADLESS", nullptr), capture("TESSERA_AUDIO_CAPTURE", nullptr);
  const TScopedEnv driver("SDL_AUDIODRIVER", "alsa"), device("AUDIODEV", "hw:TesseraNoSuchCard");
  testing::internal::CaptureStderr();
  { TCadenzaEngine engine(TCadenzaOutput::Automatic); }
  // Nothing of the sound system's own search for a device reaches the player's terminal.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(NoSoundDeviceMessage) + "\n");
}
