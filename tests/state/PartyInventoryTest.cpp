// The party's rules that reach beyond its own record: uses of multi-use items, which items may
// be used in the menu and in battle, the party figures for battle, the starting party, the
// counters' ceiling, and the timer that has the map's events re-check their pages each second.
#include <gtest/gtest.h>

#include <climits>

#include "BattlerFixture.h"
#include "MapWorldFixture.h"

namespace {

constexpr uint8_t Field = UnitSceneField, Menu = UnitSceneMenu, Battle = UnitSceneBattle;

}  // namespace

TEST(PartyInventory, AMultiUseItemLosesACopyWhenItsUsesAreSpent) {
  TBattlerFixture F;
  F.AddItem(2, ItemMedicine).Uses = 3;
  F.AddItem(3, ItemMedicine).Uses = 0;
  TLcfgPartyInfo& Party = F.State->Party;
  Party.GainItem(2, 2);
  Party.GainItem(3, 1);
  Party.UseItemOnce(F.Db, 2);
  Party.UseItemOnce(F.Db, 2);
  EXPECT_EQ(Party.HeldCount(2), 2);
  EXPECT_EQ(Party.GetItemUses(0), 2);
  Party.UseItemOnce(F.Db, 2);
  EXPECT_EQ(Party.HeldCount(2), 1);
  EXPECT_EQ(Party.GetItemUses(0), 0);
  Party.UseItemOnce(F.Db, 3);  // never used up
  EXPECT_EQ(Party.HeldCount(3), 1);
  EXPECT_EQ(Party.GetItemUses(1), 0);
  Party.UseItemOnce(F.Db, 4);  // not held: nothing
  EXPECT_EQ(Party.ItemEntryCount(), 2);
}

TEST(PartyInventory, ItemsAreUsableByKindAndScene) {
  struct TCase {
    const char* Name;
    int32_t ItemId;
    void (*Prepare)(TBattlerFixture&);
    bool InField, InMenu, InBattle;
  };
  const auto Nothing = [](TBattlerFixture&) {};
  const TCase Cases[] = {
      {"medicine", 2, Nothing, false, true, true},
      {"medicine not for battle", 2, [](TBattlerFixture& F) { F.Db.Items.ItemById(2).NotInBattle = true; }, false, true, false},
      {"seed", 3, Nothing, false, true, false},
      {"switch for the menu", 4, Nothing, false, true, false},
      {"switch for battle", 4,
       [](TBattlerFixture& F) {
         F.Db.Items.ItemById(4).UsableInMenu = false;
         F.Db.Items.ItemById(4).UsableInBattle = true;
       },
       false, false, true},
      {"healing skill", 5, Nothing, false, true, true},
      {"healing skill, nobody allowed", 5, [](TBattlerFixture& F) { F.Db.Items.ItemById(5).ActorSet = {0}; }, false, false, true},
      {"attack skill", 6, Nothing, false, false, true},
      {"teleport skill, no place", 7, Nothing, false, false, false},
      {"teleport skill", 7, [](TBattlerFixture& F) { F.State->Teleports.AddDestination(4, 0, 0, false, 0); }, false, true,
       false},
      {"teleport skill on a ship", 7,
       [](TBattlerFixture& F) {
         F.State->Teleports.AddDestination(4, 0, 0, false, 0);
         F.State->Player.Aboard = 1;
       },
       false, true, false},
      {"teleport skill in the air", 7,
       [](TBattlerFixture& F) {
         F.State->Teleports.AddDestination(4, 0, 0, false, 0);
         F.State->Player.Flying = 1;
       },
       false, false, false},
      {"ordinary item", 8, Nothing, false, false, false},
      {"no item", 0, Nothing, false, false, false},
  };
  for (const TCase& Case : Cases) {
    TBattlerFixture F;
    F.State->Party.AddMember(1);
    F.AddItem(2, ItemMedicine);
    F.AddItem(3, ItemSeed);
    F.AddItem(4, ItemSwitch);
    F.AddItem(5, ItemSkill).SkillId = 2;
    F.AddItem(6, ItemSkill).SkillId = 3;
    F.AddItem(7, ItemSkill).SkillId = 4;
    F.AddItem(8, ItemOrdinary);
    F.AddSkill(2, SkillNormal, ScopeOneAlly).AffectHp = true;
    F.AddSkill(3, SkillNormal, ScopeAllEnemies).AffectHp = true;
    F.AddSkill(4, SkillTeleport, ScopeSelf);
    Case.Prepare(F);
    const TLcfgPartyInfo& Party = F.State->Party;
    EXPECT_EQ(Party.IsItemUsable(F.World(Field), Case.ItemId), Case.InField) << Case.Name;
    EXPECT_EQ(Party.IsItemUsable(F.World(Menu), Case.ItemId), Case.InMenu) << Case.Name;
    EXPECT_EQ(Party.IsItemUsable(F.World(Battle), Case.ItemId), Case.InBattle) << Case.Name;
  }
}

TEST(PartyInventory, AnActorUsesMedicineAndTheItemsMadeForIt) {
  TBattlerFixture F;
  F.AddItem(2, ItemMedicine).ActorSet = {0};
  F.AddItem(3, ItemSeed).ActorSet = {0};
  EXPECT_TRUE(F.Ann().CanUseItem(F.World(Menu), 2));
  EXPECT_FALSE(F.Ann().CanUseItem(F.World(Menu), 3));
  EXPECT_FALSE(F.Ann().CanUseItem(F.World(Menu), 0));
}

// Half HP and full SP: 100 - trunc(100 x (2 x 1/2 + 1) / 3) = 100 - 66 = 34.
TEST(PartyInventory, DamageRateAndAveragesOfTheParty) {
  TBattlerFixture F;
  F.Db.Actors.GetOrCreate(2).Name = "Bo";
  TBattlerFixture::SetFlatCurves(F.Db.Actors.ItemById(2));
  F.State->Actors.AddMissing(F.Db);
  TLcfgPartyInfo& Party = F.State->Party;
  const TLcfgPlayer& Actors = F.State->Actors;
  EXPECT_EQ(Party.DamageRate(F.Db, Actors), 0);  // an empty party
  EXPECT_EQ(Party.AverageAgility(F.Db, Actors), 1);
  EXPECT_EQ(Party.AverageLevel(Actors), 1);
  EXPECT_FALSE(Party.CanAnyoneAct(F.Db, Actors));
  Party.AddMember(1);
  Party.AddMember(2);
  for (int32_t Id : {1, 2}) {
    Actors.ItemById(Id).Hp = 50;
    Actors.ItemById(Id).Sp = 20;
  }
  EXPECT_EQ(Party.DamageRate(F.Db, Actors), 34);
  Actors.ItemById(2).Level = 4;
  Actors.ItemById(2).AgilityMod = 11;
  EXPECT_EQ(Party.AverageLevel(Actors), 2);
  EXPECT_EQ(Party.AverageAgility(F.Db, Actors), 55);
  EXPECT_TRUE(Party.CanAnyoneAct(F.Db, Actors));
  // A party without max SP divides its SP by 1 instead of 0: 100 - trunc(100 x (1 + 0) / 3).
  for (int32_t Id : {1, 2}) {
    Actors.ItemById(Id).MaxSpBonus = -999;
    Actors.ItemById(Id).Sp = 0;
  }
  EXPECT_EQ(Party.DamageRate(F.Db, Actors), 67);
}

TEST(PartyInventory, ANewGameStartsWithTheDatabasesPartyAndNothingElse) {
  TBattlerFixture F;
  F.Db.Actors.GetOrCreate(2);
  F.Db.System.PartySize = 4;
  F.Db.System.PartyIds = {2, 0, 9, 0, 1, 0, 2, 0};  // actor 9 does not exist, 2 comes twice
  TLcfgPartyInfo& Party = F.State->Party;
  Party.GainGold(50);
  Party.GainItem(3, 1);
  Party.Steps = 9;
  Party.Reset(F.Db);
  EXPECT_EQ(Party.Members, (std::vector<uint16_t>{2, 1}));
  EXPECT_TRUE(Party.Items.empty());
  EXPECT_EQ(Party.Gold, 0);
  EXPECT_EQ(Party.Steps, 0);
  F.Db.System.PartySize = INT32_MAX;  // a damaged size: only the stored ids count
  Party.Reset(F.Db);
  EXPECT_EQ(Party.Members, (std::vector<uint16_t>{2, 1}));
}

TEST(PartyInventory, CountersStopAtTheirLargestValue) {
  TLcfgPartyInfo Party;
  Party.Battles = Party.Victories = Party.Defeats = Party.Escapes = Party.Turns = Party.Steps = INT32_MAX;
  Party.CountBattle();
  Party.CountVictory();
  Party.CountDefeat();
  Party.CountEscape();
  Party.NextTurn();
  Party.CountStep();
  for (const int32_t Counter : {Party.Battles, Party.Victories, Party.Defeats, Party.Escapes, Party.Turns, Party.Steps})
    EXPECT_EQ(Counter, INT32_MAX);
}

// An event whose second page waits for the timer to show 2 seconds or less takes that page as
// soon as the countdown passes the second boundary, not a frame later.
TEST(PartyInventory, TheTimerHasPagesRecheckedEachSecondAndStopsAtZero) {
  TMapWorldFixture F;
  F.AddEvent(1, 5, 5);
  TLcfEventPageItem& Page = F.Unit.Events.ItemById(1).Pages.GetOrCreate(2);
  Page.Condition.Flags = ConditionTimer;
  Page.Condition.TimerSeconds = 2;
  TLcfgPartyInfo& Party = F.State->Party;
  Party.SetTimer(3);
  Party.StartTimer(true, false);
  TLcfgEventItem& Event = F.Map().Events.GetOrCreate(1);
  TMapWorld W = F.World();
  Event.Setup(W);
  EXPECT_EQ(Event.PageId(), 1);
  for (int32_t Frame = 0; Frame < 59; ++Frame) Party.UpdateTimer(W);
  EXPECT_EQ(Party.TimerSeconds(), 3);
  EXPECT_EQ(Event.PageId(), 1);
  Party.UpdateTimer(W);
  EXPECT_EQ(Party.TimerSeconds(), 2);
  EXPECT_EQ(Event.PageId(), 2);
  for (int32_t Frame = 0; Frame < 120; ++Frame) Party.UpdateTimer(W);
  EXPECT_EQ(Party.TimerSeconds(), 0);
  EXPECT_FALSE(Party.TimerActive);
  EXPECT_EQ(Party.Timer, 59);  // the frames below one second stay
  // A timer set to 0 seconds stops on its first frame.
  Party.SetTimer(0);
  Party.StartTimer(false, false);
  Party.UpdateTimer(W);
  EXPECT_FALSE(Party.TimerActive);
}
