#include "shell/Transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include "graphics/PrismDraw.h"
#include "graphics/PrismSheet.h"

namespace {

constexpr int32_t ScreenW = TPrismDraw::ScreenWidth, ScreenH = TPrismDraw::ScreenHeight;
constexpr TRect Whole{0, 0, ScreenW, ScreenH};

// The dissolves cover the screen in 4x4 blocks, 120 of them a step, so the last step copies
// nothing.
constexpr int32_t BlockSide = 4, BlockColumns = ScreenW / BlockSide;
constexpr int32_t BlockCount = BlockColumns * (ScreenH / BlockSide), BlocksPerStep = 120;
// The dissolves from an edge shuffle each block only among its neighbours within ten block
// rows, so the picture still sweeps from that edge.
constexpr int32_t NearRows = 10 * BlockColumns;

enum class TOrder { None, Shuffled, FromTop, FromBottom };

TRect Box(int32_t X, int32_t Y, int32_t W, int32_t H) { return {X, Y, X + W, Y + H}; }

// The pixel-by-pixel pieces read and write whole screens and draw nothing on other boards.
bool ScreenSized(const TPrismBoard& Board) { return Board.Width() == ScreenW && Board.Height() == ScreenH; }

}  // namespace

struct TTransition::TStep {
  const TPrismBoard& Old;
  const TPrismBoard& New;
  TPrismBoard& Screen;
  bool Show;
  int32_t I;
  TPoint Focus;
  const std::vector<uint16_t>& Order;
  TRandom& Random;
};

struct TTransition::TKind {
  bool Accumulates;
  void (*Step)(const TStep&);  // none: the type draws nothing
  TOrder Order = TOrder::None;
};

namespace {

using TStep = TTransition::TStep;

// The accumulating types: parts of the new picture, each in its own place.

void CopyNew(const TStep& S, const TRect& Part) { S.Screen.CopyFrom(Part.Left, Part.Top, Part, S.New); }

void StepBlocks(const TStep& S) {
  const int32_t First = S.I * BlocksPerStep;
  if (First >= BlockCount) return;
  for (int32_t P = First; P < First + BlocksPerStep; ++P) {
    const int32_t Block = S.Order[P];
    CopyNew(S, Box(Block % BlockColumns * BlockSide, Block / BlockColumns * BlockSide, BlockSide, BlockSide));
  }
}

// One line in each band of eight, a new line every five steps: from the band's bottom up when
// showing, from its top down when erasing.
void StepBlinds(const TStep& S) {
  const int32_t Line = S.Show ? 7 - S.I / 5 : S.I / 5;
  for (int32_t Band = 0; Band < ScreenH / 8; ++Band) CopyNew(S, Box(0, 8 * Band + Line, ScreenW, 1));
}

void StepRowStripes(const TStep& S) {
  CopyNew(S, Box(0, 6 * S.I, ScreenW, 3));
  CopyNew(S, Box(0, 237 - 6 * S.I, ScreenW, 3));
}

void StepColumnStripes(const TStep& S) {
  CopyNew(S, Box(8 * S.I, 0, 4, ScreenH));
  CopyNew(S, Box(316 - 8 * S.I, 0, 4, ScreenH));
}

void StepClosing(const TStep& S) {
  CopyNew(S, Box(0, 3 * S.I, ScreenW, 3));
  CopyNew(S, Box(0, ScreenH - 3 * S.I, ScreenW, 3));
  CopyNew(S, Box(4 * S.I, 0, 4, ScreenH));
  CopyNew(S, Box(ScreenW - 4 * S.I, 0, 4, ScreenH));
}

void StepOpening(const TStep& S) { CopyNew(S, Box(160 - 4 * S.I, 120 - 3 * S.I, 8 * S.I, 6 * S.I)); }

// The whole-screen types: each step repaints the screen.

void StepCrossFade(const TStep& S) { CrossFadeStep(S.Screen, S.Old, S.New, S.I); }

// The old picture moves out by (DX, DY) and the new one follows it in, edge to edge.
template <int32_t DX, int32_t DY>
void StepScroll(const TStep& S) {
  const int32_t X = DX * 8 * S.I, Y = DY * 6 * S.I;
  S.Screen.CopyFrom(X, Y, Whole, S.Old);
  S.Screen.CopyFrom(X - DX * ScreenW, Y - DY * ScreenH, Whole, S.New);
}

// Showing, the halves of the new picture slide in from both edges over the old one; erasing,
// the halves of the old picture slide out and uncover the new one from the middle.
template <bool Rows>
void StepSplit(const TStep& S) {
  constexpr int32_t Half = Rows ? ScreenH / 2 : ScreenW / 2, Unit = Rows ? 3 : 4;
  const TPrismBoard& Halves = S.Show ? S.New : S.Old;
  const TPrismBoard& Middle = S.Show ? S.Old : S.New;
  const int32_t Apart = S.Show ? Half - Unit * S.I : Unit * S.I;
  auto Band = [](int32_t From, int32_t To) { return Rows ? TRect{0, From, ScreenW, To} : TRect{From, 0, To, ScreenH}; };
  auto Put = [&S](const TPrismBoard& Board, const TRect& Part, int32_t At) {
    Rows ? S.Screen.CopyFrom(0, At, Part, Board) : S.Screen.CopyFrom(At, 0, Part, Board);
  };
  Put(Halves, Band(0, Half), -Apart);
  Put(Halves, Band(Half, 2 * Half), Half + Apart);
  Put(Middle, Band(Half - Apart, Half + Apart), Half - Apart);
}

// The same with the four quarters, moving diagonally over the picture behind them.
void StepFourWay(const TStep& S) {
  const TPrismBoard& Quarters = S.Show ? S.New : S.Old;
  const TPrismBoard& Behind = S.Show ? S.Old : S.New;
  const int32_t AX = S.Show ? 160 - 4 * S.I : 4 * S.I, AY = S.Show ? 120 - 3 * S.I : 3 * S.I;
  S.Screen.CopyFrom(0, 0, Whole, Behind);
  for (int32_t QX : {0, 1}) {
    for (int32_t QY : {0, 1}) {
      const TRect Part = Box(160 * QX, 120 * QY, 160, 120);
      S.Screen.CopyFrom(Part.Left + (QX ? AX : -AX), Part.Top + (QY ? AY : -AY), Part, Quarters);
    }
  }
}

void StepZoom(const TStep& S) { StretchOver(S.Screen, S.Show ? S.New : S.Old, ZoomSource(S.Show, S.I, S.Focus)); }

// The mosaic and the wave calm down towards the new picture, or grow out of the old one.
int32_t Roughness(const TStep& S) { return S.Show ? TransitionSteps - S.I : S.I + 1; }

void StepMosaic(const TStep& S) {
  const int32_t Size = Roughness(S);
  DrawMosaic(S.Screen, S.Show ? S.New : S.Old, Size, MosaicOffset(S.Random, Size));
}

void StepWave(const TStep& S) { DrawWave(S.Screen, S.Show ? S.New : S.Old, Roughness(S)); }

void StepInstant(const TStep& S) { S.Screen.CopyFrom(0, 0, Whole, S.New); }

const std::array<TTransition::TKind, 20> Kinds = {{
    {false, StepCrossFade},
    {true, StepBlocks, TOrder::Shuffled},
    {true, StepBlocks, TOrder::FromTop},
    {true, StepBlocks, TOrder::FromBottom},
    {true, StepBlinds},
    {true, StepRowStripes},
    {true, StepColumnStripes},
    {true, StepClosing},
    {true, StepOpening},
    {false, StepScroll<0, -1>},
    {false, StepScroll<0, 1>},
    {false, StepScroll<-1, 0>},
    {false, StepScroll<1, 0>},
    {false, StepSplit<true>},
    {false, StepSplit<false>},
    {false, StepFourWay},
    {false, StepZoom},
    {false, StepMosaic},
    {false, StepWave},
    {false, StepInstant},
}};
const TTransition::TKind NoTransition{false, nullptr};

const TTransition::TKind& KindOf(int32_t Type) {
  return Type >= 0 && Type < int32_t(Kinds.size()) ? Kinds[size_t(Type)] : NoTransition;
}

std::vector<uint16_t> MakeBlockOrder(TOrder Order, TRandom& Random) {
  if (Order == TOrder::None) return {};
  std::vector<uint16_t> Blocks(BlockCount);
  std::iota(Blocks.begin(), Blocks.end(), uint16_t(0));
  if (Order == TOrder::FromBottom) std::reverse(Blocks.begin(), Blocks.end());
  if (Order == TOrder::Shuffled) {
    for (int32_t P = 0; P < BlockCount; ++P) std::swap(Blocks[size_t(P)], Blocks[size_t(Random.Next(BlockCount))]);
  } else {
    for (int32_t P = NearRows; P < BlockCount - NearRows; ++P)
      std::swap(Blocks[size_t(P)], Blocks[size_t(P - NearRows + Random.Next(2 * NearRows))]);
  }
  return Blocks;
}

}  // namespace

TTransition::TTransition(int32_t Type, bool Show, const TTransitionBoards& Boards, TPoint Focus, TRandom& Random)
    : Kind_(KindOf(Type)),
      Show_(Show),
      Boards_(Boards),
      Focus_(Focus),
      Random_(Random),
      Order_(MakeBlockOrder(Kind_.Order, Random)) {}

void TTransition::DrawStep(int32_t Step, bool Drawn) {
  if (!Kind_.Step || Step < 0 || Step >= TransitionSteps) return;
  if (!Kind_.Accumulates && !Drawn) return;
  Kind_.Step({Boards_.Old, Boards_.New, Boards_.Screen, Show_, Step, Focus_, Order_, Random_});
}

void RunTransitionFrames(TPrismDraw& Display, TTransition& Transition) {
  for (int32_t Step = 0; Step < TransitionSteps; ++Step) {
    const bool Drawn = Display.DrawsThisFrame();
    Transition.DrawStep(Step, Drawn);
    if (Drawn) Display.Present();
    Display.WaitFrame();
  }
}

namespace {

// Both weights add up to 257, so no weighted sum exceeds 257 * 63 and the blend fits
// 16-bit lanes, eight pixels to an instruction.
void BlendPixels(uint16_t* __restrict Out, const uint16_t* __restrict From, const uint16_t* __restrict To,
                 size_t Count, uint16_t OldWeight, uint16_t NewWeight) {
  auto Mix = [&](uint16_t A, uint16_t B) { return uint16_t(uint16_t(OldWeight * A + NewWeight * B) >> 8); };
  for (size_t P = 0; P < Count; ++P) {
    const uint16_t A = From[P], B = To[P];
    const uint16_t Red = Mix(A >> 11, B >> 11);
    const uint16_t Green = Mix(A >> 5 & 63, B >> 5 & 63);
    const uint16_t Blue = Mix(A & 31, B & 31);
    Out[P] = uint16_t(Red << 11 | Green << 5 | Blue);
  }
}

}  // namespace

void CrossFadeStep(TPrismBoard& Screen, const TPrismBoard& Old, const TPrismBoard& New, int32_t Step) {
  if (!ScreenSized(Screen) || !ScreenSized(Old) || !ScreenSized(New)) return;
  if (&Screen == &Old || &Screen == &New) return;
  Step = std::clamp(Step, 0, TransitionSteps - 1);
  // 6.4 per step to the nearest whole number, which never falls on a half.
  const uint16_t OldWeight = uint16_t(256 - (64 * Step + 5) / 10), NewWeight = uint16_t(257 - OldWeight);
  BlendPixels(Screen.ScanLine(0), Old.ScanLine(0), New.ScanLine(0), size_t(ScreenW) * ScreenH, OldWeight, NewWeight);
}

int32_t MosaicOffset(TRandom& Random, int32_t Size) { return Random.Next(Size) + Size / 2; }

void DrawMosaic(TPrismBoard& Screen, const TPrismBoard& Source, int32_t Size, int32_t Offset) {
  if (!ScreenSized(Screen) || !ScreenSized(Source)) return;
  const int64_t Cell = std::max(Size, 1);
  auto GridPoint = [&](int32_t P, int32_t Last) {
    return int32_t(std::clamp<int64_t>(Cell * ((P + int64_t(Offset)) / Cell) - Cell / 2, 0, Last));
  };
  std::array<int32_t, ScreenW> Columns;
  for (int32_t X = 0; X < ScreenW; ++X) Columns[size_t(X)] = GridPoint(X, ScreenW - 1);
  int32_t Previous = -1;
  for (int32_t Y = 0; Y < ScreenH; ++Y) {
    const int32_t Row = GridPoint(Y, ScreenH - 1);
    uint16_t* Out = Screen.ScanLine(Y);
    if (Row == Previous) {
      std::memcpy(Out, Screen.ScanLine(Y - 1), sizeof(uint16_t) * ScreenW);
      continue;
    }
    const uint16_t* In = Source.ScanLine(Row);
    for (int32_t X = 0; X < ScreenW; ++X) Out[X] = In[Columns[size_t(X)]];
    Previous = Row;
  }
}

void DrawWave(TPrismBoard& Screen, const TPrismBoard& Source, int32_t Amplitude) {
  if (!ScreenSized(Screen) || !ScreenSized(Source)) return;
  for (int32_t Y = 0; Y < ScreenH; ++Y) {
    const size_t Angle = size_t(uint64_t(16 * int64_t(Amplitude) + 8 * Y) & 255);
    const double Wave = std::nearbyint(SinTable[Angle] * 2 * Amplitude);
    const int32_t Shift = int32_t(std::clamp(Wave, double(-ScreenW), double(ScreenW)));
    const int32_t Kept = ScreenW - std::abs(Shift);
    uint16_t* Out = Screen.ScanLine(Y);
    const uint16_t* In = Source.ScanLine(Y);
    if (Shift >= 0) {
      std::memcpy(Out, In + Shift, sizeof(uint16_t) * size_t(Kept));
      std::fill(Out + Kept, Out + ScreenW, uint16_t(0));
    } else {
      std::fill(Out, Out - Shift, uint16_t(0));
      std::memcpy(Out - Shift, In, sizeof(uint16_t) * size_t(Kept));
    }
  }
}

TRect ZoomSource(bool Show, int32_t Step, TPoint Focus) {
  const int64_t I = std::clamp(Step, 0, TransitionSteps - 1);
  // Aimed at the middle of the player's tile, half a tile above the foot it stands on.
  const int64_t CX = Focus.X, CY = int64_t(Focus.Y) - 8;
  int64_t Left, Top, Width, Height;
  if (Show) {
    const int64_t FX = (2 * CX * (40 - I) + 160 * I) / (80 - I), FY = (2 * CY * (40 - I) + 120 * I) / (80 - I);
    Width = 8 * I, Height = 6 * I;
    Left = std::clamp<int64_t>(FX - 4 * I, 0, ScreenW - Width);
    Top = std::clamp<int64_t>(FY - 3 * I, 0, ScreenH - Height);
  } else {
    const int64_t FX = (2 * CX * I + 160 * (40 - I)) / (40 + I), FY = (2 * CY * I + 120 * (40 - I)) / (40 + I);
    Width = ScreenW - 8 * I, Height = ScreenH - 6 * I;
    Left = std::clamp<int64_t>(FX - 160 + 4 * I, 0, 8 * I);
    Top = std::clamp<int64_t>(FY - 3 * (40 - I), 0, 6 * I);
  }
  return {int32_t(Left), int32_t(Top), int32_t(Left + Width), int32_t(Top + Height)};
}

void StretchOver(TPrismBoard& Screen, const TPrismBoard& Source, const TRect& SourceRect) {
  const int64_t W = SourceRect.Width(), H = SourceRect.Height();
  if (W <= 0 || H <= 0) return;
  if (SourceRect.Left < 0 || SourceRect.Top < 0 || SourceRect.Right > Source.Width() ||
      SourceRect.Bottom > Source.Height())
    return;
  const int32_t OutW = Screen.Width(), OutH = Screen.Height();
  // Each screen pixel takes the source pixel under its centre.
  auto Under = [](int64_t P, int64_t Length, int64_t OutLength) { return int32_t((2 * P + 1) * Length / (2 * OutLength)); };
  std::vector<int32_t> Columns(static_cast<size_t>(OutW));
  for (int32_t X = 0; X < OutW; ++X) Columns[size_t(X)] = SourceRect.Left + Under(X, W, OutW);
  int32_t Previous = -1;
  for (int32_t Y = 0; Y < OutH; ++Y) {
    const int32_t Row = SourceRect.Top + Under(Y, H, OutH);
    uint16_t* Out = Screen.ScanLine(Y);
    if (Row == Previous) {
      std::memcpy(Out, Screen.ScanLine(Y - 1), sizeof(uint16_t) * size_t(OutW));
      continue;
    }
    const uint16_t* In = Source.ScanLine(Row);
    for (int32_t X = 0; X < OutW; ++X) Out[X] = In[Columns[size_t(X)]];
    Previous = Row;
  }
}
