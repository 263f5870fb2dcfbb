// One command line being run, and the table that finds its handler by code. A handler is a
// small function of the line: it reads the line's parameters and text, changes the game through
// the world, and asks the interpreter to wait, branch or end the frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "database/LD_Event.h"
#include "interpreter/ScriptWorld.h"
#include "state/LGD_ScriptState.h"

class TLcfgBaseScripter;
class TLcfgCharacter;

class TScriptCommand {
 public:
  TScriptCommand(TLcfgBaseScripter& Scripter, TLcfgScriptData& Frame, const TLcfEventScriptLine& Line);

  TLcfgBaseScripter& Scripter;
  // The running frame. A handler that ends the frame touches neither it nor the line again.
  TLcfgScriptData& Frame;
  const TLcfEventScriptLine& Line;

  // The line's place in the frame's script.
  int32_t Index() const { return int32_t(&Line - Frame.Script.Items.data()); }
  // Parameter I; a parameter beyond the line's count reads as 0.
  int32_t P(int32_t I) const { return Line.Param(I); }
  const std::string& Text() const { return Line.Text; }
  // The slot of Branch this line's outcome goes to: its indentation, kept within the depths a
  // script of this length can have.
  int32_t Depth() const;

  TScriptWorld& World() const;
  const TLcfDataBase& Database() const;
  TLcfgSystem& System() const;
  TLcfgPartyInfo& Party() const;
  TLcfgPlayer& Actors() const;
  TLcfgMap& Map() const;

  // The value of the operand pair at parameters Mode and Mode + 1: mode 0 the value itself,
  // mode 1 the variable the value names, any other mode 0.
  int32_t Operand(int32_t Mode) const;
  // The character a reference names: 10001 the player, 10002..10004 the vehicles, 10005 the
  // frame's own event, any other value a map event ("Invalid Event Name" when missing).
  TLcfgCharacter& Character(int32_t Ref) const;
  // Every event page chosen again after a change to what their conditions read.
  void RefreshPages() const;

  // The line after this one, if the script has one: commands that take in their continuation.
  const TLcfEventScriptLine* NextLine() const;
  // Runs on past the lines up to the next one at this line's depth.
  void SkipToSameIndent() const;
  // The outcome of a branching command: 0 runs its body (marked 255, so no later case of the
  // command runs), any other value moves on to its next case.
  void Branch(uint8_t Outcome) const;
  // A case line of a branching command: its body runs when the command's outcome is Value.
  void Case(int32_t Value) const;
};

using TCommandHandler = void (*)(TScriptCommand&);

struct TCommandEntry {
  int32_t Code;
  TCommandHandler Run;
};

// The handlers of each group of commands, each in its own unit.
std::span<const TCommandEntry> FlowCommands();
std::span<const TCommandEntry> MessageCommands();
std::span<const TCommandEntry> DataCommands();
std::span<const TCommandEntry> ActorCommands();
std::span<const TCommandEntry> ConditionCommands();
std::span<const TCommandEntry> MapCommands();
std::span<const TCommandEntry> ScreenCommands();
std::span<const TCommandEntry> SceneCommands();
std::span<const TCommandEntry> MediaCommands();
std::span<const TCommandEntry> BattleCommands();

// The entry of Table at Index; none outside it, so an unknown kind or choice does nothing.
template <class T>
const T* EntryAt(std::span<const T> Table, int32_t Index) {
  return Index >= 0 && size_t(Index) < Table.size() ? &Table[size_t(Index)] : nullptr;
}

// The conditional branches' comparisons by number: equal, at least, at most, greater, less,
// not equal; any other number compares false.
bool CompareValues(int32_t Comparison, int32_t Left, int32_t Right);
// Switch P(1) is on when P(2) is 0, off otherwise.
bool SwitchMatches(const TScriptCommand& C);

// The handler of Code; none for the codes that do nothing (continuation lines, the ends of
// branches, empty lines, unknown codes).
TCommandHandler FindCommand(int32_t Code);
