/*
 * Turns the argument list into TStartOptions in one left-to-right pass. Arguments beginning with
 * "--" are matched against the known options, and each option that takes a value consumes the next
 * argument. Everything else is kept in order as a positional word. The first bad value or unknown
 * option throws EStartOptions, so a caller gets either complete options or an error.
 */
#include "shell/StartOptions.h"

#include <charconv>

const char* const StartOptionsUsage =
    "usage: tessera [options] [TestPlay|BattleTest] [HideTitle] [Window] [troop id]\n"
    "\n"
    "Plays the game folder given by --game, else the program's own folder when it holds\n"
    "data/$$$.B, else the current folder.\n"
    "\n"
    "  --game DIR                 the game folder\n"
    "  --headless                 no window and no sound device\n"
    "  --frames N                 stop after N frames\n"
    "  --fast                     no frame pacing (headless: the clock follows the frames)\n"
    "  --seed N                   seed the random generator\n"
    "  --input FILE               replay timed key presses (FRAME KEY down|up per line)\n"
    "  --screenshot FRAME:FILE    write the screen after that frame as PNG (repeatable)\n"
    "  --save-state FILE          on exit, write the running game as a save file\n"
    "  --help                     this text\n";

namespace {

// Static, so Word can return a reference for a missing index that stays valid after the call.
const std::string Empty;

uint64_t ParseCount(const std::string& Option, const std::string& Text) {
  uint64_t Value = 0;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // from_chars accepts no sign or leading space, so "-1" and " 5" fail, and "5x" fails because End
  // stops before the x; a number above the uint64_t range fails with result_out_of_range.
  if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size()) {
    throw EStartOptions(Option + " needs a whole number, not \"" + Text + "\"");
  }
  return Value;
}

TScreenshotRequest ParseScreenshot(const std::string& Text) {
  // Split at the first colon, so the file may hold colons: "30:C:/shots/a.png" gives frame 30 and
  // file "C:/shots/a.png"; an empty frame fails in ParseCount.
  const size_t Colon = Text.find(':');
  if (Colon == std::string::npos || Colon + 1 == Text.size()) {
    throw EStartOptions("--screenshot needs FRAME:FILE.png, not \"" + Text + "\"");
  }
  return {ParseCount("--screenshot", Text.substr(0, Colon)), Text.substr(Colon + 1)};
}

}  // namespace

const std::string& TStartOptions::Word(size_t Index) const {
  return Index < Words.size() ? Words[Index] : Empty;
}

TStartOptions ParseStartOptions(const std::vector<std::string>& Arguments) {
  TStartOptions Options;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (Argument.rfind("--", 0) != 0) {
      Options.Words.push_back(Argument);
      continue;
    }
    auto Value = [&]() -> const std::string& {
      if (I + 1 >= Arguments.size()) throw EStartOptions(Argument + " needs a value");
      return Arguments[++I];
    };
    // A repeated option keeps its last value, except --screenshot, whose requests add up.
    if (Argument == "--game") Options.GameFolder = Value();
    else if (Argument == "--headless") Options.Headless = true;
    else if (Argument == "--fast") Options.Fast = true;
    else if (Argument == "--help") Options.Help = true;
    else if (Argument == "--frames") Options.Frames = ParseCount(Argument, Value());
    else if (Argument == "--seed") Options.Seed = ParseCount(Argument, Value());
    else if (Argument == "--input") Options.InputFile = Value();
    else if (Argument == "--screenshot") Options.Screenshots.push_back(ParseScreenshot(Value()));
    else if (Argument == "--save-state") Options.SaveStateFile = Value();
    else throw EStartOptions("unknown option " + Argument);
  }
  return Options;
}
