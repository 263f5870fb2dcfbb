// The actor records: the exact bytes of a cleared actor, the always-written chunks, 16-bit
// skill and state tables with their counts, the fixed equipment block, the name marker, the
// battle state a load starts afresh, the list's fixed message, and the own-field accessors.
#include "state/LGD_Player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CodecBytes.h"

namespace {

TLcfgPlayerItem Loaded(const TBytes& Bytes) {
  TLcfgPlayerItem Actor;
  LoadBytes(Actor, Bytes);
  return Actor;
}

using Ids = std::vector<uint16_t>;

}  // namespace

TEST(PlayerRecord, ClearedActorWritesItsAlwaysWrittenChunks) {
  TLcfgPlayerItem Actor;
  Actor.Level = 9;
  Actor.AttackBonus = 3;
  Actor.Skills = {4};
  Actor.FaceOverride.Name = "Face";
  Actor.Clear();
  const TBytes Expected = {
      0x01, 0x01, 0x01,  // 1 name: the mark of the database's name, written even when empty
      0x02, 0x01, 0x01,  // 2 title: likewise
                         // 11..13 sprite and 21, 22 face overrides: empty name and 0 omitted
      0x1F, 0x01, 0x01,  // 31 level 1, always written
      0x20, 0x01, 0x00,  // 32 experience 0, always written
      0x21, 0x01, 0x00,  // 33 max HP bonus, always written
      0x22, 0x01, 0x00,  // 34 max SP bonus, always written
                         // 41..44 the other bonuses: 0 omitted
      0x33, 0x01, 0x00,  // 51 skill count, always written
      0x34, 0x00,        // 52 skills: bytes, written even when empty
      0x3D, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 61 equipment: ten bytes, always written
      0x47, 0x01, 0x00,  // 71 HP, always written
      0x48, 0x01, 0x00,  // 72 SP, always written
                         // 81 state count 0 omitted
      0x52, 0x00,        // 82 state turns: bytes, written even when empty
      0x00,
  };
  EXPECT_EQ(SavedBytes(Actor), Expected);

  TLcfgPlayer Actors;
  EXPECT_EQ(SavedBytes(Actors), (TBytes{0x00}));
}

TEST(PlayerRecord, SkillsStatesAndEquipmentAreSixteenBitsLittleEndian) {
  TLcfgPlayerItem Actor;
  Actor.Skills = {1, 300};
  Actor.StateTurns = {0, 2};
  Actor.Equipment = {0x0102, 0, 7, 0, 0xFFFF};
  const TBytes Written = SavedBytes(Actor);
  const TBytes Expected = {
      0x01, 0x01, 0x01, 0x02, 0x01, 0x01,
      0x1F, 0x01, 0x01, 0x20, 0x01, 0x00, 0x21, 0x01, 0x00, 0x22, 0x01, 0x00,
      0x33, 0x01, 0x02,                    // 51 two skills
      0x34, 0x04, 0x01, 0x00, 0x2C, 0x01,  // 52 skills 1 and 300
      0x3D, 0x0A, 0x02, 0x01, 0, 0, 0x07, 0, 0, 0, 0xFF, 0xFF,  // 61 slots 0..4
      0x47, 0x01, 0x00, 0x48, 0x01, 0x00,
      0x51, 0x01, 0x02,                    // 81 two state entries, written once not 0
      0x52, 0x04, 0x00, 0x00, 0x02, 0x00,  // 82 state 2 for two turns
      0x00,
  };
  EXPECT_EQ(Written, Expected);

  const TLcfgPlayerItem Back = Loaded(Written);
  EXPECT_EQ(Back.Skills, Actor.Skills);
  EXPECT_EQ(Back.StateTurns, Actor.StateTurns);
  EXPECT_EQ(Back.Equipment, Actor.Equipment);
  EXPECT_EQ(Back.GetStateTurns(2), 2);
}

// The count says how many skills the save meant; an odd byte after the last holds none.
TEST(PlayerRecord, ASkillCountBelowItsDataCutsTheList) {
  const TLcfgPlayerItem Actor = Loaded({
      0x33, 0x01, 0x01,                          // 51 a count of one skill
      0x34, 0x05, 0x08, 0x00, 0x09, 0x00, 0x0A,  // 52 two skills and an odd byte
      0x00,
  });
  EXPECT_EQ(Actor.Skills, (Ids{8}));
  EXPECT_EQ(Actor.Equipment, (std::array<uint16_t, SlotCount>{}));
  const TBytes Written = SavedBytes(Actor);
  const TBytes TrueCount = {0x33, 0x01, 0x01, 0x34, 0x02, 0x08, 0x00};  // 51 one skill, 52 skill 8
  EXPECT_NE(std::search(Written.begin(), Written.end(), TrueCount.begin(), TrueCount.end()), Written.end());
}

// The mark stands for the database's name, so a record without chunk 1 keeps showing it; an
// empty chunk 1 is a name set to nothing.
TEST(PlayerRecord, NameMarkAndEmptyNameAreDifferent) {
  EXPECT_TRUE(Loaded({0x00}).NameFromDatabase());
  const TLcfgPlayerItem Nameless = Loaded({0x01, 0x00, 0x00});
  EXPECT_FALSE(Nameless.NameFromDatabase());
  EXPECT_EQ(Nameless.NameOverride, "");
  EXPECT_TRUE(Nameless.TitleFromDatabase());
  const TBytes Written = SavedBytes(Nameless);
  EXPECT_EQ(TBytes(Written.begin(), Written.begin() + 2), (TBytes{0x01, 0x00}));
}

TEST(PlayerRecord, LoadingStartsTheUnsavedBattleStateAfresh) {
  TLcfgPlayerItem Actor;
  Actor.Present = false;
  Actor.Action.Kind = ActionSkill;
  Actor.Action.SkillId = 4;
  Actor.AttackMod = Actor.AgilityMod = 12;
  Actor.GrowAttributeShifts(3);
  Actor.SetAttributeShift(2, 1);
  Actor.OrderValue = 50;
  Actor.Charged = true;
  Actor.Hp = 30;

  LoadBytes(Actor, SavedBytes(Actor));
  EXPECT_TRUE(Actor.Present);
  EXPECT_EQ(Actor.Action.Kind, ActionNone);
  EXPECT_EQ(Actor.Action.SkillId, 0);
  EXPECT_EQ(Actor.AttackMod, 0);
  EXPECT_EQ(Actor.AgilityMod, 0);
  EXPECT_TRUE(Actor.AttributeShifts.empty());
  EXPECT_EQ(Actor.OrderValue, 0);
  EXPECT_FALSE(Actor.Charged);
  EXPECT_EQ(Actor.Hp, 30);
  EXPECT_TRUE(Actor.IsAlive());
}

TEST(PlayerRecord, TheListNamesAMissingActor) {
  TLcfgPlayer Actors;
  Actors.Append().Level = 5;
  Actors.Append();
  EXPECT_EQ(Actors.ItemById(1).Level, 5);
  EXPECT_EQ(Actors.ItemAt(1).Id, 2);
  for (auto Lookup : {+[](TLcfgPlayer& L) { L.ItemById(3); }, +[](TLcfgPlayer& L) { L.ItemAt(2); }}) {
    try {
      Lookup(Actors);
      ADD_FAILURE() << "no error";
    } catch (const ELcfError& E) {
      EXPECT_STREQ(E.what(), "Invalid Hero");
    }
  }
}

TEST(PlayerRecord, SkillsStayAscendingAndOnce) {
  TLcfgPlayerItem Actor;
  for (int32_t Id : {9, 2, 9, 5, 0, -1, 65536}) Actor.LearnSkill(Id);
  EXPECT_EQ(Actor.Skills, (Ids{2, 5, 9}));
  EXPECT_TRUE(Actor.KnowsSkill(5));
  EXPECT_FALSE(Actor.KnowsSkill(0));
  Actor.ForgetSkill(5);
  Actor.ForgetSkill(6);
  EXPECT_EQ(Actor.Skills, (Ids{2, 9}));
  EXPECT_EQ(Actor.SkillAt(1), 9);
  EXPECT_EQ(Actor.SkillAt(2), 0);
  EXPECT_EQ(Actor.SkillAt(-1), 0);

  Actor.Equipment[SlotHelmet] = 40;
  EXPECT_EQ(Actor.EquipmentAt(SlotHelmet), 40);
  EXPECT_EQ(Actor.EquipmentAt(SlotCount), 0);
  EXPECT_TRUE(Actor.IsEquipped(40));
  EXPECT_FALSE(Actor.IsEquipped(0));  // empty slots hold no item
}

TEST(PlayerRecord, StateAndShiftTablesGrowToTheDatabaseAndClampTheirValues) {
  TLcfgPlayerItem Actor;
  Actor.SetStateTurns(1, 3);
  EXPECT_EQ(Actor.GetStateTurns(1), 0);  // outside the table: nothing
  Actor.GrowStateTurns(4);
  Actor.GrowStateTurns(2);  // never shrinks
  ASSERT_EQ(Actor.StateTurns.size(), 4u);
  Actor.SetStateTurns(1, 3);
  Actor.SetStateTurns(4, 100000);  // 16 bits: stops at the top instead of wrapping to 0
  Actor.SetStateTurns(2, -5);
  Actor.SetStateTurns(5, 1);
  EXPECT_EQ(Actor.StateTurns, (Ids{3, 0, 0, 65535}));
  EXPECT_TRUE(Actor.HasState(4));
  EXPECT_FALSE(Actor.HasState(5));

  Actor.GrowAttributeShifts(2);
  Actor.SetAttributeShift(1, -4);
  Actor.SetAttributeShift(2, 1);
  EXPECT_EQ(Actor.AttributeShift(1), -1);
  EXPECT_EQ(Actor.AttributeShift(2), 1);
  EXPECT_EQ(Actor.AttributeShift(3), 0);
}
