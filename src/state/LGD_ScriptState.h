// The saved state of an event interpreter: its call stack of script frames and the waits that
// hold it. The map interpreter and the parallel interpreter of every map event and common event
// each own one; the interpreter classes build their behaviour on it. Every frame owns its copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "data/Catalog.h"
#include "database/LD_Event.h"

struct TScriptLinks;

// One frame of the call stack. Its id is its depth in the stack, 1 at the bottom.
class TLcfgScriptData : public TCatalogItem {
 public:
  // Deeper branch outcomes are not stored: no real script nests that far, and a damaged indent
  // must not grow the array without bound.
  static constexpr int32_t BranchDepthLimit = 4096;

  // The frame's own copy of its script, so a page or common event changed later does not
  // change a script that is already running.
  TLcfEventScriptList Script;
  int32_t LineIndex = 0;  // the next line to run
  int32_t EventId = 0;    // the map event the script belongs to; 0 for common events
  uint8_t StartedByKey = 0;
  // One byte per indentation depth: the outcome of the last branching command there.
  TBytes Branch;

  // The outcome stored at Depth; 0 for a depth that was never written.
  uint8_t BranchAt(int32_t Depth) const;
  // Grows the array to Depth + 1 entries (new ones 0) and stores Value at Depth; a negative
  // depth or one at the limit or beyond stores nothing.
  void SetBranch(int32_t Depth, uint8_t Value);
  // Where the script's lines lead (the interpreter works it out when first needed); not saved.
  mutable std::shared_ptr<const TScriptLinks> Links;

  // Stores a result that arrives later (a choice, a shop, an inn, a battle) at Depth of this
  // frame; once the frame has ended, the result is dropped instead of written into freed memory.
  std::function<void(int32_t)> BranchWriter(int32_t Depth);

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // Lives exactly as long as the frame: what a late result checks before it writes.
  std::shared_ptr<TLcfgScriptData*> Self_ = std::make_shared<TLcfgScriptData*>(this);
};

class TLcfgScriptDataList : public TCatalogOf<TLcfgScriptData> {};

// The saved fields of an interpreter. Cleared, it is idle: no frame, no wait.
class TLcfgScriptState : public TCatalogBaseItem {
 public:
  TLcfgScriptDataList Stack;  // the last frame is the running one
  uint8_t WaitingMessage = 0;       // until the message window has closed
  uint8_t WaitingBattleResult = 0;  // a battle was started whose escape ends the script
  uint8_t WaitingMoves = 0;         // until every forced move route has run through
  uint8_t WaitingKey = 0;           // for a key of the key-input command
  // The variable that receives the key. Files rely on its one-byte chunk of the low 8 bits; the
  // whole id is saved beside it, so an id above 255 comes back as itself.
  int32_t KeyVariable = 0;
  uint8_t KeyDirections = 0, KeyDecision = 0, KeyCancel = 0;  // the keys the command accepts
  int32_t Wait = 0;  // frames to wait before running more lines

  bool IsRunning() const { return !Stack.Empty(); }
  // The running frame; nothing while idle.
  TLcfgScriptData* TopFrame() const;
  // Clear, then one frame with a copy of Script.
  TLcfgScriptData& Start(int32_t EventId, const TLcfEventScriptList& Script);
  // A new frame on top with a copy of Script, starting at its first line.
  TLcfgScriptData& Push(const TLcfEventScriptList& Script, int32_t EventId);
  // Removes the running frame; nothing while idle.
  void PopFrame();

  // The saved fields; the frames are numbered by their depth again, whatever ids the file gave.
  void LoadFromStream(TByteReader& Stream) override;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
