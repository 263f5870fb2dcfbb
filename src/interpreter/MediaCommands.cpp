// The commands of music, sounds and movies, and the system settings behind them: the system
// musics and sounds, the window skin and the screen transitions. Music and sounds play through
// the map's services, which keep the system state's record of what is playing; a movie takes
// the wave output of the audio library for itself while it plays.
#include <cstdint>
#include <iterator>
#include <string>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/Saturate.h"

namespace {

constexpr const char* SoundOff = "(OFF)";

// The slots a script may change, in the order of the line's first parameter; the title's music
// is not among them.
constexpr TLcfgSystem::EMusicSlot ChangeableMusic[] = {
    TLcfgSystem::EMusicSlot::Battle, TLcfgSystem::EMusicSlot::Victory, TLcfgSystem::EMusicSlot::Inn,
    TLcfgSystem::EMusicSlot::Boat,   TLcfgSystem::EMusicSlot::Ship,    TLcfgSystem::EMusicSlot::Airship,
    TLcfgSystem::EMusicSlot::GameOver,
};

// A selector from a script names one of Count entries, or none.
bool Selects(int32_t Index, size_t Count) { return Index >= 0 && size_t(Index) < Count; }

// A music record of the line's text with its settings from parameter First on: fade-in,
// volume, tempo, balance.
TLcfMusic MusicOf(const TScriptCommand& C, int32_t First) {
  TLcfMusic Music;
  Music.Name = C.Text();
  Music.FadeIn = C.P(First);
  Music.Volume = C.P(First + 1);
  Music.Tempo = C.P(First + 2);
  Music.Balance = C.P(First + 3);
  return Music;
}

// A sound record of the line's text with volume, tempo and balance from parameter First on.
TLcfSound SoundOf(const TScriptCommand& C, int32_t First) {
  TLcfSound Sound;
  Sound.Name = C.Text();
  Sound.Volume = C.P(First);
  Sound.Tempo = C.P(First + 1);
  Sound.Balance = C.P(First + 2);
  return Sound;
}

// ---- System settings ---------------------------------------------------------------------------

void ChangeSystemMusic(TScriptCommand& C) {
  if (!Selects(C.P(0), std::size(ChangeableMusic))) return;
  C.System().SetSystemMusic(ChangeableMusic[size_t(C.P(0))], MusicOf(C, 1));
}

void ChangeSystemSound(TScriptCommand& C) {
  if (!Selects(C.P(0), TLcfgSystem::SoundCount)) return;
  C.World().Services.ChangeSystemSound(ESystemSound(C.P(0)), SoundOf(C, 1));
}

void ChangeSkin(TScriptCommand& C) {
  C.System().SetSkin(C.Text(), C.P(0), C.P(1));
  C.World().Services.ApplySkin();
}

void ChangeTransition(TScriptCommand& C) {
  if (!Selects(C.P(0), TLcfgSystem::TransitionCount)) return;
  C.System().SetTransition(ESystemTransition(C.P(0)), uint8_t(C.P(1)));
}

// ---- Music and sounds --------------------------------------------------------------------------

void PlayMusic(TScriptCommand& C) { C.World().Map.Services.PlayMusic(MusicOf(C, 0)); }

void FadeOutMusic(TScriptCommand& C) { C.World().Services.FadeOutMusic(C.P(0)); }

void MemorizeMusic(TScriptCommand& C) { C.System().MemorizedMusic = C.System().CurrentMusic; }

// The memorized music comes back as it was left, without fading in again.
void PlayMemorizedMusic(TScriptCommand& C) {
  TLcfMusic Music = C.System().MemorizedMusic;
  Music.FadeIn = 0;
  C.World().Map.Services.PlayMusic(Music);
}

void PlaySound(TScriptCommand& C) {
  if (C.Text() == SoundOff)
    C.World().Audio.CadenzaStopSound();
  else
    C.World().Map.Services.PlaySound(SoundOf(C, 0));
}

// ---- Movies ------------------------------------------------------------------------------------

// The movie's place as it stands or (p0 not 0) from the variables it names, and its size.
TRect MovieArea(const TScriptCommand& C) {
  const int32_t X = C.P(0) != 0 ? C.System().GetVariable(C.P(1)) : C.P(1);
  const int32_t Y = C.P(0) != 0 ? C.System().GetVariable(C.P(2)) : C.P(2);
  return {X, Y, Saturated(int64_t(X) + C.P(3)), Saturated(int64_t(Y) + C.P(4))};
}

// The movie had the wave output to itself; the sounds the windows keep ready went with it.
void RestoreWaveOutput(TScriptWorld& World) {
  World.Audio.CadenzaInitWave();
  World.Services.ReserveSystemSounds();
}

// Plays the movie with the wave output stopped, and gives it back also when the movie is ended
// by the reset key or the window closing, which go on through here.
void PlayWithoutWaveOutput(TScriptWorld& World, const std::string& Name, const TRect& Area) {
  World.Audio.CadenzaTermWave();
  try {
    World.Services.PlayMovie(Name, Area);
    // Keys pressed during the movie do not act on what follows it.
    World.Input.Update();
  } catch (...) {
    RestoreWaveOutput(World);
    throw;
  }
  RestoreWaveOutput(World);
}

// A movie's sound cannot play beside wave music, which stops at once. A movie that cannot be
// found or played is skipped: the game goes on, and its music, which may have been stopped for
// the movie, is taken up again as after one that played.
void PlayMovie(TScriptCommand& C) {
  TScriptWorld& World = C.World();
  if (World.Services.CurrentMusicIsWave()) World.Services.FadeOutMusic(0);
  PlayWithoutWaveOutput(World, C.Text(), MovieArea(C));
  TLcfMusic& Music = C.System().CurrentMusic;
  Music.FadeIn = 0;
  World.Map.Services.PlayMusic(Music);
}

constexpr TCommandEntry Commands[] = {
    {10660, ChangeSystemMusic},
    {10670, ChangeSystemSound},
    {10680, ChangeSkin},
    {10690, ChangeTransition},
    {11510, PlayMusic},
    {11520, FadeOutMusic},
    {11530, MemorizeMusic},
    {11540, PlayMemorizedMusic},
    {11550, PlaySound},
    {11560, PlayMovie},
};

}  // namespace

std::span<const TCommandEntry> MediaCommands() { return Commands; }
