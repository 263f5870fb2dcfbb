/*
 * Checks that a panorama record saves only its end byte, that loading leaves its width and offsets
 * unchanged, and that SetOffsetX and SetOffsetY wrap any value into one turn of the picture.
 */
#include "state/LGD_Panorama.h"

#include <gtest/gtest.h>

#include <climits>

#include "CodecBytes.h"
#include "database/RecordBytes.h"

// The loaded chunk 1 with payload 5 changes nothing: OffsetX stays 100 and Width stays 40.
TEST(PanoramaRecord, NothingIsSavedAndALoadLeavesTheOffsets) {
  TLcfgPanorama Panorama;
  Panorama.Width = 40;
  Panorama.SetOffsetX(100);
  EXPECT_EQ(SavedBytes(Panorama), (TBytes{0x00}));
  LoadBytes(Panorama, RecordBytes({{1, IntPayload(5)}}));
  EXPECT_EQ(Panorama.OffsetX, 100);
  EXPECT_EQ(Panorama.Width, 40);
}

// A turn is Size x 32, so for 20 pixels -1300 + 3 x 640 = 620; a size of 0 always gives offset 0.
TEST(PanoramaRecord, OffsetsStayWithinOneTurnOfThePicture) {
  struct Case {
    int32_t Size, Value, Offset;
  } Cases[] = {
      {0, 500, 0},                 // no panorama
      {20, 0, 0},                  // 20 pixels: a turn is 640
      {20, 639, 639},
      {20, 640, 0},
      {20, -1, 639},
      {20, -1300, 620},            // more than a turn below 0 still lands inside the picture
      {20, INT_MIN, 512},          // -2^31 is 512 past a whole number of turns
      {320, INT_MAX, INT_MAX % 10240},
  };
  for (const Case& C : Cases) {
    TLcfgPanorama Panorama;
    // Width and Height both equal Size, so both axes must land on the same offset.
    Panorama.Width = C.Size;
    Panorama.Height = C.Size;
    Panorama.SetOffsetX(C.Value);
    Panorama.SetOffsetY(C.Value);
    EXPECT_EQ(Panorama.OffsetX, C.Offset) << C.Size << " " << C.Value;
    EXPECT_EQ(Panorama.OffsetY, C.Offset) << C.Size << " " << C.Value;
  }
}
