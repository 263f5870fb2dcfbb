// Sound effects through the engine, rendered synchronously: levels, resampling, mixing, the
// reserved-sound cache and files that cannot be played.
#include "cadenza/CadenzaEngine.h"
#include "cadenza/AudioFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace AudioFixtures;

namespace {

class CadenzaSound : public ::testing::Test {
 protected:
  // InitWave runs before any test body, and each test gets its own engine.
  CadenzaSound() { Engine_.InitWave(); }

  // Renders Frames stereo frames.
  std::vector<float> Render(size_t Frames) {
    // Two floats per frame, left then right. Each call continues the mix where the previous one
    // stopped.
    std::vector<float> Out(Frames * 2);
    Engine_.Mixer().Render(Out);
    return Out;
  }

  static size_t SoundingFrames(const std::vector<float>& Out) {
    size_t Count = 0;
    // A frame counts when either side is not exactly zero.
    for (size_t I = 0; I < Out.size(); I += 2) Count += Out[I] != 0 || Out[I + 1] != 0;
    return Count;
  }

  ScratchFolder Folder_;
  TCadenzaEngine Engine_{TCadenzaOutput::Manual};
};

TEST_F(CadenzaSound, VolumeAndBalanceScaleEachSide) {
  // A mono sound holding 0.5 throughout; left = 0.5 * volume * min(1, (100 - balance) / 50),
  // right = 0.5 * volume * min(1, balance / 50).
  const std::string Half = Folder_.Write("half.wav", ConstantWave(44100, 16, {16384}, 1000));
  struct Case {
    int Volume, Balance;
    float Left, Right;
  } Cases[] = {
      {100, 50, 0.5f, 0.5f},   {50, 25, 0.25f, 0.125f}, {100, 0, 0.5f, 0.0f},
      {100, 100, 0.0f, 0.5f},  {80, 75, 0.2f, 0.4f},    {0, 50, 0.0f, 0.0f},
      {150, -10, 0.5f, 0.0f},  // out of range: clamped to 100 and 0
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "volume " << C.Volume << " balance " << C.Balance);
    // The levels are volume, tempo and balance. For example, volume 80 and balance 75 give left
    // 0.5 * 0.8 * min(1, 25 / 50) = 0.2 and right 0.5 * 0.8 * 1 = 0.4.
    ASSERT_TRUE(Engine_.PlaySound(Half, {C.Volume, 100, C.Balance}));
    // 1200 frames outlast the 1000-frame sound, so frame 500 is mid-sound and nothing carries into
    // the next case.
    const std::vector<float> Out = Render(1200);
    EXPECT_FLOAT_EQ(Out[500 * 2], C.Left);
    EXPECT_FLOAT_EQ(Out[500 * 2 + 1], C.Right);
    EXPECT_EQ(Engine_.Mixer().SoundsPlaying(), 0u);
  }
}

TEST_F(CadenzaSound, StereoSoundsKeepTheirSidesAndBalanceLowersTheFarOne) {
  const std::string Stereo = Folder_.Write("stereo.wav", ConstantWave(44100, 16, {16384, -8192}, 100));
  ASSERT_TRUE(Engine_.PlaySound(Stereo, {100, 100, 75}));
  const std::vector<float> Out = Render(50);
  // At frame 10 the left side is 0.5 times min(1, 25 / 50) = 0.25, and the right side keeps -0.25
  // at full. Each channel stays on its own side.
  EXPECT_FLOAT_EQ(Out[20], 0.25f);
  EXPECT_FLOAT_EQ(Out[21], -0.25f);
}

TEST_F(CadenzaSound, EightBitSoundsAreCentredOn128) {
  const std::string Eight = Folder_.Write("eight.wav", ConstantWave(11025, 8, {192}, 100));
  ASSERT_TRUE(Engine_.PlaySound(Eight, {}));
  const std::vector<float> Out = Render(100);
  // (192 - 128) / 128 = 0.5 at frame 50, on both sides of the mono sound. Empty levels mean full
  // volume and centre balance.
  EXPECT_FLOAT_EQ(Out[100], 0.5f);
  EXPECT_FLOAT_EQ(Out[101], 0.5f);
}

TEST_F(CadenzaSound, RateAndTempoSetTheLength) {
  // 0.1 s at 22050 Hz lasts 4410 frames at 44100 Hz; tempo 50 doubles it, 150 makes it 2/3.
  const std::string Tenth = Folder_.Write("tenth.wav", ConstantWave(22050, 16, {8000}, 2205));
  struct Case {
    int Tempo;
    size_t Frames;
  } Cases[] = {{100, 4410}, {50, 8820}, {150, 2940}, {20, 8820}, {300, 2940}};
  // Tempo 20 lasts as long as 50, and 300 as long as 150, so tempo is held between 50 and 150.
  // 10000 frames outlast the longest case.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Tempo);
    ASSERT_TRUE(Engine_.PlaySound(Tenth, {100, C.Tempo, 50}));
    EXPECT_NEAR(double(SoundingFrames(Render(10000))), double(C.Frames), 2.0);
  }
}

TEST_F(CadenzaSound, ResamplingInterpolatesBetweenSourceFrames) {
  // 0 then 0.5 at 22050 Hz: the output frame between them is their mean.
  const std::string Ramp = Folder_.Write("ramp.wav", Wave(22050, 1, 16, {0, 16384, 16384}));
  ASSERT_TRUE(Engine_.PlaySound(Ramp, {}));
  // Each source frame at 22050 Hz spans two output frames, so left samples 0, 2 and 4 belong to
  // frames 0, 1 and 2.
  const std::vector<float> Out = Render(6);
  EXPECT_FLOAT_EQ(Out[0], 0.0f);
  EXPECT_FLOAT_EQ(Out[2], 0.25f);
  EXPECT_FLOAT_EQ(Out[4], 0.5f);
}

TEST_F(CadenzaSound, SoundsAddUpAndTheSumIsClipped) {
  const std::string Quarter = Folder_.Write("quarter.wav", ConstantWave(44100, 16, {8192}, 100));
  for (int I = 0; I < 2; ++I) ASSERT_TRUE(Engine_.PlaySound(Quarter, {}));
  // Two sounds of 0.25 sum to 0.5 at frame 5.
  EXPECT_FLOAT_EQ(Render(10)[10], 0.5f);
  Engine_.StopSound();
  for (int I = 0; I < 6; ++I) ASSERT_TRUE(Engine_.PlaySound(Quarter, {}));
  // Six sounds sum to 1.5, which is clipped to 1.0.
  EXPECT_FLOAT_EQ(Render(10)[10], 1.0f);
}

TEST_F(CadenzaSound, TooManySoundsDropTheOldest) {
  const std::string Quarter = Folder_.Write("quarter.wav", ConstantWave(44100, 16, {8192}, 100));
  // PlaySound still succeeds past the limit. Only MaxVoices voices remain afterwards.
  for (size_t I = 0; I < TCadenzaMixer::MaxVoices + 8; ++I) ASSERT_TRUE(Engine_.PlaySound(Quarter, {}));
  EXPECT_EQ(Engine_.Mixer().SoundsPlaying(), TCadenzaMixer::MaxVoices);
}

TEST_F(CadenzaSound, ReservedSoundsPlayFromTheCacheUntilCancelled) {
  const std::string Path = Folder_.Write("cursor.wav", ConstantWave(44100, 16, {8192}, 100));
  ASSERT_TRUE(Engine_.ReserveSound(Path));
  std::filesystem::remove(Path);
  // The file is gone, so this play can only come from the reserved copy.
  EXPECT_TRUE(Engine_.PlaySound(Path, {}));
  EXPECT_GT(SoundingFrames(Render(200)), 0u);
  EXPECT_TRUE(Engine_.CancelSound(Path));
  // The cache entry and the file are both gone, so playing fails.
  EXPECT_FALSE(Engine_.PlaySound(Path, {}));
  EXPECT_EQ(SoundingFrames(Render(200)), 0u);
}

TEST_F(CadenzaSound, TermWaveSilencesAndForgetsUntilInitWave) {
  const std::string Path = Folder_.Write("cursor.wav", ConstantWave(44100, 16, {8192}, 1000));
  ASSERT_TRUE(Engine_.ReserveSound(Path));
  ASSERT_TRUE(Engine_.PlaySound(Path, {}));
  Engine_.TermWave();
  EXPECT_EQ(SoundingFrames(Render(200)), 0u);
  EXPECT_FALSE(Engine_.IsReserved(Path));
  // The file is still on disk, so this refusal follows from TermWave, not from the file.
  EXPECT_FALSE(Engine_.PlaySound(Path, {}));
  Engine_.InitWave();
  EXPECT_TRUE(Engine_.PlaySound(Path, {}));
}

TEST_F(CadenzaSound, UnplayableFilesPlayNothing) {
  const std::string Good = Folder_.Write("good.wav", ConstantWave(44100, 16, {8192}, 1000));
  // A missing file, text bytes, an empty file and the folder path itself. Play, reserve and the
  // static check must each refuse all of them.
  const std::string Files[] = {
      Folder_.File("missing.wav"),
      Folder_.Write("text.wav", {'h', 'e', 'l', 'l', 'o'}),
      Folder_.Write("empty.wav", {}),
      Folder_.File(""),  // the folder itself
  };
  ASSERT_TRUE(Engine_.PlaySound(Good, {}));
  for (const std::string& File : Files) {
    SCOPED_TRACE(File);
    EXPECT_FALSE(Engine_.PlaySound(File, {}));
    EXPECT_FALSE(Engine_.ReserveSound(File));
    EXPECT_FALSE(TCadenzaEngine::IsValidWave(File));
  }
  // The sound already playing is untouched.
  EXPECT_EQ(Engine_.Mixer().SoundsPlaying(), 1u);
  // 8192 / 32768 = 0.25 at full volume, so the good sound alone still fills frame 0.
  EXPECT_FLOAT_EQ(Render(10)[0], 0.25f);
}

}  // namespace
