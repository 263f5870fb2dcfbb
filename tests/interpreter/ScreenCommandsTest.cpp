// The screen commands on a small game: tint, flash and shake with the waits they ask for,
// weather, pictures shown, moved and erased (slots outside 1..20 ignored), battle animations
// over a character or the whole screen with their wait; and hostile lines.
#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace {

constexpr int32_t TintCode = 11030, FlashCode = 11040, ShakeCode = 11050, WeatherCode = 11070;
constexpr int32_t ShowPictureCode = 11110, MovePictureCode = 11120, ErasePictureCode = 11130;
constexpr int32_t AnimationCode = 11210;
constexpr int32_t PlayerRef = 10001, ThisEvent = 10005;

TLcfEventScriptLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "") {
  return {Code, 0, std::move(Text), std::move(Params)};
}

// Show picture Slot of "Sun" at (X, Y): zoom 100, no transparency, neutral tone, no effect.
TLcfEventScriptLine Show(int32_t Slot, int32_t X = 160, int32_t Y = 120) {
  return Line(ShowPictureCode, {Slot, 0, X, Y, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}, "Sun");
}

// Move picture Slot to (X, Y) at zoom 50, transparency 20, reddish, over Time tenths; Wait asks to wait.
TLcfEventScriptLine Move(int32_t Slot, int32_t X, int32_t Y, int32_t Time, int32_t Wait) {
  return Line(MovePictureCode, {Slot, 0, X, Y, 0, 50, 20, 0, 150, 100, 100, 100, 0, 0, Time, Wait});
}

}  // namespace

// Event 3 at (4, 4); animation 1 of seven frames.
class ScreenCommandsTest : public ScriptTest {
 protected:
  ScreenCommandsTest() {
    Game.AddEvent(3, 4, 4);
    Game.Enter();
    TLcfAnimationItem& Animation = Game.Database.Animations.GetOrCreate(1);
    Animation.Frames.Clear();
    for (int I = 0; I < 7; ++I) Animation.Frames.Append();
  }

  TLcfgScreen& Screen() { return Game.State->Screen; }
  TLcfgPicture& Pictures() { return Game.State->Pictures; }
  TLcfgScriptState& Interpreter() { return Game.State->Interpreter; }

  // One line run on the map interpreter as the script of EventId, without the frame around it.
  void StepOnce(const TLcfEventScriptLine& L, int32_t EventId = 0) {
    StartMap({L}, EventId);
    TScriptWorld W = World();
    TLcfgScripter(W, Interpreter()).Step();
  }
};

// ---- Tint, flash, shake --------------------------------------------------------------------

// Times in tenths of a second; a wait lasts the effect, and a frame at least.
TEST_F(ScreenCommandsTest, EffectWaitsLastTheEffect) {
  struct TCase {
    TLcfEventScriptLine Line;
    int32_t Wait;
  };
  const TCase Cases[] = {
      {Line(TintCode, {50, 60, 70, 80, 10, 1}), 60},
      {Line(TintCode, {50, 60, 70, 80, 10, 0}), 0},
      {Line(TintCode, {50, 60, 70, 80, 0, 1}), 1},
      {Line(TintCode, {50, 60, 70, 80, -5, 1}), 1},
      {Line(TintCode, {50, 60, 70, 80, INT_MAX, 1}), INT_MAX},  // not wrapped into no wait
      {Line(FlashCode, {31, 0, 0, 31, 5, 1}), 30},
      {Line(FlashCode, {31, 0, 0, 31, 5, 0}), 0},
      {Line(ShakeCode, {5, 5, 20, 1}), 120},
      {Line(ShakeCode, {5, 5, 0, 1}), 1},
      {Line(ShakeCode, {5, 5, 20, 0}), 0},
  };
  for (const TCase& Case : Cases) {
    StepOnce(Case.Line);
    EXPECT_EQ(Interpreter().Wait, Case.Wait) << Case.Line.Code << " time " << Case.Line.Param(Case.Line.Code == ShakeCode ? 2 : 4);
  }
}

TEST_F(ScreenCommandsTest, TintFlashAndShakeReachTheScreen) {
  Run({Line(TintCode, {50, 60, 70, 80, 10, 0}), Line(FlashCode, {31, 16, 8, 20, 5, 0}), Line(ShakeCode, {3, 4, 2, 0})});
  EXPECT_EQ(Screen().ToneRed, 50);
  EXPECT_EQ(Screen().ToneSaturation, 80);
  EXPECT_EQ(Screen().ToneFrames, 60);
  EXPECT_EQ(Screen().CurRed, 100) << "over time, not at once";
  EXPECT_EQ(Screen().FlashGreen, 16);
  EXPECT_EQ(Screen().FlashFrames, 30);
  EXPECT_EQ(Screen().ShakePower, 3);
  EXPECT_EQ(Screen().ShakeSpeed, 4);
  EXPECT_EQ(Screen().ShakeFrames, 12);

  Run({Line(TintCode, {20, 30, 40, 50, 0, 0})});
  EXPECT_EQ(Screen().CurBlue, 40) << "no time: at once";
}

TEST_F(ScreenCommandsTest, WeatherIsSet) {
  Run({Line(WeatherCode, {TLcfgScreen::WeatherSnow, 2})});
  EXPECT_EQ(Screen().WeatherKind, TLcfgScreen::WeatherSnow);
  EXPECT_EQ(Screen().WeatherStrength, 2);
}

// ---- Pictures --------------------------------------------------------------------------------

TEST_F(ScreenCommandsTest, ShowPictureTakesEveryParameter) {
  System().SetVariable(1, 30);
  System().SetVariable(2, 40);
  Run({Line(ShowPictureCode, {4, 1, 1, 2, 1, 150, 25, 1, 90, 80, 70, 60, 2, 7}, "Moon")});
  const TLcfgPictureItem& Slot = *Pictures().Slot(4);
  EXPECT_EQ(Slot.Name, "Moon");
  EXPECT_EQ(Slot.X, 30);
  EXPECT_EQ(Slot.Y, 40);
  EXPECT_TRUE(Slot.FollowMap);
  EXPECT_EQ(Slot.Zoom, 150);
  EXPECT_EQ(Slot.Transparency, 25);
  EXPECT_TRUE(Slot.UseTransparentColour);
  EXPECT_EQ(Slot.Red, 90);
  EXPECT_EQ(Slot.Green, 80);
  EXPECT_EQ(Slot.Blue, 70);
  EXPECT_EQ(Slot.Saturation, 60);
  EXPECT_EQ(Slot.Effect, TLcfgPictureItem::EffectWave);
  EXPECT_EQ(Slot.EffectPower, 7);
}

TEST_F(ScreenCommandsTest, MovePictureHeadsForItsTargetAndWaits) {
  Run({Show(2)});
  StepOnce(Move(2, 200, 100, 10, 1));
  const TLcfgPictureItem& Slot = *Pictures().Slot(2);
  EXPECT_EQ(Slot.TargetX, 200);
  EXPECT_EQ(Slot.TargetY, 100);
  EXPECT_EQ(Slot.TargetZoom, 50);
  EXPECT_EQ(Slot.TargetTransparency, 20);
  EXPECT_EQ(Slot.TargetRed, 150);
  EXPECT_EQ(Slot.MoveFrames, 60);
  EXPECT_EQ(Interpreter().Wait, 60);
  StepOnce(Move(2, 200, 100, 0, 1));
  EXPECT_EQ(Interpreter().Wait, 1);
}

TEST_F(ScreenCommandsTest, ErasePictureFreesTheSlot) {
  Run({Show(5), Show(6), Line(ErasePictureCode, {5})});
  EXPECT_FALSE(Pictures().Slot(5)->Shown());
  EXPECT_TRUE(Pictures().Slot(6)->Shown());
}

// Slots 0 and 21 name no picture: nothing is shown, moved, erased or waited for, and the
// slots next to them stay as they were.
TEST_F(ScreenCommandsTest, PictureSlotsOutside1To20AreIgnored) {
  Run({Show(1), Show(20)});
  for (int32_t Slot : {0, 21, -1, INT_MAX, INT_MIN}) {
    Run({Show(Slot, 7, 7)});
    StepOnce(Move(Slot, 9, 9, 10, 1));
    EXPECT_EQ(Interpreter().Wait, 0) << Slot;
    Run({Line(ErasePictureCode, {Slot})});
  }
  EXPECT_EQ(Pictures().Count(), size_t(TLcfgPicture::SlotCount));
  for (int32_t Slot : {1, 20}) {
    EXPECT_TRUE(Pictures().Slot(Slot)->Shown()) << Slot;
    EXPECT_EQ(Pictures().Slot(Slot)->X, 160) << Slot;
    EXPECT_EQ(Pictures().Slot(Slot)->TargetX, 160) << Slot;
  }
}

// ---- Animations ------------------------------------------------------------------------------

TEST_F(ScreenCommandsTest, AnimationPlaysOverItsTargetAndWaitsTwoFramesAFrame) {
  StepOnce(Line(AnimationCode, {1, ThisEvent, 1, 0}), 3);
  EXPECT_TRUE(Screen().AnimationPlaying);
  EXPECT_EQ(Screen().AnimationTarget, 3) << "the running event by its id";
  EXPECT_FALSE(Screen().AnimationGlobal);
  EXPECT_EQ(Interpreter().Wait, 14);

  StepOnce(Line(AnimationCode, {1, PlayerRef, 0, 1}));
  EXPECT_EQ(Screen().AnimationTarget, PlayerRef);
  EXPECT_TRUE(Screen().AnimationGlobal);
  EXPECT_EQ(Interpreter().Wait, 0);
}

// ---- Hostile lines -----------------------------------------------------------------------------

// Parameters come from game data: none of these may crash or hang. Missing animations and
// events are the lookups' errors, raised before the screen changes.
TEST_F(ScreenCommandsTest, HostileLinesNeitherCrashNorHang) {
  const TLcfEventScriptLine Survived[] = {
      Line(TintCode, {INT_MIN, INT_MAX, -1, 9999, INT_MIN, 1}),
      Line(FlashCode, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, -100, 1}),
      Line(ShakeCode, {INT_MAX, INT_MAX, INT_MAX, 1}),
      Line(ShakeCode, {9, 0, 10, 0}),
      Line(ShakeCode, {9, 99, 10, 0}),
      Line(WeatherCode, {INT_MIN, INT_MAX}),
      Line(WeatherCode, {1, 99}),
      Line(ShowPictureCode, {3, 0, INT_MAX, INT_MIN, 1, INT_MAX, 300, 1, -1, INT_MAX, 0, INT_MIN, 1, INT_MAX}, "Big"),
      Line(ShowPictureCode, {3, 1, INT_MAX, INT_MIN, 0, -100, -300, 0, 0, 0, 0, 0, 99, -5}),
      Line(MovePictureCode, {3, 0, 1, 1, 0, 100000, 300, 0, 0, 0, 0, 0, 2, INT_MAX, INT_MIN, 1}),
      Line(MovePictureCode, {3, 0, 1, 1, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, INT_MAX, 0}),
      Line(ShowPictureCode, {0}),
      Line(ShowPictureCode, {21}),
      Line(MovePictureCode, {21}),
      Line(ErasePictureCode, {0}),
      Line(AnimationCode, {1, 3, 0, INT_MIN}),
  };
  for (const TLcfEventScriptLine& L : Survived) {
    EXPECT_NO_THROW(Run({L}, 3)) << L.Code;
    Interpreter().Clear();
    // A frame of every effect with the values the line left.
    TMapWorld W = Game.World();
    Screen().Update(W);
    Pictures().Update();
  }

  struct TMissing {
    TLcfEventScriptLine Line;
    const char* Error;
  };
  const TMissing Missing[] = {
      {Line(AnimationCode, {99, PlayerRef, 1, 0}), "Invalid Name Of Battle Animations"},
      {Line(AnimationCode, {-1, PlayerRef, 1, 0}), "Invalid Name Of Battle Animations"},
      {Line(AnimationCode, {1, 99, 1, 0}), "Invalid Event Name"},
      {Line(AnimationCode, {1, ThisEvent, 1, 0}), "Invalid Event Name"},  // a common event's script
  };
  Screen().StopAnimation();
  for (const TMissing& Case : Missing) {
    try {
      Run({Case.Line});
      ADD_FAILURE() << Case.Line.Param(0) << " on " << Case.Line.Param(1) << " ran";
    } catch (const ELcfError& Error) {
      EXPECT_STREQ(Error.what(), Case.Error);
    }
    EXPECT_FALSE(Screen().AnimationPlaying);
  }
}
