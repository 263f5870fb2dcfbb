#include "state/LGD_Panorama.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "state/MapWorldFixture.h"

namespace {

// A map of Width x Height tiles whose panorama (named by command) is Picture pixels wide and
// high and scrolls on the axes asked for.
struct TPanoramaWorld {
  TPanoramaWorld(int32_t Width, int32_t Height, int32_t PictureWidth, int32_t PictureHeight, bool ScrollH = false,
                 bool ScrollV = false, uint8_t Loops = ScrollNone)
      : F(Width, Height, Loops) {
    Map().PanoramaName = "Sky";
    Map().PanoramaScrollH = ScrollH;
    Map().PanoramaScrollV = ScrollV;
    Panorama().SetSize(PictureWidth, PictureHeight);
  }
  TLcfgMap& Map() { return F.Map(); }
  TLcfgPanorama& Panorama() { return F.State->Panorama; }

  TMapWorldFixture F;
};

}  // namespace

TEST(Panorama, APictureNoWiderThanTheViewStaysPut) {
  TPanoramaWorld W(40, 30, 320, 240);
  for (int32_t Scroll : {0, 2560, 5120}) {
    W.Map().SetScrollX(Scroll);
    W.Map().SetScrollY(Scroll);
    W.Panorama().ApplyParallax(W.Map());
    EXPECT_EQ(W.Panorama().OffsetX, 0) << Scroll;
    EXPECT_EQ(W.Panorama().OffsetY, 0) << Scroll;
  }
}

// From the map's left edge to its right edge the picture's left edge gives way to its right
// edge, but it never moves further than the map does.
TEST(Panorama, AWiderPictureFollowsTheScrollFromEdgeToEdge) {
  struct Case {
    int32_t MapWidth, PictureWidth, ScrollX, OffsetX;
  } Cases[] = {
      {40, 640, 0, 0},
      {40, 640, 2560, 160 * 32},
      {40, 640, 5120, 320 * 32},  // the picture's right edge meets the view's
      {40, 1000, 5120, 320 * 32}, // no further than the map moved
      {30, 400, 2560, 80 * 32},
      {30, 400, 1280, 40 * 32},
      {20, 640, 0, 0},            // a map that cannot scroll
      {10, 640, 0, 0},            // nor one narrower than the view
  };
  for (const Case& C : Cases) {
    TPanoramaWorld W(C.MapWidth, 15, C.PictureWidth, 240);
    W.Map().ScrollX = C.ScrollX;
    W.Panorama().ApplyParallax(W.Map());
    EXPECT_EQ(W.Panorama().OffsetX, C.OffsetX) << C.MapWidth << " tiles, " << C.PictureWidth << " pixels, " << C.ScrollX;
  }

  TPanoramaWorld Tall(20, 25, 320, 480);
  Tall.Map().ScrollY = 2560;  // the largest vertical scroll of 25 tiles
  Tall.Panorama().ApplyParallax(Tall.Map());
  EXPECT_EQ(Tall.Panorama().OffsetY, 160 * 32);
}

TEST(Panorama, ParallaxLeavesScrollingAndLoopingAxesAlone) {
  TPanoramaWorld Scrolling(40, 30, 640, 480, true, false);
  TPanoramaWorld Looping(40, 30, 640, 480, false, false, ScrollVertical);
  for (TPanoramaWorld* W : {&Scrolling, &Looping}) {
    W->Panorama().SetOffsetX(100);
    W->Panorama().SetOffsetY(100);
    W->Map().ScrollX = W->Map().ScrollY = 2560;
    W->Panorama().ApplyParallax(W->Map());
  }
  EXPECT_EQ(Scrolling.Panorama().OffsetX, 100);
  EXPECT_EQ(Scrolling.Panorama().OffsetY, 2560 * 2 * 240 / 240);
  EXPECT_EQ(Looping.Panorama().OffsetX, 2560 * 2);
  EXPECT_EQ(Looping.Panorama().OffsetY, 100);
}

TEST(Panorama, AScrollingPanoramaMovesAtHalfTheMapsSpeed) {
  TPanoramaWorld W(40, 30, 320, 240, true, true);
  TLcfgMap& Map = W.Map();
  Map.SetScrollX(2560);
  Map.SetScrollY(1920);
  ASSERT_TRUE(Map.ScrollRight(256));  // 16 pixels of map: 8 of panorama
  EXPECT_EQ(W.Panorama().OffsetX, 8 * 32);
  ASSERT_TRUE(Map.ScrollLeft(512));
  EXPECT_EQ(W.Panorama().OffsetX, (320 - 8) * 32);
  ASSERT_TRUE(Map.ScrollDown(64));
  EXPECT_EQ(W.Panorama().OffsetY, 2 * 32);
  ASSERT_TRUE(Map.ScrollUp(128));
  EXPECT_EQ(W.Panorama().OffsetY, (240 - 2) * 32);

  // Without scrolling on an axis the panorama takes its parallax place instead.
  TPanoramaWorld Still(40, 30, 640, 240);
  Still.Panorama().SetOffsetX(77);
  ASSERT_TRUE(Still.Map().ScrollRight(5120));
  EXPECT_EQ(Still.Panorama().OffsetX, 320 * 32);
}

TEST(Panorama, AutomaticScrollDoublesWithEachSpeedStepUpToEight) {
  struct Case {
    int32_t Speed, Moved;  // 32nds of a pixel in one frame; a negative speed moves the offset up
  } Cases[] = {
      {-1, 2}, {1, -2}, {-2, 4}, {-8, 256}, {8, -256}, {9, -256}, {INT_MAX, -256}, {INT_MIN, 256}, {0, 0},
  };
  for (const Case& C : Cases) {
    TPanoramaWorld W(40, 30, 320, 240, true, true);
    TLcfgMap& Map = W.Map();
    Map.PanoramaAutoH = Map.PanoramaAutoV = 1;
    Map.PanoramaSpeedH = Map.PanoramaSpeedV = C.Speed;
    W.Panorama().SetOffsetX(1000);
    W.Panorama().SetOffsetY(1000);
    W.Panorama().Update(Map);
    EXPECT_EQ(W.Panorama().OffsetX, 1000 + C.Moved) << C.Speed;
    EXPECT_EQ(W.Panorama().OffsetY, 1000 + C.Moved) << C.Speed;
  }
}

TEST(Panorama, AutomaticScrollNeedsScrollingAndAutoOnItsAxis) {
  TPanoramaWorld W(40, 30, 320, 240, true, false);
  TLcfgMap& Map = W.Map();
  Map.PanoramaSpeedH = Map.PanoramaSpeedV = -3;
  Map.PanoramaAutoV = 1;  // but vertical scrolling is off
  W.Panorama().Update(Map);
  EXPECT_EQ(W.Panorama().OffsetX, 0);
  EXPECT_EQ(W.Panorama().OffsetY, 0);
  Map.PanoramaAutoH = 1;
  W.Panorama().Update(Map);
  EXPECT_EQ(W.Panorama().OffsetX, 8);
  EXPECT_EQ(W.Panorama().OffsetY, 0);
}

TEST(Panorama, TheCellDrawnComesFromInsideThePicture) {
  struct Case {
    int32_t X, Y, ShakeX, ShakeY, SourceX, SourceY;
  } Cases[] = {
      {0, 0, 0, 0, 10, 5},
      {16, 32, 0, 0, 26, 37},
      {0, 0, -5, -3, 15, 8},      // shaken left: the picture shows further right
      {0, 0, 30, 20, 80, 35},
      {304, 224, -40, 0, 54, 29},
      {0, 0, -1000, -1000, 10, 5},
      {-200, 0, INT_MIN, 0, int32_t(((10 - 200 + 2147483648LL) % 100 + 100) % 100), 5},
  };
  TPanoramaWorld W(40, 30, 100, 50);
  W.Panorama().SetOffsetX(10 * 32 + 31);  // whole pixels count
  W.Panorama().SetOffsetY(5 * 32);
  for (const Case& C : Cases) {
    int32_t SourceX = -1, SourceY = -1;
    ASSERT_TRUE(W.Panorama().CellSource(W.Map(), C.X, C.Y, C.ShakeX, C.ShakeY, SourceX, SourceY));
    EXPECT_EQ(SourceX, C.SourceX) << C.X << " " << C.ShakeX;
    EXPECT_EQ(SourceY, C.SourceY) << C.Y << " " << C.ShakeY;
  }

  int32_t SourceX = 0, SourceY = 0;
  W.Map().PanoramaName.clear();  // the map unit uses no panorama
  EXPECT_FALSE(W.Panorama().CellSource(W.Map(), 0, 0, 0, 0, SourceX, SourceY));
  W.Map().PanoramaName = "Sky";
  W.Panorama().SetSize(0, 0);  // the picture could not be read
  EXPECT_FALSE(W.Panorama().CellSource(W.Map(), 0, 0, 0, 0, SourceX, SourceY));
}

TEST(Panorama, ANewSizeKeepsTheOffsetsInsideThePicture) {
  TLcfgPanorama Panorama;
  Panorama.SetSize(320, 240);
  Panorama.SetOffsetX(300 * 32);
  Panorama.SetOffsetY(200 * 32);
  Panorama.SetSize(100, 100);
  EXPECT_EQ(Panorama.OffsetX, 0);
  EXPECT_EQ(Panorama.OffsetY, 0);
  Panorama.SetSize(-5, 7);
  EXPECT_EQ(Panorama.Width, 0);
  EXPECT_EQ(Panorama.OffsetX, 0);
}
