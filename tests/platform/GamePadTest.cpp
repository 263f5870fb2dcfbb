#include "platform/GamePad.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "devices/MultiInput.h"

namespace {

// A platform whose one pad holds the reading the test sets.
class TPadPlatform : public TFakePlatform {
 public:
  InputSample SampleInput() override {
    InputSample Sample = TFakePlatform::SampleInput();
    Sample.Joystick = PadToJoystick(Pad);
    return Sample;
  }
  PadReading Pad;
};

constexpr uint16_t Directions =
    GameButton::Down | GameButton::Left | GameButton::Right | GameButton::Up;

}  // namespace

// The pad's rest position is 0; the dead zone reaches a quarter of the way to either end, the
// same on both sides: 8191 either way is still the centre, 8192 is a direction.
TEST(GamePad, StickPositionsBecomeDirectionsSymmetricallyAroundTheCentre) {
  struct Case {
    int16_t X, Y;
    uint16_t Buttons;
  };
  const Case Cases[] = {
      {0, 0, 0},
      {-8191, 0, 0},
      {8191, 0, 0},
      {-8192, 0, GameButton::Left},
      {8192, 0, GameButton::Right},
      {0, -8191, 0},
      {0, 8191, 0},
      {0, -8192, GameButton::Up},
      {0, 8192, GameButton::Down},
      {-32768, 32767, GameButton::Left | GameButton::Down},
      {32767, -32768, GameButton::Right | GameButton::Up},
  };
  TPadPlatform Device;
  TMultiInput Input(Device);
  for (const Case& C : Cases) {
    Device.Pad = {};
    Device.Pad.X = C.X, Device.Pad.Y = C.Y;
    Input.Update();
    EXPECT_EQ(Input.State & Directions, C.Buttons) << "x " << C.X << ", y " << C.Y;
  }
}

// The d-pad wins over the stick; south and start decide, east cancels.
TEST(GamePad, DpadAndButtonsPressTheirGameButtons) {
  struct Case {
    PadReading Pad;
    uint16_t Buttons;
  };
  const Case Cases[] = {
      {{.X = 32767, .DpadLeft = true}, GameButton::Left},
      {{.Y = -32768, .DpadDown = true}, GameButton::Down},
      {{.DpadRight = true, .DpadUp = true}, GameButton::Right | GameButton::Up},
      {{.South = true}, GameButton::Decision},
      {{.Start = true}, GameButton::Decision},
      {{.East = true}, GameButton::Cancel},
  };
  TPadPlatform Device;
  TMultiInput Input(Device);
  for (const Case& C : Cases) {
    Device.Pad = C.Pad;
    Input.Update();
    EXPECT_EQ(Input.State & (Directions | GameButton::Decision | GameButton::Cancel), C.Buttons);
  }
}
