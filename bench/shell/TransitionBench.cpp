// One step of the screen transitions on the 320x240 screen: each whole-screen type and the
// cross-fade repaint the screen in a drawn frame; a dissolve step copies its 120 blocks. The
// steps cycle through the whole run, so the figure is the average step.
#include <benchmark/benchmark.h>

#include "shell/Transitions.h"

namespace {

struct TBenchBoards {
  TBenchBoards() {
    for (int32_t Y = 0; Y < 240; ++Y) {
      for (int32_t X = 0; X < 320; ++X) {
        Old.ScanLine(Y)[X] = uint16_t(X * 37 + Y * 1031);
        New.ScanLine(Y)[X] = uint16_t(X * 101 ^ Y * 7);
      }
    }
  }
  TPrismBoard Old{320, 240}, New{320, 240}, Screen{320, 240};
  TRandom Random{1};
};

void RunSteps(benchmark::State& State, int32_t Type, bool Show, int32_t Steps) {
  TBenchBoards Boards;
  TTransition Transition(Type, Show, {Boards.Old, Boards.New, Boards.Screen}, {100, 80}, Boards.Random);
  int32_t Step = 0;
  for (auto _ : State) {
    Transition.DrawStep(Step, true);
    Step = (Step + 1) % Steps;
    benchmark::ClobberMemory();
  }
}

// Types 9..18 in both directions, and type 0, the cross-fade.
void BM_WholeScreenStep(benchmark::State& State) {
  RunSteps(State, int32_t(State.range(0)), State.range(1) != 0, TransitionSteps);
}
BENCHMARK(BM_WholeScreenStep)
    ->ArgsProduct({{0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {1, 0}})
    ->ArgNames({"type", "show"})
    ->Unit(benchmark::kMicrosecond);

// The 40 steps that copy blocks of the three dissolves.
void BM_DissolveStep(benchmark::State& State) { RunSteps(State, int32_t(State.range(0)), true, TransitionSteps - 1); }
BENCHMARK(BM_DissolveStep)->DenseRange(1, 3)->ArgNames({"type"})->Unit(benchmark::kMicrosecond);

}  // namespace
