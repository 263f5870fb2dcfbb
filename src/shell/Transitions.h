// The screen transitions of the scenes: what each step of each type composes from the picture
// before and the picture after into the screen board, and the frame loop that presents the
// steps. The scene owns the two pictures and the screen board; a TTransition only borrows them.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/PrismBoard.h"
#include "graphics/PrismTypes.h"
#include "platform/Random.h"

class TPrismDraw;

// Every transition but the instant one and the brightness fades runs this many steps.
constexpr int TransitionSteps = 41;
// The type numbers callers name; any value outside 0..19 draws nothing for the full run.
constexpr int32_t TransitionFade = 0, TransitionInstant = 19;

// The pictures a transition works on: Old before it, New after it (black for an erase), both
// the size of the screen, and the screen board it composes into.
struct TTransitionBoards {
  const TPrismBoard& Old;
  const TPrismBoard& New;
  TPrismBoard& Screen;
};

// One run of a transition type in one direction. The dissolves shuffle their block order when
// the run is made, so a run is made once and stepped 41 times.
class TTransition {
 public:
  // Type 0 is the cross-fade here; the brightness fades of type 0 belong to the scene.
  TTransition(int32_t Type, bool Show, const TTransitionBoards& Boards, TPoint Focus, TRandom& Random);

  // Step 0..40. The accumulating types copy their regions whether or not the frame is drawn,
  // so a lagging game loses none of them; the whole-screen types repaint everything in each
  // step and so compose only a Drawn one.
  void DrawStep(int32_t Step, bool Drawn);

  // The dissolves' order of the 4x4 blocks, the first 120 copied in step 0; empty otherwise.
  const std::vector<uint16_t>& BlockOrder() const { return Order_; }

  // What a step function sees of the run, and a type's entry in the table of step functions.
  struct TStep;
  struct TKind;

 private:
  const TKind& Kind_;
  bool Show_;
  TTransitionBoards Boards_;
  TPoint Focus_;
  TRandom& Random_;
  std::vector<uint16_t> Order_;
};

// Presents the 41 steps of Transition: a step is presented unless the game is behind, as every
// frame is, and each step waits for its frame slot.
void RunTransitionFrames(TPrismDraw& Display, TTransition& Transition);

// The pieces of the whole-screen types. They read and write whole screens: boards of another
// size get nothing drawn, and a source is never the screen itself.
//
// One step of the cross-fade from Old to New.
void CrossFadeStep(TPrismBoard& Screen, const TPrismBoard& Old, const TPrismBoard& New, int32_t Step);
// Blocks of Size pixels, each showing the source pixel at its grid point; Offset shifts the grid
// and is the same for rows and columns.
void DrawMosaic(TPrismBoard& Screen, const TPrismBoard& Source, int32_t Size, int32_t Offset);
// The offset of one mosaic frame, so the grid jitters from frame to frame.
int32_t MosaicOffset(TRandom& Random, int32_t Size);
// Each row shifted sideways along a sine, the uncovered end black.
void DrawWave(TPrismBoard& Screen, const TPrismBoard& Source, int32_t Amplitude);
// The part of the picture the zoom stretches over the screen at Step around Focus; empty when
// there is nothing to draw (the first step of a show, the last of an erase).
TRect ZoomSource(bool Show, int32_t Step, TPoint Focus);
// Nearest-pixel scaling of SourceRect over the whole of Screen; an empty rectangle draws nothing.
void StretchOver(TPrismBoard& Screen, const TPrismBoard& Source, const TRect& SourceRect);
