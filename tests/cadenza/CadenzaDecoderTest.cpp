// The WAV decoder and the MIDI file check on well-formed and damaged files.
#include "cadenza/CadenzaMidi.h"
#include "cadenza/CadenzaWave.h"
#include "cadenza/AudioFixtures.h"

#include <gtest/gtest.h>

using namespace AudioFixtures;

namespace {

// Takes Bytes by value and overwrites With.size() bytes from offset At, so a shared original such
// as Mono16 is left intact. Callers keep At + With.size() within the buffer.
std::vector<uint8_t> Patched(std::vector<uint8_t> Bytes, size_t At, std::vector<uint8_t> With) {
  std::copy(With.begin(), With.end(), Bytes.begin() + long(At));
  return Bytes;
}

// Every caller passes a Size below the length, so this only shortens a copy.
std::vector<uint8_t> Cut(std::vector<uint8_t> Bytes, size_t Size) {
  Bytes.resize(Size);
  return Bytes;
}

// A WAV file with an odd-sized unknown chunk (padded) between the header and "fmt ".
std::vector<uint8_t> WithOddChunkFirst() {
  std::vector<uint8_t> Plain = Wave(8000, 1, 16, {100, -100});
  // The first 12 bytes are the RIFF tag, size and "WAVE". The extra chunk goes right after them,
  // ahead of "fmt ".
  std::vector<uint8_t> Out(Plain.begin(), Plain.begin() + 12);
  PutTag(Out, "LIST");
  PutLe(Out, 3, 4);
  // Three data bytes and one pad byte keep the next chunk on an even offset. A reader that skips
  // only the declared 3 bytes would misread the "fmt " tag.
  Out.insert(Out.end(), {1, 2, 3, 0});
  Out.insert(Out.end(), Plain.begin() + 12, Plain.end());
  return Out;
}

// The extensible header form with the PCM sub-format.
std::vector<uint8_t> Extensible() {
  std::vector<uint8_t> Out;
  PutTag(Out, "RIFF");
  // The RIFF size stays zero, yet the case expects a decode, so the decoder must not rely on it.
  PutLe(Out, 0, 4);
  PutTag(Out, "WAVE");
  PutTag(Out, "fmt ");
  // 40 = the usual 16 bytes, a 2-byte extension size (22), then 22 bytes of valid bits, channel
  // mask 3 and the 16-byte sub-format.
  PutLe(Out, 40, 4);
  PutLe(Out, 0xFFFE, 2);
  PutLe(Out, 2, 2);
  PutLe(Out, 48000, 4);
  PutLe(Out, 48000 * 4, 4);
  PutLe(Out, 4, 2);
  PutLe(Out, 16, 2);
  PutLe(Out, 22, 2);
  PutLe(Out, 16, 2);
  PutLe(Out, 3, 4);
  PutLe(Out, 1, 2);  // the GUID's first bytes: PCM
  Out.insert(Out.end(), 14, 0);
  PutTag(Out, "data");
  PutLe(Out, 4, 4);
  // uint32_t(-16384) keeps 0xC000 in its low two bytes, so the samples read back as -0.5 and 0.5.
  PutLe(Out, uint32_t(-16384), 2);
  PutLe(Out, 16384, 2);
  return Out;
}

// Rate, Channels and Samples have defaults, so a refused case gives only its name, bytes and
// false. They are checked only when Decodes is true.
struct WaveCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  bool Decodes;
  int Rate = 0, Channels = 0;
  std::vector<float> Samples = {};
};

TEST(CadenzaWave, DecodesPcmAndRefusesTheRest) {
  const std::vector<uint8_t> Mono16 = Wave(22050, 1, 16, {16384, -32768, 32767});
  // Mono16 is 50 bytes, with the format tag at 20, channels at 22, rate at 24, bits at 34, "data"
  // at 36, the data size at 40 and samples from 44; the patches below aim at these offsets.
  // Expected values are (v - 128) / 128 for 8 bits and v / 32768 for 16, so 192 gives 0.5 and
  // -32768 gives -1. Each is an integer over a power of two, so the exact float comparison holds.
  const WaveCase Cases[] = {
      {"8-bit mono", Wave(11025, 1, 8, {128, 192, 0, 255}), true, 11025, 1, {0, 0.5f, -1, 127 / 128.0f}},
      {"16-bit mono", Mono16, true, 22050, 1, {0.5f, -1, 32767 / 32768.0f}},
      {"16-bit stereo", Wave(44100, 2, 16, {16384, -8192}), true, 44100, 2, {0.5f, -0.25f}},
      {"8-bit stereo", Wave(8000, 2, 8, {64, 192}), true, 8000, 2, {-0.5f, 0.5f}},
      {"padded chunk before fmt", WithOddChunkFirst(), true, 8000, 1, {100 / 32768.0f, -100 / 32768.0f}},
      {"extensible PCM", Extensible(), true, 48000, 2, {-0.5f, 0.5f}},
      // A data size larger than the file: what is there plays.
      {"data size past the end", Patched(Mono16, 40, {0xFF, 0xFF, 0xFF, 0x7F}), true, 22050, 1,
       {0.5f, -1, 32767 / 32768.0f}},
      // A last sample cut in half is dropped, not read past the end.
      {"half a sample at the end", Cut(Mono16, Mono16.size() - 1), true, 22050, 1, {0.5f, -1}},
      {"not RIFF", Patched(Mono16, 0, {'R', 'I', 'F', 'X'}), false},
      {"not WAVE", Patched(Mono16, 8, {'A', 'V', 'I', ' '}), false},
      {"compressed", Patched(Mono16, 20, {2, 0}), false},
      {"24 bits", Patched(Mono16, 34, {24, 0}), false},
      {"three channels", Patched(Mono16, 22, {3, 0}), false},
      {"rate zero", Patched(Mono16, 24, {0, 0, 0, 0}), false},
      {"no data chunk", Cut(Mono16, 36), false},
      {"header only", Cut(Mono16, 12), false},
      {"empty data", Wave(8000, 1, 16, {}), false},
      {"fmt too short", Patched(Mono16, 16, {8, 0, 0, 0}), false},
  };
  for (const WaveCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Pcm = DecodeCadenzaWave(C.Bytes);
    ASSERT_EQ(Pcm.has_value(), C.Decodes);
    if (!Pcm) continue;
    EXPECT_EQ(Pcm->Rate, C.Rate);
    EXPECT_EQ(Pcm->Channels, C.Channels);
    EXPECT_EQ(Pcm->Samples, C.Samples);
  }
}

TEST(CadenzaWave, AnyTruncationIsSafe) {
  const std::vector<uint8_t> Whole = Wave(22050, 2, 16, {1, 2, 3, 4, 5, 6});
  // Every proper prefix of the 56-byte file goes through the decoder, from empty to one byte
  // short. A prefix may still decode from partial data, but never to more samples than the whole
  // file holds.
  for (size_t Size = 0; Size < Whole.size(); ++Size) {
    const auto Pcm = DecodeCadenzaWave(Cut(Whole, Size));
    if (Pcm) {
      EXPECT_LE(Pcm->Samples.size(), 6u);
    }
  }
}

struct MidiCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  bool Playable;
};

// A format-0 file around the given track bytes.
std::vector<uint8_t> SongWithTrack(std::vector<uint8_t> Track, uint16_t Division = 96, uint16_t Tracks = 1) {
  // Always writes format 0 and exactly one MTrk, whatever Tracks claims. With the default division
  // 96, a delta of 0x60 is one quarter note.
  std::vector<uint8_t> Out;
  PutTag(Out, "MThd");
  PutBe(Out, 6, 4);
  PutBe(Out, 0, 2);
  PutBe(Out, Tracks, 2);
  PutBe(Out, Division, 2);
  PutTag(Out, "MTrk");
  PutBe(Out, uint32_t(Track.size()), 4);
  Out.insert(Out.end(), Track.begin(), Track.end());
  return Out;
}

TEST(CadenzaMidi, ChecksHeaderTracksAndEvents) {
  const std::vector<uint8_t> SongBytes = Song(4, 2);
  std::vector<uint8_t> WithJunkChunk = SongWithTrack({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
  // Offset 14 is just past MThd and its 6-byte body, so a one-byte chunk with an unknown tag lands
  // before MTrk and must be skipped by its length.
  WithJunkChunk.insert(WithJunkChunk.begin() + 14, {'X', 'F', 'I', 'H', 0, 0, 0, 1, 7});
  // In SongBytes the header length sits at 4, the format at 8 (low byte at 9), the track count at
  // 10 and the division at 12.
  const MidiCase Cases[] = {
      {"generated song", SongBytes, true},
      {"running status", SongWithTrack({0x00, 0x90, 60, 100, 0x60, 62, 100, 0x00, 0xFF, 0x2F, 0x00}), true},
      {"sysex and meta", SongWithTrack({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x10, 0xFF, 0x03, 0x01, 'A', 0, 0xFF, 0x2F, 0}),
       true},
      {"no end of track", SongWithTrack({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}), false},
      {"running status across a meta event", SongWithTrack({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x60, 60, 0,
                                                             0x00, 0xFF, 0x2F, 0x00}),
       false},
      {"tempo of two bytes", SongWithTrack({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1, 0x60, 0xFF, 0x2F, 0x00}), false},
      {"note number of 148", SongWithTrack({0x00, 0x90, 0x94, 100, 0x60, 0xFF, 0x2F, 0x00}), false},
      {"escaped bytes", SongWithTrack({0x00, 0xF7, 0x01, 0x7E, 0x60, 0xFF, 0x2F, 0x00}), false},
      {"unknown chunk before the track", WithJunkChunk, true},
      {"bytes after end of track ignored", SongWithTrack({0x10, 0xFF, 0x2F, 0x00, 0xF5, 0xF5}), true},
      // Nothing to play, and looping a song of no length would never advance.
      {"no length", SongWithTrack({0x00, 0x90, 60, 100, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}), false},
      {"no length in any track", Song(0), false},
      {"running status with no status", SongWithTrack({0x00, 60, 100}), false},
      {"note cut short", SongWithTrack({0x00, 0x90, 60}), false},
      {"meta longer than the track", SongWithTrack({0x00, 0xFF, 0x01, 0x7F, 'A'}), false},
      {"five-byte length", SongWithTrack({0x00, 0xF0, 0x80, 0x80, 0x80, 0x80, 0x01}), false},
      {"system real-time byte", SongWithTrack({0x00, 0xF8}), false},
      {"time-code division", SongWithTrack({0x00, 0xFF, 0x2F, 0x00}, 0xE728), false},
      {"division zero", SongWithTrack({0x00, 0xFF, 0x2F, 0x00}, 0), false},
      {"more tracks promised than present", SongWithTrack({0x00, 0xFF, 0x2F, 0x00}, 96, 2), false},
      {"no tracks", SongWithTrack({}, 96, 0), false},
      {"track size past the end", Cut(SongBytes, SongBytes.size() - 3), false},
      {"format 3", Patched(SongBytes, 9, {3}), false},
      {"not a MIDI file", Wave(8000, 1, 8, {1, 2, 3}), false},
      {"header size past the end", Patched(SongBytes, 4, {0x7F, 0, 0, 0}), false},
      {"header longer than six bytes", Patched(SongBytes, 7, {8}), false},
      {"empty", {}, false},
  };
  // EXPECT lets every case report. The refusals show the checker's rules: a meta event ends
  // running status, a tempo needs three bytes, data bytes stay below 128, a length takes at most
  // four bytes, and a division of zero or with its top bit set is refused.
  for (const MidiCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(IsPlayableMidi(C.Bytes), C.Playable);
  }
}

TEST(CadenzaMidi, AnyTruncationIsRefusedSafely) {
  const std::vector<uint8_t> SongBytes = Song(2);
  // The track size covers the whole track, which ends with the end-of-track event. Any shorter
  // prefix therefore breaks the header or loses that event. The failing Size is printed.
  for (size_t Size = 0; Size < SongBytes.size(); ++Size) EXPECT_FALSE(IsPlayableMidi(Cut(SongBytes, Size))) << Size;
}

}  // namespace
