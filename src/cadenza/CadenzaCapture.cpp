/*
 * Writes a 16-bit two-channel PCM WAV file. The header goes out when the file opens, with a data
 * size of zero. Append adds converted samples and counts their bytes, and the destructor rewrites
 * the header at the start with that count.
 */
#include "cadenza/CadenzaCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Keeps 36 + DataBytes within the 32-bit RIFF size at offset 4, which is 0xFFFFFFFF at the limit.
constexpr uint64_t MaxDataBytes = 0xFFFFFFFFull - 36;  // what a RIFF size field can describe
constexpr int Channels = 2;
constexpr int BytesPerSample = 2;

void PutLe(uint8_t* At, uint32_t Value, int Bytes) {
  for (int I = 0; I < Bytes; ++I) At[I] = uint8_t(Value >> (8 * I));
}

}  // namespace

TCadenzaCapture::TCadenzaCapture(const std::string& Path, int Rate)
    : File_(std::fopen(Path.c_str(), "wb")), Rate_(Rate) {
  if (File_) WriteHeader(0);
}

TCadenzaCapture::~TCadenzaCapture() {
  if (!File_) return;
  std::fseek(File_.get(), 0, SEEK_SET);
  WriteHeader(uint32_t(DataBytes_));
}

void TCadenzaCapture::WriteHeader(uint32_t DataBytes) {
  uint8_t Header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  PutLe(Header + 4, 36 + DataBytes, 4);
  PutLe(Header + 16, 16, 4);
  PutLe(Header + 20, 1, 2);  // PCM
  PutLe(Header + 22, Channels, 2);
  PutLe(Header + 24, uint32_t(Rate_), 4);
  // Byte rate; at 44100 Hz this is 44100 * 2 * 2 = 176400.
  PutLe(Header + 28, uint32_t(Rate_ * Channels * BytesPerSample), 4);
  PutLe(Header + 32, Channels * BytesPerSample, 2);
  PutLe(Header + 34, 8 * BytesPerSample, 2);
  std::copy_n("data", 4, Header + 36);
  PutLe(Header + 40, DataBytes, 4);
  std::fwrite(Header, 1, sizeof Header, File_.get());
}

void TCadenzaCapture::Append(std::span<const float> Frames) {
  if (!File_) return;
  // The room left, counted in samples: with 10 bytes left, 5 more floats are written and the rest
  // are dropped.
  const uint64_t Room = (MaxDataBytes - DataBytes_) / BytesPerSample;
  const size_t Count = size_t(std::min<uint64_t>(Frames.size(), Room));
  std::vector<uint8_t> Bytes(Count * BytesPerSample);
  for (size_t I = 0; I < Count; ++I) {
    const float Clamped = std::clamp(Frames[I], -1.0f, 1.0f);
    // Each float is one sample, so the values alternate between the header's two channels. After
    // the clamp, 1.0 gives 32767 and -1.0 gives -32767. The int16-to-uint16 cast keeps the two's
    // complement bits, so -1 is written as FF FF.
    PutLe(&Bytes[I * 2], uint32_t(uint16_t(int16_t(std::lrint(Clamped * 32767.0f)))), 2);
  }
  // Counts only what fwrite reports as written, so a short write still leaves the final header
  // matching the file's length.
  DataBytes_ += std::fwrite(Bytes.data(), 1, Bytes.size(), File_.get());
}
