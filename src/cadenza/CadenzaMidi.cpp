#include "cadenza/CadenzaMidi.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

uint32_t Be32(const uint8_t* P) { return uint32_t(P[0]) << 24 | P[1] << 16 | P[2] << 8 | P[3]; }
uint16_t Be16(const uint8_t* P) { return uint16_t(P[0] << 8 | P[1]); }

// Meta events whose length the synthesiser's reader insists on; any other length fails the
// whole song there, so it is refused here already.
struct FixedMeta {
  uint8_t Type;
  uint32_t Length;
};
constexpr FixedMeta FixedMetas[] = {{0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};

bool MetaLengthFits(uint8_t Type, uint32_t Length) {
  for (const FixedMeta& Meta : FixedMetas)
    if (Meta.Type == Type) return Meta.Length == Length;
  return true;
}

// Reads events of one track chunk, keeping to its bounds. The rules are those of the
// synthesiser's own reader, so that a song accepted here is a song it can load.
class TrackReader {
 public:
  explicit TrackReader(std::span<const uint8_t> Track) : Track_(Track) {}

  // Ticks from the track's start to its end-of-track event, or nothing when an event is
  // malformed or the end-of-track event is missing.
  std::optional<uint64_t> Duration() {
    uint64_t Ticks = 0;
    while (!Ended_) {
      const auto Delta = Length();
      if (!Delta) return std::nullopt;
      Ticks += *Delta;
      if (!Event()) return std::nullopt;
    }
    return Ticks;
  }

 private:
  bool Event() {
    if (At_ >= Track_.size()) return false;
    const uint8_t Status = Track_[At_];
    if (Status < 0x80) {
      // Running status: the data bytes repeat the previous channel message's status.
      if (Running_ == 0) return false;
      return SkipData(DataBytes(Running_));
    }
    ++At_;
    if (Status == 0xFF) {
      Running_ = 0;
      if (At_ >= Track_.size()) return false;
      const uint8_t Type = Track_[At_++];
      const auto EventLength = Length();
      if (!EventLength || !MetaLengthFits(Type, *EventLength) || !Skip(*EventLength)) return false;
      Ended_ = Type == 0x2F;  // end of track: anything after it is ignored
    } else if (Status == 0xF0) {
      Running_ = 0;
      const auto EventLength = Length();
      if (!EventLength || !Skip(*EventLength)) return false;
    } else if (Status > 0xF0) {
      return false;  // escapes, system common and real-time bytes: not in a playable file
    } else {
      Running_ = Status;
      if (!SkipData(DataBytes(Status))) return false;
    }
    return true;
  }

  static size_t DataBytes(uint8_t Status) {
    const uint8_t Kind = Status & 0xF0;
    return Kind == 0xC0 || Kind == 0xD0 ? 1 : 2;
  }

  // A variable-length quantity of at most four bytes.
  std::optional<uint32_t> Length() {
    uint32_t Value = 0;
    for (int I = 0; I < 4; ++I) {
      if (At_ >= Track_.size()) return std::nullopt;
      const uint8_t Byte = Track_[At_++];
      Value = Value << 7 | (Byte & 0x7F);
      if ((Byte & 0x80) == 0) return Value;
    }
    return std::nullopt;
  }

  // Channel message data are 7-bit values. A note or controller number of 128 or more makes the
  // synthesiser refuse the event and try it again for ever, so it is refused here.
  bool SkipData(size_t Count) {
    if (Track_.size() - At_ < Count) return false;
    for (size_t I = 0; I < Count; ++I)
      if (Track_[At_ + I] >= 0x80) return false;
    At_ += Count;
    return true;
  }

  bool Skip(size_t Count) {
    if (Track_.size() - At_ < Count) return false;
    At_ += Count;
    return true;
  }

  std::span<const uint8_t> Track_;
  size_t At_ = 0;
  uint8_t Running_ = 0;
  bool Ended_ = false;
};

}  // namespace

bool IsPlayableMidi(std::span<const uint8_t> Bytes) {
  if (Bytes.size() < 14 || std::memcmp(Bytes.data(), "MThd", 4) != 0) return false;
  const uint32_t HeaderSize = Be32(&Bytes[4]);
  if (HeaderSize != 6) return false;
  const uint16_t Format = Be16(&Bytes[8]);
  const uint16_t Tracks = Be16(&Bytes[10]);
  const uint16_t Division = Be16(&Bytes[12]);
  if (Format > 2 || Tracks < 1 || Tracks > CadenzaMaxMidiTracks) return false;
  if (Division == 0 || (Division & 0x8000) != 0) return false;

  size_t At = 8 + HeaderSize;
  int Found = 0;
  uint64_t Longest = 0;
  while (Found < Tracks) {
    if (Bytes.size() - At < 8) return false;
    const uint32_t Size = Be32(&Bytes[At + 4]);
    if (Size > Bytes.size() - At - 8) return false;
    if (std::memcmp(&Bytes[At], "MTrk", 4) == 0) {
      const auto Duration = TrackReader(Bytes.subspan(At + 8, Size)).Duration();
      if (!Duration) return false;
      Longest = std::max(Longest, *Duration);
      ++Found;
    }
    At += 8 + Size;
  }
  return Longest > 0;
}
