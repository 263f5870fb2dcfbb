// The rules of one action against battlers of chosen values, on a stage that records what it
// is asked to show. The random sequence is fixed by the seed; a twin generator of the same seed
// tells each test what the rules will draw.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/LGD_BattleAction.h"
#include "state/BattlerFixture.h"

namespace {

// An enemy whose every value the test sets.
class TTestFoe : public TLcfgUnitItem {
 public:
  // Shown as the enemy's name at the start of every message line, so "Slime" + " dodges" gives the
  // expected "Slime dodges".
  std::string Name = "Slime";
  // Indexed by the parameter numbers BaseParam receives; slots 0 and 1 are read only through MaxHp
  // and MaxSp. With these defaults a plain attack of 100 on defence 40 deals 40 before spread.
  int32_t Values[6] = {200, 0, 100, 40, 40, 50};  // max HP, max SP, attack, defense, spirit, agility
  int32_t HitRate = 90;
  double Critical = 0;
  std::set<EBattlerFlag> Flags;
  std::set<int32_t> AttackAttributes;
  // The tests read rank 0 as A (300 percent in the weapon case) and 3 as D (50 percent); any
  // attribute not listed answers 2.
  std::map<int32_t, int32_t> Ranks;  // attribute id -> rank; 2 (C) otherwise

  std::string GetName(const TLcfDataBase&) const override { return Name; }
  int32_t MaxHp(const TLcfDataBase&) const override { return Values[0]; }
  int32_t MaxSp(const TLcfDataBase&) const override { return Values[1]; }
  int32_t BaseParam(const TLcfDataBase&, int32_t Param) const override {
    // The range check keeps an out-of-range parameter from reading past Values; 0, 1 and anything
    // from 6 up give 0.
    return Param >= 2 && Param < 6 ? Values[Param] : 0;
  }
  int32_t AttributeRank(const TLcfDataBase&, int32_t Id) const override {
    const auto Found = Ranks.find(Id);
    return Found == Ranks.end() ? 2 : Found->second;
  }
  // Every state rank is 0, so a state's ChanceA decides whether it takes on this enemy, as the
  // failure tests rely on.
  int32_t StateRank(const TLcfDataBase&, int32_t) const override { return 0; }
  bool HasAttackAttribute(const TLcfDataBase&, int32_t Id) const override { return AttackAttributes.count(Id) > 0; }
  double CriticalChance(const TLcfDataBase&) const override { return Critical; }
  int32_t GetHitRate(const TLcfDataBase&) const override { return HitRate; }
  bool Has(const TLcfDataBase&, EBattlerFlag Flag) const override { return Flags.count(Flag) > 0; }
  bool IsActor() const override { return false; }
  void ChooseAction(const TUnitWorld&) override {}
  // An empty schema, so the record has nothing to describe; Describe returns this one shared
  // instance for every test foe.
  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
const TRecordSchema TTestFoe::Fields{"TestFoe", {}};

// Every call of the rules on the stage, in order, one string each.
class TRecordingStage : public TBattleStage {
 public:
  // Each call lands in three places: Lines holds the current text per line, Shown keeps every text
  // in order without its line, and Log keeps it tagged with the line beside the other stage calls.
  // Line must lie in 0..LineCount-1.
  void SetLine(int32_t Line, const std::string& Text) override {
    Lines[size_t(Line)] = Text;
    Shown.push_back(Text);
    Log.push_back("line " + std::to_string(Line) + ": " + Text);
  }
  // Clearing empties Lines from From to the end but leaves Shown untouched, so Shown still holds
  // every text shown before.
  void ClearLines(int32_t From) override {
    for (int32_t L = From; L < LineCount; ++L) Lines[size_t(L)].clear();
    Log.push_back("clear " + std::to_string(From));
  }
  void Wait(int32_t Min, int32_t Max) override { Log.push_back("wait " + std::to_string(Min) + " " + std::to_string(Max)); }
  // System sounds go only to Sounds and never to Log, which is why the Log checks of an attack see
  // just the line, the animation and the wait; PlaySound, by contrast, leaves "sound" in Log.
  void PlaySystemSound(ESystemSound Sound) override { Sounds.push_back(Sound); }
  void PlaySound(const TLcfSound&) override { Log.push_back("sound"); }
  void PlayAnimation(int32_t Id, int32_t Target) override {
    Log.push_back("animation " + std::to_string(Id) + " on " + std::to_string(Target));
  }
  void WaitForAnimation() override { Log.push_back("animation over"); }
  void ShakeScreen(int32_t, int32_t, int32_t) override { ++Shakes; }
  void BlinkEnemy(TLcfgUnitItem&) override { ++Blinks; }
  void FadeOutEnemy(TLcfgUnitItem&) override { ++FadeOuts; }
  void BurstEnemy(TLcfgUnitItem&) override { ++Bursts; }
  void TransformEnemy(TLcfgUnitItem&, int32_t MonsterId) override { Transforms.push_back(MonsterId); }
  // Ignored: retargeting leaves the action exactly as the test set it.
  void RetargetAction(TLcfgUnitItem&) override {}

  std::string Lines[LineCount];
  std::vector<std::string> Shown, Log;
  std::vector<ESystemSound> Sounds;
  std::vector<int32_t> Transforms;
  int32_t Shakes = 0, Blinks = 0, FadeOuts = 0, Bursts = 0;
};

struct TActionFixture : TBattlerFixture {
  TActionFixture() {
    // Each message starts with a space because the rules append it straight after the battler's
    // name.
    TLcfVocabulary& W = Db.Vocabulary;
    W.Attacks = " attacks!";
    W.CriticalOnEnemy = "A critical hit!";
    W.CriticalOnActor = "A painful blow!";
    W.EnemyDamaged = " damage dealt";
    W.EnemyUndamaged = " is unhurt";
    W.ActorDamaged = " damage taken";
    W.ActorUndamaged = " takes no damage";
    W.SkillFailure1 = " resists";
    W.SkillFailure2 = " is unmoved";
    W.SkillFailure3 = " shrugs";
    W.SkillFailure4 = " dodges";
    W.HpRecovered = " recovered";
    W.ParameterRaised = " up";
    W.ParameterLowered = " down";
    W.AbsorbedFromEnemy = " drained";
    W.AbsorbedFromActor = " stolen";
    W.ResistanceLowered = " weaker";
    W.ResistanceRaised = " stronger";
    W.UsesItem = " used";
    W.HpTerm = "HP";
    W.SpTerm = "SP";
    W.AttackTerm = "ATK";
    // The death state's three messages give "Ann falls", "Slime is defeated" and "Ann rises" in
    // the tests below.
    TLcfStatusItem& Death = AddState(TLcfgUnitItem::DeathState, 100);
    Death.ActorMessage = " falls";
    Death.EnemyMessage = " is defeated";
    Death.RecoveryMessage = " rises";
    // Actor 1, shown as "Ann", is the only party member, so "every living member" means Ann alone.
    State->Party.Members = {1};
    Foe.Id = 1;
    // 200 equals Values[0], so the main foe starts at full HP.
    Foe.Hp = 200;
  }

  TUnitWorld BattleWorld() {
    State->System.SceneId = UnitSceneBattle;
    // Only the main foe is on the troop list; foes from NewFoe serve as attackers or users but are
    // never targets the world knows about.
    Foes = {&Foe};
    return {*State, Random, Foes};
  }
  // The rules on the recording stage, with the generator seeded anew and its twin beside it.
  TBattleAction Rules(uint64_t Seed = 7) {
    // Both generators get the same seed, so each Twin.Next call returns what the rules' matching
    // draw will return, as long as the test draws in the same order and with the same bounds.
    Random.Seed(Seed);
    Twin.Seed(Seed);
    return TBattleAction(BattleWorld(), Stage);
  }
  void SetAnnMaxHp(uint16_t MaxHp) {
    TLcfPlayerItem& Record = Db.Actors.ItemById(1);
    // Every level gets the same value, so Ann's max HP is MaxHp whatever her level.
    for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L) Record.ParamCurves[size_t(L)] = MaxHp;
  }
  TTestFoe& NewFoe(const std::string& Name) {
    // Held through unique_ptr so references returned earlier stay valid when Extra grows.
    Extra.push_back(std::make_unique<TTestFoe>());
    Extra.back()->Name = Name;
    Extra.back()->Hp = 200;
    return *Extra.back();
  }

  TTestFoe Foe;
  std::vector<std::unique_ptr<TTestFoe>> Extra;
  TRecordingStage Stage;
  // Never handed to the rules; only the test draws from it to predict theirs.
  TRandom Twin;
};

// ---- Formulas -----------------------------------------------------------------------------------

TEST(BattleFormulas, MissChanceFollowsHitRateAgilityEvasionAndHelplessness) {
  struct TCase {
    const char* What;
    int32_t TargetAgility;
    bool RaiseEvasion, Asleep, IgnoreEvasion, AttackerAgilityHalvedToZero;
    double Miss;
  };
  // With the attacker's agility at the default 50: equal agility misses 100 - 90 = 10 percent; a
  // target twice as agile raises that to 15; evasion raises it to 40; a helpless target is never
  // missed.
  const TCase Cases[] = {
      {"equal agility", 50, false, false, false, false, 10},
      {"twice as agile", 100, false, false, false, false, 15},
      {"twice as agile with evasion", 100, true, false, false, false, 40},
      {"asleep", 100, true, true, false, false, 0},
      {"attacker ignores evasion", 100, true, false, true, false, 10},
      // An agility of 1 halved is 0 and divides as 1.
      {"attacker agility halved to 0", 2, false, false, false, true, 15},
  };
  for (const TCase& C : Cases) {
    TActionFixture F;
    TTestFoe& Attacker = F.NewFoe("Bat");
    F.Foe.Values[5] = C.TargetAgility;
    if (C.RaiseEvasion) F.Foe.Flags.insert(FlagRaiseEvasion);
    if (C.IgnoreEvasion) Attacker.Flags.insert(FlagIgnoreEvasion);
    const TUnitWorld World = F.BattleWorld();
    if (C.Asleep) {
      // A state that allows no action makes the target helpless, which wins over its evasion.
      F.AddState(3, 50).Restriction = RestrictNoAction;
      F.Foe.AddState(World, 3);
    }
    if (C.AttackerAgilityHalvedToZero) {
      F.AddState(4, 50).HalveAgility = true;
      Attacker.Values[5] = 1;
      Attacker.AddState(World, 4);
      // Guards the premise: agility 1 halved by state 4 must really be 0 for the case to test the
      // division.
      ASSERT_EQ(Attacker.Agility(F.Db), 0);
    }
    EXPECT_DOUBLE_EQ(AttackMissChance(F.Db, Attacker, F.Foe), C.Miss) << C.What;
  }
}

TEST(BattleFormulas, AttackDamageTakesTheWeaponRateThenTheMagicRate) {
  TActionFixture F;
  TLcfAttribItem& Sword = F.Db.Attributes.GetOrCreate(1);
  Sword.AttributeKind = AttributeWeapon;
  TLcfAttribItem& Fire = F.Db.Attributes.GetOrCreate(2);
  Fire.AttributeKind = AttributeMagic;
  TTestFoe& Attacker = F.NewFoe("Bat");
  Attacker.Values[2] = 100;
  F.Foe.Values[3] = 40;
  // Attack 100 against defence 40 gives 40 with no attributes.
  EXPECT_EQ(Attacker.AttackDamage(F.Db, F.Foe), 40);
  Attacker.AttackAttributes = {1, 2};
  F.Foe.Ranks = {{1, 0}, {2, 3}};  // A: 300 percent, D: 50 percent
  // Weapon first: rank A triples 40 to 120; then the magic attribute at rank D halves it to 60.
  EXPECT_EQ(Attacker.AttackDamage(F.Db, F.Foe), 60);
}

// Influences, rates and variance at the integer limits: the power stays a bounded number (under
// the sanitizers: no overflow on the way).
TEST(BattleFormulas, SkillPowerAtTheIntegerLimitsStaysBounded) {
  TActionFixture F;
  TLcfAttribItem& Fire = F.Db.Attributes.GetOrCreate(1);
  Fire.AttributeKind = AttributeMagic;
  Fire.RateA = INT32_MAX;
  TLcfSkillItem& Skill = F.AddSkill(1, SkillNormal, ScopeOneEnemy);
  Skill.BasePower = INT32_MAX;
  Skill.AttackInfluence = INT32_MAX;
  Skill.SpiritInfluence = INT32_MAX;
  Skill.Variance = INT32_MAX;
  Skill.IgnoreDefense = true;
  Skill.AttributeSet = {1};
  F.Foe.Ranks = {{1, 0}};
  TTestFoe& User = F.NewFoe("Mage");
  User.Values[2] = 9999;
  User.Values[4] = 9999;
  // Every input is at INT32_MAX or 9999; the test only asks for a positive result, while the
  // sanitizers catch overflow along the way.
  const int32_t Power = User.SkillPower(F.Db, F.Random, Skill, F.Foe);
  EXPECT_GT(Power, 0);
}

TEST(BattleFormulas, SkillPowerSubtractsTheTargetsDefenceUnlessIgnored) {
  TActionFixture F;
  TLcfSkillItem& Skill = F.AddSkill(1, SkillNormal, ScopeOneEnemy);
  Skill.BasePower = 50;
  Skill.AttackInfluence = 0;
  Skill.SpiritInfluence = 3;
  Skill.Variance = 0;
  TTestFoe& User = F.NewFoe("Mage");
  User.Values[4] = 40;
  F.Foe.Values[4] = 80;
  // The spirit influence of 3 adds 3 to the base 50, and the target's spirit 80 takes exactly
  // those 3 back, leaving 50.
  EXPECT_EQ(User.SkillPower(F.Db, F.Random, Skill, F.Foe), 50);
  Skill.IgnoreDefense = true;
  // Ignoring defence keeps the 3 added points: 53.
  EXPECT_EQ(User.SkillPower(F.Db, F.Random, Skill, F.Foe), 53);
}

TEST(BattleFormulas, DamageSpreadsByTwoFifthsAroundItsValue) {
  TRandom Random(11);
  std::set<int64_t> Seen;
  // 40 spreads over 32..48, a width of 16 or two fifths of 40, so 17 integers; 2000 draws with
  // seed 11 are enough to see all of them.
  for (int32_t I = 0; I < 2000; ++I) Seen.insert(SpreadDamage(Random, 40));
  EXPECT_EQ(*Seen.begin(), 32);
  EXPECT_EQ(*Seen.rbegin(), 48);
  EXPECT_EQ(Seen.size(), 17u);
  // No damage still spreads by one either way of nothing: 0 or 1.
  for (int32_t I = 0; I < 50; ++I) EXPECT_GE(SpreadDamage(Random, 0), 0);
}

TEST(BattleFormulas, DefendingHalvesStrongDefenceQuartersAndNothingPassesTheCap) {
  struct TCase {
    bool Defending, Strong;
    int64_t Damage;
    int32_t Dealt;
  };
  // Defending halves 100 to 50, strong defence while defending quarters it to 25, and the flag
  // alone changes nothing. Damage over 999 is capped, even 2^40 with no overflow, and negative
  // damage becomes 0.
  const TCase Cases[] = {
      {false, false, 100, 100}, {true, false, 100, 50}, {true, true, 100, 25},
      {false, true, 100, 100},  {false, false, 5000, 999}, {true, false, 5000, 999},
      {false, false, -7, 0},    {false, false, int64_t(1) << 40, 999},
  };
  for (const TCase& C : Cases) {
    TActionFixture F;
    if (C.Defending) {
      F.Foe.Action.Kind = ActionBasic;
      F.Foe.Action.Basic = BasicDefend;
    }
    if (C.Strong) F.Foe.Flags.insert(FlagStrongDefense);
    EXPECT_EQ(DefendedDamage(F.Db, F.Foe, C.Damage), C.Dealt) << C.Damage << (C.Defending ? " defending" : "");
  }
}

// ---- Hits ---------------------------------------------------------------------------------------

TEST(BattleHits, AMissComesExactlyWhenTheDrawFallsUnderTheMissChance) {
  int32_t Misses = 0;
  for (uint64_t Seed = 0; Seed < 200; ++Seed) {
    TActionFixture F;
    TTestFoe& Attacker = F.NewFoe("Bat");
    TBattleAction Rules = F.Rules(Seed);
    // The miss draw comes first; hit rate 90 against equal agility misses 10 percent, which is
    // 1000 out of 10000.
    const bool Expected = F.Twin.Next(10000) < 1000;  // 10 percent
    Rules.ResolveHit(Attacker, F.Foe);
    const bool Missed = F.Stage.Lines[1] == "Slime dodges";
    EXPECT_EQ(Missed, Expected) << Seed;
    // Holds only because every hit deals at least 32 of the spread damage, so a hit always lowers
    // HP.
    EXPECT_EQ(F.Foe.Hp < 200, !Expected) << Seed;
    Misses += Missed;
  }
  // Makes sure at least one of the 200 seeds really takes the miss branch.
  EXPECT_GT(Misses, 0);
}

TEST(BattleHits, APlainHitDealsTheSpreadDamageWithItsLine) {
  TActionFixture F;
  TTestFoe& Attacker = F.NewFoe("Bat");
  Attacker.HitRate = 100;
  TBattleAction Rules = F.Rules(3);
  // Hit rate 100 leaves no chance of a miss, but the rules still take the draw, so the twin must
  // skip it too.
  F.Twin.Next(10000);  // the miss draw
  F.Twin.Next(10000);  // the critical draw
  // The spread draw comes third: 40 + Next(17) - 8 covers 32..48.
  const int32_t Damage = 40 + F.Twin.Next(17) - 8;
  Rules.ResolveHit(Attacker, F.Foe);
  EXPECT_EQ(F.Foe.Hp, 200 - Damage);
  EXPECT_EQ(F.Stage.Lines[1], "Slime  \x01" + std::to_string(Damage) + "\x01 damage dealt");
  EXPECT_EQ(F.Stage.Sounds, std::vector<ESystemSound>{ESystemSound::EnemyDamaged});
  // Damage to an enemy blinks it once and plays the enemy-damaged sound, with no screen shake.
  EXPECT_EQ(F.Stage.Blinks, 1);
}

TEST(BattleHits, AChargedCriticalDealsTripleAndUsesTheChargeUp) {
  TActionFixture F;
  TTestFoe& Attacker = F.NewFoe("Bat");
  Attacker.HitRate = 100;
  Attacker.Critical = 100;
  Attacker.Charged = true;
  F.SetAnnMaxHp(1000);
  F.Ann().Hp = 1000;
  TBattleAction Rules = F.Rules(5);
  F.Twin.Next(10000);
  F.Twin.Next(10000);
  // A charged critical triples 40 to 120, and two fifths of 120 is a width of 48, so 120 +
  // Next(49) - 24 covers 96..144.
  const int32_t Damage = 120 + F.Twin.Next(49) - 24;  // 40 x 3, spread 48
  Rules.ResolveHit(Attacker, F.Ann());
  EXPECT_EQ(F.Ann().Hp, 1000 - Damage);
  EXPECT_FALSE(Attacker.Charged);
  EXPECT_EQ(F.Stage.Lines[1], "A painful blow!");
  EXPECT_EQ(F.Stage.Lines[2], "Ann  \x01" + std::to_string(Damage) + "\x01 damage taken");
}

TEST(BattleHits, NoCriticalWithinASideOrThroughAGuard) {
  TActionFixture F;
  TTestFoe& Attacker = F.NewFoe("Bat");
  Attacker.Critical = 100;
  EXPECT_DOUBLE_EQ(CriticalChanceAgainst(F.Db, Attacker, F.Ann()), 100);
  // The attacker is an enemy and so is the main foe: no critical within one side, even at 100.
  EXPECT_DOUBLE_EQ(CriticalChanceAgainst(F.Db, Attacker, F.Foe), 0);
  TTestFoe Guarded;
  Guarded.Flags.insert(FlagPreventCritical);
  // A fresh test foe outside the troop is enough to check the guard flag against Ann's critical
  // chance.
  EXPECT_DOUBLE_EQ(CriticalChanceAgainst(F.Db, F.Ann(), Guarded), 0);
}

TEST(BattleHits, ADefeatedActorShakesTheScreenAndFallsWithItsLine) {
  TActionFixture F;
  F.Ann().Hp = 30;
  TBattleAction Rules = F.Rules();
  // The damage line goes on MessageLine, here 1, and the death line follows it.
  Rules.MessageLine = 1;
  // 40 against 30 HP stops at 0 rather than going below, adds the death state and shakes the
  // screen once.
  EXPECT_TRUE(Rules.DealDamage(F.Ann(), 40, 10, 100));
  EXPECT_EQ(F.Ann().Hp, 0);
  EXPECT_TRUE(F.Ann().HasState(TLcfgUnitItem::DeathState));
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Ann  \x01" "40\x01 damage taken", "Ann falls"}));
  EXPECT_EQ(F.Stage.Shakes, 1);
}

TEST(BattleHits, NoDamageShowsTheUnhurtLineAndNoShake) {
  TActionFixture F;
  TBattleAction Rules = F.Rules();
  Rules.MessageLine = 1;
  // Negative damage counts as none: HP stays at Ann's 100 and the call still reports an effect.
  EXPECT_TRUE(Rules.DealDamage(F.Ann(), -5, 10, 100));
  EXPECT_EQ(F.Ann().Hp, 100);
  EXPECT_EQ(F.Stage.Lines[1], "Ann takes no damage");
  EXPECT_EQ(F.Stage.Shakes, 0);
}

// ---- Skills -------------------------------------------------------------------------------------

TEST(BattleSkills, ARevivalWithoutHpEffectBringsBackThePowerAsAShareOfMaxHp) {
  TActionFixture F;
  F.SetAnnMaxHp(200);
  TLcfSkillItem& Skill = F.AddSkill(1, SkillNormal, ScopeOneAlly);
  // With no influence or variance the power is exactly 30, and with no HP effect it is read as a
  // percentage: 30 percent of max HP 200 is 60.
  Skill.BasePower = 30;
  Skill.AttackInfluence = Skill.SpiritInfluence = Skill.Variance = 0;
  // Entry 0 of the set marks the first state, the death state, so the skill removes death.
  Skill.StateSet = {1};
  TBattleAction Rules = F.Rules();
  F.Ann().AddState(F.BattleWorld(), TLcfgUnitItem::DeathState);
  ASSERT_EQ(F.Ann().Hp, 0);
  F.Foe.Action.SkillId = 1;
  Rules.ApplySkillToTarget(F.Foe, F.Ann());
  EXPECT_EQ(F.Ann().Hp, 60);
  // A revival shows only the recovery message, with no HP line for the 60 regained.
  EXPECT_EQ(F.Stage.Shown, std::vector<std::string>{"Ann rises"});
}

TEST(BattleSkills, AStateAlreadyPresentCountsAsAnEffect) {
  struct TCase {
    std::string Already;
    std::vector<std::string> Shown;
  };
  const TCase Cases[] = {
      {" is already asleep", {"Slime is already asleep"}},
      {"", {}},  // quiet, and still no failure line
  };
  for (const TCase& C : Cases) {
    TActionFixture F;
    F.AddState(2, 50).AlreadyMessage = C.Already;
    TLcfSkillItem& Skill = F.AddSkill(1, SkillNormal, ScopeOneEnemy);
    // Entry 1 marks the second state, the one added as id 2.
    Skill.StateSet = {0, 1};
    TTestFoe& User = F.NewFoe("Mage");
    User.Action.SkillId = 1;
    TBattleAction Rules = F.Rules();
    F.Foe.AddState(F.BattleWorld(), 2);
    Rules.ApplySkillToTarget(User, F.Foe);
    EXPECT_EQ(F.Stage.Shown, C.Shown) << C.Already;
  }
}

TEST(BattleSkills, AStateThatDoesNotTakeShowsTheSkillsFailureLine) {
  TActionFixture F;
  TLcfStatusItem& Sleep = F.AddState(2, 50);
  // StateRank always answers 0, so this chance is the one that decides, and 0 never takes.
  Sleep.ChanceA = 0;  // the target's rank A never takes it
  TLcfSkillItem& Skill = F.AddSkill(1, SkillNormal, ScopeOneEnemy);
  Skill.StateSet = {0, 1};
  // The index counts from 0 into the four failure messages: 1 picks SkillFailure2, " is unmoved".
  Skill.FailureMessage = 1;
  TTestFoe& User = F.NewFoe("Mage");
  User.Action.SkillId = 1;
  TBattleAction Rules = F.Rules();
  Rules.ApplySkillToTarget(User, F.Foe);
  EXPECT_FALSE(F.Foe.HasState(2));
  EXPECT_EQ(F.Stage.Shown, std::vector<std::string>{"Slime is unmoved"});
}

TEST(BattleSkills, HealingAndDrainingShowTheirAmounts) {
  TActionFixture F;
  TBattleAction Rules = F.Rules();
  F.Ann().Hp = 50;
  EXPECT_TRUE(Rules.HealHp(F.Ann(), 30, 100));
  EXPECT_EQ(F.Ann().Hp, 80);
  F.Ann().Hp = 90;
  // 90 + 30 would pass the max of 100, so only the 10 that fit is added and shown.
  EXPECT_TRUE(Rules.HealHp(F.Ann(), 30, 100));  // only what fits is shown
  // Healing 0 changes nothing, shows no line and reports no effect.
  EXPECT_FALSE(Rules.HealHp(F.Ann(), 0, 100));
  F.Foe.Hp = 20;
  // The foe has only 20, so only 20 moves; Ann is already at her max of 100 and stays there.
  EXPECT_TRUE(Rules.AbsorbHp(F.Ann(), F.Foe, 100, 50));  // no more than the target has
  EXPECT_EQ(F.Foe.Hp, 0);
  EXPECT_EQ(F.Ann().Hp, 100);
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Ann  HP- \x01" "30\x01 recovered", "Ann  HP- \x01" "10\x01 recovered",
                                                     "Slime  HP ?\x01" "20\x01 drained", "Slime is defeated"}));
  // The drain kills the foe, which shows its death line and starts one fade-out.
  EXPECT_EQ(F.Stage.FadeOuts, 1);
}

TEST(BattleSkills, ParametersAndResistancesMoveWithTheirLines) {
  TActionFixture F;
  F.Db.Attributes.GetOrCreate(1).Name = "Fire";
  TBattleAction Rules = F.Rules();
  EXPECT_TRUE(Rules.LowerStat(F.Foe, StatAttack, 100, 30));
  // Lowering by 30 takes attack 100 down to 70.
  EXPECT_EQ(F.Foe.Attack(F.Db), 70);
  EXPECT_TRUE(Rules.LowerResistance(F.Foe, 1, 100));
  EXPECT_FALSE(Rules.LowerResistance(F.Foe, 1, 100));  // one step at most
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Slime  ATK- \x01" "30\x01 down", "Slime--Fire weaker"}));
}

// ---- Other actions ------------------------------------------------------------------------------

TEST(BattleActions, TheQuietBasicActionsAnnounceThemselves) {
  TActionFixture F;
  F.Db.Vocabulary.Defends = " defends";
  F.Db.Vocabulary.ChargesUp = " gathers strength";
  F.Db.Vocabulary.EnemyEscapes = " runs away";
  TBattleAction Rules = F.Rules();
  F.Foe.Action.Kind = ActionBasic;
  // Each basic action shows only its own line; charging sets Charged, and escaping removes the foe
  // and fades it out.
  for (uint8_t Basic : {BasicDefend, BasicCharge, BasicEscape}) {
    F.Foe.Action.Basic = Basic;
    Rules.DoAction(F.Foe);
  }
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Slime defends", "Slime gathers strength", "Slime runs away"}));
  EXPECT_TRUE(F.Foe.Charged);
  EXPECT_FALSE(F.Foe.Present);
  EXPECT_EQ(F.Stage.FadeOuts, 1);
}

TEST(BattleActions, AMedicineNamesItsUserAndHealsTheChosenMember) {
  TActionFixture F;
  TLcfItemItem& Potion = F.AddItem(1, ItemMedicine);
  Potion.Name = "Potion";
  // 40 + 25 gives the 65 expected below; the party holds two potions, so the item is in stock.
  Potion.HpAmount = 25;
  F.State->Party.GainItem(1, 2);
  F.Ann().Hp = 40;
  F.Ann().Action = {};
  F.Ann().Action.Kind = ActionItem;
  F.Ann().Action.ItemId = 1;
  F.Ann().Action.TargetKind = TargetMember;
  TBattleAction Rules = F.Rules();
  Rules.DoAction(F.Ann());
  EXPECT_EQ(F.Ann().Hp, 65);
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Ann  Potion used", "Ann  HP- \x01" "25\x01 recovered"}));
  // Using an item plays only the item-use sound, with no sound for the healing.
  EXPECT_EQ(F.Stage.Sounds, std::vector<ESystemSound>{ESystemSound::ItemUse});
}

TEST(BattleActions, AnEnemyAttackAnnouncesPlaysTheAttackAndStrikesTwiceWithTheFlag) {
  for (const bool Twice : {false, true}) {
    TActionFixture F;
    F.SetAnnMaxHp(1000);
    F.Ann().Hp = 1000;
    F.Foe.HitRate = 100;
    if (Twice) F.Foe.Flags.insert(FlagAttackTwice);
    F.Foe.Action.Kind = ActionBasic;
    F.Foe.Action.Basic = BasicAttack;
    F.Foe.Action.TargetKind = TargetMember;
    // Index 0 in the party is Ann, the only member.
    F.Foe.Action.TargetIndex = 0;
    TBattleAction Rules = F.Rules();
    Rules.DoAction(F.Foe);
    const size_t Hits = Twice ? 2 : 1;
    // One announcement line plus one damage line for each hit.
    ASSERT_EQ(F.Stage.Shown.size(), 1 + Hits);
    EXPECT_EQ(F.Stage.Log[0], "line 0: Slime attacks!");
    // The enemy attack plays animation 0 on target -2, then waits 20 to 40 and waits for the
    // animation to end.
    EXPECT_EQ(F.Stage.Log[1], "animation 0 on -2");
    EXPECT_EQ(F.Stage.Log[2], "wait 20 40");
    EXPECT_EQ(F.Stage.Log[3], "animation over");
    // Every hit on an actor shakes the screen, so the shakes count the hits. Ann's 1000 HP
    // outlasts two hits of at most 48.
    EXPECT_EQ(F.Stage.Shakes, int32_t(Hits));
    EXPECT_LT(F.Ann().Hp, 1000);
  }
}

// An actor's attack shows the animation of its weapon, or its own bare-handed one; with two
// weapons the second hand's animation follows once the first is over.
TEST(BattleActions, AnActorsAttackPlaysItsWeaponsAnimationsOnTheTarget) {
  struct TCase {
    bool TwoWeapons;
    int32_t Weapon, OffHand;
    std::vector<std::string> Animations;
  };
  const TCase Cases[] = {
      {false, 0, 0, {"animation 9 on 0"}},
      {false, 1, 0, {"animation 5 on 0"}},
      {true, 1, 2, {"animation 5 on 0", "animation over", "animation 6 on 0"}},
  };
  for (const TCase& Case : Cases) {
    TActionFixture F;
    F.Db.Actors.ItemById(1).UnarmedAnimation = 9;
    F.Db.Actors.ItemById(1).TwoWeapons = Case.TwoWeapons;
    F.AddItem(1, ItemWeapon).Animation = 5;
    F.AddItem(2, ItemWeapon).Animation = 6;
    F.Ann().SetEquipmentRaw(F.Db, SlotWeapon, Case.Weapon);
    F.Ann().SetEquipmentRaw(F.Db, SlotShield, Case.OffHand);
    F.Ann().Action = {};
    F.Ann().Action.Kind = ActionBasic;
    F.Ann().Action.Basic = BasicAttack;
    F.Ann().Action.TargetKind = TargetEnemy;
    F.Ann().Action.TargetIndex = 0;
    TBattleAction Rules = F.Rules();
    Rules.DoAction(F.Ann());
    std::vector<std::string> Played;
    for (const std::string& Entry : F.Stage.Log) {
      // Stops at the first wait, so only the animations played before the damage is shown are
      // collected.
      if (Entry == "wait 20 40") break;
      if (Entry.starts_with("animation")) Played.push_back(Entry);
    }
    EXPECT_EQ(Played, Case.Animations) << Case.Weapon << " " << Case.OffHand;
  }
}

// A switch skill or a switch item turns its switch on with its sound; the skill costs its SP.
TEST(BattleActions, SwitchSkillsAndItemsTurnTheirSwitchOn) {
  TActionFixture F;
  TLcfSkillItem& Skill = F.AddSkill(1, SkillSwitch, ScopeSelf);
  Skill.SwitchId = 3;
  Skill.SpCost = 5;
  TLcfItemItem& Bell = F.AddItem(1, ItemSwitch);
  Bell.SwitchId = 4;
  F.State->Party.GainItem(1, 1);
  // 20 SP is enough for the cost of 5 and leaves the 15 checked below.
  F.Ann().Sp = 20;
  F.Ann().Action = {};
  F.Ann().Action.Kind = ActionSkill;
  F.Ann().Action.SkillId = 1;
  TBattleAction Rules = F.Rules();
  Rules.DoAction(F.Ann());
  EXPECT_EQ(F.State->System.GetSwitch(3), 1);
  EXPECT_EQ(F.Ann().Sp, 15);
  // The skill's sound goes through PlaySound, which leaves "sound" in Log and nothing in Sounds.
  EXPECT_NE(std::find(F.Stage.Log.begin(), F.Stage.Log.end(), "sound"), F.Stage.Log.end());
  F.Ann().Action = {};
  F.Ann().Action.Kind = ActionItem;
  F.Ann().Action.ItemId = 1;
  // The same rules object serves a second action; the switch item plays only the item-use sound.
  Rules.DoAction(F.Ann());
  EXPECT_EQ(F.State->System.GetSwitch(4), 1);
  EXPECT_EQ(F.Stage.Sounds, std::vector<ESystemSound>{ESystemSound::ItemUse});
}

TEST(BattleActions, AnAttackOnAFallenTargetDoesNothing) {
  TActionFixture F;
  F.Ann().Hp = 0;
  F.Foe.Action.Kind = ActionBasic;
  F.Foe.Action.TargetKind = TargetMember;
  TBattleAction Rules = F.Rules();
  Rules.DoAction(F.Foe);
  // A fallen target stops the action before any line, animation or wait reaches the stage.
  EXPECT_TRUE(F.Stage.Log.empty());
}

TEST(BattleActions, SelfDestructionVanishesAndStrikesEveryLivingMember) {
  TActionFixture F;
  F.Db.Vocabulary.SelfDestructs = " explodes";
  F.SetAnnMaxHp(1000);
  F.Ann().Hp = 1000;
  TBattleAction Rules = F.Rules();
  // Self-destruction takes no miss or critical draw, so the first draw is the spread: 80 +
  // Next(33) - 16, as two fifths of 80 is 32.
  const int32_t Damage = 80 + F.Twin.Next(33) - 16;  // attack 100 less half of defence 40
  F.Foe.Action.Kind = ActionBasic;
  F.Foe.Action.Basic = BasicSelfDestruct;
  Rules.DoAction(F.Foe);
  EXPECT_FALSE(F.Foe.Present);
  EXPECT_EQ(F.Stage.Bursts, 1);
  EXPECT_EQ(F.Ann().Hp, 1000 - Damage);
  // Only the explosion line and the damage on Ann show; the bursting foe gets no death line.
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Slime explodes", "Ann  \x01" + std::to_string(Damage) + "\x01 damage taken"}));
}

TEST(BattleActions, TransformingAnnouncesAndAsksTheStageForTheNewRecord) {
  TActionFixture F;
  F.Db.Vocabulary.EnemyTransforms = " changes shape";
  F.Foe.Action.Kind = ActionTransform;
  F.Foe.Action.TransformId = 9;
  TBattleAction Rules = F.Rules();
  Rules.DoAction(F.Foe);
  EXPECT_EQ(F.Stage.Shown, std::vector<std::string>{"Slime changes shape"});
  // The rules leave the new record to the stage and pass it the id from the action.
  EXPECT_EQ(F.Stage.Transforms, std::vector<int32_t>{9});
}

TEST(BattleActions, ASkillItemWhoseSkillFailsShowsTheSkillsFailureLine) {
  TActionFixture F;
  F.AddState(2, 50).ChanceA = 0;
  TLcfSkillItem& Skill = F.AddSkill(3, SkillNormal, ScopeOneEnemy);
  Skill.StateSet = {0, 1};
  // A cost that should go unpaid, as the item pays for the skill.
  Skill.SpCost = 5;
  TLcfItemItem& Scroll = F.AddItem(1, ItemSkill);
  Scroll.Name = "Scroll";
  Scroll.SkillId = 3;
  F.State->Party.GainItem(1, 1);
  F.Ann().Action = {};
  F.Ann().Action.Kind = ActionItem;
  F.Ann().Action.ItemId = 1;
  F.Ann().Action.TargetKind = TargetEnemy;
  TBattleAction Rules = F.Rules();
  Rules.DoAction(F.Ann());
  EXPECT_EQ(F.Ann().Sp, 20);  // an item spends no SP
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Ann  Scroll used", "Slime resists"}));
  EXPECT_EQ(F.Stage.Lines[1], "Slime resists");
}

// ---- States each turn ---------------------------------------------------------------------------

TEST(BattleStates, APoisonNeverKillsAndSaysSoEachTurn) {
  TActionFixture F;
  TLcfStatusItem& Poison = F.AddState(2, 50);
  // 500 is far beyond Ann's HP of 100, yet the turn damage stops at 1 HP.
  Poison.TurnHpAmount = 500;
  Poison.TurnMessage = " is hurt by poison";
  TBattleAction Rules = F.Rules();
  F.Ann().AddState(F.BattleWorld(), 2);
  Rules.ProcessStates(F.Ann());
  EXPECT_EQ(F.Ann().Hp, 1);
  // The count starts at 1 when the state is added and grows by one each processed turn.
  EXPECT_EQ(F.Ann().GetStateTurns(2), 2);
  EXPECT_EQ(F.Stage.Shown, std::vector<std::string>{"Ann is hurt by poison"});
}

TEST(BattleStates, AStateOutlastingItsHoldMayWearOffWithItsMessage) {
  TActionFixture F;
  TLcfStatusItem& Sleep = F.AddState(2, 50);
  // With a hold of 1, recovery can come only after the first turn; the chance of 100 makes it
  // certain then.
  Sleep.HoldTurns = 1;
  Sleep.RecoveryChance = 100;
  Sleep.RecoveryMessage = " wakes up";
  Sleep.TurnMessage = " sleeps";
  TBattleAction Rules = F.Rules();
  F.Ann().AddState(F.BattleWorld(), 2);
  Rules.ProcessStates(F.Ann());  // turn 1 is within its hold: it grows to 2
  EXPECT_TRUE(F.Ann().HasState(2));
  Rules.ProcessStates(F.Ann());
  EXPECT_FALSE(F.Ann().HasState(2));
  // The first turn shows the turn message and the second shows only the recovery message.
  EXPECT_EQ(F.Stage.Shown, (std::vector<std::string>{"Ann sleeps", "Ann wakes up"}));
}

}  // namespace
