#include "state/LGD_Character.h"

#include <gtest/gtest.h>

#include "CodecBytes.h"
#include "database/RecordBytes.h"

// The bytes every map character starts from; the party, vehicle and event tests build on them.
TEST(CharacterRecord, ClearedCharacterWritesItsAlwaysWrittenChunks) {
  TLcfgCharacter Character;
  Character.X = 5;
  Character.Direction = 1;
  Character.MoveRoute.Commands.Items.push_back({});
  Character.Clear();
  const TBytes Expected = {
      0x0B, 0x01, 0x00,              // MapId 0: never equal to the value not written
      0x0C, 0x01, 0x00,              // X 0, likewise
      0x0D, 0x01, 0x00,              // Y 0, likewise
      0x15, 0x01, 0x02,              // Direction down: bytes (1) are always written
      0x16, 0x01, 0x02,              // SpriteDirection down
      0x21, 0x01, 0x01,              // Layer: level with the player
      0x23, 0x01, 0x00,              // AnimationType standard
      0x25, 0x01, 0x03,              // MoveSpeed 3, always written
      0x29, 0x03, 0x0C, 0x00, 0x00,  // MoveRoute: its Data chunk, empty; repeat on is its default
      0x00,                          // end of record; Active on, Pattern 1, frequency 2, flash 100 are defaults
  };
  EXPECT_EQ(SavedBytes(Character), Expected);
}

TEST(CharacterRecord, PositionMapAndSpeedAreWrittenAtEveryValueButTheUnwrittenOne) {
  struct Case {
    const char* Name;
    int32_t TLcfgCharacter::*Field;
    uint32_t Chunk;
    int32_t Cleared;
  } Cases[] = {
      {"MapId", &TLcfgCharacter::MapId, 11, 0},
      {"X", &TLcfgCharacter::X, 12, 0},
      {"Y", &TLcfgCharacter::Y, 13, 0},
      {"MoveSpeed", &TLcfgCharacter::MoveSpeed, 37, 3},
  };
  for (const Case& C : Cases) {
    TLcfgCharacter Character;
    Character.*C.Field = 0;
    EXPECT_EQ(WrittenChunks(Character)[C.Chunk], (TBytes{0x00})) << C.Name;
    Character.*C.Field = -1;
    EXPECT_EQ(WrittenChunks(Character)[C.Chunk], (TBytes{0x8F, 0xFF, 0xFF, 0xFF, 0x7F})) << C.Name;

    // 0x7fffffff is the one value that is not written: it reads back as the cleared value.
    Character.*C.Field = 0x7fffffff;
    EXPECT_EQ(WrittenChunks(Character).count(C.Chunk), 0u) << C.Name;
    TLcfgCharacter Loaded;
    LoadBytes(Loaded, SavedBytes(Character));
    EXPECT_EQ(Loaded.*C.Field, C.Cleared) << C.Name;
  }
}

TEST(CharacterRecord, TheFrequencyToRestoreIsNotSavedAndNotCarriedOverByALoad) {
  TLcfgCharacter Character;
  Character.MoveFrequency = 6;
  Character.SavedFrequency = 7;
  Character.RouteActive = 1;
  const TBytes Saved = SavedBytes(Character);

  TLcfgCharacter Loaded;
  Loaded.SavedFrequency = 5;  // left from an earlier game
  LoadBytes(Loaded, Saved);
  EXPECT_EQ(Loaded.MoveFrequency, 6);
  EXPECT_EQ(Loaded.RouteActive, 1);
  EXPECT_EQ(Loaded.SavedFrequency, 2);
}
