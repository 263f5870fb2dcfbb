// What a window draws and hears with: the screen board, the window skin, the game buttons and
// the system sounds. A scene hands the same context to each of its windows; a window needs no
// game, so a window test builds a context on a bare board.
#pragma once

#include "database/LD_System.h"

class TPrismBoard;
class TLcfSystemGraphic;
class TMultiInput;

// Plays a system sound by its role (cursor, decision, cancel, buzzer, ...), with the game's
// overrides in force.
class TSystemSounds {
 public:
  virtual ~TSystemSounds() = default;
  virtual void PlaySystemSound(ESystemSound Sound) = 0;
};

struct TWindowContext {
  TPrismBoard& Board;
  TLcfSystemGraphic& Skin;
  const TMultiInput& Input;
  TSystemSounds& Sounds;
};
