// The airship in the air: its shadow on the ground from the system graphic and its sprite lifted
// above it, by how far the take-off or the landing has gone.
#include "shell/MapGraphics.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "state/LGD_Ship.h"
#include "state/MapWorldFixture.h"
#include "tiles/TilesTestUtil.h"

namespace {

constexpr uint8_t SpriteIndex = 9, ShadowIndex = 20;
constexpr uint16_t Background = 0;

// The airship at (5, 4) of a 40 x 30 map with its view at the corner: standing, its sprite's
// top-left corner would be at (76, 48) and its anchor at (88, 80); the shadow's cell is
// 16 pixels up and 8 to the left of the anchor.
struct TAirshipDraw {
  TAirshipDraw() : Folder(Root.Path().string() + "/"), Graphics(Folder), System(Folder), Board(320, 240), F(40, 30) {
    TPrismBitmap Sheet = IndexedBitmap(TLcfCharSetGraphic::ImageWidth, TLcfCharSetGraphic::ImageHeight);
    FillBitmap(Sheet, 0, 0, TLcfCharSetGraphic::ImageWidth, TLcfCharSetGraphic::ImageHeight, SpriteIndex);
    // Every frame is see-through in its middle columns, so the shadow shows under a low airship.
    for (int32_t Left = 0; Left < TLcfCharSetGraphic::ImageWidth; Left += TLcfCharSetGraphic::FrameWidth)
      FillBitmap(Sheet, Left + 8, 0, 8, TLcfCharSetGraphic::ImageHeight, 0);
    WritePicture(Root, "data", "Airship", Sheet);
    TPrismBitmap Skin = IndexedBitmap(TLcfSystemGraphic::ImageWidth, TLcfSystemGraphic::ImageHeight);
    FillBitmap(Skin, 128, 32, 32, 16, ShadowIndex);
    System.AssignImage(Skin);
    TLcfgShip& Airship = F.State->Airship;
    Airship.SetGraphicOverride("Airship", 0);
    Airship.MapId = 1;
    Airship.X = 5;
    Airship.Y = 4;
    Airship.Flying = 1;
    FillBoard(Board, Background);
  }
  void Draw() {
    TMapWorld W = F.World();
    Graphics.DrawFlyingAirship(Board, W, F.State->Airship, System);
  }
  // The top row of the sprite drawn in column 80, or -1.
  int32_t SpriteTop() const {
    for (int32_t Y = 0; Y < Board.Height(); ++Y)
      if (IndexAt(Board, 80, Y) == SpriteIndex) return Y;
    return -1;
  }
  // In the shadow's cell (80..95, 64..79), under the sprite's see-through columns.
  bool ShadowShown() const { return Board.ScanLine(72)[86] != Background; }

  TTestFolder Root;
  TGameFolder Folder;
  TGameMapGraphics Graphics;
  TLcfSystemGraphic System;
  TPrismBoard Board;
  TMapWorldFixture F;
};

TEST(AirshipDraw, TheSpriteRisesAboveItsShadowAsTheAirshipTakesOffAndLands) {
  struct Case {
    const char* Name;
    int32_t Rise, Sink;
    int32_t Top;
    bool Shadow;
  };
  const Case Cases[] = {
      {"in full flight", 0, 0, 48 - 16, true},
      {"just taking off", 256, 0, 48, false},
      {"half way up", 128, 0, 48 - 8, true},
      {"half way down", 0, 128, 48 - 8, true},
      {"a damaged count", -1000, 0, 48 - 16, true},
  };
  for (const Case& C : Cases) {
    TAirshipDraw D;
    D.F.State->Airship.RiseCount = C.Rise;
    D.F.State->Airship.SinkCount = C.Sink;
    D.Draw();
    EXPECT_EQ(D.SpriteTop(), C.Top) << C.Name;
    EXPECT_EQ(D.ShadowShown(), C.Shadow) << C.Name;
  }
}

TEST(AirshipDraw, NothingForAnAirshipOnTheGroundOrOnAnotherMap) {
  for (const bool OtherMap : {false, true}) {
    TAirshipDraw D;
    if (OtherMap)
      D.F.State->Airship.MapId = 2;
    else
      D.F.State->Airship.Flying = 0;
    D.Draw();
    EXPECT_EQ(D.SpriteTop(), -1) << OtherMap;
    EXPECT_FALSE(D.ShadowShown()) << OtherMap;
  }
}

}  // namespace
