/*
 * Renders a list of voices into one mono sample buffer and packs it as a 16-bit PCM WAV file.
 * Render sizes the buffer to the latest voice end and adds each voice sample by sample, with an
 * exponential pitch glide, optional vibrato and linear attack and release ramps, then soft-clips
 * the whole mix. Noise voices carry their own xorshift state derived from Seed, so a given seed
 * always gives the same grain. EncodeWave writes the RIFF header, then one little-endian 16-bit
 * value per sample.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The fraction of Phase is the position in the current cycle; square and saw are scaled to 0.7 and
// 0.8, so they are quieter than sine and triangle, which peak at 1. Noise advances the caller's
// xorshift state and maps its low 16 bits to -1 up to just under 1.
double Oscillate(EWave Wave, double Phase, uint32_t& Noise) {
  const double Cycle = Phase - std::floor(Phase);
  switch (Wave) {
    case EWave::Sine: return std::sin(2 * std::numbers::pi * Cycle);
    case EWave::Square: return Cycle < 0.5 ? 0.7 : -0.7;
    case EWave::Triangle: return Cycle < 0.5 ? 4 * Cycle - 1 : 3 - 4 * Cycle;
    case EWave::Saw: return (2 * Cycle - 1) * 0.8;
    case EWave::Noise:
      Noise ^= Noise << 13, Noise ^= Noise >> 17, Noise ^= Noise << 5;
      return double(Noise & 0xFFFF) / 32768.0 - 1.0;
  }
  return 0;
}

// Lowest byte first: the value 0x1234 with two bytes gives 0x34, then 0x12.
void PutLittle(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int I = 0; I < Bytes; ++I) Out.push_back(uint8_t(Value >> (8 * I)));
}

}  // namespace

std::vector<double> Render(const std::vector<TVoice>& Voices) {
  double End = 0;
  for (const TVoice& V : Voices) End = std::max(End, V.Start + V.Length);
  // The buffer is rounded up and given one more sample, so the last voice's final sample always
  // fits.
  std::vector<double> Mix(size_t(std::ceil(End * SampleRate)) + 1, 0.0);
  for (const TVoice& V : Voices) {
    // Multiplying by an odd constant spreads nearby seeds apart; the +1 makes seed 0 start at
    // state 1 rather than 0, which xorshift could never leave.
    uint32_t Noise = uint32_t(V.Seed) * 2654435761u + 1u;
    double Phase = 0, Held = 0;
    const size_t First = size_t(V.Start * SampleRate), Count = size_t(V.Length * SampleRate);
    for (size_t I = 0; I < Count && First + I < Mix.size(); ++I) {
      const double T = double(I) / SampleRate, Progress = T / V.Length;
      // An exponential glide: halfway through an 880 to 110 Hz sweep, Hz is 880 × (1/8)^0.5, about
      // 311 Hz.
      double Hz = V.FromHz * std::pow(V.ToHz / V.FromHz, Progress);
      // Vibrato is a depth in semitones, applied by an 8 Hz sine.
      if (V.Vibrato > 0) Hz *= std::pow(2.0, V.Vibrato / 12 * std::sin(2 * std::numbers::pi * 8 * T));
      // Noise is sampled and held at the voice's pitch, so its pitch shapes its colour.
      const double Before = Phase;
      // Phase accumulates instead of being computed from T, so pitch changes never cause jumps in
      // the waveform.
      Phase += Hz / SampleRate;
      if (V.Wave != EWave::Noise) Held = Oscillate(V.Wave, Phase, Noise);
      else if (std::floor(Phase) != std::floor(Before) || I == 0) Held = Oscillate(EWave::Noise, Phase, Noise);
      // Attack rises linearly from 0 to 1 over Attack seconds.
      const double Attack = V.Attack > 0 ? std::min(1.0, T / V.Attack) : 1.0;
      // Release fades over the last Release seconds: with Length 0.3 and Release 0.1, the factor
      // is 0.5 at T = 0.25.
      const double Release = V.Release > 0 ? std::clamp((V.Length - T) / V.Release, 0.0, 1.0) : 1.0;
      Mix[First + I] += Held * V.Volume * Attack * Release;
    }
  }
  // tanh soft-clips the sum of overlapping voices into the range -1 to 1, so the 16-bit conversion
  // never wraps around.
  for (double& Sample : Mix) Sample = std::tanh(Sample);
  return Mix;
}

std::vector<uint8_t> EncodeWave(const std::vector<double>& Samples) {
  // Two bytes per mono 16-bit sample.
  const uint32_t DataBytes = uint32_t(Samples.size() * 2);
  std::vector<uint8_t> Out = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: 4 bytes of WAVE, an 8-byte fmt header, 16
  // bytes of format and an 8-byte data header make 36, plus the data.
  PutLittle(Out, 36 + DataBytes, 4);
  Out.insert(Out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittle(Out, 16, 4);
  PutLittle(Out, 1, 2);               // PCM
  PutLittle(Out, 1, 2);               // mono
  PutLittle(Out, SampleRate, 4);
  PutLittle(Out, SampleRate * 2, 4);  // bytes per second
  PutLittle(Out, 2, 2);               // bytes per frame
  PutLittle(Out, 16, 2);              // bits per sample
  Out.insert(Out.end(), {'d', 'a', 't', 'a'});
  PutLittle(Out, DataBytes, 4);
  // Scaling by 32000 keeps the clipped samples inside int16; the casts keep the two's-complement
  // bits, which PutLittle writes as two bytes.
  for (double Sample : Samples) PutLittle(Out, uint32_t(uint16_t(int16_t(std::lround(Sample * 32000)))), 2);
  return Out;
}
