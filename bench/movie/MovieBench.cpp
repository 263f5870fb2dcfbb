// What a movie costs: a 320x240 MPEG-1 program stream with MP2 sound, made here with FFmpeg's
// encoders, played through the display as the game plays it. The real-time run reports the
// share of one core it used while the movie ran at its own speed; the fast runs decode it
// as quickly as possible and report the same share as CPU time over the movie's length.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "graphics/PrismDraw.h"
#include "graphics/PrismMovie.h"
#include "movie/MovieMaker.h"
#include "platform/Platform.h"

namespace {

constexpr int Seconds = 4, FrameRate = 30;

const std::string& BenchMovie() {
  static const std::string Path = [] {
    const auto File = std::filesystem::temp_directory_path() / "tessera-bench-movie.mpg";
    TMovieRecipe Recipe;
    Recipe.Width = 320;
    Recipe.Height = 240;
    Recipe.FrameRate = FrameRate;
    Recipe.Frames = Seconds * FrameRate;
    Recipe.MaxBFrames = 2;
    // Moving gradients: every block changes from picture to picture, as in a real movie.
    Recipe.Pixel = [](int Frame, int X, int Y) {
      return TMovieRgb{uint8_t(X + Frame * 4), uint8_t(Y + Frame * 2), uint8_t((X ^ Y) + Frame)};
    };
    Recipe.AudioCodec = "mp2";
    Recipe.SampleRate = 44100;
    MakeMovie(File.string(), Recipe);
    return File.string();
  }();
  return Path;
}

double ThreadCpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

// Takes the sound as a device would, without playing it.
struct TDiscardSound : AudioStream {
  void Queue(const int16_t*, size_t Frames) override { Queued += Frames; }
  size_t QueuedFrames() override { return 0; }
  size_t Queued = 0;
};

void PlayAndReport(benchmark::State& State, bool Fast, bool WithSound) {
  const std::string& Movie = BenchMovie();
  PlatformOptions Options;
  Options.Headless = true;
  Options.FastClock = Fast;
  auto Device = MakeHeadlessPlatform(Options);
  TPrismDraw Draw(*Device);
  Draw.SetFrameRate(60);
  Draw.SetMaxLag(20);
  Draw.Initialize();
  TPrismMovie Player(Draw);
  TDiscardSound Sound;
  double Cpu = 0;
  for (auto _ : State) {
    const double Start = ThreadCpuSeconds();
    const bool Played = Player.PlayMovie(Movie, 0, 0, 320, 240, WithSound ? &Sound : nullptr);
    Cpu += ThreadCpuSeconds() - Start;
    if (!Played) State.SkipWithError("the bench movie did not play");
  }
  const double MovieSeconds = double(Seconds) * double(State.iterations());
  State.counters["core_percent"] = 100.0 * Cpu / MovieSeconds;
  State.counters["sound_frames"] = double(Sound.Queued);
}

void BM_MovieRealTime(benchmark::State& State) { PlayAndReport(State, false, false); }
void BM_MovieFast(benchmark::State& State) { PlayAndReport(State, true, false); }
void BM_MovieFastWithSound(benchmark::State& State) { PlayAndReport(State, true, true); }

}  // namespace

BENCHMARK(BM_MovieRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovieFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieFastWithSound)->Unit(benchmark::kMillisecond);
