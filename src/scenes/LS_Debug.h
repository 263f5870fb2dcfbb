// The test-play debug scene: a list of ranges of ten ids, a page of a hundred at a time, beside
// the ten switches or variables of the chosen range. Decision toggles a switch or opens the
// editor of a variable's value; Left and Right turn the pages and cross between switches and
// variables. The page, range and right cursor are kept from one visit to the next. Leaving
// returns to the battle it was opened from, else to the map, and refreshes the map's events.
// The scene is made once the game has started: its right list keeps the system state.
#pragma once

#include <cstdint>

#include "shell/Scene.h"
#include "windows/LW_Debug.h"

class TLcfDebugScene : public TLcfScene {
 public:
  explicit TLcfDebugScene(TGame& Game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  void OpenFrom(TSceneId Caller) override { FromBattle = Caller == TSceneId::Battle; }

  // Set when the scene is opened from a battle, before the switch: leaving goes back there.
  // Leaving clears it.
  bool FromBattle = false;

  TLcfDebugLeftWindow RangeWindow;
  TLcfDebugRightWindow ListWindow;
  TLcfDebugValueWindow ValueWindow;
  bool Started = false;

  // Kept between visits and through a reset of the game.
  EDebugKind DebugKind = EDebugKind::Switches;
  int32_t SwitchPosition = 0, VariablePosition = 0;  // page * 10 + range
  int32_t RightIndex = 0;                            // the right list's cursor when last left

 private:
  void Enter();
  void Leave();
  int32_t& KindPosition(EDebugKind Kind) { return Kind == EDebugKind::Switches ? SwitchPosition : VariablePosition; }
  int32_t Count(EDebugKind Kind) const;

  void UpdateRanges();
  void UpdateList();
  void UpdateValue();
  // Left and Right on the range list: the page before or after, or the other kind's last or
  // first page, with the same range.
  void TurnPage(bool Forward);
  void ShowLists();
};
