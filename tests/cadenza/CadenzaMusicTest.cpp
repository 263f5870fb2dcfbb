// Songs through the engine and the installed General MIDI sound font, rendered synchronously.
// The songs are made here: 120 beats a minute and 480 ticks a quarter note, so 960 ticks a second.
#include "cadenza/CadenzaEngine.h"
#include "cadenza/AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace AudioFixtures;

namespace {

// Output frames per second. Frame counts below, such as 8820 for 200 ms, follow from it.
constexpr size_t Rate = CadenzaOutputRate;
constexpr double TicksPerSecond = 960;

// Output is interleaved left and right, so Seconds * Rate frames need twice as many floats. Each
// call advances the engine by that much, so successive calls continue the song rather than restart
// it.
std::vector<float> Render(TCadenzaEngine& Engine, double Seconds) {
  std::vector<float> Out(size_t(Seconds * Rate) * 2);
  Engine.Mixer().Render(Out);
  return Out;
}

// From indexes the interleaved floats, not frames.
float Peak(const std::vector<float>& Out, size_t From = 0) {
  float Peak = 0;
  for (size_t I = From; I < Out.size(); ++I) Peak = std::max(Peak, std::fabs(Out[I]));
  return Peak;
}

class CadenzaMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine_.InitMidi()) << "the General MIDI sound font must be installed";
    // Two quarter notes: the song lasts one second, then wraps.
    SongPath_ = Folder_.Write("song.mid", Song(2));
  }

  ScratchFolder Folder_;
  std::string SongPath_;
  // Manual output only advances as Render pulls frames, so ticks follow rendered time. Declared
  // after Folder_, the engine is destroyed before the folder is removed.
  TCadenzaEngine Engine_{TCadenzaOutput::Manual};
};

TEST_F(CadenzaMusic, PlaysAudibleMusicAndReportsTicksAndLooping) {
  ASSERT_TRUE(Engine_.PlayMusic(SongPath_));
  const std::vector<float> First = Render(Engine_, 0.5);
  EXPECT_GT(Peak(First), 0.02f);
  EXPECT_TRUE(Engine_.MusicPlaying());
  EXPECT_FALSE(Engine_.MusicLooping());
  // 0.5 s at 960 ticks a second is 480 ticks. The margin of 20 ticks is about 21 ms.
  EXPECT_NEAR(Engine_.MidiTick(), 0.5 * TicksPerSecond, 20);

  Render(Engine_, 0.75);  // 1.25 s in: wrapped a quarter of a second ago
  EXPECT_TRUE(Engine_.MusicPlaying());
  EXPECT_TRUE(Engine_.MusicLooping());
  // The one-second song has wrapped once, so the tick is back to 0.25 s, which is 240 ticks.
  EXPECT_NEAR(Engine_.MidiTick(), 0.25 * TicksPerSecond, 20);
  EXPECT_GT(Peak(Render(Engine_, 0.25)), 0.02f);
}

TEST_F(CadenzaMusic, TempoChangesTheSpeedOfTicks) {
  struct Case {
    int Tempo;
    double Ticks;  // after 0.5 s
  } Cases[] = {{150, 720}, {50, 240}, {100, 480}, {400, 720}};
  // Ticks after 0.5 s are 480 * Tempo / 100: 150 gives 720 and 50 gives 240. 400 also gives 720,
  // so speed stops at 150.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Tempo);
    // Each PlayMusic restarts the ticks, so earlier cases add nothing.
    ASSERT_TRUE(Engine_.PlayMusic(SongPath_));
    Engine_.SetMusicSpeed(C.Tempo);
    Render(Engine_, 0.5);
    EXPECT_NEAR(Engine_.MidiTick(), C.Ticks, 20);
  }
}

TEST(CadenzaMusicLevels, VolumeAndBalanceScaleTheSynthOutput) {
  // Two engines render the same song from the same start; only the levels differ, so each
  // sample of the second is the first one's times volume times the side's balance factor.
  ScratchFolder Folder;
  const std::string SongFile = Folder.Write("song.mid", Song(2, 3));
  TCadenzaEngine Plain{TCadenzaOutput::Manual}, Levelled{TCadenzaOutput::Manual};
  for (TCadenzaEngine* Engine : {&Plain, &Levelled}) {
    ASSERT_TRUE(Engine->InitMidi());
    ASSERT_TRUE(Engine->PlayMusic(SongFile));
  }
  Levelled.SetMusicVolume(60);
  Levelled.SetMusicPanpot(25);  // left full, right half
  const std::vector<float> A = Render(Plain, 0.3), B = Render(Levelled, 0.3);
  // Guards against passing on silence, where every product is zero.
  ASSERT_GT(Peak(A), 0.02f);
  for (size_t I = 0; I < A.size(); I += 2) {
    // Even indices are left and odd are right. Left is volume 0.6 times balance factor 1; right is
    // 0.6 times 0.5, which is 0.3.
    ASSERT_NEAR(B[I], A[I] * 0.6f, 1e-6f) << I;
    ASSERT_NEAR(B[I + 1], A[I + 1] * 0.3f, 1e-6f) << I;
  }
}

TEST(CadenzaMusicLevels, FadeInRampsFromSilence) {
  ScratchFolder Folder;
  const std::string SongFile = Folder.Write("song.mid", Song(2));
  TCadenzaEngine Plain{TCadenzaOutput::Manual}, Faded{TCadenzaOutput::Manual};
  for (TCadenzaEngine* Engine : {&Plain, &Faded}) {
    ASSERT_TRUE(Engine->InitMidi());
    ASSERT_TRUE(Engine->PlayMusic(SongFile));
  }
  ASSERT_TRUE(Faded.FadeInMusic(200));  // 8820 frames
  const std::vector<float> A = Render(Plain, 0.3), B = Render(Faded, 0.3);
  for (size_t Frame = 0; Frame < A.size() / 2; ++Frame) {
    // A linear ramp: the gain is 0 at frame 0, 0.5 at frame 4410, and 1 from frame 8820 on. Only
    // the left side is checked.
    const float Gain = std::min(1.0f, float(Frame) / 8820.0f);
    ASSERT_NEAR(B[Frame * 2], A[Frame * 2] * Gain, 1e-4f) << Frame;
  }
}

TEST_F(CadenzaMusic, FadeOutEndsTheSong) {
  ASSERT_TRUE(Engine_.PlayMusic(SongPath_));
  Render(Engine_, 0.1);
  ASSERT_TRUE(Engine_.FadeOutMusic(100));
  EXPECT_TRUE(Engine_.MusicPlaying());
  const std::vector<float> Out = Render(Engine_, 0.3);
  EXPECT_FALSE(Engine_.MusicPlaying());
  EXPECT_EQ(Engine_.MidiTick(), 0);
  // The 100 ms fade ends 0.1 s into Out, and silence is checked from 0.11 s. The index counts
  // interleaved floats.
  EXPECT_EQ(Peak(Out, size_t(0.11 * Rate) * 2), 0.0f);
  // With nothing playing, a second fade-out is refused.
  EXPECT_FALSE(Engine_.FadeOutMusic(100));
}

TEST_F(CadenzaMusic, StopSilencesAtOnce) {
  ASSERT_TRUE(Engine_.PlayMusic(SongPath_));
  Render(Engine_, 0.1);
  EXPECT_TRUE(Engine_.StopMusic());
  EXPECT_FALSE(Engine_.MusicPlaying());
  EXPECT_EQ(Peak(Render(Engine_, 0.1)), 0.0f);
}

TEST_F(CadenzaMusic, AnUnplayableSongReplacesTheMusicWithSilence) {
  std::vector<uint8_t> Truncated = Song(2);
  Truncated.resize(Truncated.size() - 5);
  // A missing file, a song cut five bytes short, WAV bytes under a .mid name, and a song of no
  // length.
  const std::string Files[] = {
      Folder_.File("missing.mid"),
      Folder_.Write("truncated.mid", Truncated),
      Folder_.Write("sound.mid", ConstantWave(8000, 8, {1}, 10)),
      Folder_.Write("empty.mid", Song(0)),
  };
  for (const std::string& File : Files) {
    SCOPED_TRACE(File);
    // A playable song starts first, so each case shows that a failed PlayMusic also silences the
    // music already playing.
    ASSERT_TRUE(Engine_.PlayMusic(SongPath_));
    Render(Engine_, 0.05);
    EXPECT_FALSE(Engine_.PlayMusic(File));
    EXPECT_FALSE(Engine_.MusicPlaying());
    EXPECT_FALSE(Engine_.MusicLooping());
    EXPECT_EQ(Peak(Render(Engine_, 0.05)), 0.0f);
    EXPECT_FALSE(TCadenzaEngine::IsValidMidi(File));
  }
}

TEST(CadenzaMusicFont, WithoutASoundFontSongsPlayNothing) {
  ScratchFolder Folder;
  const std::string SongFile = Folder.Write("song.mid", Song(2));
  // Points the font lookup at a file that does not exist. EXPECT rather than ASSERT below lets
  // unsetenv run, so the variable does not reach later tests.
  setenv("TESSERA_SOUNDFONT", Folder.File("none.sf2").c_str(), 1);
  TCadenzaEngine Engine{TCadenzaOutput::Manual};
  EXPECT_FALSE(Engine.InitMidi());
  unsetenv("TESSERA_SOUNDFONT");
  EXPECT_FALSE(Engine.PlayMusic(SongFile));
  EXPECT_FALSE(Engine.MusicPlaying());
  EXPECT_EQ(Peak(Render(Engine, 0.05)), 0.0f);
}

}  // namespace
