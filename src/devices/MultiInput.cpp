#include "devices/MultiInput.h"

#include <bit>

namespace {

// The default keys of each button, slot by slot; 0 is an empty slot. Decision keeps its third
// slot empty, as games that edit key maps expect Z in the fourth.
constexpr uint32_t DefaultKeys[6][8] = {
    {VirtualKey::Down, VirtualKey::Numpad(2), 'J'},
    {VirtualKey::Left, VirtualKey::Numpad(4), 'H'},
    {VirtualKey::Right, VirtualKey::Numpad(6), 'L'},
    {VirtualKey::Up, VirtualKey::Numpad(8), 'K'},
    {VirtualKey::Space, VirtualKey::Return, 0, 'Z'},
    {VirtualKey::Escape, VirtualKey::Numpad(0), VirtualKey::Insert, 'X', 'C', 'V', 'B', 'N'},
};

constexpr uint32_t JoystickAxisMax = 65535;

}  // namespace

TMultiInput::TMultiInput(Platform& Platform) : Platform_(Platform) {
  ResetKeyMap();
  CalibrateJoystick();
}

void TMultiInput::ResetKeyMap() {
  KeyMap = {};
  for (int Button = 0; Button < 6; ++Button) {
    for (int Slot = 0; Slot < SlotsPerButton; ++Slot) KeyMap[Button][Slot] = DefaultKeys[Button][Slot];
  }
}

// Game pads report the full 0..65535 range on both axes; a quarter of the half-range around
// the centre is the dead zone.
void TMultiInput::CalibrateJoystick() {
  const uint32_t Centre = JoystickAxisMax / 2, Margin = (JoystickAxisMax / 2) * 25 / 100;
  XLow_ = YLow_ = Centre - Margin;
  XHigh_ = YHigh_ = Centre + Margin;
}

uint16_t TMultiInput::KeyButtons(const KeySet& Keys) const {
  uint16_t Buttons = 0;
  for (int Button = 0; Button < ButtonCount; ++Button) {
    for (uint32_t Key : KeyMap[Button]) {
      if (Key != 0 && Key < Keys.size() && Keys[Key]) Buttons |= uint16_t(1u << Button);
    }
  }
  return Buttons;
}

uint16_t TMultiInput::JoystickButtons(const JoystickState& Joystick) const {
  uint16_t Buttons = 0;
  if (Joystick.Y > YHigh_) Buttons |= GameButton::Down;
  if (Joystick.X < XLow_) Buttons |= GameButton::Left;
  if (Joystick.X > XHigh_) Buttons |= GameButton::Right;
  if (Joystick.Y < YLow_) Buttons |= GameButton::Up;
  if (Joystick.Buttons & 0b101) Buttons |= GameButton::Decision;
  if (Joystick.Buttons & 0b010) Buttons |= GameButton::Cancel;
  return Buttons;
}

void TMultiInput::Sample() {
  const InputSample Sample = Platform_.SampleInput();
  if (!Sample.Active) {
    Polled_ = Pressed_ = State = Trigger = Repeat = 0;
    return;
  }
  const uint16_t Old = Polled_;
  uint16_t Now = 0, WentDown = 0;
  if (Sample.Joystick) Now |= JoystickButtons(*Sample.Joystick);
  // While Alt is held no mapped key counts, so Alt+Enter does not also decide.
  if (!Sample.KeysDown[VirtualKey::Alt]) {
    Now |= KeyButtons(Sample.KeysDown);
    WentDown |= KeyButtons(Sample.KeysWentDown);
  }
  if (Sample.MouseLeft) Now |= GameButton::MouseLeft;
  if (Sample.MouseRight) Now |= GameButton::MouseRight;
  if (Sample.MouseLeftWentDown) WentDown |= GameButton::MouseLeft;
  if (Sample.MouseRightWentDown) WentDown |= GameButton::MouseRight;
  if (Sample.KeysDown[VirtualKey::Shift]) Now |= GameButton::Shift;
  if (Sample.KeysDown[VirtualKey::Control]) Now |= GameButton::Ctrl;
  if (Sample.KeysWentDown[VirtualKey::Shift]) WentDown |= GameButton::Shift;
  if (Sample.KeysWentDown[VirtualKey::Control]) WentDown |= GameButton::Ctrl;
  Polled_ = Now;
  Pressed_ |= uint16_t((Now & ~Old) | WentDown);
}

void TMultiInput::Update() {
  Sample();
  State = Polled_;
  Trigger = Pressed_;
  Pressed_ = 0;
  UpdateRepeat();
  UpdateDirection();
}

// A held button repeats on the frame it went down, again 6 intervals later, then every interval.
void TMultiInput::UpdateRepeat() {
  const uint16_t Buttons = Trigger & 0x3FF;
  if (Buttons != 0) {
    RepeatCount_ = 1;
    RepeatButton_ = uint8_t(std::bit_width(unsigned(Buttons)) - 1);
  }
  Repeat = 0;
  if (RepeatCount_ <= 0 || !(State & (1u << RepeatButton_))) return;
  const int32_t N = RepeatCount_, I = RepeatInterval;
  const bool Fires = N == 1 || (N >= 6 * I && I > 0 && N % I == 0);
  if (Fires) Repeat = uint16_t(1u << RepeatButton_);
  ++RepeatCount_;
}

void TMultiInput::UpdateDirection() {
  int Dy = 0, Dx = 0;
  if (State & GameButton::Down) Dy += 1;
  if (State & GameButton::Up) Dy -= 1;
  if (State & GameButton::Left) Dx -= 1;
  if (State & GameButton::Right) Dx += 1;
  if (Dx != 0 && Dy != 0) {
    // The axis pressed later wins.
    if (LastAxisHorizontal_) Dx = 0;
    else Dy = 0;
  } else if (Dx != 0) {
    LastAxisHorizontal_ = true;
  } else if (Dy != 0) {
    LastAxisHorizontal_ = false;
  }
  Dir4 = Dy > 0 ? 2 : Dx < 0 ? 4 : Dx > 0 ? 6 : Dy < 0 ? 8 : 0;
}
