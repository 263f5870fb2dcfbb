// The event interpreters: the script machine over the saved state of an interpreter. It runs
// the running frame's lines one after another, several per frame, until a command has to wait;
// then it returns, and the next frame goes on from the saved line. Three kinds share it: the
// map interpreter (one per game; it runs the scripts that triggers start, one at a time, while
// the player waits), the parallel interpreter of every parallel event and common event (its
// script over and over, once per frame), and the battle interpreter of troop event pages.
//
// An interpreter object only works on state that its owner keeps: make one around the saved
// state whenever a frame is to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interpreter/ScriptWorld.h"
#include "state/LGD_CmnEvent.h"
#include "state/LGD_Event.h"
#include "state/LGD_ScriptState.h"

class TLcfgCharacter;

class TLcfgBaseScripter {
 public:
  // A script without waits runs on in the next frame after this many lines, so none freezes
  // the game.
  static constexpr int32_t LinesPerFrame = 10000;
  // Calls nest this deep at most; one more is an error.
  static constexpr int32_t CallLimit = 1000;

  TLcfgBaseScripter(TScriptWorld& World, TLcfgScriptState& State) : World_(World), State_(State) {}
  virtual ~TLcfgBaseScripter() = default;

  bool IsRunning() const { return State_.IsRunning(); }
  TLcfgScriptData* TopFrame() const { return State_.TopFrame(); }
  // The stack cleared, then one frame with a copy of Script.
  void Start(int32_t EventId, const TLcfEventScriptList& Script) { State_.Start(EventId, Script); }
  TLcfgScriptData& Push(const TLcfEventScriptList& Script, int32_t EventId) { return State_.Push(Script, EventId); }

  // Runs one line, or finds that the interpreter must wait: false means try the same line again
  // in a later frame.
  bool Step();
  // Ends the running frame; a called script returns to its caller.
  virtual void EndFrame();

  // The character a command's reference names (see TScriptCommand::Character).
  TLcfgCharacter& ResolveCharacter(int32_t Ref, const TLcfgScriptData& Frame) const;
  // The key-input value: 1 down, 2 left, 3 right, 4 up, 5 decision, 6 cancel, 0 none; the keys
  // pressed this frame when Pressed, else the keys held.
  int32_t ReadKeys(bool Pressed) const;
  // The frame goes on at the next line below line From at From's indentation; with none, the
  // frame ends.
  void SkipToSameIndent(TLcfgScriptData& Frame, int32_t From);

  TScriptWorld& World() const { return World_; }
  TLcfgScriptState& State() const { return State_; }
  // The map interpreter carries out a teleport at once; the others leave it to the field.
  virtual bool IsMapInterpreter() const { return false; }

 protected:
  // The running frame's line at LineIndex, run by its handler; false when a wait holds it.
  bool RunLine();
  // A script that starts or ends shows no message face of the script before it.
  void ClearFace();
  TScriptWorld& World_;
  TLcfgScriptState& State_;

 private:
  bool WaitsForBattleResult();
  bool WaitsForInn();
  bool WaitsForMoves();
  bool WaitsForKey();
  bool WaitsForMessageWindow(int32_t Code) const;
};

// The map interpreter.
class TLcfgScripter : public TLcfgBaseScripter {
 public:
  using TLcfgBaseScripter::TLcfgBaseScripter;
  bool IsMapInterpreter() const override { return true; }
  // Once per frame from the field: the waits, test play's unwinding key, pooled messages, the
  // start of an automatic common event and of a map event that asked to start, then lines.
  void UpdateMap();

 private:
  bool UnwindOneFrame();
  bool ShowPooledMessages();
  void StartWaitingScripts();
  bool HeldByTheMap() const;
};

// The parallel interpreter of an event or a common event.
class TLcfgRegularScripter : public TLcfgBaseScripter {
 public:
  using TLcfgBaseScripter::TLcfgBaseScripter;
  // One pass of the script at most per frame.
  void RunFrame();
  // The last frame is never removed: it starts over from its first line.
  void EndFrame() override;
};

// Which of a troop's event pages have started since the flags were last cleared (the battle
// clears them every turn, so a page runs at most once a turn). Pages are counted from 1 in the
// troop's list order. The battle keeps the flags beside the interpreter's state.
struct TBattlePageFlags {
  bool IsDone(int32_t Page) const { return Page >= 0 && size_t(Page) < Done_.size() && Done_[size_t(Page)]; }
  // Grows to the page: a troop's page count is bounded by its file, and a troop with more pages
  // than the editor makes still runs each of them once a turn, never again and again.
  void MarkDone(int32_t Page);
  void Clear() { Done_.clear(); }

 private:
  std::vector<bool> Done_;  // by page; past the end, not started
};

// The interpreter of a troop's battle event pages.
class TLcfgBattleScripter : public TLcfgBaseScripter {
 public:
  TLcfgBattleScripter(TScriptWorld& World, TLcfgScriptState& State, TBattlePageFlags& Pages)
      : TLcfgBaseScripter(World, State), Pages_(Pages) {}

  // Pushes the script of the first page of troop TroopId that has not started since the flags
  // were cleared and whose trigger holds now, and marks it; false when none does. A page with no
  // condition never runs. "Invalid Monsters Group" for a troop the database lacks.
  bool StartNextPage(int32_t TroopId);
  // The stack and the page flags: the state of a battle that has just begun.
  void Clear();
  void RunBattle();
  // Keys pressed while the page ran do not act on the battle's windows.
  void EndFrame() override;

 private:
  TBattlePageFlags& Pages_;
};

// The battle's enemy at position Index from 0; "Invalid Monster Chara" for a position outside
// the enemies of the battle (none on the map).
TLcfgUnitItem& BattleEnemyAt(const TScriptWorld& World, int32_t Index);

// One frame of a parallel map event's page script: an idle interpreter starts it afresh.
void RunParallelEvent(TScriptWorld& World, TLcfgEventItem& Event);
// One frame of a parallel common event whose interpreter its update has started.
void RunParallelCommonEvent(TScriptWorld& World, TLcfgCommonEventItem& Event);
