// The screen transitions: what the steps of every type compose from the pictures before and
// after, the dissolves' block orders, the zoom's aim, and, on a running game, how many frames
// each takes, where the brightness ends and what a lagging game still draws.
#include "shell/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "SceneFixture.h"
#include "devices/MultiInput.h"
#include "graphics/PrismDraw.h"

namespace {

constexpr int32_t W = 320, H = 240;
constexpr TPoint Centre{160, 120};

// Every pixel of the two pictures tells nearly uniquely where it came from; the old one has
// the top bit clear, the new one set.
uint16_t Pattern(int32_t X, int32_t Y) { return uint16_t((X * 37 + Y * 1031 + X * Y % 17) & 0x7FFF); }
uint16_t OldAt(int32_t X, int32_t Y) { return Pattern(X, Y); }
uint16_t NewAt(int32_t X, int32_t Y) { return uint16_t(0x8000 | Pattern(X + 3, Y + 1)); }
using TPicture = uint16_t (*)(int32_t, int32_t);

void Paint(TPrismBoard& Board, TPicture Picture) {
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X) Board.ScanLine(Y)[X] = Picture(X, Y);
}

int32_t CeilDiv(int32_t A, int32_t B) { return (A + B - 1) / B; }

// What a case's rule may look at besides the pixel's place.
struct TView {
  bool Show;
  int32_t I;                          // the last step run
  int32_t MosaicOffset;               // of the last step
  const std::vector<bool>* Shown;     // the dissolves' blocks shown so far
};
using TRule = uint16_t (*)(const TView&, int32_t X, int32_t Y);

uint16_t NewWhere(bool Covered, int32_t X, int32_t Y) { return Covered ? NewAt(X, Y) : OldAt(X, Y); }

// The source rectangles of the zoom on the screen centre, by step, for a show; an erase at step
// i shows the rectangle of step 40 - i. Worked out by hand from the zoom's formulas.
TRect CentreZoom(bool Show, int32_t I) {
  const int32_t Step = Show ? I : 40 - I;
  switch (Step) {
    case 0: return {};
    case 1: return {156, 109, 164, 115};
    case 20: return {80, 54, 240, 174};
    case 39: return {4, 2, 316, 236};
    default: return {0, 0, W, H};
  }
}

uint16_t Stretched(TPicture Picture, const TRect& R, int32_t X, int32_t Y) {
  return Picture(R.Left + (2 * X + 1) * R.Width() / (2 * W), R.Top + (2 * Y + 1) * R.Height() / (2 * H));
}

uint16_t Blend(const TView& V, int32_t X, int32_t Y) {
  const int32_t NewWeight = 257 - (256 - int32_t(std::lround(6.4 * V.I)));
  const uint16_t A = OldAt(X, Y), B = NewAt(X, Y);
  auto Channel = [&](int32_t Shift, int32_t Mask) {
    return ((257 - NewWeight) * (A >> Shift & Mask) + NewWeight * (B >> Shift & Mask)) / 256;
  };
  return uint16_t(Channel(11, 31) << 11 | Channel(5, 63) << 5 | Channel(0, 31));
}

uint16_t Dissolved(const TView& V, int32_t X, int32_t Y) { return NewWhere((*V.Shown)[size_t(Y / 4 * 80 + X / 4)], X, Y); }

struct TStepCase {
  int32_t Type;
  TRule Rule;
};

const TStepCase StepCases[] = {
    {0, Blend},
    // The dissolves: the blocks their order holds in its first 120 places per step so far.
    {1, Dissolved},
    {2, Dissolved},
    {3, Dissolved},
    // Blinds: line k of each band of eight from step 5k on, bottom line first when showing.
    {4, [](const TView& V, int32_t X, int32_t Y) {
       return NewWhere(V.I >= 5 * (V.Show ? 7 - Y % 8 : Y % 8), X, Y);
     }},
    // Stripes: the first three of every six rows (columns: four of eight) from the top (left),
    // the others from the bottom (right), one stripe of each a step.
    {5, [](const TView& V, int32_t X, int32_t Y) {
       return NewWhere((Y % 6 < 3 ? Y / 6 : (239 - Y) / 6) <= V.I, X, Y);
     }},
    {6, [](const TView& V, int32_t X, int32_t Y) {
       return NewWhere((X % 8 < 4 ? X / 8 : (319 - X) / 8) <= V.I, X, Y);
     }},
    // Closing: three rows and four columns from each edge a step; the last 4x3 pixels in the
    // middle come with step 40.
    {7, [](const TView& V, int32_t X, int32_t Y) {
       return NewWhere(std::min({Y / 3, CeilDiv(240 - Y, 3), X / 4, CeilDiv(320 - X, 4)}) <= V.I, X, Y);
     }},
    {8, [](const TView& V, int32_t X, int32_t Y) {
       return NewWhere(std::abs(2 * X + 1 - W) < 8 * V.I && std::abs(2 * Y + 1 - H) < 6 * V.I, X, Y);
     }},
    // Scrolls: six rows or eight columns a step.
    {9, [](const TView& V, int32_t X, int32_t Y) {
       return Y < H - 6 * V.I ? OldAt(X, Y + 6 * V.I) : NewAt(X, Y - H + 6 * V.I);
     }},
    {10, [](const TView& V, int32_t X, int32_t Y) {
       return Y < 6 * V.I ? NewAt(X, Y + H - 6 * V.I) : OldAt(X, Y - 6 * V.I);
     }},
    {11, [](const TView& V, int32_t X, int32_t Y) {
       return X < W - 8 * V.I ? OldAt(X + 8 * V.I, Y) : NewAt(X - W + 8 * V.I, Y);
     }},
    {12, [](const TView& V, int32_t X, int32_t Y) {
       return X < 8 * V.I ? NewAt(X + W - 8 * V.I, Y) : OldAt(X - 8 * V.I, Y);
     }},
    // Splits: the halves of the new picture close over the old one, or those of the old one
    // part to show the new one.
    {13, [](const TView& V, int32_t X, int32_t Y) {
       const int32_t D = 3 * V.I;
       if (V.Show) return Y < D ? NewAt(X, Y + 120 - D) : Y >= H - D ? NewAt(X, Y - 120 + D) : OldAt(X, Y);
       return Y < 120 - D ? OldAt(X, Y + D) : Y >= 120 + D ? OldAt(X, Y - D) : NewAt(X, Y);
     }},
    {14, [](const TView& V, int32_t X, int32_t Y) {
       const int32_t D = 4 * V.I;
       if (V.Show) return X < D ? NewAt(X + 160 - D, Y) : X >= W - D ? NewAt(X - 160 + D, Y) : OldAt(X, Y);
       return X < 160 - D ? OldAt(X + D, Y) : X >= 160 + D ? OldAt(X - D, Y) : NewAt(X, Y);
     }},
    {15, [](const TView& V, int32_t X, int32_t Y) {
       const int32_t DX = V.Show ? 160 - 4 * V.I : 4 * V.I, DY = V.Show ? 120 - 3 * V.I : 3 * V.I;
       const TPicture Quarters = V.Show ? NewAt : OldAt, Behind = V.Show ? OldAt : NewAt;
       for (int32_t QX : {0, 1}) {
         for (int32_t QY : {0, 1}) {
           const int32_t Left = QX ? 160 + DX : -DX, Top = QY ? 120 + DY : -DY;
           if (X >= Left && X < Left + 160 && Y >= Top && Y < Top + 120)
             return Quarters(160 * QX + X - Left, 120 * QY + Y - Top);
         }
       }
       return Behind(X, Y);
     }},
    // Zoom on the centre; a show's step 0 and an erase's step 40 have nothing to stretch and
    // leave the picture of the step before.
    {16, [](const TView& V, int32_t X, int32_t Y) {
       const TPicture Source = V.Show ? NewAt : OldAt;
       if (V.Show && V.I == 0) return OldAt(X, Y);
       return Stretched(Source, CentreZoom(V.Show, V.I == 40 && !V.Show ? 39 : V.I), X, Y);
     }},
    // Mosaic: each pixel takes the source pixel at its block's grid point.
    {17, [](const TView& V, int32_t X, int32_t Y) {
       const int32_t Size = V.Show ? 41 - V.I : V.I + 1;
       auto Grid = [&](int32_t P, int32_t Last) {
         return std::clamp(Size * ((P + V.MosaicOffset) / Size) - Size / 2, 0, Last);
       };
       return (V.Show ? NewAt : OldAt)(Grid(X, W - 1), Grid(Y, H - 1));
     }},
    // Wave: each row moved sideways by a sine of the row, black where nothing is left.
    {18, [](const TView& V, int32_t X, int32_t Y) {
       const int32_t Amplitude = V.Show ? 41 - V.I : V.I + 1;
       const int32_t K = (16 * Amplitude + 8 * Y) % 256;
       const int32_t Shift = int32_t(std::nearbyint(std::sin(K * std::numbers::pi / 128) * 2 * Amplitude));
       return X + Shift >= 0 && X + Shift < W ? (V.Show ? NewAt : OldAt)(X + Shift, Y) : uint16_t(0);
     }},
    {19, [](const TView&, int32_t X, int32_t Y) { return NewAt(X, Y); }},
    {20, [](const TView&, int32_t X, int32_t Y) { return OldAt(X, Y); }},
    {255, [](const TView&, int32_t X, int32_t Y) { return OldAt(X, Y); }},
};

// Steps 0..Last of a transition on fresh pictures, every frame drawn; the screen starts on the
// old picture as the scenes leave it.
struct TStepRun {
  TStepRun(int32_t Type, bool Show, int32_t Last, TPoint Focus = Centre, uint64_t Seed = 5)
      : Random(Seed), Twin(Seed) {
    Paint(Old, OldAt);
    Paint(New, NewAt);
    Paint(Screen, OldAt);
    TTransition Transition(Type, Show, {Old, New, Screen}, Focus, Random);
    const std::vector<uint16_t>& Order = Transition.BlockOrder();
    // 120 blocks a step, none in step 40.
    Shown.assign(4800, false);
    for (size_t P = 0; P < std::min(Order.size(), size_t(120 * std::min(Last + 1, 40))); ++P) Shown[Order[P]] = true;
    for (int32_t Step = 0; Step <= Last; ++Step) {
      // The mosaic draws its offset once in each drawn step.
      const int32_t Size = Show ? 41 - Step : Step + 1;
      if (Type == 17) Offset = MosaicOffset(Twin, Size);
      Transition.DrawStep(Step, true);
    }
  }
  TPrismBoard Old{W, H}, New{W, H}, Screen{W, H};
  TRandom Random, Twin;
  std::vector<bool> Shown;
  int32_t Offset = 0;
};

// The number of pixels of Board that differ from Expected, with the first one reported.
int32_t Mismatches(const TPrismBoard& Board, const std::function<uint16_t(int32_t, int32_t)>& Expected) {
  int32_t Count = 0;
  for (int32_t Y = 0; Y < H; ++Y) {
    for (int32_t X = 0; X < W; ++X) {
      const uint16_t Want = Expected(X, Y), Got = Board.ScanLine(Y)[X];
      if (Want != Got && Count++ == 0) ADD_FAILURE() << "first at (" << X << ", " << Y << "): " << Got << " not " << Want;
    }
  }
  return Count;
}

}  // namespace

// Each type at steps 0, 1, 20, 39 and 40, in both directions, pixel for pixel against its
// rule. The accumulating types have run every step before; the whole-screen ones repaint.
TEST(TransitionSteps, EveryTypeComposesItsRulePixelForPixel) {
  for (const TStepCase& Case : StepCases) {
    for (bool Show : {true, false}) {
      for (int32_t I : {0, 1, 20, 39, 40}) {
        SCOPED_TRACE(testing::Message() << "type " << Case.Type << (Show ? " show" : " erase") << " step " << I);
        const TStepRun Run(Case.Type, Show, I);
        const TView View{Show, I, Run.Offset, &Run.Shown};
        EXPECT_EQ(Mismatches(Run.Screen, [&](int32_t X, int32_t Y) { return Case.Rule(View, X, Y); }), 0);
      }
    }
  }
}

// Every order holds each block once. The random dissolve moves blocks anywhere; the dissolves
// from an edge let no block come more than ten block rows ahead of its place in the sweep, and
// their last block is always the far corner.
TEST(TransitionSteps, DissolveOrdersSweepFromTheirEdge) {
  TPrismBoard Old(W, H), New(W, H), Screen(W, H);
  for (uint64_t Seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    TRandom Random(Seed);
    for (int32_t Type : {1, 2, 3}) {
      const std::vector<uint16_t> Order = TTransition(Type, true, {Old, New, Screen}, Centre, Random).BlockOrder();
      std::vector<uint16_t> Sorted = Order;
      std::sort(Sorted.begin(), Sorted.end());
      ASSERT_EQ(Sorted.size(), 4800u);
      for (int32_t D = 0; D < 4800; ++D) ASSERT_EQ(Sorted[size_t(D)], D) << "type " << Type;
      int32_t FarthestAhead = 0;
      for (int32_t Q = 0; Q < 4800; ++Q) {
        const int32_t Place = Type == 3 ? 4799 - Order[size_t(Q)] : Order[size_t(Q)];
        FarthestAhead = std::max(FarthestAhead, Place - Q);
      }
      if (Type == 1) {
        EXPECT_GT(FarthestAhead, 1600);
      } else {
        EXPECT_LE(FarthestAhead, 800) << "type " << Type;
        EXPECT_EQ(Order.back(), Type == 2 ? 4799 : 0);
      }
    }
  }
  TRandom Random;
  EXPECT_TRUE(TTransition(4, true, {Old, New, Screen}, Centre, Random).BlockOrder().empty());
}

// The zoom's source by hand: on the centre, and clamped inside the picture for a player at any
// edge of the screen or far beyond it.
TEST(TransitionSteps, ZoomSourceFollowsThePlayerAndStaysInsideThePicture) {
  struct ZoomCase {
    bool Show;
    int32_t I;
    TPoint Focus;
    TRect Source;
  };
  const ZoomCase Cases[] = {
      {true, 0, Centre, {0, 0, 0, 0}},
      {true, 20, Centre, {80, 54, 240, 174}},
      {true, 40, Centre, {0, 0, W, H}},
      {true, 20, {0, 120}, {0, 54, 160, 174}},
      {true, 20, {319, 120}, {160, 54, 320, 174}},
      {true, 20, {160, 0}, {80, 0, 240, 120}},
      {true, 20, {160, 239}, {80, 120, 240, 240}},
      {false, 0, {0, 0}, {0, 0, W, H}},
      {false, 20, Centre, {80, 54, 240, 174}},
      {false, 39, {0, 0}, {0, 0, 8, 6}},
      {false, 39, {319, 239}, {312, 226, 320, 232}},
      // The last step of an erase has nothing left to stretch.
      {false, 40, Centre, {0, 0, 0, 0}},
  };
  for (const ZoomCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << (C.Show ? "show" : "erase") << " step " << C.I << " at " << C.Focus.X << ","
                                    << C.Focus.Y);
    const TRect R = ZoomSource(C.Show, C.I, C.Focus);
    if (C.Source.Width() == 0) {
      EXPECT_TRUE(R.Width() == 0 || R.Height() == 0);
    } else {
      EXPECT_EQ(R, C.Source);
    }
  }
  const TPoint Edges[] = {{0, 120}, {319, 120}, {160, 0}, {160, 239}, {0, 0}, {319, 239}, {-5000, 90000}, {INT32_MAX, INT32_MIN}};
  for (const TPoint Focus : Edges) {
    for (bool Show : {true, false}) {
      for (int32_t I = 0; I <= 40; ++I) {
        const TRect R = ZoomSource(Show, I, Focus);
        const int32_t Grown = Show ? I : 40 - I;
        EXPECT_EQ(R.Width(), 8 * Grown);
        EXPECT_EQ(R.Height(), 6 * Grown);
        EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= W && R.Bottom <= H)
            << Focus.X << "," << Focus.Y << " step " << I;
      }
    }
  }
}

// Stretching an empty rectangle (the last step of a zoom erase) draws nothing instead of
// dividing by its size.
TEST(TransitionSteps, ZoomEraseEndsWithoutDrawing) {
  TStepRun Run(16, false, 39);
  TPrismBoard Before(W, H);
  Before.CopyFrom(0, 0, {0, 0, W, H}, Run.Screen);
  TRandom Random;
  TTransition(16, false, {Run.Old, Run.New, Run.Screen}, Centre, Random).DrawStep(40, true);
  EXPECT_TRUE(std::ranges::equal(Run.Screen.Pixels(), Before.Pixels()));
}

// A cross-fade step by hand: half way, full red over black keeps half of its red.
TEST(TransitionSteps, CrossFadeHalfWay) {
  TPrismBoard Old(W, H), New(W, H), Screen(W, H);
  Old.FillRect({0, 0, W, H}, {255, 0, 0});
  CrossFadeStep(Screen, Old, New, 20);
  EXPECT_EQ(Screen.ScanLine(100)[100], 15 << 11);
}

// The mosaic by hand: blocks of four with the grid moved by two take rows and columns 0, 2,
// 6, 10, ... (the first block's grid point lies above the picture and is clamped).
TEST(TransitionSteps, MosaicTakesEachBlocksGridPoint) {
  TPrismBoard Source(W, H), Screen(W, H);
  Paint(Source, OldAt);
  DrawMosaic(Screen, Source, 4, 2);
  auto Grid = [](int32_t P) { return P < 2 ? 0 : (P + 2) / 4 * 4 - 2; };
  EXPECT_EQ(Grid(5), 2);
  EXPECT_EQ(Grid(6), 6);
  EXPECT_EQ(Mismatches(Screen, [&](int32_t X, int32_t Y) { return OldAt(Grid(X), Grid(Y)); }), 0);
}

// The wave by hand: amplitude 1 moves the top row (angle 16, sine 0.38) one pixel left and
// blackens its last pixel.
TEST(TransitionSteps, WaveMovesRowsAlongTheSine) {
  TPrismBoard Source(W, H), Screen(W, H);
  Paint(Source, OldAt);
  DrawWave(Screen, Source, 1);
  EXPECT_EQ(Screen.ScanLine(0)[0], OldAt(1, 0));
  EXPECT_EQ(Screen.ScanLine(0)[318], OldAt(319, 0));
  EXPECT_EQ(Screen.ScanLine(0)[319], 0);
}

namespace {

// A scene of one colour, or of a picture when it has one; it aims the zoom where the test says.
class TPictureScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  void Update() override {}
  void Draw() override {
    TPrismBoard& Screen = Game_.Draw->Board();
    Screen.FillRect({0, 0, W, H}, Colour);
    if (Picture) Screen.CopyFrom(0, 0, {0, 0, W, H}, *Picture);
  }
  std::optional<TPoint> ZoomCentre() const override { return Centre; }

  TPrismRgb Colour;
  const TPrismBoard* Picture = nullptr;
  std::optional<TPoint> Centre;
};

constexpr TPrismRgb Red{255, 0, 0}, Blue{0, 0, 255};
constexpr uint16_t RedPixel = 0xF800, BluePixel = 0x001F;

struct TransitionScene : TSceneFixture {
  TransitionScene() {
    StartGame();
    Game_->Scenes[uint8_t(TSceneId::Field)] = std::make_unique<TPictureScene>(*Game_);
    Scene = static_cast<TPictureScene*>(Game_->Scenes[uint8_t(TSceneId::Field)].get());
  }
  // The screen showing Colour at Brightness, as a scene leaves it after drawing.
  void Showing(TPrismRgb Colour, int Brightness = 100) {
    TPrismBoard& Screen = Game_->Draw->Board();
    Screen.Brightness = Brightness;
    Scene->Colour = Colour;
    Scene->Draw();
  }
  void Run(bool Show, int32_t Type) { Show ? Scene->ShowScreen(Type) : Scene->EraseScreen(Type); }
  // Keeps the game 15 frames behind from now on, so no transition frame is drawn.
  void Lag() {
    const uint64_t From = Device_.Now + 250;
    Device_.Now = From;
    Game_->Draw->OnFrameEnd = [this, From, Count = uint64_t(0)](uint64_t) mutable {
      Device_.Now = std::max(Device_.Now, From + ++Count * 1000 / 60);
    };
  }
  bool ScreenIs(uint16_t Pixel) const {
    const auto Pixels = Game_->Draw->Board().Pixels();
    return std::ranges::all_of(Pixels, [&](uint16_t P) { return P == Pixel; });
  }
  TPictureScene* Scene = nullptr;
};

const int32_t AllTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 255};

}  // namespace

// The instant type takes no frame, a fade up to 34 (brightness 3 a frame), every other run 41.
// A show ends at normal brightness, an erase at 0; a key held through it is not new afterwards.
TEST_F(TransitionScene, FrameCountsAndTheBrightnessAtTheEnd) {
  for (int32_t Type : AllTypes) {
    for (bool Show : {true, false}) {
      for (int From : {100, 0}) {
        if (!Show && From == 0) continue;
        SCOPED_TRACE(testing::Message() << "type " << Type << (Show ? " show" : " erase") << " from " << From);
        Showing(Red, From);
        Scene->Colour = Blue;
        Press(VirtualKey::Return);
        const uint64_t Before = Frames();
        Run(Show, Type);
        const bool Fades = Type == 0 && !(Show && From == 100);
        EXPECT_EQ(Frames() - Before, Type == 19 ? 0u : Fades ? 34u : 41u);
        EXPECT_EQ(Game_->Draw->Board().Brightness, Show ? 100 : 0);
        EXPECT_EQ(Game_->Input->Trigger, 0);
        Release(VirtualKey::Return);
        Game_->Input->Flush();
      }
    }
  }
}

// From red to blue: every show but the wave's (still a ripple of two pixels at its end) and
// no transition's ends on the new picture; every erase ends black.
TEST_F(TransitionScene, ShowsEndOnTheNewPictureAndErasesOnBlack) {
  for (int32_t Type : AllTypes) {
    SCOPED_TRACE(testing::Message() << "type " << Type);
    Showing(Red);
    Scene->Colour = Blue;
    Scene->ShowScreen(Type);
    if (Type == 18) {
      for (int32_t Y = 0; Y < H; ++Y) EXPECT_EQ(Game_->Draw->Board().ScanLine(Y)[160], BluePixel);
    } else {
      EXPECT_TRUE(ScreenIs(Type == 20 || Type == 255 ? RedPixel : BluePixel));
    }
    Scene->EraseScreen(Type);
    EXPECT_TRUE(ScreenIs(0));
  }
}

// With every frame skipped nothing is presented; the accumulating types have still copied all
// their regions, while the whole-screen types, which repaint in drawn frames only, left the old
// picture.
TEST_F(TransitionScene, ALaggingGameLosesNoRegionOfTheAccumulatingTypes) {
  Lag();
  for (int32_t Type = 1; Type <= 18; ++Type) {
    SCOPED_TRACE(testing::Message() << "type " << Type);
    Showing(Red);
    Scene->Colour = Blue;
    const int Presents = Device_.Presents;
    Scene->ShowScreen(Type);
    EXPECT_EQ(Device_.Presents, Presents);
    EXPECT_TRUE(ScreenIs(Type <= 8 ? BluePixel : RedPixel));
  }
}

// A show on an erased screen turns the brightness on at once: the first stripes of the new
// picture lie on black.
TEST_F(TransitionScene, AShowOnAnErasedScreenStartsFromBlack) {
  Showing(Red);
  Scene->EraseScreen(5);
  Scene->Colour = Blue;
  std::vector<uint16_t> FirstStep;
  Game_->Draw->OnFrameEnd = [&](uint64_t) {
    if (FirstStep.empty()) FirstStep.assign(Game_->Draw->Board().Pixels().begin(), Game_->Draw->Board().Pixels().end());
  };
  Scene->ShowScreen(5);
  ASSERT_EQ(FirstStep.size(), size_t(W * H));
  EXPECT_EQ(FirstStep[0 * W + 10], BluePixel);
  EXPECT_EQ(FirstStep[3 * W + 10], 0);
  EXPECT_EQ(FirstStep[239 * W + 10], BluePixel);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
}

// No transition on an erase: 41 presented frames of the unchanged picture, then black.
TEST_F(TransitionScene, EraseWithoutTransitionHoldsThePictureThenBlackens) {
  Showing(Red);
  int Held = 0;
  Game_->Draw->OnFrameEnd = [&](uint64_t) { Held += ScreenIs(RedPixel); };
  const int Presents = Device_.Presents;
  Scene->EraseScreen(20);
  EXPECT_EQ(Held, 41);
  EXPECT_EQ(Device_.Presents - Presents, 41);
  EXPECT_TRUE(ScreenIs(0));
  EXPECT_EQ(Game_->Draw->Board().Brightness, 0);
}

// The zoom aims at the player the field scene names while the map is the current scene, at
// any edge of the screen or beyond it; in any other scene at the screen's centre.
TEST_F(TransitionScene, ZoomAimsAtThePlayerOnlyOnTheMap) {
  TPrismBoard Old(W, H), New(W, H);
  Paint(Old, OldAt);
  Paint(New, NewAt);
  struct AimCase {
    uint8_t SceneId;
    TPoint Player;
    TPoint Aim;
  };
  const AimCase Cases[] = {
      {0, {0, 120}, {0, 120}},     {0, {319, 120}, {319, 120}}, {0, {160, 0}, {160, 0}},
      {0, {160, 239}, {160, 239}}, {0, {-900, 4000}, {-900, 4000}}, {2, {0, 0}, Centre},
  };
  for (const AimCase& C : Cases) {
    for (bool Show : {true, false}) {
      SCOPED_TRACE(testing::Message() << "scene " << int(C.SceneId) << " player " << C.Player.X << "," << C.Player.Y
                                      << (Show ? " show" : " erase"));
      Game_->System->SceneId = C.SceneId;
      Scene->Centre = C.Player;
      Game_->Draw->Board().CopyFrom(0, 0, {0, 0, W, H}, Old);
      Scene->Picture = &(Show ? New : Old);
      std::vector<uint16_t> Step20;
      int Step = 0;
      Game_->Draw->OnFrameEnd = [&](uint64_t) {
        if (Step++ == 20) Step20.assign(Game_->Draw->Board().Pixels().begin(), Game_->Draw->Board().Pixels().end());
      };
      Run(Show, 16);
      Game_->Draw->OnFrameEnd = nullptr;
      const TRect Source = ZoomSource(Show, 20, C.Aim);
      ASSERT_EQ(Step20.size(), size_t(W * H));
      int32_t Wrong = 0;
      for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X) Wrong += Step20[size_t(Y * W + X)] != Stretched(Show ? NewAt : OldAt, Source, X, Y);
      EXPECT_EQ(Wrong, 0);
    }
  }
}
