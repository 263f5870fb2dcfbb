// The game's music and sound player: plays what the system state names through the audio
// library, keeps the state's record of the music now playing, and keeps the four window sounds
// decoded in the library. It finds files in the game folder and the package; a name that finds
// no file reaches the library as an empty path and plays nothing.
#pragma once

#include <functional>
#include <string>

#include "data/GameFolder.h"
#include "devices/AudioLibrary.h"
#include "state/LGD_System.h"
#include "windows/WindowContext.h"

class TGameAudio : public TSystemSounds {
 public:
  TGameAudio(TAudioLibrary& Library, const TGameFolder& Folder, TLcfgSystem& System);

  std::string FindMusicFile(const std::string& Name) const;
  std::string FindSoundFile(const std::string& Name) const;
  // Starts Music unless it is already playing (Force starts it again); volume, tempo and balance
  // always follow Music.
  void PlayMusic(const TLcfMusic& Music, bool Force = false);
  void FadeOutMusic(int32_t Milliseconds);
  void StopMusic();
  void PlaySound(const TLcfSound& Sound);
  void PlaySystemSound(ESystemSound Sound) override;
  // A changed system sound; a window sound is decoded anew in the library.
  void SetSystemSound(ESystemSound Sound, const TLcfSound& Value);
  // The four window sounds (cursor, decision, cancel, buzzer) kept decoded; after a reset or a
  // load changed the state's overrides.
  void ReserveSystemSounds();

  // Called after a music was started, so the time it took does not count as lag.
  std::function<void()> OnMusicStarted;

 private:
  TAudioLibrary& Library_;
  const TGameFolder& Folder_;
  TLcfgSystem& System_;
};
