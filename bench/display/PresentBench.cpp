// Presenting one frame: the board converted, uploaded and scaled into a 2x window (needs a
// display: run under xvfb-run when there is none), and the headless frame overhead.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchDevice.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismDraw.h"

namespace {

void FillPattern(TPrismBoard& Board) {
  for (int Y = 0; Y < Board.Height(); ++Y) {
    uint16_t* Row = Board.ScanLine(Y);
    for (int X = 0; X < Board.Width(); ++X) Row[X] = uint16_t(X * 97 + Y * 31);
  }
}

void BM_PresentWindow2x(benchmark::State& State) {
  if (!std::getenv("DISPLAY")) {
    State.SkipWithError("no display: run under xvfb-run");
    return;
  }
  PlatformOptions Options;
  Options.InitialPresentation = {TScreenMode::smWindow, true};
  std::unique_ptr<Platform> Device;
  try {
    Device = MakeSdlPlatform(Options);
  } catch (const std::exception& Error) {
    State.SkipWithError(Error.what());
    return;
  }
  TPrismDraw Draw(*Device);
  Draw.SetScreenMode(TScreenMode::smWindow);
  Draw.SetScreenZoom(true);
  FillPattern(Draw.Board());
  for (auto _ : State) {
    Draw.Present();
    Device->Pump();
  }
}
BENCHMARK(BM_PresentWindow2x)->Unit(benchmark::kMicrosecond);

// The display's own cost of one frame headless with the fast clock: pacing and event pumps.
void BM_HeadlessFrame(benchmark::State& State) {
  auto Device = FastHeadlessDevice();
  TPrismDraw Draw(*Device);
  Draw.SetFrameRate(60);
  Draw.SetMaxLag(20);
  Draw.Initialize();
  for (auto _ : State) {
    Draw.Present();
    Draw.WaitFrame();
  }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
