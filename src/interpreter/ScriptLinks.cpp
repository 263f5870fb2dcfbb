/*
 * Builds the lookup tables of TScriptLinks for a frame's script in four linear passes and caches
 * them on the frame. LinksOf compares the cached tables' line pointer and count with the current
 * script, and works them out again when either differs.
 */
#include "interpreter/ScriptLinks.h"

#include <memory>

namespace {

constexpr int32_t LoopCode = 12210, LabelCode = 12110, EndOfLoopCode = 22210;

// Walks from the bottom up, so the map always holds the nearest line below at each indentation.
// Indents [0, 1, 0] give [2, None, None].
void LinkSameIndents(const std::vector<TLcfEventScriptLine>& Lines, TScriptLinks& Links) {
  std::unordered_map<int32_t, int32_t> NextAt;  // indentation: the nearest line below at it
  for (size_t I = Lines.size(); I-- > 0;) {
    const auto Found = NextAt.find(Lines[I].Indent);
    Links.NextSameIndent[I] = Found == NextAt.end() ? TScriptLinks::None : Found->second;
    NextAt[Lines[I].Indent] = int32_t(I);
  }
}

// Fills every line, not only the end-of-loop lines. The map is updated after the lookup, so a loop
// line itself gets the loop line above it, not itself.
void LinkLoops(const std::vector<TLcfEventScriptLine>& Lines, TScriptLinks& Links) {
  std::unordered_map<int32_t, int32_t> HeadAt;  // indentation: the nearest loop line above at it
  for (size_t I = 0; I < Lines.size(); ++I) {
    const auto Found = HeadAt.find(Lines[I].Indent);
    Links.LoopHead[I] = Found == HeadAt.end() ? TScriptLinks::None : Found->second;
    if (Lines[I].Code == LoopCode) HeadAt[Lines[I].Indent] = int32_t(I);
  }
}

// A break comes out just after the first end of loop below it, of any depth, or stops on the
// end marker, which then runs.
void LinkBreaks(const std::vector<TLcfEventScriptLine>& Lines, TScriptLinks& Links) {
  // The extra slot past the end lets the last line read I + 1 and makes a break with neither an
  // end of loop nor a zero line below it come out nowhere. Codes [X, end of loop, 0] give [2, 2,
  // 2, None].
  Links.BreakExit[Lines.size()] = TScriptLinks::None;
  for (size_t I = Lines.size(); I-- > 0;) {
    if (Lines[I].Code == EndOfLoopCode)
      Links.BreakExit[I] = int32_t(I) + 1;
    else if (Lines[I].Code == 0)
      Links.BreakExit[I] = int32_t(I);
    else
      Links.BreakExit[I] = Links.BreakExit[I + 1];
  }
}

void LinkLabels(const std::vector<TLcfEventScriptLine>& Lines, TScriptLinks& Links) {
  for (size_t I = 0; I < Lines.size(); ++I)
    if (Lines[I].Code == LabelCode) Links.Labels.try_emplace(Lines[I].Param(0), int32_t(I));
}

std::shared_ptr<const TScriptLinks> WorkOut(const std::vector<TLcfEventScriptLine>& Lines) {
  auto Links = std::make_shared<TScriptLinks>();
  Links->Lines = Lines.data();
  Links->Count = Lines.size();
  Links->NextSameIndent.resize(Lines.size());
  Links->LoopHead.resize(Lines.size());
  Links->BreakExit.resize(Lines.size() + 1);
  LinkSameIndents(Lines, *Links);
  LinkLoops(Lines, *Links);
  LinkBreaks(Lines, *Links);
  LinkLabels(Lines, *Links);
  return Links;
}

}  // namespace

const TScriptLinks& LinksOf(const TLcfgScriptData& Frame) {
  const auto& Lines = Frame.Script.Items;
  // A missing cache, a moved line array or a changed count each cause a rebuild.
  if (!Frame.Links || Frame.Links->Lines != Lines.data() || Frame.Links->Count != Lines.size())
    Frame.Links = WorkOut(Lines);
  return *Frame.Links;
}
