// The built libcadenza.so as the player uses it: loaded through the bridge, running headless
// on the null sink, with its mix captured to a WAV file and read back.
#include "devices/CadenzaBridge.h"
#include "cadenza/AudioFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using namespace AudioFixtures;

namespace {

struct Frame {
  int Left, Right;
};

// The 16-bit stereo frames of a captured WAV file (the null sink writes a 44-byte header).
std::vector<Frame> CapturedFrames(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary);
  const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(File), {}};
  std::vector<Frame> Frames;
  if (Bytes.size() < 44) return Frames;
  const uint32_t DataBytes = uint32_t(Bytes[40] | Bytes[41] << 8 | Bytes[42] << 16 | Bytes[43] << 24);
  EXPECT_EQ(DataBytes, Bytes.size() - 44);
  auto Sample = [&](size_t At) { return int(int16_t(uint16_t(Bytes[At] | Bytes[At + 1] << 8))); };
  for (size_t At = 44; At + 4 <= Bytes.size(); At += 4) Frames.push_back({Sample(At), Sample(At + 2)});
  return Frames;
}

class CadenzaLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TESSERA_HEADLESS", "1", 1);
    setenv("TESSERA_AUDIO_CAPTURE", CapturePath_.c_str(), 1);
    ASSERT_TRUE(Bridge_.Load(TESSERA_BINARY_DIR)) << Bridge_.LastError();
    Bridge_.CadenzaCreate();
    Bridge_.CadenzaInitMidi();
    Bridge_.CadenzaInitWave();
  }
  void TearDown() override {
    Bridge_.CadenzaRelease();
    unsetenv("TESSERA_AUDIO_CAPTURE");
    unsetenv("TESSERA_HEADLESS");
  }

  ScratchFolder Folder_;
  std::string CapturePath_ = Folder_.File("capture.wav");
  TCadenzaBridge Bridge_;
};

TEST_F(CadenzaLibrary, CapturedMixShowsVolumeAndBalance) {
  // 0.2 s holding 0.5 at volume 50 and balance 25: left 0.25, right 0.125 of full scale.
  const std::string Sound = Folder_.Write("half.wav", ConstantWave(22050, 16, {16384}, 4410));
  ASSERT_EQ(Bridge_.CadenzaPlaySoundEx(Sound, 50, 100, 25), 1);
  // The null sink mixes in real time: wait well past the sound's end.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  Bridge_.CadenzaRelease();

  size_t Sounding = 0;
  for (const Frame& Frame : CapturedFrames(CapturePath_)) {
    if (Frame.Left == 0 && Frame.Right == 0) continue;
    ++Sounding;
    ASSERT_NEAR(Frame.Left, 8192, 1);
    ASSERT_NEAR(Frame.Right, 4096, 1);
  }
  EXPECT_NEAR(double(Sounding), 8820, 2);
}

TEST_F(CadenzaLibrary, SongsPlayAndBrokenFilesDoNot) {
  const std::string SongFile = Folder_.Write("song.mid", Song(4));
  ASSERT_EQ(Bridge_.CadenzaPlayMusic(SongFile), 1);
  Bridge_.CadenzaFadeInMusic(0);
  Bridge_.CadenzaSetMusicVolume(100);
  Bridge_.CadenzaSetMusicSpeed(100);
  Bridge_.CadenzaSetMusicPanpot(50);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Bridge_.CadenzaGetMusicPlaying(), 1);
  EXPECT_GT(Bridge_.CadenzaGetMidiTick(), 0);
  EXPECT_EQ(Bridge_.CadenzaGetMusicLooping(), 0);
  EXPECT_EQ(Bridge_.CadenzaPlaySoundEx(Folder_.File("missing.wav"), 100, 100, 50), 0);
  EXPECT_EQ(Bridge_.CadenzaCheckValidMidi(SongFile), 1);
  EXPECT_EQ(Bridge_.CadenzaCheckValidWave(SongFile), 0);
  Bridge_.CadenzaRelease();

  int Loudest = 0;
  for (const Frame& Frame : CapturedFrames(CapturePath_)) Loudest = std::max({Loudest, std::abs(Frame.Left), std::abs(Frame.Right)});
  EXPECT_GT(Loudest, 500);
}

}  // namespace
