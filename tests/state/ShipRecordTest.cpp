/*
 * Exercises the vehicle save record, whose chunks come back either as raw bytes from SavedBytes or
 * as a map keyed by chunk id from WrittenChunks. In these bytes 0x25 (37) is the move speed, 0x65
 * (101) the kind byte and 111 the sprite override. The kind is fixed when a TLcfgShip is built and
 * never taken from a save. The sprite shown is the database's own for that kind unless
 * SetGraphicOverride names a different name or index.
 */
#include "state/LGD_Ship.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CodecBytes.h"
#include "database/RecordBytes.h"

namespace {

// Each kind gets a distinct sprite name and index, so a test can tell which one a vehicle picked
// up from the database.
TLcfDataBase DatabaseWithVehicleSprites() {
  TLcfDataBase Database;
  Database.System.BoatSprite = "Skiff";
  Database.System.BoatIndex = 2;
  Database.System.ShipSprite = "Galleon";
  Database.System.ShipIndex = 5;
  Database.System.AirshipSprite = "Zeppelin";
  Database.System.AirshipIndex = 7;
  return Database;
}

}  // namespace

TEST(ShipRecord, ClearedVehicleFacesLeftAtItsKindsSpeed) {
  const TLcfDataBase Database;
  TLcfgShip Boat(EVehicleKind::Boat, Database);
  Boat.RiseCount = 4;
  Boat.Direction = 0;
  // RiseCount and Direction are set first so that Clear must overwrite them: the bytes then hold
  // direction 3 and no rise chunk.
  Boat.Clear();
  const TBytes Expected = {
      0x0B, 0x01, 0x00,              // MapId
      0x0C, 0x01, 0x00,              // X
      0x0D, 0x01, 0x00,              // Y
      0x15, 0x01, 0x03,              // Direction left
      0x16, 0x01, 0x03,              // SpriteDirection left
      0x21, 0x01, 0x01,              // Layer: level
      0x23, 0x01, 0x00,              // AnimationType
      0x25, 0x01, 0x04,              // MoveSpeed 4
      0x29, 0x03, 0x0C, 0x00, 0x00,  // MoveRoute
      0x65, 0x01, 0x01,              // Kind: boat
      0x00,                          // end of record: no take-off, no landing, no sprite override
  };
  EXPECT_EQ(SavedBytes(Boat), Expected);

  struct Case {
    EVehicleKind Kind;
    int32_t MoveSpeed;
    uint8_t KindByte;
  } Cases[] = {{EVehicleKind::Boat, 4, 1}, {EVehicleKind::Ship, 4, 2}, {EVehicleKind::Airship, 5, 3}};
  for (const Case& C : Cases) {
    TLcfgShip Vehicle(C.Kind, Database);
    EXPECT_EQ(Vehicle.MoveSpeed, C.MoveSpeed);
    auto Chunks = WrittenChunks(Vehicle);
    EXPECT_EQ(Chunks[37], (TBytes{uint8_t(C.MoveSpeed)}));
    EXPECT_EQ(Chunks[101], (TBytes{C.KindByte}));
  }
}

TEST(ShipRecord, TheKindIsTheObjectsOwnWhateverTheSaveSays) {
  const TLcfDataBase Database;
  TLcfgShip Boat(EVehicleKind::Boat, Database);
  Boat.X = 9;
  TLcfgShip Airship(EVehicleKind::Airship, Database);
  // The boat's record carries a kind byte of 1, yet the loaded airship keeps kind 3 and writes
  // 0x03 back; only fields such as X are taken.
  LoadBytes(Airship, SavedBytes(Boat));
  EXPECT_EQ(Airship.X, 9);
  EXPECT_EQ(Airship.VehicleKind(), EVehicleKind::Airship);
  EXPECT_EQ(WrittenChunks(Airship)[101], (TBytes{0x03}));
  // A vehicle must have a real kind, so None is refused at construction.
  EXPECT_THROW(TLcfgShip(EVehicleKind::None, Database), std::invalid_argument);
}

TEST(ShipRecord, TheDatabaseSpriteShowsUntilACommandSetsAnother) {
  const TLcfDataBase Database = DatabaseWithVehicleSprites();
  struct Case {
    EVehicleKind Kind;
    const char* Sprite;
    int32_t Index;
  } Cases[] = {{EVehicleKind::Boat, "Skiff", 2}, {EVehicleKind::Ship, "Galleon", 5}, {EVehicleKind::Airship, "Zeppelin", 7}};
  for (const Case& C : Cases) {
    TLcfgShip Vehicle(C.Kind, Database);
    EXPECT_EQ(Vehicle.CharSetName, C.Sprite);
    EXPECT_EQ(Vehicle.CharSetIndex, C.Index);
  }

  TLcfgShip Boat(EVehicleKind::Boat, Database);
  Boat.SetGraphicOverride("Raft", 1);
  EXPECT_EQ(Boat.GraphicName, "Raft");
  EXPECT_EQ(Boat.CharSetName, "Raft");
  EXPECT_EQ(Boat.CharSetIndex, 1);

  // A loaded boat shows the sprite its save holds.
  TLcfgShip Loaded(EVehicleKind::Boat, Database);
  // The override survives a save and load, and the loaded boat uses index 1 rather than the
  // database's 2.
  LoadBytes(Loaded, SavedBytes(Boat));
  EXPECT_EQ(Loaded.CharSetName, "Raft");
  EXPECT_EQ(Loaded.GraphicIndexInUse(), 1);

  // Setting the database's own sprite is no override at all.
  Boat.SetGraphicOverride("Skiff", 2);
  // Naming the database's own sprite and index clears the override fields, so chunk 111 is not
  // written at all.
  EXPECT_EQ(Boat.GraphicName, "");
  EXPECT_EQ(Boat.GraphicIndex, 0);
  EXPECT_EQ(Boat.CharSetName, "Skiff");
  EXPECT_EQ(WrittenChunks(Boat).count(111), 0u);
  // The same name with another index is one.
  Boat.SetGraphicOverride("Skiff", 3);
  EXPECT_EQ(Boat.GraphicName, "Skiff");
  EXPECT_EQ(Boat.CharSetIndex, 3);
}
