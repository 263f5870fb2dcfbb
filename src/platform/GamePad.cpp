#include "platform/GamePad.h"

#include <algorithm>

namespace {

constexpr uint32_t AxisCentre = 32767, AxisEnd = 65535;

// The input code's dead zone is symmetric around 32767, so the pad's rest position must land on
// 32767 exactly; shifting by 32768 would move the whole zone one step to the left. The one
// reading below -32767 becomes 0, the far end like every other full push.
uint32_t AxisToJoystick(int16_t Value) {
  return uint32_t(std::max<int32_t>(Value, -int32_t(AxisCentre)) + int32_t(AxisCentre));
}

}  // namespace

JoystickState PadToJoystick(const PadReading& Pad) {
  JoystickState State;
  State.X = AxisToJoystick(Pad.X);
  State.Y = AxisToJoystick(Pad.Y);
  if (Pad.DpadLeft) State.X = 0;
  if (Pad.DpadRight) State.X = AxisEnd;
  if (Pad.DpadUp) State.Y = 0;
  if (Pad.DpadDown) State.Y = AxisEnd;
  if (Pad.South) State.Buttons |= 1u << 0;
  if (Pad.East) State.Buttons |= 1u << 1;
  if (Pad.Start) State.Buttons |= 1u << 2;
  return State;
}
