/*
 * Converts a text notation of musical parts into the bytes of a format-1 Standard MIDI File. Words
 * splits the text into tokens, and Walk reads them as length, velocity, rest, chord or note words,
 * reporting each sounding note through a callback. WriteMidi first walks every part to find the
 * longest one. It then writes the header, a conductor track holding tempo and time signature, and
 * one track per part. PutTrack sorts each track's absolute-tick events, writes them as delta
 * times, and ends every track at the same tick.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

constexpr int TicksPerQuarter = 480;

struct TEvent {
  int Tick;
  int Order;  // note-offs before note-ons at the same tick, so repeated notes retrigger
  std::vector<uint8_t> Bytes;
};

std::vector<std::string_view> Words(std::string_view Text) {
  std::vector<std::string_view> Result;
  size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && (Text[I] == ' ' || Text[I] == '\n' || Text[I] == '|')) ++I;
    if (I >= Text.size()) break;
    size_t End = I;
    // A bracketed chord becomes one word, brackets included, so "[C4 E4] D4" yields "[C4 E4]" and
    // "D4".
    if (Text[I] == '[') {
      End = Text.find(']', I);
      if (End == std::string_view::npos) throw std::invalid_argument("unclosed chord");
      ++End;
    } else {
      while (End < Text.size() && Text[End] != ' ' && Text[End] != '\n' && Text[End] != '|') ++End;
    }
    Result.push_back(Text.substr(I, End - I));
    I = End;
  }
  return Result;
}

int NoteNumber(std::string_view Word) {
  static const std::map<char, int> Steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  const auto Step = Steps.find(Word.empty() ? '?' : Word[0]);
  if (Step == Steps.end()) throw std::invalid_argument("bad note " + std::string(Word));
  int Note = Step->second;
  size_t I = 1;
  if (I < Word.size() && Word[I] == '#') ++Note, ++I;
  else if (I < Word.size() && Word[I] == 'b') --Note, ++I;
  // Exactly one octave digit must follow the letter and optional accidental. For example, "C#4"
  // gives 1 + (4+1)*12 = 61.
  if (I + 1 != Word.size() || Word[I] < '0' || Word[I] > '8') throw std::invalid_argument("bad note " + std::string(Word));
  return Note + (Word[I] - '0' + 1) * 12;
}

int LengthTicks(std::string_view Word) {
  const bool Dotted = Word.back() == '.';
  const std::string Value(Word.substr(1, Word.size() - 1 - (Dotted ? 1 : 0)));
  const int Division = std::stoi(Value);
  // The division must split a whole note (1920 ticks) evenly, so "/16" gives 120 and "/8." gives
  // 240*3/2 = 360.
  if (Division <= 0 || TicksPerQuarter * 4 % Division != 0) throw std::invalid_argument("bad length " + Value);
  const int Ticks = TicksPerQuarter * 4 / Division;
  return Dotted ? Ticks * 3 / 2 : Ticks;
}

// Walks a part, calling Note(tick, length, note, velocity) for each sounding note; returns the
// part's length in ticks.
template <class TOnNote>
int Walk(std::string_view Notes, TOnNote OnNote) {
  // Length and velocity persist across words until a '/' or 'v' word changes them.
  int Tick = 0, Length = TicksPerQuarter, Velocity = 96;
  for (std::string_view Word : Words(Notes)) {
    if (Word[0] == '/') {
      Length = LengthTicks(Word);
    } else if (Word[0] == 'v') {
      Velocity = std::clamp(std::stoi(std::string(Word.substr(1))), 1, 127);
    } else if (Word == "r") {
      Tick += Length;
    } else if (Word[0] == '[') {
      // All chord notes start at the same tick and share the length, and time advances only once.
      for (std::string_view Note : Words(Word.substr(1, Word.size() - 2))) OnNote(Tick, Length, NoteNumber(Note), Velocity);
      Tick += Length;
    } else {
      OnNote(Tick, Length, NoteNumber(Word), Velocity);
      Tick += Length;
    }
  }
  return Tick;
}

void PutVariable(std::vector<uint8_t>& Out, uint32_t Value) {
  uint8_t Bytes[5];
  int Count = 0;
  // The lowest 7 bits are emitted last without a continuation bit, and higher groups are stored
  // with 0x80. The stored bytes are then pushed in reverse, so 200 becomes 0x81 0x48.
  Bytes[Count++] = Value & 0x7F;
  while (Value >>= 7) Bytes[Count++] = uint8_t(0x80 | (Value & 0x7F));
  while (Count--) Out.push_back(Bytes[Count]);
}

void PutBig(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
  for (int I = Bytes - 1; I >= 0; --I) Out.push_back(uint8_t(Value >> (8 * I)));
}

void PutTrack(std::vector<uint8_t>& File, std::vector<TEvent> Events, int EndTick) {
  // Ties on tick fall back to Order, then insertion order. This keeps tick-0 setup events (Order
  // 0) ahead of note events.
  std::stable_sort(Events.begin(), Events.end(), [](const TEvent& A, const TEvent& B) {
    return A.Tick != B.Tick ? A.Tick < B.Tick : A.Order < B.Order;
  });
  std::vector<uint8_t> Track;
  int Last = 0;
  for (const TEvent& E : Events) {
    PutVariable(Track, uint32_t(E.Tick - Last));
    Track.insert(Track.end(), E.Bytes.begin(), E.Bytes.end());
    Last = E.Tick;
  }
  // The end-of-track event lands at EndTick, so every track has the longest part's length.
  PutVariable(Track, uint32_t(std::max(0, EndTick - Last)));
  Track.insert(Track.end(), {0xFF, 0x2F, 0x00});
  File.insert(File.end(), {'M', 'T', 'r', 'k'});
  PutBig(File, uint32_t(Track.size()), 4);
  File.insert(File.end(), Track.begin(), Track.end());
}

}  // namespace

int PartTicks(std::string_view Notes) {
  return Walk(Notes, [](int, int, int, int) {});
}

std::vector<uint8_t> WriteMidi(const TMidiSong& Song) {
  int EndTick = 0;
  for (const TMidiPart& Part : Song.Parts) EndTick = std::max(EndTick, PartTicks(Part.Notes));

  std::vector<uint8_t> File = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // The track count is the parts plus the conductor track.
  PutBig(File, uint32_t(Song.Parts.size() + 1), 2);
  PutBig(File, TicksPerQuarter, 2);

  // Converts beats per minute to microseconds per quarter, so 120 gives 500000.
  const uint32_t MicrosPerQuarter = uint32_t(60000000 / Song.Tempo);
  std::vector<TEvent> Conductor = {
      {0, 0, {0xFF, 0x51, 0x03, uint8_t(MicrosPerQuarter >> 16), uint8_t(MicrosPerQuarter >> 8), uint8_t(MicrosPerQuarter)}},
      {0, 0, {0xFF, 0x58, 0x04, uint8_t(Song.Beats), 2, 24, 8}},
  };
  PutTrack(File, Conductor, EndTick);

  for (const TMidiPart& Part : Song.Parts) {
    const uint8_t Channel = uint8_t(Part.Channel & 15);
    std::vector<TEvent> Events = {
        {0, 0, {uint8_t(0xB0 | Channel), 7, uint8_t(Part.Volume)}},
        {0, 0, {uint8_t(0xB0 | Channel), 10, uint8_t(Part.Pan)}},
    };
    // Controller 111 at the start marks where the player's loop returns to.
    if (Song.Loop) Events.push_back({0, 0, {uint8_t(0xB0 | Channel), 111, 0}});
    // Channel 9 is General MIDI percussion, so it gets no program change.
    if (Channel != 9) Events.push_back({0, 0, {uint8_t(0xC0 | Channel), uint8_t(Part.Program)}});
    Walk(Part.Notes, [&](int Tick, int Length, int Note, int Velocity) {
      // Notes are released a little early so that repeated notes are heard as separate strokes.
      const int Off = Tick + std::max(1, Length - Length / 8);
      Events.push_back({Tick, 2, {uint8_t(0x90 | Channel), uint8_t(Note), uint8_t(Velocity)}});
      // Order 1 sorts an earlier note's off ahead of a note-on (Order 2) at the same tick.
      Events.push_back({Off, 1, {uint8_t(0x80 | Channel), uint8_t(Note), 0}});
    });
    PutTrack(File, std::move(Events), EndTick);
  }
  return File;
}
