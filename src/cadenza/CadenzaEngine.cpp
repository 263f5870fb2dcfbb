/*
 * Implements the engine over its mixer. Songs and sounds are read with a size cap, songs must pass
 * IsPlayableMidi, and waves are decoded here before the mixer gets them. The output is picked
 * once, at construction. Reserved sounds stay decoded in a map, and PlaySound shares that decoded
 * data with the mixer.
 */
#include "cadenza/CadenzaEngine.h"

#include "cadenza/CadenzaFile.h"
#include "cadenza/CadenzaMidi.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

std::string Environment(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value != nullptr ? Value : "";
}

// Any non-empty value other than "0", such as "1" or "yes", asks for headless mode.
bool HeadlessRequested() {
  const std::string Value = Environment("TESSERA_HEADLESS");
  return !Value.empty() && Value != "0";
}

// A machine without a sound device still plays the game: the null sink keeps the music's clock
// running, and the player learns once why there is nothing to hear.
std::unique_ptr<TCadenzaSink> OpenSink(TCadenzaOutput Output, TCadenzaMixer& Mixer) {
  // A manual engine gets no sink, so Sink_ stays empty.
  if (Output == TCadenzaOutput::Manual) return nullptr;
  if (!HeadlessRequested()) {
    if (auto Sink = OpenCadenzaSdlSink(Mixer)) return Sink;
    std::cerr << NoSoundDeviceMessage << std::endl;
  }
  // Reached both when headless and when SDL opens no device. An unset capture variable gives an
  // empty path.
  return OpenCadenzaNullSink(Mixer, Environment("TESSERA_AUDIO_CAPTURE"));
}

std::optional<std::vector<uint8_t>> ReadMidi(const std::string& Path) {
  auto Bytes = ReadCadenzaFile(Path, TCadenzaEngine::MaxMidiBytes);
  if (!Bytes || !IsPlayableMidi(*Bytes)) return std::nullopt;
  return Bytes;
}

}  // namespace

const char* const NoSoundDeviceMessage = "tessera: no sound device was found; the game plays silently";

std::shared_ptr<const TCadenzaPcm> LoadCadenzaSound(const std::string& Path) {
  const auto Bytes = ReadCadenzaFile(Path, TCadenzaEngine::MaxWaveBytes);
  if (!Bytes) return nullptr;
  auto Pcm = DecodeCadenzaWave(*Bytes);
  if (!Pcm) return nullptr;
  return std::make_shared<const TCadenzaPcm>(std::move(*Pcm));
}

TCadenzaEngine::TCadenzaEngine(TCadenzaOutput Output) : Sink_(OpenSink(Output, Mixer_)) {}

// Drops the output first, so nothing pulls from the mixer while the other members are destroyed.
TCadenzaEngine::~TCadenzaEngine() { Sink_.reset(); }

bool TCadenzaEngine::InitMidi() {
  // A second InitMidi keeps the synthesiser already installed. When LoadCadenzaSynth gives
  // nothing, the mixer stays without one and the call fails.
  if (Mixer_.HasSynth()) return true;
  auto Synth = LoadCadenzaSynth(CadenzaOutputRate, CadenzaSoundFontCandidates());
  if (!Synth) return false;
  Mixer_.InstallSynth(std::move(Synth));
  return true;
}

// Fails when no synthesiser was installed.
bool TCadenzaEngine::TermMidi() {
  // The synthesiser and its sound font are freed here, after the mixer has let go of them.
  return Mixer_.TakeSynth() != nullptr;
}

bool TCadenzaEngine::InitWave() {
  WaveReady_ = true;
  return true;
}

bool TCadenzaEngine::TermWave() {
  WaveReady_ = false;
  Mixer_.StopSounds();
  Reserved_.clear();
  return true;
}

bool TCadenzaEngine::PlayMusic(const std::string& Path) {
  const auto Midi = ReadMidi(Path);
  // An unreadable or unplayable song stops the current music before reporting failure.
  if (!Midi) {
    Mixer_.StopMusic();
    return false;
  }
  return Mixer_.StartMusic(*Midi);
}

bool TCadenzaEngine::StopMusic() {
  Mixer_.StopMusic();
  return true;
}

bool TCadenzaEngine::SetMusicVolume(int Volume) {
  // Reads the current levels and changes one field, so the other two levels keep their values.
  TCadenzaLevels Levels = Mixer_.MusicLevels();
  Levels.Volume = Volume;
  Mixer_.SetMusicLevels(Levels);
  return true;
}

bool TCadenzaEngine::SetMusicSpeed(int Tempo) {
  TCadenzaLevels Levels = Mixer_.MusicLevels();
  Levels.Tempo = Tempo;
  Mixer_.SetMusicLevels(Levels);
  return true;
}

bool TCadenzaEngine::SetMusicPanpot(int Balance) {
  TCadenzaLevels Levels = Mixer_.MusicLevels();
  Levels.Balance = Balance;
  Mixer_.SetMusicLevels(Levels);
  return true;
}

bool TCadenzaEngine::IsValidMidi(const std::string& Path) { return ReadMidi(Path).has_value(); }

bool TCadenzaEngine::PlaySound(const std::string& Path, const TCadenzaLevels& Levels) {
  if (!WaveReady_) return false;
  const auto Reserved = Reserved_.find(Path);
  // A reserved path reuses its cached decode and keeps it after playing. Any other path is decoded
  // again on every call.
  auto Pcm = Reserved != Reserved_.end() ? Reserved->second : LoadCadenzaSound(Path);
  if (!Pcm) return false;
  Mixer_.PlaySound(std::move(Pcm), Levels);
  return true;
}

bool TCadenzaEngine::StopSound() {
  Mixer_.StopSounds();
  return true;
}

bool TCadenzaEngine::ReserveSound(const std::string& Path) {
  // Reserving an already reserved path neither reloads it nor fails.
  if (Reserved_.count(Path) != 0) return true;
  auto Pcm = LoadCadenzaSound(Path);
  if (!Pcm) return false;
  Reserved_.emplace(Path, std::move(Pcm));
  return true;
}

// Fails for a path that is not reserved.
bool TCadenzaEngine::CancelSound(const std::string& Path) { return Reserved_.erase(Path) != 0; }

// Decodes the whole file only to throw the result away.
bool TCadenzaEngine::IsValidWave(const std::string& Path) { return LoadCadenzaSound(Path) != nullptr; }
