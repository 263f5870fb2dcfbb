/*
 * Turns a replay script into input events and feeds them to the platform frame by frame. Parse
 * splits the text into lines, strips comments, and turns each remaining line into one event
 * through ParseLine. It then stable-sorts the events by frame. Apply keeps a cursor into that
 * sorted list and injects the events of the frame it is given.
 */
#include "devices/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

struct TKeyName {
  const char* Name;
  uint8_t Key;
};

// Each game button is replayed through one of its default keys.
constexpr TKeyName KeyNames[] = {
    {"down", VirtualKey::Down},       {"left", VirtualKey::Left},     {"right", VirtualKey::Right},
    {"up", VirtualKey::Up},           {"decision", VirtualKey::Return}, {"cancel", VirtualKey::Escape},
    {"shift", VirtualKey::Shift},     {"ctrl", VirtualKey::Control},  {"f4", VirtualKey::F(4)},
    {"f5", VirtualKey::F(5)},         {"f9", VirtualKey::F(9)},       {"f10", VirtualKey::F(10)},
    {"f12", VirtualKey::F(12)},
};

// Folds only ASCII A to Z, which is all the key names and actions it is compared with contain.
std::string Lower(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out) C = (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C;
  return Out;
}

// Splits on any whitespace, so a carriage return left by CRLF line ends vanishes along with the
// spaces.
std::vector<std::string> Words(std::string_view Line) {
  std::istringstream In{std::string(Line)};
  std::vector<std::string> Split;
  for (std::string Word; In >> Word;) Split.push_back(Word);
  return Split;
}

// from_chars reads an unsigned frame and must consume the whole word, so "12x", "-3" and "0" are
// all rejected. Key names and actions match in any letter case, and error messages quote the word
// as it was written.
TInputEvent ParseLine(const std::vector<std::string>& Words) {
  if (Words.size() != 3) throw std::invalid_argument("expected FRAME KEY down|up");
  TInputEvent Event;
  const std::string& Frame = Words[0];
  const auto [End, Error] = std::from_chars(Frame.data(), Frame.data() + Frame.size(), Event.Frame);
  if (Error != std::errc() || End != Frame.data() + Frame.size() || Event.Frame == 0) {
    throw std::invalid_argument("the frame must be a whole number from 1, not \"" + Frame + "\"");
  }
  const std::string Key = Lower(Words[1]);
  const auto* Found = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                   [&](const TKeyName& K) { return Key == K.Name; });
  if (Found == std::end(KeyNames)) throw std::invalid_argument("unknown key \"" + Words[1] + "\"");
  Event.Key = Found->Key;
  const std::string Action = Lower(Words[2]);
  if (Action != "down" && Action != "up") {
    throw std::invalid_argument("expected down or up, not \"" + Words[2] + "\"");
  }
  Event.Down = Action == "down";
  return Event;
}

}  // namespace

TInputScript TInputScript::Parse(std::string_view Text, const std::string& FileName) {
  TInputScript Script;
  // LineNumber counts every line, blank and comment lines included, so messages point at the right
  // line; text after the last newline is still parsed.
  size_t LineNumber = 0, Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos) End = Text.size();
    std::string_view Line = Text.substr(Start, End - Start);
    Start = End + 1;
    ++LineNumber;
    if (const size_t Hash = Line.find('#'); Hash != std::string_view::npos) Line = Line.substr(0, Hash);
    const auto LineWords = Words(Line);
    if (LineWords.empty()) continue;
    try {
      Script.Events_.push_back(ParseLine(LineWords));
    } catch (const std::invalid_argument& Error) {
      // Prefixes the message with "file:line: " so the caller sees where parsing failed.
      throw EInputScript(FileName + ":" + std::to_string(LineNumber) + ": " + Error.what());
    }
  }
  // Stable, so events in the same frame keep file order: a release written before a press on frame
  // 10 is still injected first.
  std::stable_sort(Script.Events_.begin(), Script.Events_.end(),
                   [](const TInputEvent& A, const TInputEvent& B) { return A.Frame < B.Frame; });
  return Script;
}

TInputScript TInputScript::Load(const std::string& FileName) {
  // Binary mode keeps the bytes as they are; Words removes any carriage returns later.
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EInputScript(FileName + ": cannot be read");
  std::ostringstream Text;
  Text << In.rdbuf();
  return Parse(Text.str(), FileName);
}

// Frames must be passed in rising order. Events of earlier frames that were never applied are
// skipped for good, and since Next_ never moves back, going back to an earlier frame injects
// nothing. For events on frames 3, 3 and 5, Apply(3) injects two events and Apply(4) injects none.
void TInputScript::Apply(uint64_t Frame, Platform& Device) {
  while (Next_ < Events_.size() && Events_[Next_].Frame < Frame) ++Next_;
  while (Next_ < Events_.size() && Events_[Next_].Frame == Frame) {
    Device.InjectKey(Events_[Next_].Key, Events_[Next_].Down);
    ++Next_;
  }
}
