#include "state/LGD_System.h"

#include <gtest/gtest.h>

#include "CodecBytes.h"
#include "MusicSettings.h"

namespace {

struct SystemStateFixture : ::testing::Test {
  SystemStateFixture() : System(Database) {}

  TLcfDataBase Database;
  TLcfgSystem System;
};

}  // namespace

TEST_F(SystemStateFixture, SwitchesGrowToTheHighestIdSetAndReadZeroOutside) {
  System.SetSwitch(500, 1);
  EXPECT_EQ(System.SwitchCount, 500);
  EXPECT_EQ(System.GetSwitch(499), 0);
  EXPECT_EQ(System.GetSwitch(500), 1);
  EXPECT_EQ(System.GetSwitch(501), 0);
  EXPECT_EQ(System.GetSwitch(0), 0);
  System.SetSwitch(0, 1);
  System.SetSwitch(-3, 1);
  EXPECT_EQ(System.SwitchCount, 500);

  TLcfgSystem Loaded(Database);
  LoadBytes(Loaded, SavedBytes(System));
  EXPECT_EQ(Loaded.Switches.size(), 500u);
  EXPECT_EQ(Loaded.GetSwitch(500), 1);
}

// Ids beyond the limit cost nothing: writes there are ignored and reads give off or 0, so one
// command with a wild id never allocates gigabytes.
TEST_F(SystemStateFixture, StoresStopAtTheirLimit) {
  const int32_t Limit = TLcfgSystem::MaxStoreId;
  ASSERT_EQ(Limit, 100000);
  System.SetSwitch(Limit, 1);
  System.SetVariable(Limit, -7);
  for (int32_t Id : {Limit + 1, 2147483647}) {
    System.SetSwitch(Id, 1);
    System.SetVariable(Id, 5);
    EXPECT_EQ(System.GetSwitch(Id), 0) << Id;
    EXPECT_EQ(System.GetVariable(Id), 0) << Id;
  }
  EXPECT_EQ(System.SwitchCount, Limit);
  EXPECT_EQ(System.Switches.size(), size_t(Limit));
  EXPECT_EQ(System.GetSwitch(Limit), 1);
  EXPECT_EQ(System.VariableCount, Limit);
  EXPECT_EQ(System.Variables.size(), size_t(Limit) * 4);
  EXPECT_EQ(System.GetVariable(Limit), -7);

  // A range stops at the limit and starts at 1.
  struct Case {
    int32_t First, Last, RangeFirst, RangeLast;
  } Cases[] = {
      {1, 10, 1, 10},
      {-5, 3, 1, 3},
      {99990, 2147483647, 99990, Limit},
      {-2147483647 - 1, 2147483647, 1, Limit},
      {7, 6, 7, 6},  // empty, and stays empty
      {Limit + 1, 2147483647, Limit + 1, Limit},
  };
  for (const Case& C : Cases) {
    const auto Range = TLcfgSystem::StoreRange(C.First, C.Last);
    EXPECT_EQ(Range.First, C.RangeFirst) << C.First << ".." << C.Last;
    EXPECT_EQ(Range.Last, C.RangeLast) << C.First << ".." << C.Last;
  }

  // A save whose stores are longer than the limit loads only up to it.
  TByteWriter Long;
  CatalogDetail::WriteIntChunk(Long, 31, Limit + 2);
  CatalogDetail::WriteRawChunk(Long, 32, TBytes(size_t(Limit) + 2, 1));
  Long.Ber(0);
  TLcfgSystem Loaded(Database);
  LoadBytes(Loaded, Long.Take());
  EXPECT_EQ(Loaded.SwitchCount, Limit);
  EXPECT_EQ(Loaded.GetSwitch(Limit), 1);
  EXPECT_EQ(Loaded.GetSwitch(Limit + 1), 0);
}

TEST_F(SystemStateFixture, VariablesHoldSigned32BitValues) {
  EXPECT_EQ(System.GetVariable(0), 0);
  EXPECT_EQ(System.GetVariable(1), 0);
  System.SetVariable(0, 5);
  EXPECT_EQ(System.VariableCount, 0);
  System.SetVariable(3, -123456789);
  EXPECT_EQ(System.VariableCount, 3);
  EXPECT_EQ(System.GetVariable(3), -123456789);
  EXPECT_EQ(System.GetVariable(4), 0);
  EXPECT_EQ(System.Variables.size(), 12u);
}

TEST_F(SystemStateFixture, OverridesEqualToTheDatabaseAreEmptied) {
  TLcfMusic Battle = Database.System.Music(ESystemMusic::Battle);
  System.SetSystemMusic(TLcfgSystem::EMusicSlot::Battle, MakeMusic("town", 0, 100));
  EXPECT_EQ(System.GetSystemMusic(TLcfgSystem::EMusicSlot::Battle).Name, "town");
  System.SetSystemMusic(TLcfgSystem::EMusicSlot::Battle, Battle);
  EXPECT_EQ(System.MusicOverrides[1].Name, "");
  // With no override the database's music stays in force, even when it changes later.
  Database.System.Musics[1].Name = "newbattle";
  EXPECT_EQ(System.GetSystemMusic(TLcfgSystem::EMusicSlot::Battle).Name, "newbattle");

  System.SetTransition(ESystemTransition::TeleportErase, 7);
  EXPECT_EQ(System.GetTransition(ESystemTransition::TeleportErase), 7);
  System.SetTransition(ESystemTransition::TeleportErase, Database.System.Transition(ESystemTransition::TeleportErase));
  EXPECT_EQ(System.TransitionOverrides[0], TLcfgSystem::NoTransitionOverride);

  System.SetSkin("Blue", 1, 1);
  EXPECT_EQ(System.SkinFile(), "Blue");
  EXPECT_EQ(System.SkinTilingInForce(), 1);
  System.SetSkin(Database.System.SystemGraphic, Database.System.WindowTiling, Database.System.FontStyle);
  EXPECT_EQ(System.SkinName, "");
  EXPECT_EQ(System.SkinTiling, 0);
}

TEST_F(SystemStateFixture, ClearRestoresTheStartValues) {
  System.SceneId = 3;
  System.SetSwitch(4, 1);
  System.MessagePosition = 0;
  System.TeleportAllowed = 0;
  System.SoundOverrides[2].Name = "x";
  System.Clear();
  EXPECT_EQ(System.SceneId, 0);
  EXPECT_EQ(System.SwitchCount, 0);
  EXPECT_EQ(System.MessagePosition, 2);
  EXPECT_EQ(System.MessageAvoidPlayer, 1);
  EXPECT_EQ(System.TeleportAllowed, 1);
  EXPECT_EQ(System.LastSaveSlot, 1);
  EXPECT_EQ(System.SoundOverrides[2].Name, "");
  EXPECT_EQ(System.CurrentMusic.Name, "(OFF)");
  EXPECT_EQ(System.TransitionOverrides[5], TLcfgSystem::NoTransitionOverride);
}

// The cleared record, worked out by hand from the chunk table: 166 bytes. Integers and one-byte
// flags at their defaults (the four allow flags among them) are left out; fixed one-byte blocks,
// byte arrays and records are always written, and so is a music or sound name, even empty.
TEST_F(SystemStateFixture, ClearedRecordWritesExactlyItsAlwaysWrittenChunks) {
  const TBytes Expected = {
      0x01, 0x01, 0x00,  // 1 scene: one fixed byte, always written
                         // 11 frame counter, 21..23 skin: default, left out
                         // 31 switch count 0: left out
      0x20, 0x00,        // 32 switches: bytes, written even when empty
      0x22, 0x00,        // 34 variables: likewise
                         // 41..61 message, face and music flags: defaults, left out
      0x47, 0x03, 0x01, 0x00, 0x00,  // 71 title music override: an empty name, then the closing 0
      0x48, 0x03, 0x01, 0x00, 0x00,  // 72 battle
      0x49, 0x03, 0x01, 0x00, 0x00,  // 73 victory
      0x4A, 0x03, 0x01, 0x00, 0x00,  // 74 inn
      0x4B, 0x08, 0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00,  // 75 current music "(OFF)"
      0x4C, 0x08, 0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00,  // 76 vehicle return music
      0x4D, 0x08, 0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00,  // 77 battle return music
      0x4E, 0x08, 0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00,  // 78 memorized music
      0x4F, 0x03, 0x01, 0x00, 0x00,  // 79 boat music override
      0x50, 0x03, 0x01, 0x00, 0x00,  // 80 ship
      0x51, 0x03, 0x01, 0x00, 0x00,  // 81 airship
      0x52, 0x03, 0x01, 0x00, 0x00,  // 82 game over
      0x5B, 0x03, 0x01, 0x00, 0x00,  // 91 cursor sound override
      0x5C, 0x03, 0x01, 0x00, 0x00,  // 92 decision
      0x5D, 0x03, 0x01, 0x00, 0x00,  // 93 cancel
      0x5E, 0x03, 0x01, 0x00, 0x00,  // 94 buzzer
      0x5F, 0x03, 0x01, 0x00, 0x00,  // 95 battle start
      0x60, 0x03, 0x01, 0x00, 0x00,  // 96 escape
      0x61, 0x03, 0x01, 0x00, 0x00,  // 97 enemy attack
      0x62, 0x03, 0x01, 0x00, 0x00,  // 98 enemy damaged
      0x63, 0x03, 0x01, 0x00, 0x00,  // 99 actor damaged
      0x64, 0x03, 0x01, 0x00, 0x00,  // 100 evasion
      0x65, 0x03, 0x01, 0x00, 0x00,  // 101 enemy defeated
      0x66, 0x03, 0x01, 0x00, 0x00,  // 102 item use
      0x6F, 0x01, 0xFF,  // 111 teleport erase: one fixed byte, 255 = the database's
      0x70, 0x01, 0xFF,  // 112 teleport show
      0x71, 0x01, 0xFF,  // 113 battle start erase
      0x72, 0x01, 0xFF,  // 114 battle start show
      0x73, 0x01, 0xFF,  // 115 battle end erase
      0x74, 0x01, 0xFF,  // 116 battle end show
                         // 121..124 allow flags 1: byte chunks at their default, left out
                         // 125 backdrop, 131 saves made, 132 last slot 1: left out
      0x00,
  };
  ASSERT_EQ(Expected.size(), 166u);
  System.SetSwitch(3, 1);
  System.TeleportAllowed = System.MenuAllowed = 0;
  System.Clear();
  EXPECT_EQ(SavedBytes(System), Expected);

  // A save made where teleport and the menu are forbidden holds those two flags as one-byte
  // chunks of 0. Both records come back byte for byte.
  TBytes Forbidding = Expected;
  Forbidding.insert(Forbidding.end() - 1, {0x79, 0x01, 0x00, 0x7C, 0x01, 0x00});
  for (const TBytes& Saved : {Expected, Forbidding}) {
    TLcfgSystem Loaded(Database);
    LoadBytes(Loaded, Saved);
    EXPECT_EQ(SavedBytes(Loaded), Saved);
  }
  TLcfgSystem Loaded(Database);
  LoadBytes(Loaded, Forbidding);
  EXPECT_EQ(Loaded.TeleportAllowed, 0);
  EXPECT_EQ(Loaded.EscapeAllowed, 1);
  EXPECT_EQ(Loaded.SaveAllowed, 1);
  EXPECT_EQ(Loaded.MenuAllowed, 0);
}

TEST_F(SystemStateFixture, SaveRoundTripKeepsEmptyOverridesAndSettlesDamagedCounts) {
  System.SetVariable(2, 77);
  System.SetSystemMusic(TLcfgSystem::EMusicSlot::Inn, MakeMusic("(OFF)", 0, 90));
  System.FaceName = "missing-face";  // a face that is not there shows none
  System.ScriptMessage = 1;

  TLcfgSystem Loaded(Database);
  LoadBytes(Loaded, SavedBytes(System));
  EXPECT_EQ(Loaded.GetVariable(2), 77);
  EXPECT_EQ(Loaded.MusicOverrides[3].Name, "(OFF)");  // an override with silence
  EXPECT_EQ(Loaded.MusicOverrides[0].Name, "");       // no override
  EXPECT_EQ(Loaded.FaceName, "missing-face");
  EXPECT_TRUE(Loaded.FaceShown());

  // A count that claims more than its bytes hold keeps only what is there.
  TByteWriter Damaged;
  Damaged.Ber(31);
  WriteBerInt(Damaged, 1000000, true);
  Damaged.Ber(32);
  Damaged.Ber(2);
  Damaged.Byte(1);
  Damaged.Byte(0);
  Damaged.Ber(0);
  TByteReader DamagedIn(Damaged.Buffer());
  Loaded.LoadFromStream(DamagedIn);
  EXPECT_EQ(Loaded.SwitchCount, 2);
  EXPECT_EQ(Loaded.GetSwitch(1), 1);
  EXPECT_EQ(Loaded.GetSwitch(3), 0);
}
