// The music, sound and movie commands on a small game: the system musics (not the title's),
// sounds, skin and transitions a script changes; music played, faded, memorized and played
// again without its fade-in; sounds played or all stopped; and movies, which take the wave output
// of the audio library for themselves and give it back whether they played, could not be
// played, or were ended by a reset.
#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "graphics/PrismDraw.h"

namespace {

using TLine = TLcfEventScriptLine;
using ESlot = TLcfgSystem::EMusicSlot;

constexpr int32_t SystemMusicCode = 10660, SystemSoundCode = 10670, SkinCode = 10680, TransitionCode = 10690;
constexpr int32_t PlayMusicCode = 11510, FadeOutCode = 11520, MemorizeCode = 11530, PlayMemorizedCode = 11540;
constexpr int32_t SoundCode = 11550, MovieCode = 11560;

TLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "") {
  return {Code, 0, std::move(Text), std::move(Params)};
}
TLine SetVar(int32_t Id, int32_t Value) { return Line(10220, {0, Id, Id, 0, 0, Value}); }

// Map services that keep the whole music and sound records they were asked to play.
class TMediaServices : public TRecordingMapServices {
 public:
  void PlayMusic(const TLcfMusic& Music) override { PlayedMusic.push_back(Music); }
  void PlaySound(const TLcfSound& Sound) override { PlayedSounds.push_back(Sound); }
  std::vector<TLcfMusic> PlayedMusic;
  std::vector<TLcfSound> PlayedSounds;
};

// Script services whose movie is ended by the reset key.
class TResetDuringMovie : public TRecordingScriptServices {
 public:
  bool PlayMovie(const std::string& Name, const TRect& Area) override {
    TRecordingScriptServices::PlayMovie(Name, Area);
    throw EPrismDrawReset();
  }
};

TLcfMusic Music(std::string Name, int32_t FadeIn, int32_t Volume, int32_t Tempo, int32_t Balance) {
  TLcfMusic Result;
  Result.Name = std::move(Name);
  Result.FadeIn = FadeIn;
  Result.Volume = Volume;
  Result.Tempo = Tempo;
  Result.Balance = Balance;
  return Result;
}

}  // namespace

class MediaCommandsTest : public ScriptTest {
 protected:
  // Lines run to their end on the map interpreter, with the media services as the map's and
  // Scripts as the script services.
  void RunMedia(const std::vector<TLine>& Lines, TScriptServices& Scripts) {
    TLcfEventScriptList List;
    for (const TLine& L : Lines) List.Add(L);
    List.Add({});
    TLcfgScriptState& Interpreter = Game.State->Interpreter;
    Interpreter.Start(0, List);
    TScriptWorld W{TMapWorld{Game.Database, Game.MapTree, *Game.State, Game.Random, Media}, Message, Pool, Input_,
                   Audio, Scripts};
    for (int F = 0; F < 10 && Interpreter.IsRunning(); ++F) TLcfgScripter(W, Interpreter).UpdateMap();
  }
  void RunMedia(const std::vector<TLine>& Lines) { RunMedia(Lines, Services); }

  TMediaServices Media;
};

// ---- System settings ---------------------------------------------------------------------------

// Slots 0..6 are the battle, victory, inn, boat, ship, airship and game-over musics; the title
// music cannot be changed, and other values change nothing.
TEST_F(MediaCommandsTest, SystemMusicChangesItsSlotButNeverTheTitle) {
  struct TCase {
    int32_t Selector;
    int Slot;  // -1: none changes
  };
  const TCase Cases[] = {{0, int(ESlot::Battle)},  {1, int(ESlot::Victory)}, {2, int(ESlot::Inn)},
                         {3, int(ESlot::Boat)},    {4, int(ESlot::Ship)},    {5, int(ESlot::Airship)},
                         {6, int(ESlot::GameOver)}, {7, -1},                 {-1, -1}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Selector);
    for (TLcfMusic& Override : System().MusicOverrides) Override.Name.clear();
    RunMedia({Line(SystemMusicCode, {Case.Selector, 1, 2, 3, 4}, "Tune")});
    for (int Slot = 0; Slot < int(ESlot::Count); ++Slot) {
      const TLcfMusic& Now = System().GetSystemMusic(ESlot(Slot));
      if (Slot == Case.Slot)
        EXPECT_TRUE(Now == Music("Tune", 1, 2, 3, 4)) << Slot;
      else
        EXPECT_EQ(Now.Name, "(OFF)") << Slot;
    }
  }
}

TEST_F(MediaCommandsTest, SystemSoundsSkinAndTransitionsAreChangedWithinTheirRanges) {
  struct TCase {
    const char* Name;
    TLine Command;
    std::vector<std::string> Calls;
  };
  const TCase Cases[] = {
      {"first sound", Line(SystemSoundCode, {0, 90, 100, 50}, "Tick"), {"ChangeSystemSound 0 Tick"}},
      {"last sound", Line(SystemSoundCode, {11, 90, 100, 50}, "Gulp"), {"ChangeSystemSound 11 Gulp"}},
      {"no sound 12", Line(SystemSoundCode, {12, 90, 100, 50}, "Gulp"), {}},
      {"no sound -1", Line(SystemSoundCode, {-1, 90, 100, 50}, "Gulp"), {}},
      {"skin", Line(SkinCode, {1, 1}, "Blue"), {"ApplySkin"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Services.Take();
    RunMedia({Case.Command});
    EXPECT_EQ(Services.Take(), Case.Calls);
  }
  EXPECT_EQ(System().SkinFile(), "Blue");
  EXPECT_EQ(System().SkinTilingInForce(), 1);
  EXPECT_EQ(System().SkinFontInForce(), 1);

  RunMedia({Line(TransitionCode, {3, 14}), Line(TransitionCode, {6, 15}), Line(TransitionCode, {-1, 15})});
  for (size_t Occasion = 0; Occasion < TLcfgSystem::TransitionCount; ++Occasion)
    EXPECT_EQ(System().GetTransition(ESystemTransition(Occasion)), Occasion == 3 ? 14 : 0) << Occasion;
}

// ---- Music and sounds --------------------------------------------------------------------------

TEST_F(MediaCommandsTest, MusicPlaysFadesOutAndComesBackFromMemoryWithoutItsFadeIn) {
  System().CurrentMusic.Assign(Music("Field", 800, 70, 90, 40));
  RunMedia({Line(MemorizeCode, {}), Line(PlayMusicCode, {500, 80, 120, 30}, "Fight"), Line(FadeOutCode, {1500}),
            Line(PlayMemorizedCode, {})});
  ASSERT_EQ(Media.PlayedMusic.size(), 2u);
  EXPECT_TRUE(Media.PlayedMusic[0] == Music("Fight", 500, 80, 120, 30));
  EXPECT_TRUE(Media.PlayedMusic[1] == Music("Field", 0, 70, 90, 40));
  EXPECT_TRUE(System().MemorizedMusic == Music("Field", 800, 70, 90, 40));
  EXPECT_EQ(Services.Take(), std::vector<std::string>{"FadeOutMusic 1500"});
}

// "(OFF)" stops every sound effect in the library; any other name is played.
TEST_F(MediaCommandsTest, ASoundPlaysOrOffStopsAllSounds) {
  Audio.Take();
  RunMedia({Line(SoundCode, {90, 110, 40}, "Bell"), Line(SoundCode, {100, 100, 50}, "(OFF)")});
  ASSERT_EQ(Media.PlayedSounds.size(), 1u);
  EXPECT_EQ(Media.PlayedSounds[0].Name, "Bell");
  EXPECT_EQ(Media.PlayedSounds[0].Volume, 90);
  EXPECT_EQ(Media.PlayedSounds[0].Tempo, 110);
  EXPECT_EQ(Media.PlayedSounds[0].Balance, 40);
  EXPECT_EQ(Audio.Take(), std::vector<std::string>{"StopSound"});
}

// ---- Movies ------------------------------------------------------------------------------------

// Wave music stops at once before a movie; the wave output is the movie's while it plays and
// comes back with the reserved sounds whether it played or could not be played; then the
// music is taken up again without its fade-in and the script goes on.
TEST_F(MediaCommandsTest, AMovieHasTheWaveOutputAndGivesItBackPlayedOrNot) {
  System().SetVariable(5, 30);
  System().SetVariable(6, 40);
  struct TCase {
    const char* Name;
    std::vector<int32_t> Params;
    bool Wave, Plays;
    std::vector<std::string> Calls;
  };
  const TCase Cases[] = {
      {"plays", {0, 10, 20, 160, 120}, false, true, {"PlayMovie Intro 10 20 170 140", "ReserveSystemSounds"}},
      {"over wave music", {0, 10, 20, 160, 120}, true, true,
       {"FadeOutMusic 0", "PlayMovie Intro 10 20 170 140", "ReserveSystemSounds"}},
      {"place from variables", {1, 5, 6, 160, 120}, false, true, {"PlayMovie Intro 30 40 190 160", "ReserveSystemSounds"}},
      {"cannot be played", {0, 10, 20, 160, 120}, true, false,
       {"FadeOutMusic 0", "PlayMovie Intro 10 20 170 140", "ReserveSystemSounds"}},
      {"huge area", {0, INT_MAX, INT_MIN, INT_MAX, INT_MIN}, false, true,
       {"PlayMovie Intro 2147483647 -2147483648 2147483647 -2147483648", "ReserveSystemSounds"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().CurrentMusic.Assign(Music("Theme", 900, 100, 100, 50));
    System().SetVariable(1, 0);
    Services.MusicIsWave = Case.Wave;
    Services.MoviePlays = Case.Plays;
    Services.Take();
    Audio.Take();
    Media.PlayedMusic.clear();
    RunMedia({Line(MovieCode, Case.Params, "Intro"), SetVar(1, 1)});
    EXPECT_EQ(Services.Take(), Case.Calls);
    EXPECT_EQ(Audio.Take(), (std::vector<std::string>{"TermWave", "InitWave"}));
    ASSERT_EQ(Media.PlayedMusic.size(), 1u);
    EXPECT_TRUE(Media.PlayedMusic[0] == Music("Theme", 0, 100, 100, 50));
    EXPECT_EQ(System().CurrentMusic.FadeIn, 0);
    EXPECT_EQ(Var(1), 1);
  }
}

// The reset key ends a movie by a reset of the game: the wave output and the reserved sounds
// are back before the reset goes on, and nothing else of the script runs.
TEST_F(MediaCommandsTest, AMovieEndedByAResetGivesTheWaveOutputBackFirst) {
  TResetDuringMovie Resetting;
  Audio.Take();
  EXPECT_THROW(RunMedia({Line(MovieCode, {0, 0, 0, 320, 240}, "Intro"), SetVar(1, 1)}, Resetting), EPrismDrawReset);
  EXPECT_EQ(Audio.Take(), (std::vector<std::string>{"TermWave", "InitWave"}));
  EXPECT_EQ(Resetting.Take(), (std::vector<std::string>{"PlayMovie Intro 0 0 320 240", "ReserveSystemSounds"}));
  EXPECT_TRUE(Media.PlayedMusic.empty());
  EXPECT_EQ(Var(1), 0);
}
