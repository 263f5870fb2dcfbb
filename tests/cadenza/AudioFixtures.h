// Small WAV and MIDI files made in memory for the audio tests and benchmarks, and a scratch
// folder that removes itself.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace AudioFixtures {

inline void PutLe(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int I = 0; I < Bytes; ++I) Out.push_back(uint8_t(Value >> (8 * I)));
}
inline void PutBe(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int I = Bytes - 1; I >= 0; --I) Out.push_back(uint8_t(Value >> (8 * I)));
}
inline void PutTag(std::vector<uint8_t>& Out, const char* Tag) {
  for (int I = 0; I < 4; ++I) Out.push_back(uint8_t(Tag[I]));
}

// A PCM WAV file; Samples are raw values (unsigned for 8 bits, signed for 16), interleaved.
inline std::vector<uint8_t> Wave(int Rate, int Channels, int Bits, const std::vector<int>& Samples) {
  const uint32_t DataBytes = uint32_t(Samples.size() * size_t(Bits / 8));
  std::vector<uint8_t> Out;
  PutTag(Out, "RIFF");
  PutLe(Out, 36 + DataBytes, 4);
  PutTag(Out, "WAVE");
  PutTag(Out, "fmt ");
  PutLe(Out, 16, 4);
  PutLe(Out, 1, 2);
  PutLe(Out, uint32_t(Channels), 2);
  PutLe(Out, uint32_t(Rate), 4);
  PutLe(Out, uint32_t(Rate * Channels * Bits / 8), 4);
  PutLe(Out, uint32_t(Channels * Bits / 8), 2);
  PutLe(Out, uint32_t(Bits), 2);
  PutTag(Out, "data");
  PutLe(Out, DataBytes, 4);
  for (int Sample : Samples) PutLe(Out, uint32_t(Sample), Bits / 8);
  return Out;
}

// Frames frames in which every channel holds its constant value of Values.
inline std::vector<uint8_t> ConstantWave(int Rate, int Bits, std::vector<int> Values, int Frames) {
  std::vector<int> Samples;
  for (int I = 0; I < Frames; ++I) Samples.insert(Samples.end(), Values.begin(), Values.end());
  return Wave(Rate, int(Values.size()), Bits, Samples);
}

// A 16-bit sine tone at half level, for the benchmark's sounds.
inline std::vector<uint8_t> ToneWave(int Rate, int Channels, double Hertz, int Frames) {
  std::vector<int> Samples;
  for (int I = 0; I < Frames; ++I)
    for (int C = 0; C < Channels; ++C)
      Samples.push_back(int(std::lround(16000 * std::sin(2 * 3.14159265358979 * Hertz * I / Rate))));
  return Wave(Rate, Channels, 16, Samples);
}

// A variable-length quantity as MIDI files write times and lengths.
inline void PutVlq(std::vector<uint8_t>& Out, uint32_t Value) {
  uint8_t Bytes[4];
  int Count = 0;
  do {
    Bytes[Count++] = uint8_t(Value & 0x7F);
    Value >>= 7;
  } while (Value != 0 && Count < 4);
  while (Count > 1) Out.push_back(Bytes[--Count] | 0x80);
  Out.push_back(Bytes[0]);
}

// A format-0 song at 120 beats a minute with Division ticks a quarter note: on each of
// Channels channels (piano, strings, ...), Notes quarter notes of chords, so a quarter note is
// 0.5 s and Division ticks.
inline std::vector<uint8_t> Song(int Notes, int Channels = 1, int Division = 480) {
  std::vector<uint8_t> Track;
  const uint8_t Tempo[] = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 500000 us a quarter
  Track.insert(Track.end(), std::begin(Tempo), std::end(Tempo));
  const uint8_t Programs[] = {0, 48, 32, 24, 73, 56, 19, 11};
  for (int C = 0; C < Channels; ++C) {
    PutVlq(Track, 0);
    Track.push_back(uint8_t(0xC0 | C));
    Track.push_back(Programs[C % 8]);
  }
  for (int N = 0; N < Notes; ++N) {
    const int Key = 60 + (N * 5) % 12;
    for (int C = 0; C < Channels; ++C) {
      for (int Interval : {0, 4, 7}) {
        PutVlq(Track, 0);
        Track.insert(Track.end(), {uint8_t(0x90 | C), uint8_t(Key + Interval - 12 * (C % 2)), 100});
      }
    }
    for (int C = 0; C < Channels; ++C) {
      for (int Interval : {0, 4, 7}) {
        PutVlq(Track, C == 0 && Interval == 0 ? uint32_t(Division) : 0);
        Track.insert(Track.end(), {uint8_t(0x80 | C), uint8_t(Key + Interval - 12 * (C % 2)), 0});
      }
    }
  }
  Track.insert(Track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> Out;
  PutTag(Out, "MThd");
  PutBe(Out, 6, 4);
  PutBe(Out, 0, 2);
  PutBe(Out, 1, 2);
  PutBe(Out, uint32_t(Division), 2);
  PutTag(Out, "MTrk");
  PutBe(Out, uint32_t(Track.size()), 4);
  Out.insert(Out.end(), Track.begin(), Track.end());
  return Out;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "cadenza-XXXXXX").string();
    Path_ = mkdtemp(Pattern.data());
  }
  ~ScratchFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path_, Ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& Name) const { return (Path_ / Name).string(); }
  std::string Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const {
    std::ofstream(File(Name), std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    return File(Name);
  }

 private:
  std::filesystem::path Path_;
};

}  // namespace AudioFixtures
