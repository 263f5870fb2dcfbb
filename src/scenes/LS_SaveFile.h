// The save and load scene: the fifteen slots as a scrolling list of windows, three in view.
// Whoever opens it (the menu, the field for a script, the title for loading) sets SaveMode and
// FromMenu first; the scene owns its windows, and the menu reads FromMenu when it comes back.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "shell/Scene.h"
#include "windows/LW_Help.h"
#include "windows/LW_SaveFile.h"

class TLcfSaveFileScene : public TLcfScene {
 public:
  static constexpr int32_t SlotCount = TSaveSlots::SlotCount;
  static constexpr int32_t VisibleSlots = 3;
  static constexpr int32_t LastTopSlot = SlotCount - VisibleSlots + 1;

  explicit TLcfSaveFileScene(TGame& Game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  // Slot's window (1..15).
  TLcfSaveFileWindow& SlotWindow(int32_t Slot) { return *SlotWindows[size_t(Slot - 1)]; }

  bool Started = false;
  TLcfHelpWindow HelpWindow;
  std::array<std::unique_ptr<TLcfSaveFileWindow>, SlotCount> SlotWindows;
  bool SaveMode = false;   // true saves, false loads
  bool FromMenu = false;   // opened by the menu's save command
  int32_t TopSlot = 1;     // the slot at the top of the view, 1..13
  int32_t Cursor = 1;      // the chosen slot, 1..15
  int32_t BlinkCounter = 0;  // frames since entry, for the arrows
  // Pixels of the running scroll: -64 after a step down, 64 after a step up, 8 a frame to 0.
  int32_t ScrollOffset = 0;

 private:
  void Enter();
  void Leave();
  int32_t EntryCursor() const;
  int32_t NewestUsedSlot() const;
  const std::string& ModeHelp() const;

  void UpdateWindows();
  void MoveCursor();
  void Decide();
  void SaveInCursorSlot();
  void LoadCursorSlot();
  void Cancel();
  // A save that cannot be written or a slot that cannot be read: the buzzer and the reason in
  // the help window; the list stays.
  void Refuse(const std::exception& Error);

  void DrawEdges();
};
