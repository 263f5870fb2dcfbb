#include "graphics/PrismMovie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismDraw.h"
#include "movie/MovieMaker.h"

namespace {

// What the board held before the movie; far from every colour the test movies use.
constexpr uint16_t Backdrop = 0x1234;

struct Rgb565 {
  int R5, G6, B5;
};
Rgb565 Split(uint16_t Pixel) { return {Pixel >> 11, (Pixel >> 5) & 63, Pixel & 31}; }

// A movie colour lands in 5-6-5 as its top bits; encoding and bilinear scaling may move a
// channel by a step or two.
bool Near(uint16_t Pixel, TMovieRgb Colour) {
  const Rgb565 P = Split(Pixel);
  return std::abs(P.R5 - (Colour.Red >> 3)) <= 2 && std::abs(P.G6 - (Colour.Green >> 2)) <= 3 &&
         std::abs(P.B5 - (Colour.Blue >> 3)) <= 2;
}

// Picture i of the counting movie has red 25*i: red 5-bit levels 0, 3, 6, ... 28, three steps
// apart, so the nearest level names the picture.
TMovieRgb CountingColour(int Frame) { return {uint8_t(25 * Frame), uint8_t(255 - 25 * Frame), 128}; }
int PictureShown(uint16_t Pixel) { return int(std::lround(Split(Pixel).R5 * 8.0 / 25.0)); }

struct TCaptureSound : AudioStream {
  void Queue(const int16_t* Samples, size_t Frames) override {
    this->Samples.insert(this->Samples.end(), Samples, Samples + Frames * 2);
  }
  size_t QueuedFrames() override { return 0; }
  std::vector<int16_t> Samples;
};

PlatformOptions FastHeadless() {
  PlatformOptions Options;
  Options.Headless = true;
  Options.FastClock = true;
  return Options;
}

// A headless platform on the fast clock: a movie runs as fast as the machine allows, but its
// pictures are still timed by the display's frame clock.
struct HeadlessMovie : ::testing::Test {
  HeadlessMovie()
      : Device(MakeHeadlessPlatform(FastHeadless())), Draw(*Device), Movie(Draw) {
    Draw.SetFrameRate(60);
    Draw.SetMaxLag(20);
    Draw.Initialize();
    for (int32_t Y = 0; Y < Draw.Board().Height(); ++Y) {
      std::fill_n(Draw.Board().ScanLine(Y), Draw.Board().Width(), Backdrop);
    }
  }

  bool BoardIsBackdrop() {
    for (int32_t Y = 0; Y < Draw.Board().Height(); ++Y) {
      const uint16_t* Row = Draw.Board().ScanLine(Y);
      if (!std::all_of(Row, Row + Draw.Board().Width(), [](uint16_t P) { return P == Backdrop; })) {
        return false;
      }
    }
    return true;
  }

  std::string Make(const std::string& Name, const TMovieRecipe& Recipe) {
    const std::string Path = Folder / Name;
    MakeMovie(Path, Recipe);
    return Path;
  }

  TTestFolder Folder;
  std::unique_ptr<Platform> Device;
  TPrismDraw Draw;
  TPrismMovie Movie;
};

struct Format {
  const char* Name;
  const char* Container;
  const char* VideoCodec;
};
constexpr Format Formats[] = {
    {"clip.mpg", "mpeg", "mpeg1video"},
    {"clip.avi", "avi", "mjpeg"},
    {"clip4.avi", "avi", "mpeg4"},
};

TMovieRecipe Recipe(const Format& Kind) {
  TMovieRecipe Plan;
  Plan.Container = Kind.Container;
  Plan.VideoCodec = Kind.VideoCodec;
  return Plan;
}

}  // namespace

// Ten pictures at 25 per second last 400 ms: 24 display frames at 60 per second. Each picture is
// due at 40 ms times its number, so each shows for two or three display frames, in order.
TEST_F(HeadlessMovie, PlaysEveryPictureInOrderByItsTimeAndEnds) {
  for (const Format& Kind : Formats) {
    SCOPED_TRACE(Kind.Name);
    if (!HaveEncoder(Kind.VideoCodec)) continue;
    TMovieRecipe Plan = Recipe(Kind);
    Plan.Pixel = [](int Frame, int, int) { return CountingColour(Frame); };
    const std::string Path = Make(Kind.Name, Plan);

    std::vector<int> Shown;
    // The first frame to end is the game's own, before the movie began.
    Draw.OnFrameEnd = [&](uint64_t) {
      const uint16_t Pixel = Draw.Board().ScanLine(0)[0];
      if (Pixel != Backdrop) Shown.push_back(PictureShown(Pixel));
    };
    const uint64_t Before = Draw.FrameNumber();
    EXPECT_TRUE(Movie.PlayMovie(Path, 0, 0, 0, 0));
    const uint64_t Frames = Draw.FrameNumber() - Before;
    Draw.OnFrameEnd = nullptr;

    EXPECT_GE(Frames, 23u);
    EXPECT_LE(Frames, 26u);
    EXPECT_TRUE(std::is_sorted(Shown.begin(), Shown.end()));
    EXPECT_EQ(std::set<int>(Shown.begin(), Shown.end()), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int Picture = 0; Picture < 10; ++Picture) {
      const auto Count = std::count(Shown.begin(), Shown.end(), Picture);
      EXPECT_TRUE(Count == 2 || Count == 3) << "picture " << Picture << " shown " << Count;
    }
    EXPECT_FALSE(Movie.MoviePlaying());
    EXPECT_TRUE(BoardIsBackdrop()) << "the game screen comes back after the movie";
  }
}

// The movie covers its rectangle, clipped to the board, scaled to the asked size (the movie's
// own 64x48 for sizes of 0 or less), and nothing else.
TEST_F(HeadlessMovie, CoversItsRectangleClippedToTheBoard) {
  struct Case {
    int32_t X, Y, Width, Height;
    TRect Covered;
  };
  const Case Cases[] = {
      {100, 50, 0, 0, {100, 50, 164, 98}},
      {100, 50, -5, 96, {100, 50, 164, 146}},
      {10, 20, 128, 96, {10, 20, 138, 116}},
      {300, 220, 64, 48, {300, 220, 320, 240}},
      {-32, -16, 64, 48, {0, 0, 32, 32}},
      {0, 0, 320, 240, {0, 0, 320, 240}},
      {400, 0, 64, 48, {}},
  };
  const TMovieRgb Colour{200, 40, 120};
  const std::string Path = Make("solid.mpg", TMovieRecipe{});
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "at " << C.X << "," << C.Y << " size " << C.Width << "x" << C.Height);
    int Checked = 0;
    Draw.OnFrameEnd = [&](uint64_t) {
      // The first frame to end is the game's own; the second shows the movie's first picture.
      if (++Checked != 2) return;
      EXPECT_TRUE(Movie.MoviePlaying());
      const int32_t W = C.Width > 0 ? C.Width : 64, H = C.Height > 0 ? C.Height : 48;
      EXPECT_EQ(Movie.MovieRect(), (TRect{C.X, C.Y, C.X + W, C.Y + H}));
      int Wrong = 0;
      for (int32_t Y = 0; Y < 240; ++Y) {
        for (int32_t X = 0; X < 320; ++X) {
          const bool Inside = X >= C.Covered.Left && X < C.Covered.Right && Y >= C.Covered.Top &&
                              Y < C.Covered.Bottom;
          const uint16_t Pixel = Draw.Board().ScanLine(Y)[X];
          Wrong += Inside ? !Near(Pixel, Colour) : Pixel != Backdrop;
        }
      }
      EXPECT_EQ(Wrong, 0);
    };
    EXPECT_TRUE(Movie.PlayMovie(Path, C.X, C.Y, C.Width, C.Height));
    EXPECT_GE(Checked, 2);
    EXPECT_EQ(Movie.MovieRect(), TRect{});
    EXPECT_TRUE(BoardIsBackdrop());
  }
  Draw.OnFrameEnd = nullptr;
}

// The tone is resampled to 16-bit stereo at 44100 Hz: 0.4 s of it is 17640 frames, the same on
// both channels, with the RMS of a sine of amplitude 8000 (8000 / sqrt 2 = 5657).
TEST_F(HeadlessMovie, SoundGoesToTheStreamAsStereoAt44100) {
  struct Case {
    const char* Name;
    const char* Container;
    const char* VideoCodec;
    const char* AudioCodec;
    int SampleRate;
    size_t Fewest, Most;
  };
  // Uncompressed sound comes through whole; MP2 pads its last frame of 1152 samples.
  const Case Cases[] = {
      {"tone.avi", "avi", "mjpeg", "pcm_s16le", 22050, 17640 - 64, 17640 + 64},
      {"tone.mpg", "mpeg", "mpeg1video", "mp2", 44100, 17640 - 64, 18432 + 2304},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!HaveEncoder(C.VideoCodec) || !HaveEncoder(C.AudioCodec)) continue;
    TMovieRecipe Recipe;
    Recipe.Container = C.Container;
    Recipe.VideoCodec = C.VideoCodec;
    Recipe.AudioCodec = C.AudioCodec;
    Recipe.SampleRate = C.SampleRate;
    const std::string Path = Make(C.Name, Recipe);
    TCaptureSound Sound;
    EXPECT_TRUE(Movie.PlayMovie(Path, 0, 0, 0, 0, &Sound));
    const size_t Frames = Sound.Samples.size() / 2;
    EXPECT_GE(Frames, C.Fewest);
    EXPECT_LE(Frames, C.Most);
    double Sum = 0;
    int Differ = 0;
    for (size_t I = 0; I < Frames; ++I) {
      Differ += Sound.Samples[2 * I] != Sound.Samples[2 * I + 1];
      Sum += double(Sound.Samples[2 * I]) * Sound.Samples[2 * I];
    }
    EXPECT_EQ(Differ, 0);
    EXPECT_NEAR(std::sqrt(Sum / double(std::max<size_t>(Frames, 1))), 5657.0, 600.0);
  }
}

// A file that cannot be opened or decoded is skipped at once: no display frame runs and the
// board keeps the game screen.
TEST_F(HeadlessMovie, UnplayableFilesAreSkipped) {
  const std::string Good = Make("good.mpg", TMovieRecipe{});
  std::string GoodBytes;
  {
    std::ifstream In(Good, std::ios::binary);
    GoodBytes.assign(std::istreambuf_iterator<char>(In), {});
  }
  std::mt19937 Random(7);
  std::string Garbage(65536, '\0');
  for (char& Byte : Garbage) Byte = char(Random());
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const Case Cases[] = {
      {"empty.mpg", ""},
      {"garbage.mpg", Garbage},
      {"garbage.avi", "RIFF\x10\0\0\0AVI LIST" + Garbage},
      {"header.mpg", GoodBytes.substr(0, 40)},
      {"text.mpg", "This is not a movie.\n"},
      {"playlist.mpg", "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:9/x.mpg\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Path = Folder.Write(C.Name, C.Bytes);
    const uint64_t Before = Draw.FrameNumber();
    EXPECT_FALSE(Movie.PlayMovie(Path, 0, 0, 0, 0));
    EXPECT_EQ(Draw.FrameNumber(), Before);
    EXPECT_TRUE(BoardIsBackdrop());
    EXPECT_FALSE(Movie.MoviePlaying());
  }
  EXPECT_FALSE(Movie.PlayMovie(Folder / "missing.mpg", 0, 0, 0, 0));
  Draw.UseMovie = false;
  const uint64_t Before = Draw.FrameNumber();
  EXPECT_FALSE(Movie.PlayMovie(Good, 0, 0, 0, 0)) << "movies are off";
  EXPECT_EQ(Draw.FrameNumber(), Before);
}

// The movie sound's device: none headless; otherwise it holds what was queued, counted in
// frames of 16-bit samples for every channel (SDL's silent driver stands in for a sound card).
TEST(MovieSound, TheDeviceCountsQueuedFramesOfAllChannels) {
  EXPECT_EQ(OpenAudioStream(44100, 2, true), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::unique_ptr<AudioStream> Sound = OpenAudioStream(44100, 2, false);
  ASSERT_NE(Sound, nullptr);
  const std::vector<int16_t> Second(44100 * 2, 100);
  Sound->Queue(Second.data(), 44100);
  // The silent driver takes its samples in real time, a period at a time.
  EXPECT_LE(Sound->QueuedFrames(), 44100u);
  EXPECT_GT(Sound->QueuedFrames(), 22050u);
}

// A movie damaged after its start plays what it can and ends; nothing it holds can crash it or
// keep it going past a few seconds of display frames.
TEST_F(HeadlessMovie, DamagedMoviesEndSafely) {
  for (const Format& Kind : Formats) {
    if (!HaveEncoder(Kind.VideoCodec)) continue;
    TMovieRecipe Plan = Recipe(Kind);
    Plan.Frames = 30;
    Plan.Pixel = [](int Frame, int X, int Y) {
      return TMovieRgb{uint8_t(X * 4 + Frame), uint8_t(Y * 5), uint8_t(Frame * 8)};
    };
    const std::string Path = Make(Kind.Name, Plan);
    std::string Bytes;
    {
      std::ifstream In(Path, std::ios::binary);
      Bytes.assign(std::istreambuf_iterator<char>(In), {});
    }
    std::mt19937 Random(11);
    int Played = 0;
    for (int Damage = 0; Damage < 24; ++Damage) {
      SCOPED_TRACE(testing::Message() << Kind.Name << " damage " << Damage);
      std::string Damaged = Bytes;
      if (Damage % 3 == 0) {
        Damaged.resize(Damaged.size() * size_t(Damage + 1) / 26);
      } else {
        const size_t From = Bytes.size() / 8 + Random() % (Bytes.size() * 3 / 4);
        const size_t Count = 1 + Random() % (Damage % 3 == 1 ? 8 : 512);
        for (size_t I = From; I < std::min(Damaged.size(), From + Count); ++I) Damaged[I] = char(Random());
      }
      const std::string File = Folder.Write(std::string("damaged-") + Kind.Name, Damaged);
      const uint64_t Before = Draw.FrameNumber();
      Played += Movie.PlayMovie(File, 10, 10, 0, 0);
      EXPECT_LE(Draw.FrameNumber() - Before, 600u);
      EXPECT_TRUE(BoardIsBackdrop());
    }
    // Most damage leaves the start of the movie intact, and that part plays.
    EXPECT_GE(Played, 12) << Kind.Name;
  }
}

namespace {

// The game loop on a platform whose window can be closed and whose keys can be pressed.
struct LoopMovie : ::testing::Test {
  LoopMovie() : Draw(Device), Movie(Draw) {
    Draw.SetFrameRate(60);
    Draw.SetMaxLag(20);
    Draw.Initialize();
    Draw.Board().FillRect({0, 0, 320, 240}, TPrismRgb{0, 0, 0});
  }
  TTestFolder Folder;
  TFakePlatform Device;
  TPrismDraw Draw;
  TPrismMovie Movie;
};

}  // namespace

// No key ends a movie, but F12 returns to the title and closing the window ends the game, both
// in the middle of a movie; the movie lets go of the screen on the way out.
TEST_F(LoopMovie, ResetAndCloseEndAMovieThroughTheDisplay) {
  const std::string Path = Folder / "long.mpg";
  TMovieRecipe Recipe;
  Recipe.Frames = 100;
  MakeMovie(Path, Recipe);
  struct Case {
    const char* Name;
    bool PressF12;
    int Entries;
  };
  const Case Cases[] = {{"F12", true, 2}, {"close", false, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Device.CloseNow = false;
    int Entries = 0, FramesInMovie = 0;
    bool Returned = false, PlayingAfter = true;
    Draw.OnMain = [&] {
      if (++Entries > 1) {
        Device.CloseNow = true;
        return;
      }
      try {
        Movie.PlayMovie(Path, 0, 0, 0, 0);
        Returned = true;
      } catch (...) {
        PlayingAfter = Movie.MoviePlaying();
        throw;
      }
    };
    Draw.OnFrameEnd = [&](uint64_t) {
      if (Entries != 1 || ++FramesInMovie != 5) return;
      // Keys other than F12 do nothing to a movie.
      Device.InjectKey(VirtualKey::Return, true);
      Device.InjectKey(VirtualKey::Escape, true);
      if (C.PressF12) {
        Device.InjectKey(VirtualKey::F(12), true);
      } else {
        Device.CloseNow = true;
      }
    };
    EXPECT_EQ(Draw.Run("test"), 0);
    EXPECT_FALSE(Returned);
    EXPECT_FALSE(PlayingAfter);
    EXPECT_EQ(Entries, C.Entries);
    EXPECT_LT(FramesInMovie, 10);
    EXPECT_EQ(Draw.Board().ScanLine(0)[0], 0) << "the board under the movie is given back";
    Device.InjectKey(VirtualKey::Return, false);
    Device.InjectKey(VirtualKey::Escape, false);
    Device.InjectKey(VirtualKey::F(12), false);
    Device.Presses.clear();
  }
}
