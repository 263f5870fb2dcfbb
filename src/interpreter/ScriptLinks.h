// Where the lines of a frame's script lead: the next line at the same indentation (the next case
// of a branch), the loop head an end of loop returns to, where a break comes out, and the first
// line of each label. Worked out once per frame in one pass over the script, so that a command
// that looks ahead or back costs one step however long the script is: the per-frame line limit
// then bounds a frame's work.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "state/LGD_ScriptState.h"

struct TScriptLinks {
  static constexpr int32_t None = -1;
  // The script they were worked out for: a frame whose lines were replaced works them out anew.
  const TLcfEventScriptLine* Lines = nullptr;
  size_t Count = 0;
  std::vector<int32_t> NextSameIndent;  // by line: the next line at its indentation
  std::vector<int32_t> LoopHead;        // by end-of-loop line: the nearest loop line above at its depth
  std::vector<int32_t> BreakExit;       // by position: where a break searching from there comes out
  std::unordered_map<int32_t, int32_t> Labels;  // label number: its first label line
};

const TScriptLinks& LinksOf(const TLcfgScriptData& Frame);
