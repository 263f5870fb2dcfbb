// The commands that steer a script: its end, waits, labels and jumps, loops, calls, comments
// and the else of a conditional branch.
#include <algorithm>
#include <cstdint>

#include "data/ByteStream.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "interpreter/ScriptLinks.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t CommentMoreCode = 22410;
constexpr int32_t FramesPerWaitUnit = 6;  // the wait is given in tenths of a second

void EndOfScript(TScriptCommand& C) { C.Scripter.EndFrame(); }

// Labels and loop heads only mark places.
void Nothing(TScriptCommand&) {}

void Wait(TScriptCommand& C) {
  C.Scripter.State().Wait = std::max(1, Saturated(int64_t(C.P(0)) * FramesPerWaitUnit));
}

// The first label of the script with this number; no such label: nothing happens.
void JumpToLabel(TScriptCommand& C) {
  const TScriptLinks& Links = LinksOf(C.Frame);
  if (const auto Found = Links.Labels.find(C.P(0)); Found != Links.Labels.end()) C.Frame.LineIndex = Found->second + 1;
}

// Back to just after the nearest loop head above at this depth; a script with none ends there.
void EndOfLoop(TScriptCommand& C) {
  const int32_t Head = LinksOf(C.Frame).LoopHead[size_t(C.Index())];
  if (Head == TScriptLinks::None) {
    C.Scripter.EndFrame();
    return;
  }
  C.Frame.LineIndex = Head + 1;
}

// On past the first end of loop below, of any depth, or up to the script's end marker, which
// then runs. A script that has neither ends here.
void BreakLoop(TScriptCommand& C) {
  const int32_t Exit = LinksOf(C.Frame).BreakExit[size_t(C.Index()) + 1];
  if (Exit == TScriptLinks::None) {
    C.Scripter.EndFrame();
    return;
  }
  C.Frame.LineIndex = Exit;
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

// Every call copies the script it calls, so a long script calling itself would fill memory long
// before the depth limit: the lines the stack may hold are limited too, with the same error.
constexpr size_t MaxStackLines = 500000;

size_t LinesHeld(const TLcfgScriptState& State) {
  size_t Lines = 0;
  for (size_t I = 0; I < State.Stack.Count(); ++I) Lines += State.Stack.Items(I)->Script.Count();
  return Lines;
}

void CallEvent(TScriptCommand& C) {
  const TLcfgScriptState& State = C.Scripter.State();
  if (State.Stack.Count() > size_t(TLcfgBaseScripter::CallLimit)) throw ELcfError("Events Call Limit Exceeded");
  const TCallee Called = Callee(C);
  if (LinesHeld(State) + Called.Script.Count() > MaxStackLines) throw ELcfError("Events Call Limit Exceeded");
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
