#include "shell/GameAudio.h"

namespace {

// The system sounds that stay decoded in the library: cursor, decision, cancel and buzzer.
constexpr ESystemSound ReservedSounds[] = {ESystemSound::Cursor, ESystemSound::Decision,
                                           ESystemSound::Cancel, ESystemSound::Buzzer};
bool IsReserved(ESystemSound sound) { return size_t(sound) < std::size(ReservedSounds); }

constexpr const char* SoundOff = "(OFF)";

}  // namespace

TGameAudio::TGameAudio(TAudioLibrary& library, const TGameFolder& folder, TLcfgSystem& system)
    : Library(library), Folder(folder), System(system) {}

std::string TGameAudio::FindMusicFile(const std::string& name) const {
  return Folder.FindAsset(name, "data", EAssetList::Music).value_or("");
}

std::string TGameAudio::FindSoundFile(const std::string& name) const {
  return Folder.FindAsset(name, "data", EAssetList::Sound).value_or("");
}

void TGameAudio::PlayMusic(const TLcfMusic& music, bool force) {
  if (force || System.MusicStopped || music.Name != System.CurrentMusic.Name) {
    if (music.Name == SoundOff) {
      Library.CadenzaStopMusic();
    } else {
      Library.CadenzaPlayMusic(FindMusicFile(music.Name));
      Library.CadenzaFadeInMusic(music.FadeIn);
    }
  }
  Library.CadenzaSetMusicVolume(music.Volume);
  Library.CadenzaSetMusicSpeed(music.Tempo);
  Library.CadenzaSetMusicPanpot(music.Balance);
  // Copied first: Music may be a reference into the state it is copied to.
  const TLcfMusic copy = music;
  System.CurrentMusic.Assign(copy);
  System.MusicStopped = 0;
  if (OnMusicStarted) OnMusicStarted();
}

void TGameAudio::FadeOutMusic(int32_t milliseconds) {
  if (System.MusicStopped) return;
  Library.CadenzaFadeOutMusic(milliseconds);
  System.MusicStopped = 1;
}

void TGameAudio::StopMusic() {
  Library.CadenzaStopMusic();
  System.MusicStopped = 1;
}

void TGameAudio::PlaySound(const TLcfSound& sound) {
  if (sound.Name == SoundOff) return;
  Library.CadenzaPlaySoundEx(FindSoundFile(sound.Name), sound.Volume, sound.Tempo, sound.Balance);
}

void TGameAudio::PlaySystemSound(ESystemSound sound) { PlaySound(System.GetSystemSound(sound)); }

void TGameAudio::SetSystemSound(ESystemSound sound, const TLcfSound& value) {
  const std::string before = FindSoundFile(System.GetSystemSound(sound).Name);
  System.SetSystemSound(sound, value);
  if (!IsReserved(sound)) return;
  Library.CadenzaCancelSound(before);
  Library.CadenzaReserveSound(FindSoundFile(System.GetSystemSound(sound).Name));
}

void TGameAudio::ReserveSystemSounds() {
  for (ESystemSound sound : ReservedSounds) {
    Library.CadenzaReserveSound(FindSoundFile(System.GetSystemSound(sound).Name));
  }
}
