// A game pad's readings folded into the joystick state that the input code calibrates: the left
// stick as the two axes, the d-pad pushing an axis to its end, south and start deciding, east
// cancelling. Kept apart from SDL so that what a reading means can be checked without a pad.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

struct PadReading {
  int16_t X = 0, Y = 0;  // the left stick, centred on 0, -32768..32767, down and right positive
  bool DpadLeft = false, DpadRight = false, DpadUp = false, DpadDown = false;
  bool South = false, East = false, Start = false;
};

JoystickState PadToJoystick(const PadReading& Pad);
