// The layout that the item and the skill list share: two columns under a one-line help
// window, filling the screen below it in the menu and the lower third elsewhere, and the
// colours and offsets of their entries.
#pragma once

#include <cstdint>

#include "graphics/PrismTypes.h"
#include "windows/LW_Help.h"

namespace ListLayout {

constexpr int32_t Columns = 2;
// The scene the system state names while the menu runs: the lists fill the screen there.
constexpr uint8_t MenuSceneId = 1;

constexpr TRect HelpLine{0, 0, 320, 32};
constexpr TRect MenuList{0, 32, 320, 240};
constexpr TRect LowerThird{0, 160, 320, 240};

// Usable entries in the normal text colour, the others greyed out but still selectable.
constexpr int32_t UsableColor = 0, UnusableColor = 3;
// The count or the cost stands this far right of the entry's name.
constexpr int32_t FigureOffset = 120;

inline void SetupAt(TLcfWindow& Window, const TRect& Place) {
  Window.Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
}

// A help line shown anew starts empty, so the first description is drawn even when it equals
// the one it showed before.
inline void ShowHelpLine(TLcfHelpWindow& Help) {
  Help.Close();
  SetupAt(Help, HelpLine);
}

}  // namespace ListLayout
