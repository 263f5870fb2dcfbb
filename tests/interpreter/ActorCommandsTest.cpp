// The actor commands on a small game of three actors, two of them in the party: the three
// target forms, experience and levels with their news, parameters, skills, equipment with the
// two-weapon rule, HP, SP, conditions, recovery, damage, and names and looks.
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "state/BattlerFixture.h"

namespace {

// Command codes of the event lines under test.
constexpr int32_t ExpCode = 10410, LevelCode = 10420, ParamsCode = 10430, SkillsCode = 10440, EquipCode = 10450;
constexpr int32_t HpCode = 10460, SpCode = 10470, ConditionCode = 10480, RecoveryCode = 10490, DamageCode = 10500;
constexpr int32_t NameCode = 10610, TitleCode = 10620, SpriteCode = 10630, FaceCode = 10640;
// Item ids entered into the database by the fixture.
constexpr int32_t Sword = 1, Dagger = 2, Greatsword = 3, Shield = 4, Helmet = 5, Axe = 6;
// Ids in separate tables: Poison is a state, Heal and Fire are skills.
constexpr int32_t Poison = 2, Heal = 1, Fire = 2;
// Values of the first parameter, which picks who the command acts on.
constexpr int32_t WholeParty = 0, OneActor = 1, ActorInVariable = 2;
// Values of the direction parameter.
constexpr int32_t Gain = 0, Lose = 1;

// An event line with the given code, parameters and text, and 0 in its second field.
TLcfEventScriptLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "") {
  return {Code, 0, std::move(Text), std::move(Params)};
}
// A command on actor Id by a constant amount: target, id, gain or lose, the amount, then Rest.
TLcfEventScriptLine OnActor(int32_t Code, int32_t Id, int32_t Direction, int32_t Amount,
                            std::vector<int32_t> Rest = {}) {
  // The 0 before the amount marks it as a constant; 1 there makes the amount a variable id, as the
  // Lose experience test shows.
  std::vector<int32_t> Params{OneActor, Id, Direction, 0, Amount};
  Params.insert(Params.end(), Rest.begin(), Rest.end());
  return Line(Code, Params);
}

}  // namespace

// Ann and Bob in the party, Cid outside it; flat curves (HP 100, SP 20, attack 80, defense 40,
// spirit 30, agility 50), experience 30 for level 2 and 84 for level 3, and Heal learned at 2.
class ActorCommandsTest : public ScriptTest {
 protected:
  // Three actors with the same curves, each learning Heal at level 2; Death and Poison get
  // priorities, the items their types, and Greatsword is two-handed.
  ActorCommandsTest() {
    for (const auto& [Id, Name] : {std::pair{1, "Ann"}, std::pair{2, "Bob"}, std::pair{3, "Cid"}}) {
      TLcfPlayerItem& Actor = Game.Database.Actors.GetOrCreate(Id);
      Actor.Name = Name;
      Actor.Title = "Nobody";
      Actor.CharSetName = Name;
      Actor.FaceName = Name;
      Actor.MaxLevel = 99;
      TBattlerFixture::SetFlatCurves(Actor);
      TLcfPlayerLearningItem& Learning = Actor.Learning.GetOrCreate(1);
      Learning.Level = 2;
      Learning.SkillId = Heal;
    }
    Game.Database.Skills.GetOrCreate(Heal).Name = "Heal";
    Game.Database.Skills.GetOrCreate(Fire).Name = "Fire";
    Game.Database.Vocabulary.LevelTerm = "Lv";
    Game.Database.Vocabulary.LevelUp = "up!";
    Game.Database.Vocabulary.SkillLearned = " learned";
    Game.Database.States.GetOrCreate(TLcfStatusItem::DeathId).Priority = 100;
    Game.Database.States.GetOrCreate(Poison).Priority = 50;
    const std::pair<int32_t, uint8_t> Items[] = {{Sword, ItemWeapon}, {Dagger, ItemWeapon}, {Greatsword, ItemWeapon},
                                                 {Shield, ItemShield}, {Helmet, ItemHelmet}, {Axe, ItemWeapon}};
    for (const auto& [Id, Type] : Items) Game.Database.Items.GetOrCreate(Id).ItemType = Type;
    Game.Database.Items.ItemById(Greatsword).TwoHanded = 1;
    // Builds the game actors from the database entries made above.
    Actors().Reset(Game.Database);
    Party().Members = {1, 2};
  }

  TLcfgPlayerItem& Actor(int32_t Id) { return Actors().ItemById(Id); }
  // Current HP of Ann, Bob and Cid, for comparing with a case in one check.
  std::vector<int32_t> Hps() { return {Actor(1).Hp, Actor(2).Hp, Actor(3).Hp}; }

  // Runs one line without the frame around it: the message pool keeps what the line put there.
  void StepOnce(const TLcfEventScriptLine& L) {
    StartMap({L});
    TScriptWorld W = World();
    // One Step runs the line only, so nothing takes the pooled news off the pool.
    TLcfgScripter(W, Game.State->Interpreter).Step();
  }
  std::vector<std::string> PooledLines() {
    std::vector<std::string> Lines;
    while (Pool.Count() > 0) Lines.push_back(Pool.Pop());
    return Lines;
  }
};

// ---- Targets -----------------------------------------------------------------------------------

TEST_F(ActorCommandsTest, TargetsThePartyOneActorOrTheActorInAVariable) {
  struct TCase {
    int32_t Target, Id;
    std::vector<int32_t> Expected;
  };
  const TCase Cases[] = {
      {WholeParty, 0, {90, 90, 100}},
      {OneActor, 3, {100, 100, 90}},
      {ActorInVariable, 4, {100, 90, 100}},
      {3, 1, {100, 100, 100}},  // no such target form
  };
  // Variable 4 holds 2, so the ActorInVariable case hits Bob.
  System().SetVariable(4, 2);
  int Checks = 0;
  for (const TCase& Case : Cases) {
    for (int32_t Id = 1; Id <= 3; ++Id) Actor(Id).Hp = 100;
    Run({Line(HpCode, {Case.Target, Case.Id, Lose, 0, 10})});
    EXPECT_EQ(Hps(), Case.Expected) << "target " << Case.Target;
    // Every command makes one game-over check, even one whose target form matches no one.
    EXPECT_EQ(Services.GameOverChecks, ++Checks) << "one check per command";
  }
}

TEST_F(ActorCommandsTest, AnEmptyPartyIsNoTarget) {
  Party().Members.clear();
  // An empty party takes no damage, yet the command still makes its check.
  Run({Line(HpCode, {WholeParty, 0, Lose, 0, 10})});
  EXPECT_EQ(Hps(), (std::vector<int32_t>{100, 100, 100}));
  EXPECT_EQ(Services.GameOverChecks, 1);
}

TEST_F(ActorCommandsTest, OutsideTheMapTheGameOverCheckIsLeftToItsScene) {
  // With the battle scene set, the HP loss with the kill flag still takes Ann to 0, but no check
  // is made.
  System().SceneId = TLcfgParty::BattleScene;
  StepOnce(OnActor(HpCode, 1, Lose, 500, {1}));
  EXPECT_EQ(Actor(1).Hp, 0);
  EXPECT_EQ(Services.GameOverChecks, 0);
}

TEST_F(ActorCommandsTest, MissingActorRaises) {
  // Actor 9 is not in the database; variable 1 holding 0 names no actor either.
  EXPECT_THROW(Run({OnActor(HpCode, 9, Gain, 1)}), ELcfError);
  System().SetVariable(1, 0);
  EXPECT_THROW(Run({Line(HpCode, {ActorInVariable, 1, Gain, 0, 1})}), ELcfError);
}

// ---- Experience and level ----------------------------------------------------------------------

// With p5 set the news waits in the message pool: each actor's level, the skills learned, and an
// empty line that ends the actor's page.
TEST_F(ActorCommandsTest, LevelUpNewsGoesToTheMessagePoolWhenAnnounced) {
  // The 1 after the amount asks for news; 100 experience passes the 84 needed for level 3.
  StepOnce(Line(ExpCode, {WholeParty, 0, Gain, 0, 100, 1}));
  EXPECT_EQ(Actor(1).Level, 3);
  EXPECT_EQ(Actor(2).Level, 3);
  EXPECT_EQ(PooledLines(), (std::vector<std::string>{"Ann  Lv\x01" "3\x01up!", "Heal learned", "",
                                                     "Bob  Lv\x01" "3\x01up!", "Heal learned", ""}));

  // Level gain of 2 takes Cid from 1 to 3, and his news is pooled the same way.
  StepOnce(OnActor(LevelCode, 3, Gain, 2, {1}));
  EXPECT_EQ(Actor(3).Level, 3);
  EXPECT_EQ(PooledLines(), (std::vector<std::string>{"Cid  Lv\x01" "3\x01up!", "Heal learned", ""}));
}

TEST_F(ActorCommandsTest, LevelUpWithoutAnnouncingIsSilent) {
  // No news flag: exactly 30 experience reaches level 2 and Heal is learned without any pooled
  // line.
  StepOnce(OnActor(ExpCode, 1, Gain, 30));
  StepOnce(OnActor(LevelCode, 2, Gain, 4));
  EXPECT_EQ(Actor(1).Level, 2);
  EXPECT_EQ(Actor(2).Level, 5);
  EXPECT_TRUE(Actor(1).KnowsSkill(Heal));
  EXPECT_EQ(Pool.Count(), 0);
}

// The pooled news is shown by the map once the script lets it.
TEST_F(ActorCommandsTest, AnnouncedNewsIsShownOnTheMap) {
  // After this run the map's message window exists and the pool has been emptied into it.
  Run({OnActor(ExpCode, 1, Gain, 30, {1})}, 2);
  EXPECT_TRUE(Message.Exists());
  EXPECT_EQ(Pool.Count(), 0);
}

TEST_F(ActorCommandsTest, LosingExperienceAndLevels) {
  // 200 experience gives level 4; losing the 120 in variable 3 leaves 80, between 30 and 84, so
  // level 2.
  Actor(1).GainExp(Game.Database, 200, nullptr);
  ASSERT_EQ(Actor(1).Level, 4);
  System().SetVariable(3, 120);
  Run({Line(ExpCode, {OneActor, 1, Lose, 1, 3})});
  EXPECT_EQ(Actor(1).Exp, 80);
  EXPECT_EQ(Actor(1).Level, 2);
  // Losing 5 levels from level 2 stops at level 1.
  Run({OnActor(LevelCode, 1, Lose, 5)});
  EXPECT_EQ(Actor(1).Level, 1);
  EXPECT_TRUE(Actor(1).KnowsSkill(Heal)) << "skills learned stay";
}

// ---- Parameters and skills ---------------------------------------------------------------------

TEST_F(ActorCommandsTest, ParameterBonusesMoveWithin999AndCutHp) {
  // Parameter lines take a parameter id, then 0 for a constant or 1 for a variable, then the
  // amount.
  Run({Line(ParamsCode, {OneActor, 1, Gain, ParamAttack, 0, 10})});
  EXPECT_EQ(Actor(1).AttackBonus, 10);
  // Max HP 100 less 60 is 40, and the current HP is cut to the new maximum.
  Run({Line(ParamsCode, {OneActor, 1, Lose, ParamMaxHp, 0, 60})});
  EXPECT_EQ(Actor(1).MaxHpBonus, -60);
  EXPECT_EQ(Actor(1).Hp, 40);
  // Losing the most negative amount a variable holds is a gain of the most there is.
  System().SetVariable(2, INT_MIN);
  // Variable 2 holds INT_MIN; negating it cannot fit in int32, yet the result is still the largest
  // bonus.
  Run({Line(ParamsCode, {OneActor, 1, Lose, ParamSpirit, 1, 2})});
  EXPECT_EQ(Actor(1).SpiritBonus, TLcfgPlayerItem::MaxBonus);
}

TEST_F(ActorCommandsTest, SkillsLearnedAndForgotten) {
  System().SetVariable(6, Fire);
  // The skill id comes from variable 6, and the whole party learns it.
  Run({Line(SkillsCode, {WholeParty, 0, Gain, 1, 6})});
  EXPECT_TRUE(Actor(1).KnowsSkill(Fire));
  EXPECT_TRUE(Actor(2).KnowsSkill(Fire));
  // Forgetting on one actor leaves the others' skills alone.
  Run({OnActor(SkillsCode, 1, Lose, Fire)});
  EXPECT_FALSE(Actor(1).KnowsSkill(Fire));
  EXPECT_TRUE(Actor(2).KnowsSkill(Fire));
}

TEST_F(ActorCommandsTest, LearningASkillTheDatabaseLacksRaises) {
  try {
    // Skill 40 is not in the database, so the line raises and nothing is learned.
    Run({OnActor(SkillsCode, 1, Gain, 40)});
    FAIL() << "no error";
  } catch (const ELcfError& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Skill");
  }
  EXPECT_FALSE(Actor(1).KnowsSkill(40));
}

// ---- Equipment ---------------------------------------------------------------------------------

// A weapon goes into the second hand only for a two-weapon actor whose first hand holds a
// one-handed weapon and whose second hand is free, and only when the new weapon is one-handed.
TEST_F(ActorCommandsTest, EquipmentWithTheTwoWeaponRule) {
  struct TCase {
    const char* Name;
    bool TwoWeapons;
    int32_t First, Second, Item;
    int32_t ExpectedFirst, ExpectedSecond;
  };
  const TCase Cases[] = {
      {"second hand", true, Sword, 0, Dagger, Sword, Dagger},
      {"empty hands", true, 0, 0, Dagger, Dagger, 0},
      {"both hands full", true, Sword, Dagger, Axe, Axe, Dagger},
      {"two-handed held", true, Greatsword, 0, Dagger, Dagger, 0},
      {"two-handed new", true, Sword, 0, Greatsword, Greatsword, 0},
      {"one weapon", false, Sword, 0, Dagger, Dagger, 0},
      {"shield", false, Sword, 0, Shield, Sword, Shield},
      {"two-handed over a shield", false, 0, Shield, Greatsword, Greatsword, 0},
  };
  for (const TCase& Case : Cases) {
    // The two-weapon flag is set on the database actor; Ann's game actor reads it when equipping.
    Game.Database.Actors.ItemById(1).TwoWeapons = Case.TwoWeapons;
    TLcfgPlayerItem& Ann = Actor(1);
    // Clearing every item first makes the held-count check see only what this case gave.
    for (int32_t Id = Sword; Id <= Axe; ++Id) Party().LoseItem(Id, TLcfgPartyInfo::MaxItemCount);
    Ann.Equipment = {};
    // SetEquipmentRaw places the starting weapons without touching the party's items.
    Ann.SetEquipmentRaw(Game.Database, SlotWeapon, Case.First);
    Ann.SetEquipmentRaw(Game.Database, SlotShield, Case.Second);
    Party().GainItem(Case.Item, 1);
    Run({OnActor(EquipCode, 1, Gain, Case.Item)});
    EXPECT_EQ(Ann.EquipmentAt(SlotWeapon), Case.ExpectedFirst) << Case.Name;
    EXPECT_EQ(Ann.EquipmentAt(SlotShield), Case.ExpectedSecond) << Case.Name;
    // The single copy given is always taken from the party, whichever slot it lands in.
    EXPECT_EQ(Party().HeldCount(Case.Item), 0) << Case.Name;
  }
}

TEST_F(ActorCommandsTest, EquipTakesTheSlotOfTheItemsType) {
  Party().GainItem(Helmet, 2);
  // Two helmets, one for each party member; both are used up.
  Run({Line(EquipCode, {WholeParty, 0, Gain, 0, Helmet})});
  EXPECT_EQ(Actor(1).EquipmentAt(SlotHelmet), Helmet);
  EXPECT_EQ(Actor(2).EquipmentAt(SlotHelmet), Helmet);
  EXPECT_EQ(Party().HeldCount(Helmet), 0);
  // Item 40 is not in the database.
  EXPECT_THROW(Run({OnActor(EquipCode, 1, Gain, 40)}), ELcfError);
}

TEST_F(ActorCommandsTest, UnequipOneSlotOrEverySlot) {
  TLcfgPlayerItem& Ann = Actor(1);
  Ann.Equipment = {Sword, Shield, 0, Helmet, 0};
  // Losing equipment names a slot, and the item goes back to the party.
  Run({Line(EquipCode, {OneActor, 1, Lose, SlotHelmet})});
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{Sword, Shield, 0, 0, 0}));
  EXPECT_EQ(Party().HeldCount(Helmet), 1);
  // Slot 5 lies past the last slot and clears every slot, returning each item.
  Run({Line(EquipCode, {OneActor, 1, Lose, 5})});
  EXPECT_EQ(Ann.Equipment, (std::array<uint16_t, SlotCount>{}));
  EXPECT_EQ(Party().HeldCount(Sword), 1);
  EXPECT_EQ(Party().HeldCount(Shield), 1);
}

// ---- HP, SP, conditions, recovery --------------------------------------------------------------

TEST_F(ActorCommandsTest, HpChangesWithAndWithoutDeath) {
  struct TCase {
    int32_t Hp, Direction, Amount, Kills, ExpectedHp;
    bool Dead;
  };
  // Killing sets Death when HP reaches 0; without the kill flag a loss stops at 1; gains stop at
  // max HP 100; an actor at 0 HP gains nothing.
  const TCase Cases[] = {
      {100, Lose, 150, 1, 0, true},
      {100, Lose, 150, 0, 1, false},
      {100, Lose, 99, 1, 1, false},
      {50, Gain, 500, 0, 100, false},
      {0, Gain, 30, 0, 0, false},  // nothing revives
  };
  for (const TCase& Case : Cases) {
    TLcfgPlayerItem& Ann = Actor(1);
    // Clearing the states keeps Death from one case out of the next.
    Ann.StateTurns.clear();
    Ann.Hp = Case.Hp;
    Run({OnActor(HpCode, 1, Case.Direction, Case.Amount, {Case.Kills})});
    const std::string Name = std::to_string(Case.Hp) + (Case.Direction == Gain ? " + " : " - ") +
                             std::to_string(Case.Amount) + (Case.Kills ? " killing" : "");
    EXPECT_EQ(Ann.Hp, Case.ExpectedHp) << Name;
    EXPECT_EQ(Ann.HasState(TLcfStatusItem::DeathId), Case.Dead) << Name;
  }
}

TEST_F(ActorCommandsTest, SpStaysWithin0AndMax) {
  Actor(1).Sp = 5;
  // SP stops at 0 and, after the gain, at the max of 20.
  Run({OnActor(SpCode, 1, Lose, 8)});
  EXPECT_EQ(Actor(1).Sp, 0);
  Run({OnActor(SpCode, 1, Gain, 80)});
  EXPECT_EQ(Actor(1).Sp, 20);
}

TEST_F(ActorCommandsTest, ConditionsAndFullRecovery) {
  Run({Line(ConditionCode, {WholeParty, 0, Gain, Poison})});
  EXPECT_TRUE(Actor(1).HasState(Poison));
  EXPECT_TRUE(Actor(2).HasState(Poison));
  Run({Line(ConditionCode, {OneActor, 2, Lose, Poison})});
  EXPECT_FALSE(Actor(2).HasState(Poison));

  Actor(1).Hp = 3;
  Actor(1).Sp = 0;
  // Recovery removes Poison and fills HP and SP to their maximums.
  Run({Line(RecoveryCode, {OneActor, 1})});
  EXPECT_FALSE(Actor(1).HasState(Poison));
  EXPECT_EQ(Actor(1).Hp, 100);
  EXPECT_EQ(Actor(1).Sp, 20);
  // State 40 is not in the database.
  EXPECT_THROW(Run({Line(ConditionCode, {OneActor, 1, Gain, 40})}), ELcfError);
}

// ---- Damage ------------------------------------------------------------------------------------

// Attack 100 less 100% of a quarter of defense 40 and 100% of an eighth of spirit 30: 87; the
// variable takes it only when the low byte of p6 is set.
TEST_F(ActorCommandsTest, DamageWithoutVarianceIsExact) {
  struct TCase {
    int32_t Attack, Defense, Spirit, Store, Loss, Stored;
  };
  const TCase Cases[] = {
      {100, 100, 100, 1, 87, 87},
      {100, 0, 0, 1, 100, 100},
      {100, 200, 0, 1, 80, 80},
      {5, 100, 100, 1, 0, 0},  // never below 0
      {INT_MAX, -100, 0, 1, 100, INT_MAX},  // a negative defense effect adds, up to the largest damage
      {100, 100, 100, 0x100, 87, -1},
  };
  for (const TCase& Case : Cases) {
    Actor(1).Hp = 100;
    System().SetVariable(9, -1);
    // Parameters: target, id, attack, defense percent, spirit percent, variance, store flag,
    // variable id.
    Run({Line(DamageCode, {OneActor, 1, Case.Attack, Case.Defense, Case.Spirit, 0, Case.Store, 9})});
    EXPECT_EQ(100 - Actor(1).Hp, Case.Loss) << Case.Attack << " " << Case.Defense << " " << Case.Spirit;
    // With 0x100 the low byte is 0, so variable 9 keeps its -1 while the damage still lands.
    EXPECT_EQ(Var(9), Case.Stored) << Case.Attack << " " << Case.Defense << " " << Case.Spirit << " " << Case.Store;
  }
}

// A variance beyond 10, which the command does not offer, spreads no wider than 10.
TEST_F(ActorCommandsTest, DamageWithVariance10SpreadsOverHalfToOneAndAHalf) {
  // Max HP 1000 keeps damage up to 150 from being capped by the HP left.
  Actor(1).MaxHpBonus = 900;
  for (const int32_t Variance : {10, INT_MAX}) {
    int32_t Lowest = INT_MAX, Highest = INT_MIN;
    for (int I = 0; I < 300; ++I) {
      Actor(1).Hp = 1000;
      Run({Line(DamageCode, {OneActor, 1, 100, 0, 0, Variance, 1, 9})});
      ASSERT_EQ(1000 - Actor(1).Hp, Var(9));
      Lowest = std::min(Lowest, Var(9));
      Highest = std::max(Highest, Var(9));
    }
    EXPECT_GE(Lowest, 50) << Variance;
    EXPECT_LE(Highest, 150) << Variance;
    // 300 draws must also come near both ends, so a spread narrower than 60 to 140 fails.
    EXPECT_LE(Lowest, 60) << Variance;
    EXPECT_GE(Highest, 140) << Variance;
  }
}

TEST_F(ActorCommandsTest, DamageMayKill) {
  // Attack 150 with the other parameters omitted takes both members from 100 to 0 and kills them,
  // with one check for the command.
  Run({Line(DamageCode, {WholeParty, 0, 150})});
  EXPECT_EQ(Actor(1).Hp, 0);
  EXPECT_TRUE(Actor(2).HasState(TLcfStatusItem::DeathId));
  EXPECT_EQ(Services.GameOverChecks, 1);
}

// ---- Names and looks ---------------------------------------------------------------------------

TEST_F(ActorCommandsTest, NamesTitlesSpritesAndFaces) {
  // The sprite line gives actor, index and a flag; the face line gives actor and index.
  Run({Line(NameCode, {3}, "Dee"), Line(TitleCode, {3}, "Sage"), Line(SpriteCode, {3, 4, 1}, "Robe"),
       Line(FaceCode, {3, 5}, "Smile")});
  const TLcfgPlayerItem& Cid = Actor(3);
  EXPECT_EQ(Cid.GetName(Game.Database), "Dee");
  EXPECT_EQ(Cid.GetTitle(Game.Database), "Sage");
  EXPECT_EQ(Cid.GetCharSet(Game.Database), (TLcfgPlayerItem::TCharSet{"Robe", 4, 3}));
  EXPECT_EQ(Cid.GetFace(Game.Database), (TLcfgPlayerItem::TFace{"Smile", 5}));
  // Slot 0 shows the face of whichever actor holds it, Ann first and then Cid.
  EXPECT_EQ(Party().FaceCell(Game.Database, Actors(), 0)->FileName, "Ann");
  Party().Members = {3};
  EXPECT_EQ(Party().FaceCell(Game.Database, Actors(), 0)->FileName, "Smile") << "a slot's face follows its actor";
}

// The player shows the leader's new sprite; another actor's leaves it.
TEST_F(ActorCommandsTest, NewSpriteOfTheLeaderShowsOnThePlayer) {
  // Bob is not the leader, so the player keeps Ann's sprite; Ann's change shows with its index 2.
  Run({Line(SpriteCode, {2, 1, 0}, "Cloak")});
  EXPECT_EQ(Game.Player().CharSetName, "Ann");
  Run({Line(SpriteCode, {1, 2, 0}, "Armor")});
  EXPECT_EQ(Game.Player().CharSetName, "Armor");
  EXPECT_EQ(Game.Player().CharSetIndex, 2);
}
