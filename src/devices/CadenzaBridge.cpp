/*
 * Loads the music and sound library with dlopen and resolves all 25 of its exported functions into
 * one table of typed pointers. Bindings lists each export name beside a Store instance that casts
 * the found address to the type of that name's slot. TryLoad walks this list and installs the
 * handle and the table together only when every name resolves. Load tries up to three places in
 * order and gathers each failure into LastError_. Every public wrapper goes through Call, which
 * answers 0 while no table is installed, so calls made before a successful Load, or after a failed
 * one, do nothing.
 */
#include "devices/CadenzaBridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <type_traits>

using NoArgs = int32_t (*)();
using IntArg = int32_t (*)(int32_t);
using PathArg = int32_t (*)(const char*);
using SoundArgs = int32_t (*)(const char*, int32_t, int32_t, int32_t);

// One pointer per export, each typed with the C signature its wrapper calls it with; the fields
// are filled only through Bindings.
struct TCadenzaBridge::Functions {
  NoArgs GetVersion, Create, Release, InitMidi, TermMidi, InitWave, TermWave;
  PathArg PlayMusic;
  IntArg FadeInMusic, FadeOutMusic;
  NoArgs StopMusic;
  IntArg SetMusicVolume, SetMusicSpeed, SetMusicPanpot;
  NoArgs GetMusicPlaying, GetMusicLooping, GetMidiTick;
  PathArg CheckValidMidi, PlaySound;
  SoundArgs PlaySoundEx;
  NoArgs StopSound;
  PathArg ReserveSound, CancelSound, CacheSound, CheckValidWave;
};

namespace {

using Functions = TCadenzaBridge::Functions;

// Where each exported name lands: the symbol's address is stored in its slot with the slot's
// own function type.
struct Binding {
  // Exact exported symbol name handed to dlsym.
  const char* Name;
  // The Store instance for the slot this name fills.
  void (*Store)(Functions&, void* Symbol);
};

// Slot is a pointer to a Functions member, and that member's own type drives the cast, so no cast
// has to be written out per slot.
template <auto Slot>
void Store(Functions& Table, void* Symbol) {
  using Pointer = std::remove_reference_t<decltype(Table.*Slot)>;
  Table.*Slot = reinterpret_cast<Pointer>(Symbol);
}

// Adding an export means adding a Functions slot and an entry here, and raising the size 25 in
// both places.
const std::array<Binding, 25>& Bindings() {
  static const std::array<Binding, 25> Table = {{
      {"CadenzaGetVersion", &Store<&Functions::GetVersion>},
      {"CadenzaCreate", &Store<&Functions::Create>},
      {"CadenzaRelease", &Store<&Functions::Release>},
      {"CadenzaInitMidi", &Store<&Functions::InitMidi>},
      {"CadenzaTermMidi", &Store<&Functions::TermMidi>},
      {"CadenzaInitWave", &Store<&Functions::InitWave>},
      {"CadenzaTermWave", &Store<&Functions::TermWave>},
      {"CadenzaPlayMusic", &Store<&Functions::PlayMusic>},
      {"CadenzaFadeInMusic", &Store<&Functions::FadeInMusic>},
      {"CadenzaFadeOutMusic", &Store<&Functions::FadeOutMusic>},
      {"CadenzaStopMusic", &Store<&Functions::StopMusic>},
      {"CadenzaSetMusicVolume", &Store<&Functions::SetMusicVolume>},
      {"CadenzaSetMusicSpeed", &Store<&Functions::SetMusicSpeed>},
      {"CadenzaSetMusicPanpot", &Store<&Functions::SetMusicPanpot>},
      {"CadenzaGetMusicPlaying", &Store<&Functions::GetMusicPlaying>},
      {"CadenzaGetMusicLooping", &Store<&Functions::GetMusicLooping>},
      {"CadenzaGetMidiTick", &Store<&Functions::GetMidiTick>},
      {"CadenzaCheckValidMidi", &Store<&Functions::CheckValidMidi>},
      {"CadenzaPlaySound", &Store<&Functions::PlaySound>},
      {"CadenzaPlaySoundEx", &Store<&Functions::PlaySoundEx>},
      {"CadenzaStopSound", &Store<&Functions::StopSound>},
      {"CadenzaReserveSound", &Store<&Functions::ReserveSound>},
      {"CadenzaCancelSound", &Store<&Functions::CancelSound>},
      {"CadenzaCacheSound", &Store<&Functions::CacheSound>},
      {"CadenzaCheckValidWave", &Store<&Functions::CheckValidWave>},
  }};
  return Table;
}

// dlerror returns null when no error is pending, so a fixed text takes its place.
std::string DlError() {
  const char* Message = dlerror();
  return Message != nullptr ? Message : "unknown loader error";
}

}  // namespace

// Deleter for Handle_; unique_ptr skips it for a null handle, so dlclose only ever sees handles
// that dlopen returned.
void TCadenzaBridge::HandleCloser::operator()(void* Handle) const { dlclose(Handle); }

TCadenzaBridge::TCadenzaBridge() = default;

// The library stops its own output when it is unloaded, so closing the handle is enough.
TCadenzaBridge::~TCadenzaBridge() {
  // The function pointers go first, so none of them is still held once the library is closed.
  Functions_.reset();
  Handle_.reset();
}

// Every place tried says why it failed, so the message names the real culprit.
void TCadenzaBridge::NoteFailure(const std::string& Reason) {
  // Joins reasons with "; " so the failures of one attempt read in the order the places were
  // tried.
  if (!LastError_.empty()) LastError_ += "; ";
  LastError_ += Reason;
}

bool TCadenzaBridge::Load(const std::string& PackageFolder) {
  // A second Load keeps the library already in place and leaves LastError_ untouched.
  if (Loaded()) return true;
  // Starts the report fresh; TryLoad clears it again on success.
  LastError_.clear();
  if (TryLoad(LibraryName)) return true;
  // The player's own folder is on its run path; it is tried by name as well, because a loader
  // that is called through a sanitizer's interceptor or a copy of the player without its run
  // path would not look there.
  if (const std::string Own = ProgramFolder(); !Own.empty() && TryLoad(Own + "/" + LibraryName)) return true;
  // An empty package folder means only the first two places are tried.
  if (PackageFolder.empty()) return false;
  // Adds a slash only when it is missing: "/games/pkg" and "/games/pkg/" both give
  // "/games/pkg/libcadenza.so".
  const bool EndsInDelimiter = PackageFolder.back() == '/';
  return TryLoad(PackageFolder + (EndsInDelimiter ? "" : "/") + LibraryName);
}

std::string TCadenzaBridge::ProgramFolder() {
  char Buffer[4096];
  // readlink writes no terminating zero, so the returned length marks the end of the path. A
  // failed read gives an empty folder, which Load skips, and a path longer than the buffer comes
  // back cut short.
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer - 1);
  if (Length <= 0) return {};
  const std::string Path(Buffer, size_t(Length));
  // Keeps everything before the last slash, so "/opt/game/player" gives "/opt/game"; with no
  // slash, rfind returns npos and the whole path is kept.
  return Path.substr(0, Path.rfind('/'));
}

bool TCadenzaBridge::Loaded() const { return Handle_ != nullptr; }

bool TCadenzaBridge::TryLoad(const std::string& File) {
  // RTLD_NOW resolves the library's own references at once, so a broken library fails here rather
  // than on a later call. RTLD_LOCAL keeps its symbols out of lookups for libraries loaded later.
  // The unique_ptr closes the handle on every early return.
  std::unique_ptr<void, HandleCloser> Handle(dlopen(File.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!Handle) {
    NoteFailure(DlError());
    return false;
  }
  // A fresh table is filled, so a library that lacks any export leaves the bridge unloaded.
  auto Loaded = std::make_unique<Functions>();
  for (const Binding& Binding : Bindings()) {
    void* Symbol = dlsym(Handle.get(), Binding.Name);
    if (Symbol == nullptr) {
      NoteFailure(File + " lacks " + Binding.Name);
      return false;
    }
    Binding.Store(*Loaded, Symbol);
  }
  // Handle and table are installed together, so Loaded() returning true means every slot is set.
  Handle_ = std::move(Handle);
  Functions_ = std::move(Loaded);
  // Drops the failures noted for places tried earlier in this Load.
  LastError_.clear();
  return true;
}

namespace {

// Calls through the given slot of Table with the arguments passed on; with no table installed it
// returns 0 without calling anything. One template serves every slot signature.
template <typename Pointer, typename... Args>
int32_t Call(const std::unique_ptr<Functions>& Table, Pointer Functions::*Slot, Args... Arguments) {
  return Table ? ((*Table).*Slot)(Arguments...) : 0;
}

}  // namespace

// GetVersion, CheckValidMidi, PlaySound, CacheSound and CheckValidWave are bridge-only calls
// outside TAudioLibrary, which is why they carry no override.
int32_t TCadenzaBridge::CadenzaGetVersion() { return Call(Functions_, &Functions::GetVersion); }
int32_t TCadenzaBridge::CadenzaCreate() { return Call(Functions_, &Functions::Create); }
int32_t TCadenzaBridge::CadenzaRelease() { return Call(Functions_, &Functions::Release); }
int32_t TCadenzaBridge::CadenzaInitMidi() { return Call(Functions_, &Functions::InitMidi); }
int32_t TCadenzaBridge::CadenzaTermMidi() { return Call(Functions_, &Functions::TermMidi); }
int32_t TCadenzaBridge::CadenzaInitWave() { return Call(Functions_, &Functions::InitWave); }
int32_t TCadenzaBridge::CadenzaTermWave() { return Call(Functions_, &Functions::TermWave); }

// Passes the string's character buffer, which stays valid only as long as Path does.
int32_t TCadenzaBridge::CadenzaPlayMusic(const std::string& Path) {
  return Call(Functions_, &Functions::PlayMusic, Path.c_str());
}
int32_t TCadenzaBridge::CadenzaFadeInMusic(int32_t Milliseconds) {
  return Call(Functions_, &Functions::FadeInMusic, Milliseconds);
}
int32_t TCadenzaBridge::CadenzaFadeOutMusic(int32_t Milliseconds) {
  return Call(Functions_, &Functions::FadeOutMusic, Milliseconds);
}
int32_t TCadenzaBridge::CadenzaStopMusic() { return Call(Functions_, &Functions::StopMusic); }
int32_t TCadenzaBridge::CadenzaSetMusicVolume(int32_t Volume) {
  return Call(Functions_, &Functions::SetMusicVolume, Volume);
}
int32_t TCadenzaBridge::CadenzaSetMusicSpeed(int32_t Tempo) {
  return Call(Functions_, &Functions::SetMusicSpeed, Tempo);
}
int32_t TCadenzaBridge::CadenzaSetMusicPanpot(int32_t Balance) {
  return Call(Functions_, &Functions::SetMusicPanpot, Balance);
}
int32_t TCadenzaBridge::CadenzaGetMusicPlaying() { return Call(Functions_, &Functions::GetMusicPlaying); }
int32_t TCadenzaBridge::CadenzaGetMusicLooping() { return Call(Functions_, &Functions::GetMusicLooping); }
int32_t TCadenzaBridge::CadenzaGetMidiTick() { return Call(Functions_, &Functions::GetMidiTick); }
int32_t TCadenzaBridge::CadenzaCheckValidMidi(const std::string& Path) {
  return Call(Functions_, &Functions::CheckValidMidi, Path.c_str());
}

int32_t TCadenzaBridge::CadenzaPlaySound(const std::string& Path) {
  return Call(Functions_, &Functions::PlaySound, Path.c_str());
}
int32_t TCadenzaBridge::CadenzaPlaySoundEx(const std::string& Path, int32_t Volume, int32_t Tempo,
                                           int32_t Balance) {
  return Call(Functions_, &Functions::PlaySoundEx, Path.c_str(), Volume, Tempo, Balance);
}
int32_t TCadenzaBridge::CadenzaStopSound() { return Call(Functions_, &Functions::StopSound); }
int32_t TCadenzaBridge::CadenzaReserveSound(const std::string& Path) {
  return Call(Functions_, &Functions::ReserveSound, Path.c_str());
}
int32_t TCadenzaBridge::CadenzaCancelSound(const std::string& Path) {
  return Call(Functions_, &Functions::CancelSound, Path.c_str());
}
int32_t TCadenzaBridge::CadenzaCacheSound(const std::string& Path) {
  return Call(Functions_, &Functions::CacheSound, Path.c_str());
}
int32_t TCadenzaBridge::CadenzaCheckValidWave(const std::string& Path) {
  return Call(Functions_, &Functions::CheckValidWave, Path.c_str());
}
