/*
 * Decodes a RIFF WAVE image into float samples between -1 and 1, taking only integer PCM with one
 * or two channels and 8 or 16 bits. DecodeCadenzaWave walks the chunks, ReadFormat checks the fmt
 * chunk, and ConvertData converts the first data chunk found after it. Any failure gives nullopt.
 */
#include "cadenza/CadenzaWave.h"

#include <cstring>
#include <string_view>

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxRate = 384000;

uint16_t Le16(const uint8_t* P) { return uint16_t(P[0] | P[1] << 8); }
uint32_t Le32(const uint8_t* P) { return uint32_t(P[0] | P[1] << 8 | P[2] << 16 | uint32_t(P[3]) << 24); }

bool IsTag(const uint8_t* P, std::string_view Tag) { return std::memcmp(P, Tag.data(), 4) == 0; }

struct WaveFormat {
  uint16_t Tag = 0;
  int Channels = 0;
  int Rate = 0;
  int Bits = 0;
};

std::optional<WaveFormat> ReadFormat(std::span<const uint8_t> Chunk) {
  if (Chunk.size() < 16) return std::nullopt;
  // Offsets 0, 2, 4 and 14 hold the format tag, channel count, rate and bits per sample.
  WaveFormat Format{Le16(&Chunk[0]), Le16(&Chunk[2]), int(Le32(&Chunk[4])), Le16(&Chunk[14])};
  // The extensible form names the real encoding in the first two bytes of its sub-format GUID.
  if (Format.Tag == FormatExtensible) {
    if (Chunk.size() < 40) return std::nullopt;
    Format.Tag = Le16(&Chunk[24]);
  }
  if (Format.Tag != FormatPcm) return std::nullopt;
  if (Format.Channels < 1 || Format.Channels > 2) return std::nullopt;
  if (Format.Rate < 1 || Format.Rate > MaxRate) return std::nullopt;
  if (Format.Bits != 8 && Format.Bits != 16) return std::nullopt;
  return Format;
}

// Unsigned around 128: 0 gives -1, 128 gives 0, 255 gives about 0.992.
float Sample8(const uint8_t* P) { return (float(*P) - 128.0f) / 128.0f; }
float Sample16(const uint8_t* P) { return float(int16_t(Le16(P))) / 32768.0f; }

TCadenzaPcm ConvertData(const WaveFormat& Format, std::span<const uint8_t> Data) {
  const size_t BytesPerSample = size_t(Format.Bits / 8);
  const size_t FrameBytes = BytesPerSample * size_t(Format.Channels);
  // A trailing partial frame is dropped: 16-bit stereo has 4-byte frames, so 10 bytes become 2
  // frames and 4 samples.
  const size_t Samples = Data.size() / FrameBytes * size_t(Format.Channels);
  TCadenzaPcm Pcm{Format.Rate, Format.Channels, {}};
  Pcm.Samples.resize(Samples);
  auto* Convert = Format.Bits == 8 ? Sample8 : Sample16;
  for (size_t I = 0; I < Samples; ++I) Pcm.Samples[I] = Convert(&Data[I * BytesPerSample]);
  return Pcm;
}

}  // namespace

std::optional<TCadenzaPcm> DecodeCadenzaWave(std::span<const uint8_t> Bytes) {
  if (Bytes.size() < 12 || !IsTag(&Bytes[0], "RIFF") || !IsTag(&Bytes[8], "WAVE"))
    return std::nullopt;
  std::optional<WaveFormat> Format;
  size_t At = 12;
  while (Bytes.size() - At >= 8) {
    const uint8_t* Header = &Bytes[At];
    const size_t Left = Bytes.size() - At - 8;
    const size_t Size = Le32(Header + 4);
    // Writers that stream often leave the data size too large or unset: play what is there.
    std::span<const uint8_t> Body = Bytes.subspan(At + 8, Size < Left ? Size : Left);
    if (IsTag(Header, "fmt ")) {
      // A later fmt chunk replaces an earlier one.
      Format = ReadFormat(Body);
      if (!Format) return std::nullopt;
    } else if (IsTag(Header, "data")) {
      // A data chunk that comes before any fmt chunk is refused.
      if (!Format) return std::nullopt;
      TCadenzaPcm Pcm = ConvertData(*Format, Body);
      if (Pcm.Frames() == 0) return std::nullopt;
      return Pcm;
    }
    // A chunk running to the end of the bytes ends the walk.
    if (Size >= Left) break;
    At += 8 + Size + (Size & 1);  // chunks are padded to an even length
    // Stops when padding moves At past the end, where Bytes.size() - At in the loop test would
    // wrap.
    if (At > Bytes.size()) break;
  }
  return std::nullopt;
}
