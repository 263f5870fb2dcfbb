// A platform for tests whose clock moves only when the test or the game says so: sleeps and
// event waits advance it, and each event pump costs PumpCostMs (a stall can be staged by
// raising it). Presents are counted; keys and close requests are queued by the test.
#pragma once

#include <functional>
#include <vector>

#include "platform/KeyTracker.h"
#include "platform/Platform.h"

class TFakePlatform : public Platform {
 public:
  uint64_t Millis() override { return Now; }
  void Sleep(uint32_t Ms) override { Now += Ms; }
  WindowEvents Pump() override {
    Now += PumpCostMs;
    ++Pumps;
    WindowEvents Events;
    Events.CloseRequested = CloseNow;
    Events.KeysPressed.swap(Presses);
    return Events;
  }
  void WaitEvent(uint32_t Ms) override { Now += Ms; }
  bool Active() override { return true; }
  void SetPresentation(const Presentation& How) override { Shown = How; }
  void Present(const BoardView& Board) override {
    ++Presents;
    LastBoard = Board;
  }
  void SetCaption(std::string_view NewCaption) override { Caption = NewCaption; }
  InputSample SampleInput() override {
    if (BeforeSample) BeforeSample();
    return Keys.Take(true);
  }
  bool IsKeyDown(uint8_t Key) override { return Keys.IsDown(Key); }
  void InjectKey(uint8_t Key, bool Down) override {
    if (Down && !Keys.IsDown(Key)) Presses.push_back({Key, Keys.IsDown(VirtualKey::Alt)});
    Keys.Key(Key, Down);
  }
  void ShowMessage(std::string_view NewCaption, std::string_view Text) override {
    Messages.push_back(std::string(NewCaption) + ": " + std::string(Text));
  }
  bool Headless() const override { return true; }

  uint64_t Now = 0;
  uint32_t PumpCostMs = 0;
  int Pumps = 0, Presents = 0;
  bool CloseNow = false;
  Presentation Shown;
  BoardView LastBoard;
  std::string Caption;
  std::vector<std::string> Messages;
  std::vector<KeyPress> Presses;
  // Runs before every input sample: a test plays the keys of the frames that a blocking sequence
  // of the game runs on its own.
  std::function<void()> BeforeSample;
  KeyTracker Keys;
};
