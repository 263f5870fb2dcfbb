// The automatic output on a machine without a sound device: SDL's ALSA output is pointed at a
// card that no machine has, so the test sees the same on every machine.
#include "cadenza/CadenzaEngine.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

TEST(CadenzaOutput, WithoutASoundDeviceOneLineSaysTheGamePlaysSilently) {
  const TScopedEnv Headless("TESSERA_HEADLESS", nullptr), Capture("TESSERA_AUDIO_CAPTURE", nullptr);
  const TScopedEnv Driver("SDL_AUDIODRIVER", "alsa"), Device("AUDIODEV", "hw:TesseraNoSuchCard");
  testing::internal::CaptureStderr();
  { TCadenzaEngine Engine(TCadenzaOutput::Automatic); }
  // Nothing of the sound system's own search for a device reaches the player's terminal.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(NoSoundDeviceMessage) + "\n");
}
