// The windows' usability and status questions answered by the running party: in the menu a
// medicine is usable, a seed only by the actors it is for, a switch item only when marked so.
#include <gtest/gtest.h>

#include "../state/BattlerFixture.h"
#include "windows/LW_PartyRules.h"

namespace {

TEST(PartyRules, AnswerForTheRunningPartyAndActors) {
  TBattlerFixture F;
  F.AddItem(2, ItemMedicine).ActorSet = {1};
  F.AddItem(3, ItemSeed).ActorSet = {0};  // not for Ann
  F.AddItem(4, ItemSwitch).UsableInMenu = false;
  F.State->Party.AddMember(1);
  F.Ann().Hp = 50;
  const TUnitWorld World = F.World(1);
  const TPartyRules Rules(World);

  EXPECT_TRUE(Rules.IsItemUsable(2));
  EXPECT_FALSE(Rules.IsItemUsable(4));
  EXPECT_TRUE(Rules.CanUseItem(1, 2));
  EXPECT_FALSE(Rules.CanUseItem(1, 3));
  EXPECT_EQ(Rules.ActorName(1), "Ann");
  EXPECT_EQ(Rules.MaxHp(1), TBattlerFixture::FlatHp);
  EXPECT_EQ(Rules.MaxSp(1), TBattlerFixture::FlatSp);
  EXPECT_FALSE(Rules.HasHalfSpCost(1));
  try {
    Rules.ActorName(9);
    FAIL() << "no error";
  } catch (const std::exception& E) {
    EXPECT_STREQ(E.what(), "Invalid Hero");
  }
}

}  // namespace
