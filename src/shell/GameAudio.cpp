/*
 * Plays the music and sounds the system state names, finding files as "data" assets, and records
 * the playing music in the state so a repeated request does not restart it.
 */
#include "shell/GameAudio.h"

namespace {

// The system sounds that stay decoded in the library: cursor, decision, cancel and buzzer.
constexpr ESystemSound ReservedSounds[] = {ESystemSound::Cursor, ESystemSound::Decision,
                                           ESystemSound::Cancel, ESystemSound::Buzzer};
// A sound counts as reserved when its enum value is below the array's length (4), so this matches
// ReservedSounds only while those four are the enum's first values.
bool IsReserved(ESystemSound Sound) { return size_t(Sound) < std::size(ReservedSounds); }

constexpr const char* SoundOff = "(OFF)";

}  // namespace

TGameAudio::TGameAudio(TAudioLibrary& Library, const TGameFolder& Folder, TLcfgSystem& System)
    : Library_(Library), Folder_(Folder), System_(System) {}

std::string TGameAudio::FindMusicFile(const std::string& Name) const {
  // An empty path when no asset matches the name.
  return Folder_.FindAsset(Name, "data", EAssetList::Music).value_or("");
}

std::string TGameAudio::FindSoundFile(const std::string& Name) const {
  return Folder_.FindAsset(Name, "data", EAssetList::Sound).value_or("");
}

void TGameAudio::PlayMusic(const TLcfMusic& Music, bool Force) {
  // Example: the same name already playing with a new volume skips the restart and only changes
  // volume, tempo and balance below.
  if (Force || System_.MusicStopped || Music.Name != System_.CurrentMusic.Name) {
    // "(OFF)" is a name for silence and is never looked up as a file.
    if (Music.Name == SoundOff) {
      Library_.CadenzaStopMusic();
    } else {
      Library_.CadenzaPlayMusic(FindMusicFile(Music.Name));
      Library_.CadenzaFadeInMusic(Music.FadeIn);
    }
  }
  Library_.CadenzaSetMusicVolume(Music.Volume);
  Library_.CadenzaSetMusicSpeed(Music.Tempo);
  Library_.CadenzaSetMusicPanpot(Music.Balance);
  // Copied first: Music may be a reference into the state it is copied to.
  const TLcfMusic Copy = Music;
  System_.CurrentMusic.Assign(Copy);
  System_.MusicStopped = 0;
  // Runs even when the music was not restarted.
  if (OnMusicStarted) OnMusicStarted();
}

void TGameAudio::FadeOutMusic(int32_t Milliseconds) {
  // Once stopped, the next PlayMusic restarts even a song of the same name.
  if (System_.MusicStopped) return;
  Library_.CadenzaFadeOutMusic(Milliseconds);
  System_.MusicStopped = 1;
}

void TGameAudio::StopMusic() {
  Library_.CadenzaStopMusic();
  System_.MusicStopped = 1;
}

void TGameAudio::PlaySound(const TLcfSound& Sound) {
  // Skipped before the lookup, like music named "(OFF)".
  if (Sound.Name == SoundOff) return;
  Library_.CadenzaPlaySoundEx(FindSoundFile(Sound.Name), Sound.Volume, Sound.Tempo, Sound.Balance);
}

void TGameAudio::PlaySystemSound(ESystemSound Sound) { PlaySound(System_.GetSystemSound(Sound)); }

void TGameAudio::SetSystemSound(ESystemSound Sound, const TLcfSound& Value) {
  // The old file must be found before the state changes, since afterwards its name is gone and it
  // could not be cancelled.
  const std::string Before = FindSoundFile(System_.GetSystemSound(Sound).Name);
  System_.SetSystemSound(Sound, Value);
  if (!IsReserved(Sound)) return;
  Library_.CadenzaCancelSound(Before);
  Library_.CadenzaReserveSound(FindSoundFile(System_.GetSystemSound(Sound).Name));
}

void TGameAudio::ReserveSystemSounds() {
  for (ESystemSound Sound : ReservedSounds) {
    Library_.CadenzaReserveSound(FindSoundFile(System_.GetSystemSound(Sound).Name));
  }
}
