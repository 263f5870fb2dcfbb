/*
 * Mixes one looping MIDI song, played by a fluidsynth player over the installed synthesiser, with
 * up to MaxVoices one-shot PCM sounds into an interleaved stereo float buffer. Every public method
 * takes Lock_, and each helper ending in Locked expects it held, so Render on the audio thread and
 * control calls from the game never overlap. Render pulls the song in slices, applying a per-frame
 * fade gain, and after each slice TrackSongLocked stops the song or notes a loop. It then mixes
 * each voice by linear interpolation and drops the voices that have ended. The player must never
 * outlive the synthesiser it was built on.
 */
#include "cadenza/CadenzaMixer.h"

#include <algorithm>

namespace {

// Songs are rendered in slices this long, so that looping and fades are tracked finely.
constexpr size_t SynthSliceFrames = 256;

// Full gain from 50 upward, linear below it: Balance 75 gives the left side PanGain(25) = 0.5 and
// the right side 1.0, while Balance 50 leaves both at 1.0.
float PanGain(int Distance) { return std::min(1.0f, float(Distance) / 50.0f); }

size_t FramesOf(int Milliseconds) {
  // The product is taken in 64 bits so that long fades do not overflow int before the division.
  return size_t(int64_t(Milliseconds) * CadenzaOutputRate / 1000);
}

}  // namespace

TCadenzaLevels TCadenzaLevels::Clamped() const {
  // Volume 0..100, Tempo 50..150 percent, Balance 0..100, with 50 as the centre.
  return {std::clamp(Volume, 0, 100), std::clamp(Tempo, 50, 150), std::clamp(Balance, 0, 100)};
}

// Volume 80 at Balance 50 gives 0.8 on both sides.
float TCadenzaLevels::LeftGain() const { return float(Volume) / 100.0f * PanGain(100 - Balance); }
float TCadenzaLevels::RightGain() const { return float(Volume) / 100.0f * PanGain(Balance); }

TCadenzaMixer::TCadenzaMixer()
    : SynthLeft_(SynthSliceFrames), SynthRight_(SynthSliceFrames) {}

// The player refers to the synthesiser, so it must go first.
TCadenzaMixer::~TCadenzaMixer() { Player_.reset(); }

void TCadenzaMixer::InstallSynth(std::unique_ptr<TCadenzaSynth> Synth) {
  std::lock_guard Lock(Lock_);
  // An installed synthesiser is kept, and the one passed in is destroyed when the argument goes
  // out of scope.
  if (Synth_) return;
  Synth_ = std::move(Synth);
}

std::unique_ptr<TCadenzaSynth> TCadenzaMixer::TakeSynth() {
  std::lock_guard Lock(Lock_);
  // The music stops before the synthesiser is handed over, so no player refers to it any longer;
  // until InstallSynth runs again, StartMusic returns false.
  StopMusicLocked();
  return std::move(Synth_);
}

bool TCadenzaMixer::HasSynth() const {
  std::lock_guard Lock(Lock_);
  return Synth_ != nullptr;
}

bool TCadenzaMixer::StartMusic(std::span<const uint8_t> Midi) {
  std::lock_guard Lock(Lock_);
  StopMusicLocked();
  if (!Synth_) return false;
  Player_.reset(new_fluid_player(Synth_->Synth.get()));
  if (!Player_ || fluid_player_add_mem(Player_.get(), Midi.data(), Midi.size()) != FLUID_OK) {
    Player_.reset();
    return false;
  }
  // -1 loops for ever; a loop shows up later as the tick going back.
  fluid_player_set_loop(Player_.get(), -1);
  // Set before play so the song starts at the current tempo.
  ApplyTempoLocked();
  if (fluid_player_play(Player_.get()) != FLUID_OK) {
    Player_.reset();
    return false;
  }
  MusicPlaying_ = true;
  MusicLooped_ = false;
  LastTick_ = 0;
  // With FadeDone_ equal to FadeLength_ at 0, FadeGainLocked returns FadeTo_, which is full volume
  // with no fade running.
  FadeFrom_ = FadeTo_ = 1;
  FadeLength_ = FadeDone_ = 0;
  FadeStops_ = false;
  return true;
}

void TCadenzaMixer::StopMusic() {
  std::lock_guard Lock(Lock_);
  StopMusicLocked();
}

void TCadenzaMixer::StopMusicLocked() {
  MusicPlaying_ = false;
  Player_.reset();
  // Cuts notes still sounding and resets controllers, so the next song starts clean.
  if (Synth_) fluid_synth_system_reset(Synth_->Synth.get());
}

bool TCadenzaMixer::FadeInMusic(int Milliseconds) {
  std::lock_guard Lock(Lock_);
  if (!MusicPlaying_) return false;
  // A fade-in always starts from silence; 0 ms makes a zero-length fade, which jumps straight to
  // 1.
  FadeFrom_ = 0;
  StartFadeLocked(1, FramesOf(Milliseconds), false);
  return true;
}

bool TCadenzaMixer::FadeOutMusic(int Milliseconds) {
  std::lock_guard Lock(Lock_);
  if (!MusicPlaying_) return false;
  const size_t Frames = FramesOf(Milliseconds);
  if (Frames == 0) {
    StopMusicLocked();
    return true;
  }
  // Starting from the current gain avoids a jump: halfway through a fade-in the gain is 0.5, and
  // the fade-out runs from there.
  FadeFrom_ = FadeGainLocked();
  StartFadeLocked(0, Frames, true);
  return true;
}

float TCadenzaMixer::FadeGainLocked() const {
  // This also covers FadeLength_ 0, so there is no division by zero.
  if (FadeDone_ >= FadeLength_) return FadeTo_;
  return FadeFrom_ + (FadeTo_ - FadeFrom_) * (float(FadeDone_) / float(FadeLength_));
}

void TCadenzaMixer::StartFadeLocked(float To, size_t Frames, bool Stops) {
  FadeTo_ = To;
  FadeLength_ = Frames;
  FadeDone_ = 0;
  FadeStops_ = Stops;
}

void TCadenzaMixer::SetMusicLevels(const TCadenzaLevels& Levels) {
  std::lock_guard Lock(Lock_);
  MusicLevels_ = Levels.Clamped();
  // Tempo must be pushed to the player; volume and balance are read again on each Render.
  ApplyTempoLocked();
}

TCadenzaLevels TCadenzaMixer::MusicLevels() const {
  std::lock_guard Lock(Lock_);
  return MusicLevels_;
}

void TCadenzaMixer::ApplyTempoLocked() {
  if (Player_)
    fluid_player_set_tempo(Player_.get(), FLUID_PLAYER_TEMPO_INTERNAL, MusicLevels_.Tempo / 100.0);
}

bool TCadenzaMixer::MusicPlaying() const {
  std::lock_guard Lock(Lock_);
  return MusicPlaying_;
}

bool TCadenzaMixer::MusicLooped() const {
  std::lock_guard Lock(Lock_);
  // Once set, the flag stays set until StartMusic clears it.
  return MusicPlaying_ && MusicLooped_;
}

int TCadenzaMixer::MidiTick() const {
  std::lock_guard Lock(Lock_);
  return MusicPlaying_ && Player_ ? fluid_player_get_current_tick(Player_.get()) : 0;
}

void TCadenzaMixer::PlaySound(std::shared_ptr<const TCadenzaPcm> Pcm, const TCadenzaLevels& Levels) {
  // Empty sounds are refused here because MixVoice computes Frames() - 1.
  if (!Pcm || Pcm->Frames() == 0) return;
  const TCadenzaLevels Clamped = Levels.Clamped();
  Voice Added;
  // Source frames advanced per output frame: a sound at half the output rate with Tempo 100 steps
  // 0.5, so each source frame plays twice; Tempo 150 speeds it up and raises its pitch by half.
  Added.Step = double(Pcm->Rate) / CadenzaOutputRate * Clamped.Tempo / 100.0;
  Added.Left = Clamped.LeftGain();
  Added.Right = Clamped.RightGain();
  Added.Pcm = std::move(Pcm);
  std::lock_guard Lock(Lock_);
  // When the list is full, the oldest voice is dropped.
  if (Voices_.size() >= MaxVoices) Voices_.erase(Voices_.begin());
  Voices_.push_back(std::move(Added));
}

void TCadenzaMixer::StopSounds() {
  std::lock_guard Lock(Lock_);
  Voices_.clear();
}

size_t TCadenzaMixer::SoundsPlaying() const {
  std::lock_guard Lock(Lock_);
  return Voices_.size();
}

void TCadenzaMixer::Render(std::span<float> Out) {
  // Zeroed first because the music and every voice add into Out.
  std::fill(Out.begin(), Out.end(), 0.0f);
  std::lock_guard Lock(Lock_);
  if (MusicPlaying_ && Synth_ && Player_) RenderMusicLocked(Out);
  std::erase_if(Voices_, [&](Voice& Playing) { return !MixVoice(Playing, Out); });
  // The summed signal can pass ±1, so it is limited to that range here.
  for (float& Sample : Out) Sample = std::clamp(Sample, -1.0f, 1.0f);
}

void TCadenzaMixer::RenderMusicLocked(std::span<float> Out) {
  fluid_synth_t* Synth = Synth_->Synth.get();
  const float Left = MusicLevels_.LeftGain(), Right = MusicLevels_.RightGain();
  const size_t Frames = Out.size() / 2;
  // Stops early when TrackSongLocked ends the song, which leaves the rest of Out silent.
  for (size_t Done = 0; Done < Frames && MusicPlaying_;) {
    // No slice is longer than SynthSliceFrames, the size of SynthLeft_ and SynthRight_.
    const size_t Slice = std::min(SynthSliceFrames, Frames - Done);
    fluid_synth_write_float(Synth, int(Slice), SynthLeft_.data(), 0, 1, SynthRight_.data(), 0, 1);
    float* SliceOut = &Out[Done * 2];
    for (size_t I = 0; I < Slice; ++I) {
      const float Fade = FadeGainLocked();
      // The fade advances one step per output frame, not per slice.
      if (FadeDone_ < FadeLength_) ++FadeDone_;
      SliceOut[I * 2] += SynthLeft_[I] * Left * Fade;
      SliceOut[I * 2 + 1] += SynthRight_[I] * Right * Fade;
    }
    Done += Slice;
    TrackSongLocked();
  }
}

void TCadenzaMixer::TrackSongLocked() {
  // A fade-out stops the song only after the slice in which it reached 0.
  if (FadeStops_ && FadeDone_ >= FadeLength_) {
    StopMusicLocked();
    return;
  }
  // A song that the synthesiser could not read ends at once.
  if (fluid_player_get_status(Player_.get()) == FLUID_PLAYER_DONE) {
    StopMusicLocked();
    return;
  }
  const int Tick = fluid_player_get_current_tick(Player_.get());
  // A falling tick means the looping player wrapped back to the start.
  if (Tick < LastTick_) MusicLooped_ = true;
  LastTick_ = Tick;
}

bool TCadenzaMixer::MixVoice(Voice& Sound, std::span<float> Out) {
  const TCadenzaPcm& Pcm = *Sound.Pcm;
  const float* Samples = Pcm.Samples.data();
  const size_t Last = Pcm.Frames() - 1;
  const bool Stereo = Pcm.Channels == 2;
  const size_t Frames = Out.size() / 2;
  for (size_t I = 0; I < Frames; ++I) {
    const size_t At = size_t(Sound.Position);
    if (At > Last) return false;
    // The last frame interpolates with itself.
    const size_t Next = At < Last ? At + 1 : Last;
    const float Frac = float(Sound.Position - double(At));
    const size_t A = At * Pcm.Channels, B = Next * Pcm.Channels;
    const float L = Samples[A] + (Samples[B] - Samples[A]) * Frac;
    // Mono sounds feed the same value to both sides.
    const float R = Stereo ? Samples[A + 1] + (Samples[B + 1] - Samples[A + 1]) * Frac : L;
    Out[I * 2] += L * Sound.Left;
    Out[I * 2 + 1] += R * Sound.Right;
    Sound.Position += Sound.Step;
  }
  // False once the position has passed Last, so Render erases the voice.
  return size_t(Sound.Position) <= Last;
}
