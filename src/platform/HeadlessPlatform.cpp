// The platform without a window or audio device: for tests, batch runs and machines without a
// display. Message boxes go to stderr. With the fast clock, time is what the game itself waits
// for, so a run gives the same frames whatever the machine's speed.
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/KeyTracker.h"
#include "platform/Platform.h"

namespace {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(const PlatformOptions& Options)
      : Fast_(Options.FastClock), Start_(std::chrono::steady_clock::now()) {}

  uint64_t Millis() override {
    if (Fast_) return VirtualMs_;
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - Start_)
                        .count());
  }

  void Sleep(uint32_t Ms) override {
    if (Fast_) {
      VirtualMs_ += Ms;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
  }

  // A pump stands for the millisecond a real event check would take, so that waiting loops
  // that only pump still see time pass.
  WindowEvents Pump() override {
    if (Fast_) VirtualMs_ += 1;
    WindowEvents Events;
    Events.KeysPressed.swap(PendingPresses_);
    return Events;
  }

  void WaitEvent(uint32_t TimeoutMs) override { Sleep(TimeoutMs); }
  bool Active() override { return true; }

  void SetPresentation(const Presentation&) override {}
  void Present(const BoardView&) override {}
  void SetCaption(std::string_view) override {}

  InputSample SampleInput() override { return Keys_.Take(true); }

  bool IsKeyDown(uint8_t Key) override { return Keys_.IsDown(Key); }

  void InjectKey(uint8_t Key, bool Down) override {
    if (Down && !Keys_.IsDown(Key)) {
      PendingPresses_.push_back({Key, Keys_.IsDown(VirtualKey::Alt)});
    }
    Keys_.Key(Key, Down);
  }

  void ShowMessage(std::string_view Caption, std::string_view Text) override {
    std::cerr << Caption << ": " << Text << std::endl;
  }

  bool Headless() const override { return true; }

 private:
  bool Fast_;
  std::chrono::steady_clock::time_point Start_;
  uint64_t VirtualMs_ = 0;
  KeyTracker Keys_;
  std::vector<KeyPress> PendingPresses_;
};

}  // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform(const PlatformOptions& Options) {
  return std::make_unique<HeadlessPlatform>(Options);
}
