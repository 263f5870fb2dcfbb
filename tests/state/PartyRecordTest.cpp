#include "state/LGD_Party.h"

#include <gtest/gtest.h>

#include <climits>

#include "CodecBytes.h"
#include "database/RecordBytes.h"

TEST(PartyRecord, ClearedPartyIsTheClearedCharacterWalkingAtSpeedFour) {
  TLcfgParty Party;
  Party.Aboard = 1;
  Party.AnchorX = 0;
  Party.MoveSpeed = 6;
  Party.Clear();
  const TBytes Expected = {
      0x0B, 0x01, 0x00,              // MapId
      0x0C, 0x01, 0x00,              // X
      0x0D, 0x01, 0x00,              // Y
      0x15, 0x01, 0x02,              // Direction down
      0x16, 0x01, 0x02,              // SpriteDirection down
      0x21, 0x01, 0x01,              // Layer: level
      0x23, 0x01, 0x00,              // AnimationType
      0x25, 0x01, 0x04,              // MoveSpeed 4: a player walks faster than a cleared character
      0x29, 0x03, 0x0C, 0x00, 0x00,  // MoveRoute
      0x00,                          // end of record: chunks 101..132 all at their defaults
  };
  EXPECT_EQ(SavedBytes(Party), Expected);
  EXPECT_EQ(Party.AnchorX, TLcfgParty::HomeAnchorX);
  EXPECT_EQ(Party.ViewFollows, 1);
  EXPECT_EQ(Party.FootSpeed, 4);
}

TEST(PartyRecord, ChunksOfThePlayerFollowTheCharactersWithTheirOwnDefaults) {
  TLcfgParty Party;
  Party.ViewFollows = 0;
  Party.AnchorTargetY = 0;
  Party.MapSaveCounter = 12;
  auto Chunks = WrittenChunks(Party);
  EXPECT_EQ(Chunks[111], (TBytes{0x00}));  // ViewFollows: on is the default
  EXPECT_EQ(Chunks[115], (TBytes{0x00}));  // AnchorTargetY: 1792 is the default
  EXPECT_EQ(Chunks[131], (TBytes{0x0C}));  // MapSaveCounter
  EXPECT_EQ(Chunks.count(112), 0u);        // AnchorX at its default 2304
}

TEST(PartyRecord, ScrollingTheViewMovesTheAnchorTargetAgainstTheView) {
  struct Case {
    int32_t Direction, Tiles, Speed;
    int32_t TargetX, TargetY, Step, Frames;
  } Cases[] = {
      {0, 2, 4, 2304, 1792 + 512, 32, 16},  // up: the player's place moves down the screen
      {1, 1, 1, 2304 - 256, 1792, 4, 64},   // right
      {2, 3, 6, 2304, 1792 - 768, 128, 6},  // down
      {3, 1, 9, 2304 + 256, 1792, 128, 2},  // left, a speed above 6 taken as 6
      {3, 1, 0, 2304 + 256, 1792, 4, 64},   // a speed below 1 taken as 1
      {7, 5, 2, 2304, 1792, 8, 0},          // no such direction: only the speed changes
  };
  for (const Case& C : Cases) {
    TLcfgParty Party;
    Party.ScrollView(C.Direction, C.Tiles, C.Speed);
    EXPECT_EQ(Party.AnchorTargetX, C.TargetX) << C.Direction;
    EXPECT_EQ(Party.AnchorTargetY, C.TargetY) << C.Direction;
    EXPECT_EQ(Party.AnchorStep, C.Step) << C.Direction;
    EXPECT_EQ(Party.ViewFramesLeft(), C.Frames) << C.Direction;
    EXPECT_EQ(Party.AnchorX, TLcfgParty::HomeAnchorX) << C.Direction;
  }
}

TEST(PartyRecord, ResettingTheViewAndSettingTheAnchorMoveBothAnchorAndTarget) {
  TLcfgParty Party;
  Party.ScrollView(0, 3, 3);
  Party.SetAnchorX(100);
  EXPECT_EQ(Party.AnchorX, 100);
  EXPECT_EQ(Party.AnchorTargetX, 100);
  Party.SetAnchorY(50);
  EXPECT_EQ(Party.AnchorTargetY, 50);
  Party.ResetView(5);
  EXPECT_EQ(Party.AnchorTargetX, TLcfgParty::HomeAnchorX);
  EXPECT_EQ(Party.AnchorTargetY, TLcfgParty::HomeAnchorY);
  EXPECT_EQ(Party.AnchorStep, 64);
  EXPECT_EQ(Party.ViewFramesLeft(), 35);  // 2204 / 64 rounded up, the farther axis
}

TEST(PartyRecord, DamagedAnchorValuesNeitherDivideByZeroNorOverflow) {
  TLcfgParty Party;
  Party.AnchorStep = 0;  // as a damaged save may hold
  Party.AnchorTargetX = Party.AnchorX + 256;
  EXPECT_EQ(Party.ViewFramesLeft(), 256);
  Party.AnchorStep = -8;
  EXPECT_EQ(Party.ViewFramesLeft(), 256);

  Party.AnchorX = INT_MIN;
  Party.AnchorTargetX = INT_MAX;
  Party.AnchorStep = 1;
  EXPECT_EQ(Party.ViewFramesLeft(), INT_MAX);

  Party.ScrollView(0, INT_MAX, 1);
  EXPECT_EQ(Party.AnchorTargetY, INT_MAX);
  Party.ScrollView(0, INT_MIN, 1);
  EXPECT_EQ(Party.AnchorTargetY, INT_MIN);
}
