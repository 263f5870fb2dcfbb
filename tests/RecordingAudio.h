// An audio library that records the calls the game makes, one line per call.
#pragma once

#include <string>
#include <vector>

#include "devices/AudioLibrary.h"

// Stands in for the audio library in tests and logs each command as one line of text in Calls.
// Every logged method returns 0 through Log. The three getters return 0 without logging anything.
// Take hands over the log and starts a new one.
class TRecordingAudio : public TAudioLibrary {
 public:
  int32_t CadenzaCreate() override { return Log("Create"); }
  int32_t CadenzaRelease() override { return Log("Release"); }
  int32_t CadenzaInitMidi() override { return Log("InitMidi"); }
  int32_t CadenzaTermMidi() override { return Log("TermMidi"); }
  int32_t CadenzaInitWave() override { return Log("InitWave"); }
  int32_t CadenzaTermWave() override { return Log("TermWave"); }
  int32_t CadenzaPlayMusic(const std::string& Path) override { return Log("PlayMusic " + Path); }
  int32_t CadenzaFadeInMusic(int32_t Ms) override { return Log("FadeInMusic " + std::to_string(Ms)); }
  int32_t CadenzaFadeOutMusic(int32_t Ms) override { return Log("FadeOutMusic " + std::to_string(Ms)); }
  int32_t CadenzaStopMusic() override { return Log("StopMusic"); }
  int32_t CadenzaSetMusicVolume(int32_t V) override { return Log("Volume " + std::to_string(V)); }
  int32_t CadenzaSetMusicSpeed(int32_t V) override { return Log("Speed " + std::to_string(V)); }
  int32_t CadenzaSetMusicPanpot(int32_t V) override { return Log("Panpot " + std::to_string(V)); }
  // The getters are not logged, so Calls holds only the commands the game sent.
  int32_t CadenzaGetMusicPlaying() override { return 0; }
  int32_t CadenzaGetMusicLooping() override { return 0; }
  int32_t CadenzaGetMidiTick() override { return 0; }
  // Logs the path, volume, tempo and balance in that order, separated by single spaces.
  int32_t CadenzaPlaySoundEx(const std::string& Path, int32_t Volume, int32_t Tempo, int32_t Balance) override {
    return Log("PlaySound " + Path + " " + std::to_string(Volume) + " " + std::to_string(Tempo) + " " +
               std::to_string(Balance));
  }
  int32_t CadenzaStopSound() override { return Log("StopSound"); }
  int32_t CadenzaReserveSound(const std::string& Path) override { return Log("Reserve " + Path); }
  int32_t CadenzaCancelSound(const std::string& Path) override { return Log("Cancel " + Path); }

  // Leaves Calls empty, so the next Take returns only the calls made since this one.
  std::vector<std::string> Take() { return std::exchange(Calls, {}); }
  std::vector<std::string> Calls;

 private:
  // Every logged call returns 0 whatever it was given, so the game never sees a failure from this
  // library.
  int32_t Log(std::string Call) {
    Calls.push_back(std::move(Call));
    return 0;
  }
};
