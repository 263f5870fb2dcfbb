#include "state/LGD_Picture.h"

#include <gtest/gtest.h>

#include <array>

#include "CodecBytes.h"
#include "FilledScreenAndLists.h"

TEST(PictureRecord, ClearedListIsTwentyEmptySlots) {
  TLcfgPicture Pictures;
  Pictures.GetOrCreate(3).Name = "Bird";
  Pictures.GetOrCreate(3).Zoom = 50;
  Pictures.Reset();
  // A free slot has an empty name (not written) and every other field at its default.
  const TBytes Expected = {
      0x14,        // 20 items
      0x01, 0x00,  // slot 1: no chunk, end of record
      0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x0A, 0x00,
      0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0x0E, 0x00, 0x0F, 0x00, 0x10, 0x00, 0x11, 0x00, 0x12, 0x00, 0x13, 0x00,
      0x14, 0x00,  // slot 20
  };
  EXPECT_EQ(SavedBytes(Pictures), Expected);
  EXPECT_EQ(SavedBytes(TLcfgPicture()), Expected);
}

TEST(PictureRecord, FilledSlotWritesEveryChunkInOrder) {
  const TBytes Expected = {
      0x01, 0x03, 'S', 'u', 'n',                                   // Name
      0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // StartX 1.0
      0x03, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // StartY 2.0
      0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40,  // X 4.0
      0x05, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40,  // Y 8.0
      0x06, 0x01, 0x01,                                            // FollowMap
      0x07, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x40,  // Zoom 50.0
      0x08, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40,  // Transparency 12.5
      0x09, 0x01, 0x01,                                            // UseTransparentColour
      0x0B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // Red 0.5
      0x0C, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // Green 1.5
      0x0D, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,  // Blue 3.0
      0x0E, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E, 0x40,  // Saturation 7.5
      0x0F, 0x01, 0x02,                                            // Effect: wave
      0x10, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,  // EffectPower 0.25
      0x1F, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x40,  // TargetX 20.0 (chunk 31)
      0x20, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x40,  // TargetY 64.0
      0x21, 0x02, 0x82, 0x2C,                                      // TargetZoom 300
      0x22, 0x01, 0x1E,                                            // TargetTransparency 30
      0x29, 0x01, 0x0A,                                            // TargetRed 10 (chunk 41)
      0x2A, 0x01, 0x14,                                            // TargetGreen 20
      0x2B, 0x01, 0x28,                                            // TargetBlue 40
      0x2C, 0x01, 0x00,                                            // TargetSaturation 0: its default is 100
      0x2E, 0x01, 0x06,                                            // TargetPower 6 (chunk 46)
      0x33, 0x01, 0x2D,                                            // MoveFrames 45 (chunk 51)
      0x34, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x58, 0x40,  // Angle 96.0
      0x35, 0x02, 0x87, 0x68,                                      // WavePhase 1000
      0x00,                                                        // end of record
  };
  TLcfgPictureItem Picture;
  FillPicture(Picture);
  EXPECT_EQ(SavedBytes(Picture), Expected);
}

TEST(PictureRecord, DoublesAndIntegersAreWrittenOnlyAwayFromTheirDefaults) {
  TLcfgPictureItem Picture;
  Picture.Clear();
  Picture.Name = "Bird";
  Picture.X = 160;
  Picture.FollowMap = 1;
  Picture.TargetZoom = 50;  // Zoom and Red stay at 100 and are not written
  const TBytes Expected = {
      0x01, 0x04, 'B', 'i', 'r', 'd',                              // Name
      0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x40,  // X 160.0, little-endian
      0x06, 0x01, 0x01,                                            // FollowMap
      0x21, 0x01, 0x32,                                            // TargetZoom 50 (chunk 33)
      0x00,                                                        // end of record
  };
  EXPECT_EQ(SavedBytes(Picture), Expected);

  TLcfgPictureItem Loaded;
  LoadBytes(Loaded, Expected);
  EXPECT_EQ(Loaded.Name, "Bird");
  EXPECT_EQ(Loaded.X, 160.0);
  EXPECT_EQ(Loaded.Zoom, 100.0);
  EXPECT_EQ(Loaded.Red, 100.0);
  EXPECT_EQ(Loaded.TargetZoom, 50);
  EXPECT_EQ(Loaded.TargetRed, 100);
}

TEST(PictureRecord, SlotsOneToTwentyAreThereWhateverASaveHeld) {
  const TBytes Saved = {
      0x02,                              // 2 items
      0x02, 0x01, 0x02, 'S', 'n', 0x00,  // slot 2, Name "Sn"
      0x19, 0x01, 0x05, 'X',             // id 25, not a slot: a name of 5 bytes with 1 there
  };
  // The second record is cut short: the load fails, and the list still has its slots.
  TLcfgPicture Pictures;
  EXPECT_THROW(LoadBytes(Pictures, Saved), EReadError);
  EXPECT_EQ(Pictures.Count(), 20u);
  EXPECT_EQ(Pictures.Slot(2)->Name, "");

  TBytes Whole = Saved;
  Whole[9] = 0x01;  // the id-25 record made whole: a one-byte name, then its end
  Whole.push_back(0x00);
  LoadBytes(Pictures, Whole);
  EXPECT_EQ(Pictures.Slot(2)->Name, "Sn");
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id) ASSERT_NE(Pictures.Slot(Id), nullptr) << Id;
  EXPECT_EQ(Pictures.Slot(1)->Zoom, 100.0);
  EXPECT_EQ(Pictures.Slot(0), nullptr);
  EXPECT_EQ(Pictures.Slot(25), nullptr);
  EXPECT_EQ(Pictures.Slot(21), nullptr);
}

TEST(PictureRecord, AMoveChangesTheEffectOnlyAsAllowed) {
  using P = TLcfgPictureItem;
  struct Case {
    int32_t From, To;
    int32_t Effect;
    double Power;
    int32_t TargetPower;
  };
  // The picture has effect From at strength 4; the move names effect To at strength 9.
  const Case Cases[] = {
      {P::EffectNone, P::EffectNone, P::EffectNone, 4, 4},
      {P::EffectNone, P::EffectRotation, P::EffectNone, 4, 4},      // a move never starts an effect
      {P::EffectNone, P::EffectWave, P::EffectNone, 4, 4},
      {P::EffectRotation, P::EffectNone, P::EffectNone, 4, 4},      // the rotation runs on until upright
      {P::EffectRotation, P::EffectRotation, P::EffectRotation, 4, 9},
      {P::EffectRotation, P::EffectWave, P::EffectWave, 9, 9},
      {P::EffectWave, P::EffectNone, P::EffectWave, 4, 0},          // the wave fades out
      {P::EffectWave, P::EffectRotation, P::EffectRotation, 9, 9},
      {P::EffectWave, P::EffectWave, P::EffectWave, 4, 9},
      {7, P::EffectRotation, 7, 4, 4},                              // an effect no script makes: left alone
  };
  for (const Case& C : Cases) {
    P Picture;
    Picture.Effect = C.From;
    Picture.EffectPower = 4;
    Picture.TargetPower = 4;
    Picture.MovePicture({10, 20, 150, 30, 90, 80, 70, 60, C.To, 9, 45});
    EXPECT_EQ(Picture.Effect, C.Effect) << C.From << " to " << C.To;
    EXPECT_EQ(Picture.EffectPower, C.Power) << C.From << " to " << C.To;
    EXPECT_EQ(Picture.TargetPower, C.TargetPower) << C.From << " to " << C.To;
    EXPECT_EQ((std::array{Picture.TargetZoom, Picture.TargetTransparency, Picture.TargetRed, Picture.TargetGreen,
                          Picture.TargetBlue, Picture.TargetSaturation, Picture.MoveFrames}),
              (std::array{150, 30, 90, 80, 70, 60, 45}));
  }
}

TEST(PictureRecord, APictureThatFollowsTheMapKeepsWhatTheMapCarriedIt) {
  TLcfgPicture Pictures;
  TLcfgPictureItem& Follows = *Pictures.Slot(1);
  TLcfgPictureItem& Stays = *Pictures.Slot(2);
  for (TLcfgPictureItem* P : {&Follows, &Stays}) {
    P->Name = "Cloud";
    P->StartX = P->X = P->TargetX = 100;
    P->StartY = P->Y = P->TargetY = 50;
  }
  Follows.FollowMap = 1;

  // Scrolls come in 16ths of a pixel.
  Pictures.ScrolledRight(8);
  Pictures.ScrolledDown(24);
  Pictures.ScrolledLeft(48);
  Pictures.ScrolledUp(8);
  EXPECT_EQ(Follows.X, 102.5);
  EXPECT_EQ(Follows.TargetX, 102.5);
  EXPECT_EQ(Follows.Y, 49.0);
  EXPECT_EQ(Follows.TargetY, 49.0);
  EXPECT_EQ(Stays.X, 100.0);
  EXPECT_EQ(Stays.Y, 50.0);

  Follows.MovePicture({.X = 200, .Y = 80, .Frames = 30});
  Stays.MovePicture({.X = 200, .Y = 80, .Frames = 30});
  EXPECT_EQ(Follows.TargetX, 202.5);
  EXPECT_EQ(Follows.TargetY, 79.0);
  EXPECT_EQ(Stays.TargetX, 200.0);
  EXPECT_EQ(Stays.TargetY, 80.0);

  Follows.MovePicture({.Frames = -3});
  EXPECT_EQ(Follows.MoveFrames, 0);
}
