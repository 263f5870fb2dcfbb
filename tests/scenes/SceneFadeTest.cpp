// The blocking sequences of the scene base: how many frames a fade or the flash takes, the
// brightness of each, and the fades that could never arrive.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SceneFixture.h"
#include "devices/MultiInput.h"

namespace {

// Notes the screen's brightness at each of its draws.
class TProbeScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  void Update() override {}
  void Draw() override { Drawn.push_back(Game_.Draw->Board().Brightness); }
  std::vector<int> Drawn;
};

struct SceneFade : TSceneFixture {
  SceneFade() {
    StartGame();
    Probe = std::make_unique<TProbeScene>(*Game_);
  }
  // The probe at Brightness, with nothing drawn yet.
  TProbeScene& ProbeAt(int Brightness) {
    Game_->Draw->Board().Brightness = Brightness;
    Probe->Drawn.clear();
    return *Probe;
  }
  std::unique_ptr<TProbeScene> Probe;
};

enum class EFade { In, Out };

struct FadeCase {
  EFade Fade;
  int From;
  double Step;
  std::vector<int> Frames;  // the brightness drawn in each frame of the fade
};

const double NaN = std::nan("");

}  // namespace

// Each frame adds the step to a real level and shows it rounded; the last step is cut off at
// the end. The fade ends with one more draw at that end, in no frame of its own.
TEST_F(SceneFade, FadesTakeOneFramePerStepToTheEnd) {
  const FadeCase Cases[] = {
      {EFade::In, 0, 25, {25, 50, 75, 100}},
      {EFade::In, 0, 30, {30, 60, 90, 100}},
      {EFade::In, 40, 20, {60, 80, 100}},
      {EFade::In, 0, 150, {100}},
      {EFade::In, 100, 5, {}},
      {EFade::Out, 100, 25, {75, 50, 25, 0}},
      {EFade::Out, 100, 30, {70, 40, 10, 0}},
      {EFade::Out, 60, 20, {40, 20, 0}},
      {EFade::Out, 0, 5, {}},
      // A step that would never arrive jumps to the end at once instead of hanging the game.
      {EFade::In, 0, 0, {}},
      {EFade::In, 30, -5, {}},
      {EFade::In, 30, NaN, {}},
      {EFade::Out, 100, 0, {}},
      {EFade::Out, 70, -5, {}},
      {EFade::Out, 70, NaN, {}},
  };
  for (const FadeCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << (C.Fade == EFade::In ? "in" : "out") << " from " << C.From
                                    << " by " << C.Step);
    TProbeScene& ProbeScene = ProbeAt(C.From);
    const uint64_t Before = Frames();
    const int Presents = Device_.Presents;
    C.Fade == EFade::In ? ProbeScene.FadeIn(C.Step) : ProbeScene.FadeOut(C.Step);
    const int End = C.Fade == EFade::In ? 100 : 0;
    EXPECT_EQ(Frames() - Before, C.Frames.size());
    std::vector<int> Drawn = C.Frames;
    Drawn.push_back(End);
    EXPECT_EQ(ProbeScene.Drawn, Drawn);
    EXPECT_EQ(Device_.Presents - Presents, int(Drawn.size()));
    EXPECT_EQ(Game_->Draw->Board().Brightness, End);
  }
}

// The level is kept as a real number: steps of 2.5 take 40 frames, not the 50 of steps that
// lost their half to rounding.
TEST_F(SceneFade, FractionalStepsAddUpExactly) {
  TProbeScene& ProbeScene = ProbeAt(0);
  uint64_t Before = Frames();
  ProbeScene.FadeIn(2.5);
  EXPECT_EQ(Frames() - Before, 40u);
  Before = Frames();
  ProbeScene.FadeOut(2.5);
  EXPECT_EQ(Frames() - Before, 40u);
}

// Twice from full white down to 110, twenty frames, then normal brightness; a press made
// during it is not new afterwards.
TEST_F(SceneFade, FlashIsTwentyFramesFromWhiteDown) {
  TProbeScene& ProbeScene = ProbeAt(100);
  Press(VirtualKey::Return);
  const uint64_t Before = Frames();
  ProbeScene.Flash();
  EXPECT_EQ(Frames() - Before, 20u);
  const std::vector<int> Pass = {200, 190, 180, 170, 160, 150, 140, 130, 120, 110};
  std::vector<int> Drawn = Pass;
  Drawn.insert(Drawn.end(), Pass.begin(), Pass.end());
  Drawn.push_back(100);
  EXPECT_EQ(ProbeScene.Drawn, Drawn);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
  EXPECT_EQ(Game_->Input->Trigger, 0);
  EXPECT_EQ(Game_->Input->State & GameButton::Decision, GameButton::Decision);
}
