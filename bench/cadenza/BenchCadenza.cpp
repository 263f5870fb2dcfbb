// Mixing cost: one second of output with eight WAV sounds and a song, rendered in the blocks
// the output device asks for. The counter "core_percent" is the CPU time spent per second of
// audio, as a percentage of one core.
#include "cadenza/CadenzaEngine.h"
#include "cadenza/AudioFixtures.h"

#include <benchmark/benchmark.h>

#include <ctime>

using namespace AudioFixtures;

namespace {

constexpr size_t BlockFrames = 1024;

struct Scene {
  ScratchFolder Folder;
  TCadenzaEngine Engine{TCadenzaOutput::Manual};
  std::vector<std::string> Sounds;
  std::string Song;

  Scene() {
    Engine.InitMidi();
    Engine.InitWave();
    // Eight sounds of every accepted shape, each longer than the second rendered.
    const struct {
      int Rate, Channels;
    } Shapes[] = {{11025, 1}, {22050, 1}, {22050, 2}, {44100, 1}, {44100, 2}, {48000, 2}, {32000, 1}, {8000, 1}};
    for (size_t I = 0; I < std::size(Shapes); ++I) {
      const std::string Name = "sound" + std::to_string(I) + ".wav";
      Sounds.push_back(Folder.Write(Name, ToneWave(Shapes[I].Rate, Shapes[I].Channels, 220.0 * double(I + 1),
                                                   Shapes[I].Rate * 3 / 2)));
      Engine.ReserveSound(Sounds.back());
    }
    // Eight instruments playing three-note chords: 24 notes at once.
    Song = Folder.Write("song.mid", AudioFixtures::Song(16, 8));
  }

  void RenderSecond(std::vector<float>& Block) {
    for (size_t Done = 0; Done < CadenzaOutputRate; Done += BlockFrames) {
      Engine.Mixer().Render(Block);
      benchmark::DoNotOptimize(Block.data());
    }
  }
};

double ThreadCpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) * 1e-9;
}

// Each iteration renders one second of audio, so CPU seconds per iteration times 100 is the
// share of one core that real-time output would take.
class CorePercent {
 public:
  explicit CorePercent(benchmark::State& State) : State_(State), Start_(ThreadCpuSeconds()) {}
  ~CorePercent() {
    if (State_.iterations() > 0)
      State_.counters["core_percent"] = 100.0 * (ThreadCpuSeconds() - Start_) / double(State_.iterations());
  }

 private:
  benchmark::State& State_;
  double Start_;
};

void BM_EightSoundsAndSong(benchmark::State& State) {
  Scene Scene;
  std::vector<float> Block(BlockFrames * 2);
  Scene.Engine.PlayMusic(Scene.Song);
  {
    CorePercent Measure(State);
    for (auto _ : State) {
      for (const std::string& Sound : Scene.Sounds) Scene.Engine.PlaySound(Sound, {80, 100, 50});
      Scene.RenderSecond(Block);
      Scene.Engine.StopSound();
    }
  }
  if (!Scene.Engine.MusicPlaying()) State.SkipWithError("the song did not play");
}
BENCHMARK(BM_EightSoundsAndSong)->Unit(benchmark::kMillisecond);

void BM_SongOnly(benchmark::State& State) {
  Scene Scene;
  std::vector<float> Block(BlockFrames * 2);
  Scene.Engine.PlayMusic(Scene.Song);
  CorePercent Measure(State);
  for (auto _ : State) Scene.RenderSecond(Block);
}
BENCHMARK(BM_SongOnly)->Unit(benchmark::kMillisecond);

void BM_EightSoundsOnly(benchmark::State& State) {
  Scene Scene;
  std::vector<float> Block(BlockFrames * 2);
  CorePercent Measure(State);
  for (auto _ : State) {
    for (const std::string& Sound : Scene.Sounds) Scene.Engine.PlaySound(Sound, {80, 120, 30});
    Scene.RenderSecond(Block);
    Scene.Engine.StopSound();
  }
}
BENCHMARK(BM_EightSoundsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
