// The rules of battlers and actors: the experience curve and level changes with their news,
// HP and SP clamps, battle modifiers, the state priority sweep, equipment with the two-handed
// rule, skill use per scene, the automatic action, names, a new game's actor, and the actor
// list of a save.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "BattlerFixture.h"
#include "CodecBytes.h"

namespace {

// Short names for the three scenes a unit world can be made for; the same actor answers skill
// checks differently in each.
constexpr uint8_t Field = UnitSceneField, Menu = UnitSceneMenu, Battle = UnitSceneBattle;

}  // namespace

// ---- Experience ------------------------------------------------------------------------------

TEST(ActorRules, ExperienceCurveOfBase30AndInflation30) {
  TBattlerFixture F;
  const int32_t Expected[] = {0, 30, 84, 172, 307, 503, 767};
  for (int32_t Level = 1; Level <= 7; ++Level) EXPECT_EQ(F.Ann().ExpForLevel(F.Db, Level), Expected[Level - 1]) << Level;
  // Level 53 is the highest whose total stays within 999999, since level 54 costs exactly 1000000.
  EXPECT_EQ(F.Ann().MaxReachableLevel(F.Db), 53);
  EXPECT_LE(F.Ann().ExpForLevel(F.Db, 53), 999999);
  EXPECT_EQ(F.Ann().ExpForLevel(F.Db, 54), 1000000);
}

// Any database values and any level give a whole number at once: a curve that never grows is
// counted to its end, one that leaves the range stops there.
TEST(ActorRules, ExperienceCurveIsBoundedForAnyLevelAndValues) {
  struct TCase {
    int32_t Base, Inflation, Correction;
    int64_t Level;
    int32_t Expected;
  };
  // In the rows with base 0, the total is the correction times one less than the level. Level 1000
  // gives 999, level 11 with a correction of -1 gives -10, and anything past 1000000 stops at
  // 1000000.
  const TCase Cases[] = {
      {0, 30, 0, INT32_MAX, 0},
      {0, 30, 1, 1000, 999},
      {0, 30, 1, 1000001, 1000000},
      {0, 30, 1, int64_t(INT32_MAX) + 1, 1000000},
      {0, 30, -1, 11, -10},
      {30, 30, 0, int64_t(1) << 40, 1000000},
      {1, -50, 0, INT32_MAX, 1000000},  // a factor of exactly 1 adds the base every step
      {-5, 0, 0, 1000000, INT32_MIN},   // drained below any level
  };
  TBattlerFixture F;
  TLcfPlayerItem& Actor = F.Db.Actors.ItemById(1);
  // One fixture serves every row; each row rewrites actor 1's three curve values before Ann's
  // total is asked for.
  for (const TCase& Case : Cases) {
    Actor.ExpBase = Case.Base;
    Actor.ExpInflation = Case.Inflation;
    Actor.ExpCorrection = Case.Correction;
    EXPECT_EQ(F.Ann().ExpForLevel(F.Db, Case.Level), Case.Expected)
        << Case.Base << " " << Case.Inflation << " " << Case.Correction << " level " << Case.Level;
  }
}

TEST(ActorRules, LevelsFollowExperienceBothWaysWithinTheReachableLevels) {
  TBattlerFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  // 200 lies between the totals for level 4 (172) and level 5 (307), so Ann lands on level 4 and
  // keeps exactly 200.
  Ann.GainExp(F.Db, 200, nullptr);
  EXPECT_EQ(Ann.Level, 4);
  EXPECT_EQ(Ann.Exp, 200);
  // A gain of INT32_MAX levels stops at the reachable maximum of 53, with experience set to
  // 999999.
  Ann.GainLevels(F.Db, INT32_MAX, nullptr);
  EXPECT_EQ(Ann.Level, 53);
  EXPECT_EQ(Ann.Exp, 999999);
  // Losing more levels than she has stops at level 1, and experience resets to that level's total
  // of 0.
  Ann.LoseLevels(F.Db, 100);
  EXPECT_EQ(Ann.Level, 1);
  EXPECT_EQ(Ann.Exp, 0);
  // Gaining levels sets experience to the new level's total, 84 for level 3.
  Ann.GainLevels(F.Db, 2, nullptr);
  EXPECT_EQ(Ann.Level, 3);
  EXPECT_EQ(Ann.Exp, 84);
  // One point below 84 leaves 83, under level 3's total, so the level falls back to 2.
  Ann.LoseExp(F.Db, 1);
  EXPECT_EQ(Ann.Level, 2);
}

TEST(ActorRules, ALevelUpThatLearnsTwoSkillsWritesItsLinesByteForByte) {
  TBattlerFixture F;
  F.Db.Vocabulary.LevelTerm = "Lv";
  F.Db.Vocabulary.LevelUp = "went up!";
  F.Db.Vocabulary.SkillLearned = " learned!";
  F.AddSkill(2, SkillNormal, ScopeSelf).Name = "Heal";
  F.AddSkill(3, SkillNormal, ScopeOneEnemy).Name = "Fire";
  F.AddSkill(4, SkillNormal, ScopeOneEnemy).Name = "Ice";
  TLcfPlayerLearning& Learning = F.Db.Actors.ItemById(1).Learning;
  const int32_t Learned[][2] = {{2, 2}, {3, 3}, {5, 4}};  // level, skill
  for (const auto& Entry : Learned) {
    TLcfPlayerLearningItem& Item = Learning.Append();
    Item.Level = Entry[0];
    Item.SkillId = Entry[1];
  }
  TLcfgPlayerItem& Ann = F.Ann();
  Ann.Hp = 1;
  std::vector<std::string> Lines;
  // 84 from 0 reaches level 3 exactly, passing levels 2 and 3, so Heal and Fire are learned while
  // Ice, at level 5, is not. The lines hold one level line, one line per learned skill and a
  // closing empty line.
  Ann.GainExp(F.Db, 84, &Lines);
  const std::vector<std::string> Expected = {"Ann  Lv\x01" "3" "\x01" "went up!", "Heal learned!", "Fire learned!", ""};
  EXPECT_EQ(Lines, Expected);
  EXPECT_EQ(Ann.Skills, (std::vector<uint16_t>{2, 3}));
  // Without lines the skills are learned all the same, and no level-up gives no news.
  Lines.clear();
  // 85 stays below level 4's 172, so no line is written.
  Ann.GainExp(F.Db, 1, &Lines);
  EXPECT_TRUE(Lines.empty());
  // Reaching level 5 with no lines still teaches skill 4.
  Ann.GainLevels(F.Db, 2, nullptr);
  EXPECT_TRUE(Ann.KnowsSkill(4));
}

// ---- HP, SP and parameters -------------------------------------------------------------------

TEST(ActorRules, HpAndSpStayInTheirRanges) {
  struct TCase {
    const char* Name;
    int32_t Hp;
    int32_t (*Change)(TBattlerFixture&, TLcfgPlayerItem&);
    int32_t ExpectedHp, ExpectedChange;
  };
  // Max HP is 100 here, as the third row shows: 30 + 500 stops at 100, a change of 70. A gain
  // never kills and never revives, so -50 from 30 stops at 1 and a gain at 0 HP does nothing. A
  // loss reports the HP taken: 29 when it must stop at 1, 30 when it may kill.
  const TCase Cases[] = {
      {"gain -50 of 30", 30, [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.GainHp(F.Db, -50); }, 1, -29},
      {"gain at 0", 0, [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.GainHp(F.Db, 50); }, 0, 0},
      {"gain past max", 30, [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.GainHp(F.Db, 500); }, 100, 70},
      {"lose without killing", 30,
       [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.LoseHp(F.World(Field), 50, false); }, 1, 29},
      {"lose and die", 30, [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.LoseHp(F.World(Field), 50, true); },
       0, 30},
      {"lose at 0", 0, [](TBattlerFixture& F, TLcfgPlayerItem& A) { return A.LoseHp(F.World(Field), 5, true); }, 0, 0},
  };
  for (const TCase& Case : Cases) {
    // A fresh fixture per row keeps one row's HP change out of the next.
    TBattlerFixture F;
    F.Ann().Hp = Case.Hp;
    EXPECT_EQ(Case.Change(F, F.Ann()), Case.ExpectedChange) << Case.Name;
    EXPECT_EQ(F.Ann().Hp, Case.ExpectedHp) << Case.Name;
  }
  TBattlerFixture F;
  F.Ann().LoseHp(F.World(Field), 500, true);
  // A killing loss adds the death state, not only zero HP.
  EXPECT_TRUE(F.Ann().HasState(TLcfgUnitItem::DeathState));
  F.Ann().Sp = 5;
  // Max SP is 20: 5 + 100 stops at 20 and reports 15 gained, and the loss then reports the 20 it
  // took.
  EXPECT_EQ(F.Ann().GainSp(F.Db, 100), 15);
  EXPECT_EQ(F.Ann().LoseSp(F.Db, 100), 20);
  EXPECT_EQ(F.Ann().Sp, 0);
}

TEST(ActorRules, BattleModifiersStayWithinHalfBelowAndOnceAboveTheBase) {
  TBattlerFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  // Base attack is 80, so the raise is capped at the base itself and Attack doubles to 160.
  EXPECT_EQ(Ann.RaiseParam(F.Db, ParamAttack, 1000), 80);
  EXPECT_EQ(Ann.Attack(F.Db), 160);
  Ann.AttackMod = 0;
  // Lowering stops at half the base, so the modifier becomes -40 and Attack becomes 40.
  EXPECT_EQ(Ann.LowerParam(F.Db, ParamAttack, 1000), 40);
  EXPECT_EQ(Ann.AttackMod, -40);
  EXPECT_EQ(Ann.Attack(F.Db), 40);
  EXPECT_EQ(Ann.RaiseParam(F.Db, ParamMaxHp, 10), 0);  // HP and SP have no battle modifier
  // A state that halves a parameter halves the sum of base and modifier.
  F.AddState(2, 50).HalveAgility = true;
  Ann.AgilityMod = 11;
  Ann.AddState(F.World(Field), 2);
  EXPECT_EQ(Ann.Agility(F.Db), 30);
  // Bonuses move within -999..999 and HP and SP follow the new maxima down.
  Ann.Hp = 100;
  // Max HP 100 with a -60 bonus is 40, and HP drops from 100 to match.
  Ann.ChangeBonus(F.Db, ParamMaxHp, -60);
  EXPECT_EQ(Ann.MaxHp(F.Db), 40);
  EXPECT_EQ(Ann.Hp, 40);
  // INT32_MIN is clamped to -999 rather than wrapping, and max HP never goes below 1.
  Ann.ChangeBonus(F.Db, ParamMaxHp, INT32_MIN);
  EXPECT_EQ(Ann.MaxHpBonus, -999);
  EXPECT_EQ(Ann.MaxHp(F.Db), 1);
}

// ---- States ----------------------------------------------------------------------------------

TEST(ActorRules, AStateOutrankedByTenPointsGoes) {
  TBattlerFixture F;
  F.AddState(2, 80);
  F.AddState(3, 81);
  F.AddState(4, 90).Name = "Stone";
  F.AddState(5, 50);
  TLcfgPlayerItem& Ann = F.Ann();
  const TUnitWorld W = F.World(Field);
  Ann.AddState(W, 2);
  Ann.AddState(W, 3);
  // Priorities are 80, 81, 90 and 50. Adding 90 removes 80, which it outranks by exactly 10, but
  // keeps 81, which it outranks by only 9.
  Ann.AddState(W, 4);
  EXPECT_FALSE(Ann.HasState(2));
  EXPECT_TRUE(Ann.HasState(3));
  EXPECT_TRUE(Ann.HasState(4));
  // The worst state is the one of highest priority, 90, and its name is the one shown.
  EXPECT_EQ(Ann.WorstState(F.Db), 4);
  EXPECT_EQ(Ann.StateName(F.Db), "Stone");
  // A state too low for the ones present does not stay either.
  Ann.AddState(W, 5);
  EXPECT_FALSE(Ann.HasState(5));
  // A state id missing from the database throws instead of being ignored.
  EXPECT_THROW(Ann.AddState(W, 9), ELcfError);
}

TEST(ActorRules, DeathTakesAllHpAndRecoveryGivesOne) {
  TBattlerFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  const TUnitWorld W = F.World(Field);
  Ann.Hp = 70;
  // Death takes all 70 HP at once.
  Ann.AddState(W, TLcfgUnitItem::DeathState);
  EXPECT_EQ(Ann.Hp, 0);
  EXPECT_FALSE(Ann.IsAlive());
  // Removing death brings HP back to 1, not to the 70 held before.
  Ann.RemoveState(W, TLcfgUnitItem::DeathState);
  EXPECT_EQ(Ann.Hp, 1);
  // With no state left, the vocabulary's normal status serves as the name.
  F.Db.Vocabulary.NormalStatus = "Fine";
  EXPECT_EQ(Ann.StateName(F.Db), "Fine");
}

TEST(ActorRules, InBattleAStateThatStopsActionVoidsTheActionAndTheBattleEndClearsIt) {
  TBattlerFixture F;
  F.AddState(2, 50).Restriction = RestrictNoAction;
  // With a recovery chance of 0 the state cannot wear off by chance, and the test expects that to
  // make Ann permanently disabled.
  F.Db.States.ItemById(2).RecoveryChance = 0;
  TLcfgPlayerItem& Ann = F.Ann();
  F.State->Party.AddMember(1);
  const TUnitWorld W = F.World(Battle);
  Ann.Action.Kind = ActionBasic;
  Ann.Charged = true;
  Ann.AddState(W, 2);
  EXPECT_EQ(Ann.Action.Kind, ActionNone);
  EXPECT_FALSE(Ann.Charged);
  EXPECT_TRUE(Ann.IsPermanentlyDisabled(F.Db));
  // Ann is the party's only member, so nobody in the party can act.
  EXPECT_FALSE(F.State->Party.CanAnyoneAct(F.Db, F.State->Actors));
  Ann.AttackMod = 5;
  // Ending the battle also resets the attack modifier set just above.
  Ann.EndBattle(W);
  EXPECT_FALSE(Ann.HasState(2));  // a state that lasts only in battle
  EXPECT_EQ(Ann.AttackMod, 0);
}

// ---- Equipment -------------------------------------------------------------------------------

struct TEquipFixture : TBattlerFixture {
  // Ids of the three items the equipment tests use. The constructor also makes actor 1 a party
  // member, so the party's inventory gives out and takes back what Ann wears.
  static constexpr int32_t Sword = 2, Shield = 3, Greatsword = 4;
  TEquipFixture() {
    AddItem(Sword, ItemWeapon).AttackBonus = 5;
    AddItem(Shield, ItemShield).DefenseBonus = 7;
    TLcfItemItem& Great = AddItem(Greatsword, ItemWeapon);
    Great.TwoHanded = 1;
    Great.AttackBonus = 30;
    State->Party.AddMember(1);
  }
  TLcfgPartyInfo& Party() { return State->Party; }
};

TEST(ActorRules, TwoHandedWeaponEmptiesTheOtherHand) {
  TEquipFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  F.Party().GainItem(TEquipFixture::Shield, 1);
  F.Party().GainItem(TEquipFixture::Greatsword, 1);
  Ann.Equip(F.Db, F.Party(), SlotShield, TEquipFixture::Shield);
  // Ann's base defense of 40 plus the shield's 7.
  EXPECT_EQ(Ann.BaseParam(F.Db, ParamDefense), 47);
  Ann.Equip(F.Db, F.Party(), SlotWeapon, TEquipFixture::Greatsword);
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{TEquipFixture::Greatsword, 0, 0, 0, 0}));
  // Equipping the greatsword put the shield back into the inventory and took the greatsword out of
  // it.
  EXPECT_EQ(F.Party().HeldCount(TEquipFixture::Shield), 1);
  EXPECT_EQ(F.Party().HeldCount(TEquipFixture::Greatsword), 0);
  // Base attack 80 plus the greatsword's 30.
  EXPECT_EQ(Ann.Attack(F.Db), 110);
  // Taking the shield up again puts the two-handed weapon away.
  Ann.Equip(F.Db, F.Party(), SlotShield, TEquipFixture::Shield);
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{0, TEquipFixture::Shield, 0, 0, 0}));
  EXPECT_EQ(F.Party().HeldCount(TEquipFixture::Greatsword), 1);
  // The raw form clears the other hand without the inventory.
  Ann.SetEquipmentRaw(F.Db, SlotWeapon, TEquipFixture::Greatsword);
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{TEquipFixture::Greatsword, 0, 0, 0, 0}));
  // Neither count changes: the shield is dropped without going back to the inventory, and the
  // greatsword is put on without leaving it.
  EXPECT_EQ(F.Party().HeldCount(TEquipFixture::Shield), 0);
  EXPECT_EQ(F.Party().HeldCount(TEquipFixture::Greatsword), 1);
}

TEST(ActorRules, EquipmentGoesOnlyWhereItsTypeAndActorsFit) {
  TEquipFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  EXPECT_TRUE(Ann.CanEquip(F.Db, SlotWeapon, TEquipFixture::Sword));
  EXPECT_FALSE(Ann.CanEquip(F.Db, SlotShield, TEquipFixture::Sword));
  EXPECT_FALSE(Ann.CanEquip(F.Db, SlotWeapon, 99));
  EXPECT_TRUE(Ann.CanEquip(F.Db, SlotArmor, 0));
  // The equipment list: what fits, in inventory order, then the empty row.
  for (const int32_t Item : {TEquipFixture::Greatsword, TEquipFixture::Shield, TEquipFixture::Sword}) F.Party().GainItem(Item, 1);
  // The sword, the greatsword and the empty row fit; the shield does not fit the weapon slot.
  EXPECT_EQ(Ann.EquipCandidateCount(F.Db, F.Party(), SlotWeapon), 3);
  // The sword comes first although it was gained last, so the order follows the inventory, not the
  // order of gaining.
  EXPECT_EQ(Ann.EquipCandidate(F.Db, F.Party(), SlotWeapon, 0), TEquipFixture::Sword);
  EXPECT_EQ(Ann.EquipCandidate(F.Db, F.Party(), SlotWeapon, 1), TEquipFixture::Greatsword);
  EXPECT_EQ(Ann.EquipCandidate(F.Db, F.Party(), SlotWeapon, 2), 0);
  // Only the shield and the empty row fit the shield slot.
  EXPECT_EQ(Ann.EquipCandidateCount(F.Db, F.Party(), SlotShield), 2);
  // An actor with two weapons holds a weapon, and only a weapon, in the second hand.
  F.Db.Actors.ItemById(1).TwoWeapons = true;
  EXPECT_TRUE(Ann.CanEquip(F.Db, SlotShield, TEquipFixture::Sword));
  EXPECT_FALSE(Ann.CanEquip(F.Db, SlotShield, TEquipFixture::Shield));
  F.Db.Items.ItemById(TEquipFixture::Sword).ActorSet = {0};
  // With the actor set {0}, actor 1 may no longer hold the sword.
  EXPECT_FALSE(Ann.CanEquip(F.Db, SlotWeapon, TEquipFixture::Sword));
  // The second hand now offers the greatsword and the empty row. The sword is barred for Ann and
  // the shield is no weapon, while the greatsword is listed although it is two-handed.
  EXPECT_EQ(Ann.EquipCandidateCount(F.Db, F.Party(), SlotShield), 2);
  EXPECT_EQ(Ann.EquipCandidate(F.Db, F.Party(), SlotShield, 0), TEquipFixture::Greatsword);
}

TEST(ActorRules, WeaponsDecideHitRateCriticalsAnimationAndFlags) {
  TEquipFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  F.Db.Actors.ItemById(1).CriticalRate = 0;
  F.Db.Actors.ItemById(1).UnarmedAnimation = 9;
  // Unarmed, the hit rate is 90 and the animation is the actor's own unarmed one.
  EXPECT_EQ(Ann.GetHitRate(F.Db), 90);
  EXPECT_EQ(Ann.CriticalChance(F.Db), 0);  // a rate of 0 gives no chance rather than a division by 0
  EXPECT_EQ(Ann.AttackAnimation(F.Db), 9);
  TLcfItemItem& Sword = F.Db.Items.ItemById(TEquipFixture::Sword);
  Sword.HitRate = 75;
  Sword.CriticalBonus = 4;
  Sword.Animation = 3;
  Sword.FirstStrike = true;
  Ann.SetEquipmentRaw(F.Db, SlotWeapon, TEquipFixture::Sword);
  F.Db.Actors.ItemById(1).CriticalRate = 25;
  // With the sword equipped, its hit rate, animation and first-strike flag replace the unarmed
  // values. Critical rate 25 with the sword's bonus of 4 gives a chance of 8.
  EXPECT_EQ(Ann.GetHitRate(F.Db), 75);
  EXPECT_DOUBLE_EQ(Ann.CriticalChance(F.Db), 8);
  EXPECT_EQ(Ann.AttackAnimation(F.Db), 3);
  EXPECT_TRUE(Ann.Has(F.Db, FlagFirstStrike));
  EXPECT_FALSE(Ann.Has(F.Db, FlagPreventCritical));
}

// ---- Skills ----------------------------------------------------------------------------------

TEST(ActorRules, SkillUseDependsOnCostStatesWeaponsAndTheScene) {
  struct TCase {
    const char* Name;
    int32_t SkillId;
    void (*Prepare)(TBattlerFixture&);
    bool InField, InMenu, InBattle;
  };
  const auto Nothing = [](TBattlerFixture&) {};
  // Ann has 20 SP, and every row builds the same skills: 2 heals herself for 5 SP, 3 strikes an
  // enemy, 4 teleports, 5 escapes, 6 switches, 7 heals an ally for 39 SP, and 8 reaches all allies
  // with attribute 1. No row is usable in the field scene, and teleport, escape and switch are
  // never usable in battle.
  const TCase Cases[] = {
      {"healing on the user", 2, Nothing, false, true, true},
      {"attack on an enemy", 3, Nothing, false, false, true},
      {"teleport, no place", 4, Nothing, false, false, false},
      {"teleport", 4, [](TBattlerFixture& F) { F.State->Teleports.AddDestination(3, 1, 1, false, 0); }, false, true, false},
      {"teleport aboard", 4,
       [](TBattlerFixture& F) {
         F.State->Teleports.AddDestination(3, 1, 1, false, 0);
         F.State->Player.Aboard = 1;
       },
       false, false, false},
      {"escape, unset", 5, Nothing, false, false, false},
      {"escape", 5, [](TBattlerFixture& F) { F.State->Teleports.EscapeEntry().MapId = 2; }, false, true, false},
      {"switch", 6, Nothing, false, true, false},
      {"too dear", 7, Nothing, false, false, false},
      {"half cost", 7,
       [](TBattlerFixture& F) {
         F.AddItem(9, ItemAccessory).HalfSpCost = true;
         F.Ann().SetEquipmentRaw(F.Db, SlotAccessory, 9);
       },
       false, true, true},
      {"spirit sealed", 2,
       [](TBattlerFixture& F) {
         TLcfStatusItem& Seal = F.AddState(2, 50);
         Seal.LimitBySpirit = true;
         Seal.SpiritLimit = 3;
         F.Ann().AddState(F.World(Field), 2);
       },
       false, false, false},
      {"weapon attribute unarmed", 8, Nothing, false, false, false},
      {"weapon attribute armed", 8,
       [](TBattlerFixture& F) {
         F.AddItem(9, ItemWeapon).AttributeSet = {1};
         F.Ann().SetEquipmentRaw(F.Db, SlotWeapon, 9);
       },
       false, true, true},
  };
  for (const TCase& Case : Cases) {
    // Each row gets a fresh fixture, so one row's preparation never leaks into the next.
    TBattlerFixture F;
    TLcfSkillItem& Heal = F.AddSkill(2, SkillNormal, ScopeSelf);
    Heal.AffectHp = true;
    Heal.SpCost = 5;
    F.AddSkill(3, SkillNormal, ScopeOneEnemy).AffectHp = true;
    F.AddSkill(4, SkillTeleport, ScopeSelf);
    F.AddSkill(5, SkillEscape, ScopeSelf);
    F.AddSkill(6, SkillSwitch, ScopeSelf);
    TLcfSkillItem& Dear = F.AddSkill(7, SkillNormal, ScopeOneAlly);
    Dear.AffectHp = true;
    Dear.SpCost = 39;
    TLcfSkillItem& Slash = F.AddSkill(8, SkillNormal, ScopeAllAllies);
    Slash.AffectHp = true;
    Slash.AttributeSet = {1};
    F.Ann().Sp = 20;
    // Teleport needs a destination and Ann not aboard, and escape needs an escape map. Skill 7
    // fits only when its cost is halved within 20 SP, the seal with a spirit limit of 3 bars skill
    // 2, and skill 8 needs a weapon with attribute 1.
    Case.Prepare(F);
    EXPECT_EQ(F.Ann().CanUseSkill(F.World(Field), Case.SkillId), Case.InField) << Case.Name;
    EXPECT_EQ(F.Ann().CanUseSkill(F.World(Menu), Case.SkillId), Case.InMenu) << Case.Name;
    EXPECT_EQ(F.Ann().CanUseSkill(F.World(Battle), Case.SkillId), Case.InBattle) << Case.Name;
  }
}

// ---- Automatic action ------------------------------------------------------------------------

// Ann's plain attack does 80 div 2 - 20 div 4 = 35 damage. Against enemies of 1000, 5 and 100
// HP it rates 0.035 x 1.5 + 0.5 = 0.5525 on the first living one, 1.5 on the second and 0.35 on
// the third; with the random part that makes at most 1.82, at least 2.25 and at most 1.52, so
// she strikes enemy 1.
TEST(ActorRules, AutomaticActionAttacksTheBestTargetOrUsesABetterSkill) {
  TBattlerFixture F;
  F.State->Party.AddMember(1);
  F.AddEnemy(1000);
  F.AddEnemy(5);
  F.AddEnemy(100);
  TLcfgPlayerItem& Ann = F.Ann();
  Ann.ChooseAction(F.World(Battle));
  EXPECT_EQ(Ann.Action.Kind, ActionBasic);
  EXPECT_EQ(Ann.Action.Basic, BasicAttack);
  EXPECT_EQ(Ann.Action.TargetKind, TargetEnemy);
  // Enemy indexes count from 0, so index 1 is the 5 HP enemy.
  EXPECT_EQ(Ann.Action.TargetIndex, 1);

  // A blast of 500 on all enemies rates 0.5 x 1.5 + 0.5 + 1.5 + 1.5 = 4.25 and more, above any
  // attack (3.24 at most).
  TLcfSkillItem& Blast = F.AddSkill(2, SkillNormal, ScopeAllEnemies);
  Blast.AffectHp = true;
  Blast.BasePower = 500;
  Blast.AttackInfluence = Blast.SpiritInfluence = Blast.Variance = 0;
  Ann.LearnSkill(2);
  Ann.ChooseAction(F.World(Battle));
  EXPECT_EQ(Ann.Action.Kind, ActionSkill);
  EXPECT_EQ(Ann.Action.SkillId, 2);
  EXPECT_EQ(Ann.Action.TargetKind, TargetAllEnemies);

  // Confusion picks an enemy at random: the first draw of the generator seeded afresh.
  F.AddState(3, 50).Restriction = RestrictAttackEnemies;
  F.Random.Seed(11);
  TRandom Same(11);
  // Adding the state makes Ann choose again at once, without ChooseAction; Same repeats F.Random's
  // sequence, so its draw over three enemies predicts the index.
  Ann.AddState(F.World(Battle), 3);
  EXPECT_EQ(Ann.Action.Kind, ActionBasic);
  EXPECT_EQ(Ann.Action.TargetKind, TargetEnemy);
  EXPECT_EQ(Ann.Action.TargetIndex, Same.Next(3));
  // Losing the state voids the action it chose.
  Ann.RemoveState(F.World(Battle), 3);
  EXPECT_EQ(Ann.Action.Kind, ActionNone);
}

TEST(ActorRules, AutomaticActionOfAnActorWhoCannotActIsNone) {
  TBattlerFixture F;
  F.AddEnemy(10);
  F.AddState(2, 50).Restriction = RestrictNoAction;
  F.Ann().AddState(F.World(Field), 2);
  // The state was added in the field scene, yet it still bars any action chosen for battle.
  F.Ann().ChooseAction(F.World(Battle));
  EXPECT_EQ(F.Ann().Action.Kind, ActionNone);
}

// ---- Names, reset and the list -----------------------------------------------------------------

TEST(ActorRules, ANameEqualToTheDatabasesFollowsTheDatabase) {
  TBattlerFixture F;
  TLcfgPlayerItem& Ann = F.Ann();
  // Setting the database's own name stores no override, so a later change in the database shows
  // through.
  Ann.SetName(F.Db, "Ann");
  F.Db.Actors.ItemById(1).Name = "Anna";
  EXPECT_EQ(Ann.GetName(F.Db), "Anna");
  // An empty name is kept as it is and does not fall back to the database.
  Ann.SetName(F.Db, "");
  EXPECT_EQ(Ann.GetName(F.Db), "");
  Ann.SetTitle(F.Db, "Hero");
  EXPECT_EQ(Ann.GetTitle(F.Db), "Hero");
  Ann.SetCharSet(F.Db, "Other", 2, true);
  EXPECT_EQ(Ann.GetCharSet(F.Db), (TLcfgPlayerItem::TCharSet{"Other", 2, 3}));
  Ann.SetCharSet(F.Db, "", 0, false);  // the database's own look clears the override
  EXPECT_TRUE(Ann.CharSetOverride.Name.empty());
  Ann.SetFace(F.Db, "Faces", 5);
  // There is no face cell before Ann joins, since party slot 0 is empty.
  EXPECT_EQ(F.State->Party.FaceCell(F.Db, F.State->Actors, 0), std::nullopt);
  F.State->Party.AddMember(1);
  const auto Cell = F.State->Party.FaceCell(F.Db, F.State->Actors, 0);
  ASSERT_TRUE(Cell);
  EXPECT_EQ(Cell->FileName, "Faces");
  EXPECT_EQ(Cell->X, 48);
  EXPECT_EQ(Cell->Y, 48);
}

TEST(ActorRules, ANewGamesActorHasTheDatabasesLevelSkillsAndWearableEquipment) {
  TBattlerFixture F;
  TLcfPlayerItem& Actor = F.Db.Actors.ItemById(1);
  Actor.InitialLevel = 3;
  for (const int32_t Level : {2, 5}) {
    TLcfPlayerLearningItem& Entry = Actor.Learning.Append();
    Entry.Level = Level;
    Entry.SkillId = Level;
  }
  F.AddItem(2, ItemWeapon);
  Actor.InitialEquipment = {2, 2, 0, 0, 0};  // a weapon cannot go into the shield slot
  TLcfgPlayerItem& Ann = F.Ann();
  Ann.Reset(F.Db);
  // Level 3's total of 84 is set as experience, and HP and SP start full at 100 and 20. Only skill
  // 2 is learned, since skill 5 waits for level 5, and the weapon given for the shield slot is
  // dropped.
  EXPECT_EQ(Ann.Level, 3);
  EXPECT_EQ(Ann.Exp, 84);
  EXPECT_EQ(Ann.Hp, 100);
  EXPECT_EQ(Ann.Sp, 20);
  EXPECT_EQ(Ann.Skills, (std::vector<uint16_t>{2}));
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{2, 0, 0, 0, 0}));
  // The name follows the database until something sets another.
  EXPECT_TRUE(Ann.NameFromDatabase());
}

TEST(ActorRules, ASaveThatLacksAnActorGetsItReset) {
  TBattlerFixture F;
  // Actor 2 exists only in the database, at initial level 4, while the saved list holds actor 1
  // alone.
  F.Db.Actors.GetOrCreate(2).InitialLevel = 4;
  TLcfgPlayer Saved;
  Saved.GetOrCreate(1).Reset(F.Db);
  Saved.ItemById(1).Level = 7;
  TLcfgPlayer Loaded;
  // The saved list goes through its bytes so it is loaded as from a file.
  LoadBytes(Loaded, SavedBytes(Saved));
  // AddMissing resets actor 2 from the database (level 4, total 172) and leaves the loaded actor 1
  // at level 7.
  Loaded.AddMissing(F.Db);
  ASSERT_EQ(Loaded.Count(), 2u);
  EXPECT_EQ(Loaded.ItemById(1).Level, 7);
  EXPECT_EQ(Loaded.ItemById(2).Level, 4);
  EXPECT_EQ(Loaded.ItemById(2).Exp, 172);
}

TEST(ActorRules, StepEffectsCostHpAndSpEverySoManyStepsWithAFlash) {
  TBattlerFixture F;
  TLcfStatusItem& Poison = F.AddState(2, 50);
  Poison.StepHpInterval = 2;
  Poison.StepHpAmount = 40;
  Poison.StepSpInterval = 3;
  Poison.StepSpAmount = 5;
  TLcfgPlayerItem& Ann = F.Ann();
  // This poison costs 40 HP every 2 steps and 5 SP every 3 steps.
  Ann.AddState(F.World(Field), 2);
  Ann.Hp = 50;
  Ann.Sp = 20;
  F.State->Party.Steps = 4;
  // 4 steps is a multiple of 2 but not of 3, so only HP falls, from 50 to 10, and the screen
  // flashes for 6 frames.
  Ann.ApplyStepEffects(F.World(Field));
  EXPECT_EQ(Ann.Hp, 10);
  EXPECT_EQ(Ann.Sp, 20);
  EXPECT_EQ(F.State->Screen.FlashFrames, 6);
  F.State->Party.Steps = 6;
  // 6 steps is a multiple of both: HP would fall to -30 but stops at 1, and SP falls from 20 to
  // 15.
  Ann.ApplyStepEffects(F.World(Field));
  EXPECT_EQ(Ann.Hp, 1);  // walking never kills
  EXPECT_EQ(Ann.Sp, 15);
}

// ---- Damaged saves ---------------------------------------------------------------------------

TEST(ActorRules, ADamagedActorRecordIsRefused) {
  const TBytes Cases[] = {
      {0x33, 0x01, 0x05, 0x34, 0x02, 0x08, 0x00, 0x00},  // five skills in the bytes of one
      {0x33, 0x01, 0x7F, 0x00},                          // skills without their bytes
      {0x3D, 0x08, 1, 0, 2, 0, 3, 0, 4, 0, 0x00},        // equipment of eight bytes, not ten
      {0x51, 0x01, 0x03, 0x52, 0x02, 0x01, 0x00, 0x00},  // three states in the bytes of one
  };
  // Each damaged record must end in EReadError with the plain stream message; loading without a
  // throw fails the test.
  for (const TBytes& Bytes : Cases) {
    TLcfgPlayerItem Actor;
    try {
      LoadBytes(Actor, Bytes);
      ADD_FAILURE() << "accepted a damaged actor of " << Bytes.size() << " bytes";
    } catch (const EReadError& E) {
      EXPECT_STREQ(E.what(), "Stream read error");
    }
  }
}
