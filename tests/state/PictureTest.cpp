// The pictures from frame to frame: showing, moving, the rotation wound down to upright, the
// wave, pictures carried by the map, what drawing reads of them, and the slots that are not.
#include "state/LGD_Picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "CodecBytes.h"

namespace {

using P = TLcfgPictureItem;

void UpdateTimes(P& Picture, int32_t Frames) {
  for (int32_t I = 0; I < Frames; ++I) Picture.Update();
}

}  // namespace

TEST(Picture, ShowingStartsAfreshWhereThePictureIsShown) {
  P Picture;
  Picture.Angle = 77;
  Picture.MoveFrames = 9;
  Picture.WavePhase = 40;
  // The picture starts with a non-zero angle, move count and wave phase, so the checks below show
  // that showing clears all three.
  Picture.ShowPicture({.Name = "Sun", .X = 30, .Y = 40, .FollowMap = true, .Zoom = 150, .Transparency = 20,
                       .UseTransparentColour = true, .Red = 10, .Green = 20, .Blue = 30, .Saturation = 40,
                       .Effect = P::EffectWave, .Power = 6});
  EXPECT_EQ(Picture.Name, "Sun");
  EXPECT_EQ((std::array{Picture.StartX, Picture.X, Picture.TargetX, Picture.StartY, Picture.Y, Picture.TargetY}),
            (std::array{30.0, 30.0, 30.0, 40.0, 40.0, 40.0}));
  EXPECT_EQ((std::array{Picture.Zoom, Picture.Transparency, Picture.Red, Picture.Saturation, Picture.EffectPower}),
            (std::array{150.0, 20.0, 10.0, 40.0, 6.0}));
  // The integer targets take the shown values, so a later move starts from them; a MoveFrames of 0
  // means no move is running.
  EXPECT_EQ((std::array{Picture.TargetZoom, Picture.TargetTransparency, Picture.TargetBlue, Picture.TargetPower,
                        Picture.MoveFrames, Picture.WavePhase}),
            (std::array{150, 20, 30, 6, 0, 0}));
  EXPECT_EQ(Picture.Angle, 0.0);
  EXPECT_TRUE(Picture.FollowMap);
  EXPECT_TRUE(Picture.UseTransparentColour);

  // Without an effect there is no strength; an effect no script makes is none.
  for (const int32_t Effect : {int32_t(P::EffectNone), 3, -1}) {
    Picture.ShowPicture({.Name = "Sun", .Effect = Effect, .Power = 6});
    EXPECT_EQ(Picture.Effect, P::EffectNone) << Effect;
    EXPECT_EQ(Picture.EffectPower, 0.0) << Effect;
    EXPECT_EQ(Picture.TargetPower, 0) << Effect;
  }
}

// Each frame moves by the remaining distance divided by the frames left: X goes 0 to 90 as
// (90-0)/3 = 30, then (90-30)/2 to 60, then (90-60)/1 to 90. A fourth Update, with no frames left,
// changes nothing.
TEST(Picture, AMoveCoversItsShareOfWhatIsLeftEachFrame) {
  P Picture;
  Picture.ShowPicture({.Name = "Sun", .X = 0, .Y = 90, .Zoom = 100, .Red = 0});
  Picture.MovePicture({.X = 90, .Y = 0, .Zoom = 400, .Transparency = 60, .Red = 150, .Frames = 3});
  const double Xs[] = {30, 60, 90, 90};
  const double Zooms[] = {200, 300, 400, 400};
  for (size_t I = 0; I < std::size(Xs); ++I) {
    Picture.Update();
    EXPECT_EQ(Picture.X, Xs[I]) << I;
    EXPECT_EQ(Picture.Y, 90 - Xs[I]) << I;
    EXPECT_EQ(Picture.Zoom, Zooms[I]) << I;
  }
  // Transparency and Red reach their targets on the same frame count as X and Zoom.
  EXPECT_EQ(Picture.Transparency, 60.0);
  EXPECT_EQ(Picture.Red, 150.0);
  EXPECT_EQ(Picture.MoveFrames, 0);
}

TEST(Picture, EachEffectPairMovesTheStrengthAsTheMoveAllows) {
  struct Case {
    int32_t From, To;
    int32_t Effect;         // after the move
    double PowerAfterMove;  // once the move's frames have run
  };
  // Shown with strength 4, moved over 4 frames naming strength 8.
  const Case Cases[] = {
      {P::EffectRotation, P::EffectRotation, P::EffectRotation, 8},
      {P::EffectWave, P::EffectWave, P::EffectWave, 8},
      {P::EffectWave, P::EffectNone, P::EffectWave, 0},           // the wave dies down and stays a wave
      {P::EffectRotation, P::EffectWave, P::EffectWave, 8},       // swapped at once at the new strength
      {P::EffectWave, P::EffectRotation, P::EffectRotation, 8},
      {P::EffectRotation, P::EffectNone, P::EffectNone, 4},       // turns on at its speed until upright
      {P::EffectNone, P::EffectWave, P::EffectNone, 0},           // a move never starts an effect
  };
  // Each case starts from a fresh picture, so no angle or phase carries over from the case before.
  for (const Case& C : Cases) {
    P Picture;
    Picture.ShowPicture({.Name = "Sun", .Effect = C.From, .Power = 4});
    // Only the effect, strength and frame count are named; every other move field keeps its
    // designated-initializer default.
    Picture.MovePicture({.Effect = C.To, .Power = 8, .Frames = 4});
    EXPECT_EQ(Picture.Effect, C.Effect) << C.From << " to " << C.To;
    UpdateTimes(Picture, 4);
    EXPECT_EQ(Picture.EffectPower, C.PowerAfterMove) << C.From << " to " << C.To;
  }
}

// Strength 8 turns the picture 8 angle units a frame, so 10 frames give 80.
TEST(Picture, ARotationMovedToNoEffectTurnsOnUntilUpright) {
  P Picture;
  Picture.ShowPicture({.Name = "Sun", .Effect = P::EffectRotation, .Power = 8});
  UpdateTimes(Picture, 10);
  EXPECT_EQ(Picture.Angle, 80.0);
  EXPECT_EQ(Picture.Drawing(), P::EDrawing::Rotated);

  // After the move to no effect, 21 frames go on at 8 a frame: 80 + 168 = 248, still drawn
  // rotated.
  Picture.MovePicture({.Effect = P::EffectNone});
  UpdateTimes(Picture, 21);
  EXPECT_EQ(Picture.Angle, 248.0);
  EXPECT_EQ(Picture.Drawing(), P::EDrawing::Rotated);
  // The next frame would reach 256, a whole turn: the angle becomes 0, drawing falls back to
  // Zoomed, and 50 further frames leave it upright.
  Picture.Update();
  EXPECT_EQ(Picture.Angle, 0.0);
  EXPECT_EQ(Picture.Drawing(), P::EDrawing::Zoomed);
  UpdateTimes(Picture, 50);
  EXPECT_EQ(Picture.Angle, 0.0);
}

TEST(Picture, ARotationKeepsTurningWhileAMoveLastsLongerThanATurn) {
  P Picture;
  // Strength 64 is a quarter turn a frame, so one turn takes 4 frames; the single Update puts the
  // angle at 64 before the move.
  Picture.ShowPicture({.Name = "Sun", .Effect = P::EffectRotation, .Power = 64});
  Picture.Update();
  // A turn takes 4 frames: while more of the move is left, the picture comes round past
  // upright; after that it stops as soon as it is upright again.
  Picture.MovePicture({.Effect = P::EffectNone, .Frames = 10});
  // At the third frame the angle reaches 256 with seven of the move's frames left, so it goes on
  // round to 64; at the seventh it reaches upright with three left, fewer than a turn, and stays
  // at 0.
  const double Angles[] = {128, 192, 256, 64, 128, 192, 0, 0, 0};
  for (size_t I = 0; I < std::size(Angles); ++I) {
    Picture.Update();
    EXPECT_EQ(Picture.Angle, Angles[I]) << I;
  }
}

// The phase advances 8 a frame, so 3 frames give 24; strength 6 gives an amplitude of 24.
TEST(Picture, AWaveAdvancesItsPhaseAndFadesOut) {
  P Picture;
  Picture.ShowPicture({.Name = "Sun", .Effect = P::EffectWave, .Power = 6});
  UpdateTimes(Picture, 3);
  EXPECT_EQ(Picture.WavePhase, 24);
  EXPECT_EQ(Picture.WaveAmplitude(), 24);
  EXPECT_EQ(Picture.Drawing(), P::EDrawing::Waved);
  // Fading to no effect over 2 frames takes the strength from 6 to 0 while the effect stays a
  // wave, and the phase keeps advancing to 40.
  Picture.MovePicture({.Effect = P::EffectNone, .Frames = 2});
  UpdateTimes(Picture, 2);
  EXPECT_EQ(Picture.EffectPower, 0.0);
  EXPECT_EQ(Picture.Effect, P::EffectWave);
  EXPECT_EQ(Picture.WavePhase, 40);

  // Only the low byte is checked: from INT_MAX one Update lands on (255 + 8) mod 256 = 7.
  Picture.WavePhase = std::numeric_limits<int32_t>::max();  // a save's phase wraps round
  Picture.Update();
  EXPECT_EQ(uint8_t(Picture.WavePhase), uint8_t(255 + 8));
}

TEST(Picture, APictureCarriedByTheMapArrivesWhereTheMapTookItsTarget) {
  TLcfgPicture Pictures;
  // Slot 1 follows the map and slot 2 does not; both move from X 100 to 160 over 4 frames.
  Pictures.ShowPicture(1, {.Name = "Cloud", .X = 100, .Y = 100, .FollowMap = true});
  Pictures.ShowPicture(2, {.Name = "Sign", .X = 100, .Y = 100});
  Pictures.MovePicture(1, {.X = 160, .Y = 100, .Frames = 4});
  Pictures.MovePicture(2, {.X = 160, .Y = 100, .Frames = 4});
  for (int32_t I = 0; I < 4; ++I) {
    // 32 sixteenths is 2 pixels, and a scroll to the right carries a following picture left,
    // target included: 160 - 4 × 2 = 152.
    Pictures.ScrolledRight(32);  // two pixels a frame
    Pictures.Update();
  }
  EXPECT_EQ(Pictures.Slot(1)->X, 152.0);
  EXPECT_EQ(Pictures.Slot(2)->X, 160.0);
}

TEST(Picture, SlotsOutsideOneToTwentyAreNotThere) {
  TLcfgPicture Pictures;
  Pictures.ShowPicture(1, {.Name = "Kept"});
  // Ids 0, 21, -1 and 1000 fall outside slots 1 to 20; showing, moving and erasing them changes no
  // slot and adds none.
  for (const int32_t Id : {0, 21, -1, 1000}) {
    Pictures.ShowPicture(Id, {.Name = "Stray"});
    Pictures.MovePicture(Id, {.X = 5, .Frames = 3});
    Pictures.ErasePicture(Id);
  }
  EXPECT_EQ(Pictures.Count(), 20u);
  EXPECT_EQ(Pictures.Slot(1)->Name, "Kept");
  // Slots 2 to 20 were never shown, and the stray calls must not have shown any of them.
  for (int32_t Id = 2; Id <= TLcfgPicture::SlotCount; ++Id) EXPECT_FALSE(Pictures.Slot(Id)->Shown()) << Id;

  Pictures.ErasePicture(1);
  EXPECT_FALSE(Pictures.Slot(1)->Shown());
  Pictures.ShowPicture(5, {.Name = "A"});
  Pictures.EraseAll();
  EXPECT_FALSE(Pictures.Slot(5)->Shown());
}

// Opacity is 255 scaled by (100 - Transparency) / 100, kept in 0..255: 50 gives 127.5, drawn as
// 128. Scale is Zoom / 100, kept between 0 and MaxZoomPercent / 100. The angle is drawn in units
// of 256 to a turn: -1 gives 255, 1e9 + 3 gives 3, and -300 gives 212.
TEST(Picture, DrawingReadsEveryValueWithinItsRange) {
  struct Case {
    double Transparency, Zoom, Angle;
    int32_t Opacity;
    double Scale;
    uint8_t ShownAngle;
  };
  const Case Cases[] = {
      {0, 100, 0, 255, 1, 0},
      {50, 250, 255.6, 128, 2.5, 0},     // 127.5 rounds up; 255.6 rounds to a whole turn
      {100, 0, -1, 0, 0, 255},           // a zoom of 0 draws nothing
      {300, -40, 64.4, 0, 0, 64},        // opacity never below 0, nor a negative scale
      {-50, 100000, 1e9 + 3, 255, 1000, 3},
      {0, 1e300, -300, 255, P::MaxZoomPercent / 100, 212},
  };
  for (const Case& C : Cases) {
    P Picture;
    Picture.Transparency = C.Transparency;
    Picture.Zoom = C.Zoom;
    Picture.Angle = C.Angle;
    EXPECT_EQ(Picture.ShownOpacity(), C.Opacity) << C.Transparency;
    EXPECT_EQ(Picture.ShownScale(), C.Scale) << C.Zoom;
    EXPECT_EQ(Picture.ShownAngle(), C.ShownAngle) << C.Angle;
  }
  P Picture;
  Picture.X = 1e300;
  Picture.Y = -20.5;
  Picture.Red = 300;
  Picture.Saturation = 49.5;
  // X at 1e300 is held to 1 << 20, and Y -20.5 becomes -21.
  EXPECT_EQ(Picture.ShownX(), 1 << 20);
  EXPECT_EQ(Picture.ShownY(), -21);
  // Red 300 is held to 200, green and blue stay at their default 100, and saturation 49.5 becomes
  // 50.
  EXPECT_EQ(Picture.ShownTone(), (TScreenTone{200, 100, 100, 50}));
}

TEST(Picture, ASavedSlotWithoutFiniteNumbersIsRefused) {
  const double Values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  // These chunk numbers are the picture's double fields, the same ones the filled record writes
  // with eight bytes.
  for (const uint8_t Chunk : {2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 16, 31, 32, 52}) {
    for (const double Value : Values) {
      // Bytes: item count 1, slot id 1, the chunk number, a size of 8, then the eight value bytes
      // and the end-of-record byte.
      TBytes Saved = {0x01, 0x01, Chunk, 0x08};  // one slot, id 1
      uint8_t Raw[8];
      std::memcpy(Raw, &Value, 8);
      Saved.insert(Saved.end(), Raw, Raw + 8);
      Saved.push_back(0x00);
      TLcfgPicture Pictures;
      EXPECT_THROW(LoadBytes(Pictures, Saved), EReadError) << int(Chunk);
      // Even when the load throws, all twenty slots remain in the list.
      EXPECT_EQ(Pictures.Count(), 20u);
    }
  }
}
