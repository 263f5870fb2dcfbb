// The commands that steer a script: its end, waits, labels and jumps, loops, calls, comments
// and the else of a conditional branch.
#include <algorithm>
#include <cstdint>

#include "data/ByteStream.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t LoopCode = 12210, LabelCode = 12110, EndOfLoopCode = 22210, CommentMoreCode = 22410;
constexpr int32_t FramesPerWaitUnit = 6;  // the wait is given in tenths of a second

void EndOfScript(TScriptCommand& C) { C.Scripter.EndFrame(); }

// Labels and loop heads only mark places.
void Nothing(TScriptCommand&) {}

void Wait(TScriptCommand& C) {
  C.Scripter.State().Wait = std::max(1, Saturated(int64_t(C.P(0)) * FramesPerWaitUnit));
}

// The first label of the script with this number; no such label: nothing happens.
void JumpToLabel(TScriptCommand& C) {
  const auto& Lines = C.Frame.Script.Items;
  for (size_t I = 0; I < Lines.size(); ++I)
    if (Lines[I].Code == LabelCode && Lines[I].Param(0) == C.P(0)) {
      C.Frame.LineIndex = int32_t(I) + 1;
      return;
    }
}

// Back to just after the nearest loop head above at this depth; a script with none ends there.
void EndOfLoop(TScriptCommand& C) {
  const auto& Lines = C.Frame.Script.Items;
  for (int32_t I = C.Frame.LineIndex - 2; I >= 0; --I)
    if (Lines[size_t(I)].Code == LoopCode && Lines[size_t(I)].Indent == C.Line.Indent) {
      C.Frame.LineIndex = I + 1;
      return;
    }
  C.Scripter.EndFrame();
}

// On past the first end of loop below, of any depth, or up to the script's end marker, which
// then runs. A script that has neither ends here.
void BreakLoop(TScriptCommand& C) {
  const auto& Lines = C.Frame.Script.Items;
  for (size_t I = size_t(C.Frame.LineIndex); I < Lines.size(); ++I) {
    if (Lines[I].Code == EndOfLoopCode) {
      C.Frame.LineIndex = int32_t(I) + 1;
      return;
    }
    if (Lines[I].Code == 0) {
      C.Frame.LineIndex = int32_t(I);
      return;
    }
  }
  C.Scripter.EndFrame();
}

void SkipCommentLines(TScriptCommand& C) {
  while (const TLcfEventScriptLine* Next = C.NextLine()) {
    if (Next->Code != CommentMoreCode) return;
    ++C.Frame.LineIndex;
  }
}

// The script of the called common event or event page, by the three forms of the command.
struct TCallee {
  const TLcfEventScriptList& Script;
  int32_t EventId;
};

TCallee MapEventPage(TScriptCommand& C, int32_t EventRef, int32_t PageId) {
  const int32_t EventId = EventRef == 10005 ? C.Frame.EventId : EventRef;
  const TLcfEventItem& Event = C.Map().Unit().Events.ItemById(EventId);
  return {Event.Pages.ItemById(PageId).Script, EventId};
}

TCallee Callee(TScriptCommand& C) {
  switch (C.P(0)) {
    case 0: return {C.Database().CommonEvents.ItemById(C.P(1)).Script, 0};
    case 1: return MapEventPage(C, C.P(1), C.P(2));
    default: return MapEventPage(C, C.System().GetVariable(C.P(1)), C.System().GetVariable(C.P(2)));
  }
}

void CallEvent(TScriptCommand& C) {
  if (C.Scripter.State().Stack.Count() > size_t(TLcfgBaseScripter::CallLimit))
    throw ELcfError("Events Call Limit Exceeded");
  const TCallee Called = Callee(C);
  C.Scripter.Push(Called.Script, Called.EventId);
}

void Else(TScriptCommand& C) { C.Case(1); }

constexpr TCommandEntry Commands[] = {
    {0, EndOfScript},
    {11410, Wait},
    {12110, Nothing},
    {12120, JumpToLabel},
    {12210, Nothing},
    {12220, BreakLoop},
    {12310, EndOfScript},
    {12330, CallEvent},
    {12410, SkipCommentLines},
    {22010, Else},
    {22210, EndOfLoop},
};

}  // namespace

std::span<const TCommandEntry> FlowCommands() { return Commands; }
