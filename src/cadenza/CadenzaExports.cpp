// The exported C functions: each takes the library-wide lock and forwards to the one engine.
// The engine is created by CadenzaCreate and freed by CadenzaRelease, or at the latest when the
// library is unloaded, so that no output thread outlives the code it runs.
#include "cadenza/Cadenza.h"

#include "cadenza/CadenzaEngine.h"

#include <mutex>

namespace {

constexpr int32_t Version = 0x0100;

std::mutex ApiLock;
std::unique_ptr<TCadenzaEngine> Engine;

// Holds ApiLock for the whole call. Both "no engine" and a failed call return 0, so a caller
// cannot tell the two apart.
template <typename Action>
int32_t WithEngine(Action&& Do) {
  std::lock_guard Lock(ApiLock);
  if (!Engine) return 0;
  return Do(*Engine) ? 1 : 0;
}

// A null path is treated as a missing file.
std::string PathOf(const char* Path) { return Path != nullptr ? Path : ""; }

}  // namespace

extern "C" {

int32_t CadenzaGetVersion(void) { return Version; }

// Idempotent: a second call keeps the existing engine and still returns 1.
int32_t CadenzaCreate(void) {
  std::lock_guard Lock(ApiLock);
  if (!Engine) Engine = std::make_unique<TCadenzaEngine>(TCadenzaOutput::Automatic);
  return 1;
}

int32_t CadenzaRelease(void) {
  // Declared before the lock guard, so it is destroyed after the lock is released. The engine's
  // teardown, including stopping its output, therefore runs outside ApiLock.
  std::unique_ptr<TCadenzaEngine> Released;
  std::lock_guard Lock(ApiLock);
  Released = std::move(Engine);
  // Returns 1 only when an engine existed to release.
  return Released ? 1 : 0;
}

int32_t CadenzaInitMidi(void) { return WithEngine([](TCadenzaEngine& E) { return E.InitMidi(); }); }
int32_t CadenzaTermMidi(void) { return WithEngine([](TCadenzaEngine& E) { return E.TermMidi(); }); }
int32_t CadenzaInitWave(void) { return WithEngine([](TCadenzaEngine& E) { return E.InitWave(); }); }
int32_t CadenzaTermWave(void) { return WithEngine([](TCadenzaEngine& E) { return E.TermWave(); }); }

int32_t CadenzaPlayMusic(const char* Path) {
  return WithEngine([&](TCadenzaEngine& E) { return E.PlayMusic(PathOf(Path)); });
}
int32_t CadenzaFadeInMusic(int32_t Milliseconds) {
  return WithEngine([&](TCadenzaEngine& E) { return E.FadeInMusic(Milliseconds); });
}
int32_t CadenzaFadeOutMusic(int32_t Milliseconds) {
  return WithEngine([&](TCadenzaEngine& E) { return E.FadeOutMusic(Milliseconds); });
}
int32_t CadenzaStopMusic(void) { return WithEngine([](TCadenzaEngine& E) { return E.StopMusic(); }); }
int32_t CadenzaSetMusicVolume(int32_t Volume) {
  return WithEngine([&](TCadenzaEngine& E) { return E.SetMusicVolume(Volume); });
}
int32_t CadenzaSetMusicSpeed(int32_t Tempo) {
  return WithEngine([&](TCadenzaEngine& E) { return E.SetMusicSpeed(Tempo); });
}
int32_t CadenzaSetMusicPanpot(int32_t Balance) {
  return WithEngine([&](TCadenzaEngine& E) { return E.SetMusicPanpot(Balance); });
}
int32_t CadenzaGetMusicPlaying(void) {
  return WithEngine([](TCadenzaEngine& E) { return E.MusicPlaying(); });
}
int32_t CadenzaGetMusicLooping(void) {
  return WithEngine([](TCadenzaEngine& E) { return E.MusicLooping(); });
}
// The tick is a number, not a success flag, so this call takes the lock itself instead of using
// WithEngine. It returns 0 when there is no engine.
int32_t CadenzaGetMidiTick(void) {
  std::lock_guard Lock(ApiLock);
  return Engine ? Engine->MidiTick() : 0;
}
// A static check that needs neither the engine nor the lock, so it also works before
// CadenzaCreate.
int32_t CadenzaCheckValidMidi(const char* Path) {
  return TCadenzaEngine::IsValidMidi(PathOf(Path)) ? 1 : 0;
}

// Plays at volume 100, tempo 100 and balance 50.
int32_t CadenzaPlaySound(const char* Path) { return CadenzaPlaySoundEx(Path, 100, 100, 50); }
int32_t CadenzaPlaySoundEx(const char* Path, int32_t Volume, int32_t Tempo, int32_t Balance) {
  return WithEngine([&](TCadenzaEngine& E) {
    return E.PlaySound(PathOf(Path), TCadenzaLevels{Volume, Tempo, Balance});
  });
}
int32_t CadenzaStopSound(void) { return WithEngine([](TCadenzaEngine& E) { return E.StopSound(); }); }
// Goes through WithEngine, so with no engine nothing is cached and the call returns 0.
int32_t CadenzaReserveSound(const char* Path) {
  return WithEngine([&](TCadenzaEngine& E) { return E.ReserveSound(PathOf(Path)); });
}
int32_t CadenzaCancelSound(const char* Path) {
  return WithEngine([&](TCadenzaEngine& E) { return E.CancelSound(PathOf(Path)); });
}
// Caching is reserving: both keep the decoded sound until it is cancelled.
int32_t CadenzaCacheSound(const char* Path) { return CadenzaReserveSound(Path); }
int32_t CadenzaCheckValidWave(const char* Path) {
  return TCadenzaEngine::IsValidWave(PathOf(Path)) ? 1 : 0;
}

}  // extern "C"
