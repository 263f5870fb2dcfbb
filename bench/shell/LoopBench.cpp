// The main loop's own cost per frame: one pass with a scene that does nothing, on the headless
// platform with the fast clock, so only the loop, the input poll and the frame wait are timed.
#include <benchmark/benchmark.h>

#include "BenchDevice.h"
#include "GameFixture.h"
#include "devices/CadenzaBridge.h"
#include "shell/GameMain.h"
#include "shell/Scene.h"

namespace {

class TIdleScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  void Update() override {}
  void Draw() override {}
};

void BM_LoopFrame(benchmark::State& State) {
  auto Device = FastHeadlessDevice();
  TCadenzaBridge Audio;
  TTestFolder Root;
  TProgramValues Values;
  Values.GameFolder = WriteMinimalGame(Root) + "/";
  Values.ScreenMode = TScreenMode::smWindow;
  TFormLcfGameMain Form(*Device, Audio, Values);
  TGame& Game = Form.Game();
  for (auto& Scene : Game.Scenes) Scene = std::make_unique<TIdleScene>(Game);

  uint64_t Frames = 0;
  const uint64_t Warmup = 21;  // the reset's calm frames
  Game.Draw->OnFrameEnd = [&](uint64_t Frame) {
    if (Frame <= Warmup) return;
    ++Frames;
    if (!State.KeepRunning()) Game.Draw->RequestClose();
  };
  Form.Run();
  State.SetItemsProcessed(int64_t(Frames));
}
BENCHMARK(BM_LoopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
