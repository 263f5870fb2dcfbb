// Keeps the keys and mouse buttons held and those that went down since the last sample. Both
// platforms feed it from their events; the input code takes one sample a frame.
#pragma once

#include "platform/Platform.h"

class KeyTracker {
 public:
  void Key(uint8_t Key, bool Down) {
    if (Down && !Down_[Key]) WentDown_[Key] = true;
    Down_[Key] = Down;
  }
  void Mouse(bool Right, bool Down) {
    bool& Held = Right ? MouseRight_ : MouseLeft_;
    if (Down && !Held) (Right ? MouseRightWentDown_ : MouseLeftWentDown_) = true;
    Held = Down;
  }
  // Focus loss lets go of everything, so no key stays stuck while the user is elsewhere.
  void ReleaseAll() { *this = KeyTracker(); }

  bool IsDown(uint8_t Key) const { return Down_[Key]; }

  InputSample Take(bool Active) {
    InputSample Sample;
    Sample.Active = Active;
    Sample.KeysDown = Down_;
    Sample.KeysWentDown = WentDown_;
    Sample.MouseLeft = MouseLeft_;
    Sample.MouseRight = MouseRight_;
    Sample.MouseLeftWentDown = MouseLeftWentDown_;
    Sample.MouseRightWentDown = MouseRightWentDown_;
    WentDown_.reset();
    MouseLeftWentDown_ = MouseRightWentDown_ = false;
    return Sample;
  }

 private:
  KeySet Down_, WentDown_;
  bool MouseLeft_ = false, MouseRight_ = false;
  bool MouseLeftWentDown_ = false, MouseRightWentDown_ = false;
};
