#include "cadenza/CadenzaSink.h"

#include "cadenza/CadenzaCapture.h"

#include <SDL.h>
#include <alsa/error.h>

#include <chrono>
#include <condition_variable>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int BlockFrames = 1024;

class SdlSink final : public TCadenzaSink {
 public:
  explicit SdlSink(SDL_AudioDeviceID Device) : Device_(Device) { SDL_PauseAudioDevice(Device_, 0); }
  ~SdlSink() override {
    // Closing waits for a running callback, so the mixer is not touched afterwards.
    SDL_CloseAudioDevice(Device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static void Pull(void* Mixer, Uint8* Stream, int Bytes) {
    static_cast<TCadenzaMixer*>(Mixer)->Render(
        std::span<float>(reinterpret_cast<float*>(Stream), size_t(Bytes) / sizeof(float)));
  }

 private:
  SDL_AudioDeviceID Device_;
};

// Pulls one block per block-length of wall time. A thread that fell behind (a loaded machine)
// catches up at once, so the captured mix keeps in step with the game; after a stall longer than
// MaxLag (a suspended process) it restarts the schedule instead of mixing a burst.
class NullSink final : public TCadenzaSink {
 public:
  NullSink(TCadenzaMixer& Mixer, const std::string& CapturePath) : Mixer_(Mixer) {
    if (!CapturePath.empty()) Capture_.emplace(CapturePath, CadenzaOutputRate);
    Thread_ = std::thread([this] { Run(); });
  }
  ~NullSink() override {
    {
      std::lock_guard Lock(Lock_);
      Stopping_ = true;
    }
    Wake_.notify_all();
    Thread_.join();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto MaxLag = std::chrono::seconds(1);

  void Run() {
    std::vector<float> Block(BlockFrames * 2);
    const auto BlockTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(BlockFrames) / CadenzaOutputRate));
    auto Due = Clock::now();
    for (;;) {
      {
        std::unique_lock Lock(Lock_);
        if (Wake_.wait_until(Lock, Due, [this] { return Stopping_; })) return;
      }
      Mixer_.Render(Block);
      if (Capture_) Capture_->Append(Block);
      Due += BlockTime;
      if (Clock::now() - Due > MaxLag) Due = Clock::now();
    }
  }

  TCadenzaMixer& Mixer_;
  std::optional<TCadenzaCapture> Capture_;
  std::mutex Lock_;
  std::condition_variable Wake_;
  bool Stopping_ = false;
  std::thread Thread_;
};

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<TCadenzaSink> OpenCadenzaSdlSink(TCadenzaMixer& Mixer) {
  // ALSA reports every failed step of its device search on stderr, eight lines on a machine
  // without a sound card; the engine says once what that means instead. The handler belongs to
  // the process's one ALSA library, which this library keeps loaded, so later opens (the movie
  // sound) stay quiet too.
  snd_lib_error_set_handler(&IgnoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec Want{};
  Want.freq = CadenzaOutputRate;
  Want.format = AUDIO_F32SYS;
  Want.channels = 2;
  Want.samples = BlockFrames;
  Want.callback = &SdlSink::Pull;
  Want.userdata = &Mixer;
  SDL_AudioSpec Have{};
  // No changes allowed: SDL converts to whatever the device wants, the mixer keeps one format.
  const SDL_AudioDeviceID Device = SDL_OpenAudioDevice(nullptr, 0, &Want, &Have, 0);
  if (Device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlSink>(Device);
}

std::unique_ptr<TCadenzaSink> OpenCadenzaNullSink(TCadenzaMixer& Mixer, const std::string& CapturePath) {
  return std::make_unique<NullSink>(Mixer, CapturePath);
}
