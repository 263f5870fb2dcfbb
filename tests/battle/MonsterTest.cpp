// The enemies of a battle: a troop made into enemies, what an enemy answers as a battler, its
// transformation, and its choice of action: the pattern conditions, the weights with the best at
// 10, skills of no use left out, the draw over the weights, the targets, and the random attacks.
#include <gtest/gtest.h>

#include <climits>

#include "MonsterFixture.h"
#include "graphics/PrismPng.h"

namespace {

// A troop of one enemy "Imp" (record 1) at (40, 60); the enemy made from it.
TLcfgMonsterItem& OneImp(TMonsterFixture& F) {
  // AddMonster clears the record's patterns, so the Imp starts with none. Tests that need a
  // pattern add it afterwards with AddPattern.
  F.AddMonster(1, "Imp");
  F.AddMember(1, 1, 40, 60);
  // The enemy list is rebuilt from troop 1, and its only member becomes Enemy(0).
  F.Monsters.SetupFromTroop(F.Db(), 1);
  return F.Enemy(0);
}

// A second actor "Bo", alive, not yet in the party.
TLcfgPlayerItem& AddBo(TMonsterFixture& F) {
  // The database record and the state actor are separate objects. The record gets the flat curves,
  // then Reset builds the state actor from the database.
  TLcfPlayerItem& Record = F.Db().Actors.GetOrCreate(2);
  Record.Name = "Bo";
  TBattlerFixture::SetFlatCurves(Record);
  TLcfgPlayerItem& Bo = F.Game.State->Actors.GetOrCreate(2);
  Bo.Reset(F.Db());
  return Bo;
}

// The pattern kinds that take no target draw, so a choice costs exactly one draw.
constexpr uint8_t Untargeted[] = {BasicDefend, BasicObserve, BasicCharge, BasicEscape};

}  // namespace

// ---- The troop ---------------------------------------------------------------------------------

TEST(MonsterTroop, MembersBecomeEnemiesInOrderWithHiddenOnesAbsent) {
  // The Ogre is the troop's first member and the hidden Imp its second. The checks below show that
  // list order follows the troop, not the record ids.
  TMonsterFixture F;
  F.AddMonster(1, "Imp", 10, 12).MaxHp = 30;
  F.AddMonster(2, "Ogre", 20, 24).MaxSp = 7;
  F.AddMember(4, 2, 100, 80);
  F.AddMember(4, 1, 50, 90, true);
  F.Monsters.SetupFromTroop(F.Db(), 4);

  EXPECT_EQ(F.Monsters.TroopId, 4);
  ASSERT_EQ(F.Monsters.Count(), 2u);
  ASSERT_EQ(F.Monsters.Battlers().size(), 2u);
  const TLcfgMonsterItem& Ogre = F.Enemy(0);
  const TLcfgMonsterItem& Imp = F.Enemy(1);
  // Id is the enemy's place in the list, counted from 1. So the Ogre, built from record 2, answers
  // 1.
  EXPECT_EQ(Ogre.Id, 1);
  EXPECT_EQ(Imp.Id, 2);
  EXPECT_EQ(Ogre.GetName(F.Db()), "Ogre");
  EXPECT_EQ(Ogre.X, 100);
  EXPECT_EQ(Ogre.Y, 80);
  // Sp starts at the record's MaxSp, and the hidden Imp still starts at its MaxHp of 30.
  EXPECT_EQ(Ogre.Sp, 7);
  // The width comes from the painting service, which sized the Ogre's picture 20 x 24.
  EXPECT_EQ(Ogre.Image.Width(), 20);
  EXPECT_TRUE(Ogre.Present);
  EXPECT_FALSE(Imp.Present);
  EXPECT_EQ(Imp.Hp, 30);
  // Only the present Ogre counts as living.
  EXPECT_EQ(F.Monsters.LivingCount(), 1);
  // Index 2 lies past the two enemies, so ItemAt throws.
  EXPECT_THROW(F.Monsters.ItemAt(2), std::exception);
}

TEST(MonsterTroop, ATroopWithoutMembersGivesNoEnemiesAndAnAverageAgilityOf1) {
  TMonsterFixture F;
  F.Db().Troops.GetOrCreate(3);
  F.Monsters.SetupFromTroop(F.Db(), 3);
  EXPECT_TRUE(F.Monsters.Empty());
  EXPECT_EQ(F.Monsters.LivingCount(), 0);
  // The average of no enemies is fixed at 1 rather than taken over a count of zero.
  EXPECT_EQ(F.Monsters.AverageAgility(F.Db()), 1);
  EXPECT_TRUE(F.Monsters.DrawOrder().empty());
  // ChooseActions over an empty list must return without throwing; nothing else is expected of it.
  F.Monsters.ChooseActions(F.World());
}

// Hidden enemies wait in the list for an event to show them; until then none is alive or drawn.
TEST(MonsterTroop, ATroopOfHiddenMembersHasNobodyAliveOrShown) {
  TMonsterFixture F;
  F.AddMonster(1, "Imp");
  F.AddPattern(1, 50);
  F.AddMember(1, 1, 10, 10, true);
  F.AddMember(1, 1, 20, 10, true);
  F.Monsters.SetupFromTroop(F.Db(), 1);
  EXPECT_EQ(F.Monsters.Count(), 2u);
  EXPECT_EQ(F.Monsters.LivingCount(), 0);
  EXPECT_TRUE(F.Monsters.DrawOrder().empty());
  // Choosing actions with every enemy hidden must likewise finish without throwing.
  F.Monsters.ChooseActions(F.World());
  // Showing the second enemy is enough to make it living and to put it, alone, into the draw
  // order.
  F.Enemy(1).Present = true;
  EXPECT_EQ(F.Monsters.LivingCount(), 1);
  EXPECT_EQ(F.Monsters.DrawOrder(), (std::vector<TMonsterOrder>{{1, 14}}));
}

// A troop naming a record the database lacks is refused before any enemy is made.
TEST(MonsterTroop, AMissingTroopOrRecordRaisesItsMessageAndLeavesNoEnemies) {
  TMonsterFixture F;
  // The list holds the Imp from troop 1 before the failing setups.
  OneImp(F);
  F.AddMember(2, 1, 0, 0);
  // Record 9 was never added, so troop 2 names a record the database lacks.
  F.AddMember(2, 9, 0, 0);
  // Returns the exception's text, or an empty string when the setup does not throw.
  const auto MessageOf = [&](int32_t Troop) {
    try {
      F.Monsters.SetupFromTroop(F.Db(), Troop);
    } catch (const std::exception& Error) {
      return std::string(Error.what());
    }
    return std::string();
  };
  EXPECT_EQ(MessageOf(2), "Invalid Monster Chara");
  // The failed setup also dropped the Imp made earlier: both the enemy list and the battler list
  // are empty.
  EXPECT_TRUE(F.Monsters.Empty());
  EXPECT_TRUE(F.Monsters.Battlers().empty());
  // Troop 7 does not exist at all, which gives the other message.
  EXPECT_EQ(MessageOf(7), "Invalid Monsters Group");
}

TEST(MonsterTroop, AverageAgilityCountsHiddenAndDeadEnemies) {
  TMonsterFixture F;
  F.AddMonster(1, "Imp").Agility = 10;
  F.AddMonster(2, "Ogre").Agility = 25;
  F.AddMember(1, 1, 0, 0);
  F.AddMember(1, 2, 0, 0, true);
  F.Monsters.SetupFromTroop(F.Db(), 1);
  // The Imp is dead and the Ogre hidden, yet both enter the average.
  F.Enemy(0).Hp = 0;
  // (10 + 25) / 2 is 17.5; the integer answer drops the fraction, giving 17.
  EXPECT_EQ(F.Monsters.AverageAgility(F.Db()), 17);
}

// ---- An enemy as a battler ---------------------------------------------------------------------

TEST(MonsterBattler, AnswersWithItsRecordsValues) {
  TMonsterFixture F;
  TLcfMonsterItem& Record = F.AddMonster(1, "Imp");
  // These four record values are parameters 2 to 5 in BaseParam's numbering.
  Record.Attack = 11, Record.Defense = 22, Record.Spirit = 33, Record.Agility = 44;
  Record.AttributeRanks = {4};
  Record.StateRanks = {0};
  F.AddMember(1, 1, 0, 0);
  F.Monsters.SetupFromTroop(F.Db(), 1);
  const TLcfgMonsterItem& Imp = F.Enemy(0);

  // Parameters 0, 1 and 6 answer 0 for this record.
  const int32_t Expected[] = {0, 0, 11, 22, 33, 44, 0};
  for (int32_t Param = 0; Param < 7; ++Param) EXPECT_EQ(Imp.BaseParam(F.Db(), Param), Expected[Param]) << Param;
  // Attribute 1 reads rank 4 from the record's list. Attribute 2 lies past the list and falls back
  // to RankC.
  EXPECT_EQ(Imp.AttributeRank(F.Db(), 1), 4);
  EXPECT_EQ(Imp.AttributeRank(F.Db(), 2), RankC);
  // State ranks fall back the same way, but to RankB. A listed 0 is kept as 0, not replaced.
  EXPECT_EQ(Imp.StateRank(F.Db(), 1), 0);
  EXPECT_EQ(Imp.StateRank(F.Db(), 2), RankB);
  EXPECT_FALSE(Imp.IsActor());
  EXPECT_TRUE(Imp.IsEnemy());
  EXPECT_TRUE(Imp.IsSameSide(Imp));
  // Ann, an actor, is on the other side from any enemy.
  EXPECT_FALSE(Imp.IsSameSide(F.Game.Ann()));
}

TEST(MonsterBattler, CriticalChanceAndHitRateFollowTheRecordsFlags) {
  struct TCase {
    bool Enabled;
    int32_t Rate;
    bool MissOften;
    double Critical;
    int32_t Hit;
  };
  // With criticals disabled the chance is 0 whatever the rate. Otherwise the chance is 100 divided
  // by the rate, so 4 gives 25. MissOften lowers the hit rate from 90 to 70.
  const TCase Cases[] = {
      {false, 30, false, 0, 90},
      {true, 4, false, 25, 90},
      {true, 0, true, 100, 70},  // a rate of 0 counts as 1: every hit is critical
  };
  TMonsterFixture F;
  TLcfgMonsterItem& Imp = OneImp(F);
  // The enemy reads its record each time it is asked. Changing the record between cases therefore
  // changes the answers without a new setup.
  TLcfMonsterItem& Record = F.Db().Enemies.ItemById(1);
  for (const TCase& Case : Cases) {
    Record.CriticalEnabled = Case.Enabled;
    Record.CriticalRate = Case.Rate;
    Record.MissOften = Case.MissOften;
    EXPECT_DOUBLE_EQ(Imp.CriticalChance(F.Db()), Case.Critical) << Case.Rate;
    EXPECT_EQ(Imp.GetHitRate(F.Db()), Case.Hit) << Case.Rate;
  }
}

TEST(MonsterBattler, TransformCutsHpToTheNewMaximumAndRaisesSpToIt) {
  struct TCase {
    int32_t Hp, Sp, NewMaxHp, NewMaxSp, ExpectedHp, ExpectedSp;
  };
  const TCase Cases[] = {
      {80, 5, 50, 20, 50, 20},   // into a weaker record: HP cut
      {30, 5, 50, 20, 30, 20},   // HP below the new maximum stays
      {30, 40, 50, 20, 30, 40},  // SP above the new maximum stays
  };
  // Each case builds a fresh fixture, since Transform changes the Imp's record and values.
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    TLcfMonsterItem& Golem = F.AddMonster(2, "Golem", 16, 16);
    Golem.MaxHp = Case.NewMaxHp;
    Golem.MaxSp = Case.NewMaxSp;
    Golem.Hue = 120;
    Imp.Hp = Case.Hp;
    Imp.Sp = Case.Sp;
    // Transform keeps HP at most the new MaxHp and SP at least the new MaxSp. So 80 HP into a
    // MaxHp of 50 gives 50, 5 SP into a MaxSp of 20 gives 20, and 40 SP stays 40.
    Imp.Transform(F.Db(), F.Services, 2);
    EXPECT_EQ(Imp.MonsterId, 2);
    EXPECT_EQ(Imp.Hp, Case.ExpectedHp);
    EXPECT_EQ(Imp.Sp, Case.ExpectedSp);
    EXPECT_EQ(Imp.GetName(F.Db()), "Golem");
    // The picture is loaded again through the services under the new record's graphic name.
    EXPECT_EQ(Imp.Image.Width(), 16);
    EXPECT_EQ(F.Services.Loaded.back(), "Golem");
    // A transformation also starts a flash of level 31 lasting 20.
    EXPECT_EQ(Imp.FlashLevel, 31);
    EXPECT_EQ(Imp.FlashTime, 20);
  }
}

TEST(MonsterBattler, ThePictureTakesItsRecordsHueAndAMissingOneLeavesNoPixels) {
  TMonsterFixture F;
  TLcfgMonsterItem& Imp = OneImp(F);
  // The Imp was painted pure red by default.
  EXPECT_EQ(Imp.Image.Palette[1].Red, 255);
  // Blue is painted red as well; only its hue turns it.
  TLcfMonsterItem& Blue = F.AddMonster(2, "Blue", 8, 8, {255, 0, 0, 0});
  Blue.Hue = 240 + 360 * 1000;  // whole turns add nothing
  Imp.Transform(F.Db(), F.Services, 2);
  // A hue of 240 turns the red ink into blue.
  EXPECT_EQ(Imp.Image.Palette[1].Red, 0);
  EXPECT_EQ(Imp.Image.Palette[1].Blue, 255);
  F.Db().Enemies.ItemById(2).GraphicName = "Nowhere";
  Imp.Transform(F.Db(), F.Services, 2);
  // With no picture under the new name, the services leave the sheet untouched. A width of 0
  // therefore shows that Transform empties the sheet before it loads.
  EXPECT_EQ(Imp.Image.Width(), 0);
  EXPECT_THROW(Imp.Transform(F.Db(), F.Services, 5), std::exception);
  // Record 5 does not exist, so Transform throws and the enemy keeps record 2.
  EXPECT_EQ(Imp.MonsterId, 2);
}

TEST(MonsterBattler, TheFolderLoaderFindsPicturesOfTheMonsterFolder) {
  TMonsterFixture F;
  TPrismBitmap Bitmap;
  Bitmap.Width = 6, Bitmap.Height = 4, Bitmap.BitsPerPixel = 8;
  Bitmap.Pixels.assign(24, 1);
  Bitmap.Palette[1] = {10, 20, 30, 0};
  const auto Png = EncodePng(Bitmap);
  F.Scratch.Write("Monster/Bat.png", std::string(Png.begin(), Png.end()));
  TPrismSheet Sheet;
  // Asking for "bat" finds "Bat.png": the name is matched without regard to case, and the loader
  // adds the extension.
  LoadMonsterImageFrom(F.Folder, "bat", Sheet);
  EXPECT_EQ(Sheet.Width(), 6);
  EXPECT_EQ(Sheet.Height(), 4);
  EXPECT_EQ(Sheet.Palette[1].Green, 20);
  LoadMonsterImageFrom(F.Folder, "Missing", Sheet);
  // A missing picture leaves the sheet empty, even though it held the bat before.
  EXPECT_EQ(Sheet.Width(), 0);
  F.Scratch.Write("Monster/Broken.png", "not a picture");
  // A file that is not a picture raises an exception instead of leaving an empty sheet.
  EXPECT_THROW(LoadMonsterImageFrom(F.Folder, "Broken", Sheet), std::exception);
}

// ---- Pattern weights ---------------------------------------------------------------------------

TEST(MonsterChoice, TheBestPatternWeighs10AndTheOthersTheirDistanceBelowIt) {
  struct TCase {
    std::vector<int32_t> Ratings, Weights;
  };
  // Each pattern weighs 10 minus its distance below the best rating, never below 0. So {20, 5}
  // gives 10 and 10 - 15, floored to 0. Ratings of 0 weigh nothing even when they are the best. At
  // the top of the int32 range, INT32_MAX - 9 still weighs 1.
  const TCase Cases[] = {
      {{10, 5, 1}, {10, 5, 1}},
      {{20, 5}, {10, 0}},
      {{3, 2}, {10, 9}},
      {{0, 0}, {0, 0}},
      {{-5, 7}, {0, 10}},
      {{INT32_MAX, INT32_MAX - 9, 1}, {10, 1, 0}},
  };
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    // The ratings are added as basic attacks that are always possible, so only the ratings decide
    // the weights.
    for (const int32_t Rating : Case.Ratings) F.AddPattern(1, Rating);
    EXPECT_EQ(Imp.PatternWeights(F.World()), Case.Weights) << Case.Ratings[0];
  }
}

// The draw takes one number below the sum of the weights; each pattern owns as many numbers
// as it weighs, in list order.
TEST(MonsterChoice, ThePatternIsDrawnOverTheCumulativeWeights) {
  struct TCase {
    std::vector<int32_t> Ratings;
    std::vector<int32_t> Weights;
  };
  const TCase Cases[] = {{{10, 5, 1}, {10, 5, 1}}, {{3, 2}, {10, 9}}, {{20, 5}, {10, 0}}};
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    // Each pattern gets a different untargeted basic kind, so the chosen action names the pattern.
    for (size_t I = 0; I < Case.Ratings.size(); ++I) F.AddPattern(1, Case.Ratings[I], ActBasic, Untargeted[I]);
    int32_t Sum = 0;
    for (const int32_t W : Case.Weights) Sum += W;
    // The Twin generator gets the same seed. Its draws follow the game's, draw for draw, as long
    // as each choice takes exactly one.
    F.Game.Random.Seed(99);
    TRandom Twin(99);
    std::vector<int32_t> Chosen(Case.Ratings.size(), 0);
    for (int32_t Turn = 0; Turn < 200; ++Turn) {
      Imp.ChooseAction(F.World());
      // The draw is walked over the weights. With {10, 5, 1} (sum 16), a draw of 12 passes the
      // first 10 and lands at 2 in the second pattern.
      int32_t Draw = Twin.Next(Sum);
      size_t Expected = 0;
      while (Draw >= Case.Weights[Expected]) Draw -= Case.Weights[Expected++];
      ASSERT_EQ(Imp.Action.Kind, ActionBasic);
      ASSERT_EQ(Imp.Action.Basic, Untargeted[Expected]) << "turn " << Turn;
      ++Chosen[Expected];
    }
    // Over 200 turns, every pattern of positive weight is chosen at least once, and no pattern of
    // weight 0 ever is.
    for (size_t I = 0; I < Chosen.size(); ++I) EXPECT_EQ(Chosen[I] > 0, Case.Weights[I] > 0) << I;
  }
}

// ---- Conditions ----------------------------------------------------------------------------------

TEST(MonsterChoice, EachConditionKindHoldsWithinItsBounds) {
  struct TCase {
    const char* What;
    uint8_t Condition;
    int32_t A, B;
    bool Holds;
  };
  // The situation: switch 5 on, turn 3, two living enemies, the Imp at 25 of 100 HP and 0 of
  // 0 SP, the party at level 7 and a damage rate of 34 (Ann at half her HP, full SP).
  const TCase Cases[] = {
      {"always", ActIfAlways, 0, 0, true},
      {"switch on", ActIfSwitch, 0, 0, true},
      {"turn 2n+1", ActIfTurn, 2, 1, true},
      {"turn 3 exactly", ActIfTurn, 0, 3, true},
      {"turn 2n", ActIfTurn, 2, 2, false},
      {"living 2..4", ActIfLivingEnemies, 2, 4, true},
      {"living 3..4", ActIfLivingEnemies, 3, 4, false},
      {"HP 25..25", ActIfOwnHp, 25, 25, true},
      {"HP 26..100", ActIfOwnHp, 26, 100, false},
      {"SP of none 0..0", ActIfOwnSp, 0, 0, true},
      {"SP of none 1..100", ActIfOwnSp, 1, 100, false},
      {"level 7..7", ActIfPartyLevel, 7, 7, true},
      {"level 8..99", ActIfPartyLevel, 8, 99, false},
      {"damage 34..34", ActIfPartyDamage, 34, 34, true},
      {"damage 35..100", ActIfPartyDamage, 35, 100, false},
      {"unknown kind", 200, 5, 1, true},
  };
  TMonsterFixture F;
  TLcfMonsterItem& Record = F.AddMonster(1, "Imp");
  Record.MaxHp = 100;
  // With MaxSp 0, the own-SP condition reads the Imp's SP as 0 percent.
  Record.MaxSp = 0;
  F.AddMember(1, 1, 0, 0);
  F.AddMember(1, 1, 0, 0);
  // The third member is hidden, so two enemies are living.
  F.AddMember(1, 1, 0, 0, true);
  F.Monsters.SetupFromTroop(F.Db(), 1);
  // 25 of MaxHp 100 puts the Imp at 25 percent for the HP condition.
  F.Enemy(0).Hp = 25;
  // The pattern below watches switch 5, so turning it on makes the switch condition hold.
  F.Game.State->System.SetSwitch(5, 1);
  F.Game.State->Party.Turns = 3;
  F.Game.Ann().Level = 7;
  F.Game.Ann().Hp = 50;

  // A loose pattern, cleared and then changed per case. ConditionHolds takes it directly, so the
  // Imp's own pattern list plays no part.
  TLcfMonsterActItem Pattern;
  Pattern.Clear();
  Pattern.ConditionSwitch = 5;
  for (const TCase& Case : Cases) {
    Pattern.Condition = Case.Condition;
    // For the turn condition, ConditionA is the interval and ConditionB the first turn. So 2 and 1
    // hold on turn 3, while 2 and 2 do not.
    Pattern.ConditionA = Case.A;
    Pattern.ConditionB = Case.B;
    EXPECT_EQ(F.Enemy(0).ConditionHolds(F.World(), Pattern), Case.Holds) << Case.What;
  }
  Pattern.Condition = ActIfSwitch;
  Pattern.ConditionSwitch = 6;
  // Switch 6 was never turned on, so the same pattern fails.
  EXPECT_FALSE(F.Enemy(0).ConditionHolds(F.World(), Pattern));
}

TEST(MonsterChoice, TheTurnConditionHoldsOnItsTurnsOnly) {
  struct TCase {
    int32_t Interval, First;
    std::vector<int32_t> Turns;
  };
  // With an interval, the condition holds on the first turn and every interval after it; with
  // interval 0, only on the first turn itself. Turns before the first never hold.
  const TCase Cases[] = {{2, 1, {1, 3, 5, 7}}, {0, 3, {3}}, {3, 2, {2, 5, 8}}};
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    TLcfMonsterActItem Pattern;
    Pattern.Clear();
    Pattern.Condition = ActIfTurn;
    Pattern.ConditionA = Case.Interval;
    Pattern.ConditionB = Case.First;
    std::vector<int32_t> Holding;
    for (int32_t Turn = 0; Turn <= 8; ++Turn) {
      // Only the party's turn count changes between checks.
      F.Game.State->Party.Turns = Turn;
      if (Imp.ConditionHolds(F.World(), Pattern)) Holding.push_back(Turn);
    }
    EXPECT_EQ(Holding, Case.Turns) << Case.Interval << " " << Case.First;
  }
}

// HP and SP at extreme values are compared as whole percents without overflowing.
TEST(MonsterChoice, PercentConditionsOfExtremeValuesDoNotOverflow) {
  TMonsterFixture F;
  TLcfgMonsterItem& Imp = OneImp(F);
  F.Db().Enemies.ItemById(1).MaxHp = INT32_MAX;
  Imp.Hp = INT32_MAX;
  TLcfMonsterActItem Pattern;
  Pattern.Clear();
  Pattern.Condition = ActIfOwnHp;
  Pattern.ConditionA = 100;
  Pattern.ConditionB = 100;
  // INT32_MAX HP out of INT32_MAX must read as exactly 100 percent.
  EXPECT_TRUE(Imp.ConditionHolds(F.World(), Pattern));
}

TEST(MonsterChoice, AFailedConditionOrAnUnusableSkillWeighsNothing) {
  TMonsterFixture F;
  TLcfgMonsterItem& Imp = OneImp(F);
  // Skill 1 at 5 SP is within the Imp's SP; skill 2 at 50 is not.
  F.Game.AddSkill(1, SkillNormal, ScopeOneEnemy).SpCost = 5;
  F.Game.AddSkill(2, SkillNormal, ScopeOneEnemy).SpCost = 50;
  // This pattern's switch condition fails, so it weighs 0.
  F.AddPattern(1, 50).Condition = ActIfSwitch;
  F.AddPattern(1, 50, ActSkill, 0, 1);
  F.AddPattern(1, 50, ActSkill, 0, 2);   // more SP than the Imp's 10
  F.AddPattern(1, 50, ActSkill, 0, 77);  // a skill the database lacks
  // The failing patterns weigh 0, yet the best rating is still 50, so the one usable skill weighs
  // the full 10. A missing skill gives 0 instead of throwing.
  EXPECT_EQ(Imp.PatternWeights(F.World()), (std::vector<int32_t>{0, 10, 0, 0}));
}

// ---- Skills of no use ----------------------------------------------------------------------------

TEST(MonsterChoice, SkillsForItsOwnSideThatWouldDoNothingAreLeftOut) {
  TMonsterFixture F;
  F.AddMonster(1, "Imp");
  F.AddMember(1, 1, 0, 0);
  // Two enemies, so the one-ally and all-allies cures have another enemy to help.
  F.AddMember(1, 1, 0, 0);
  F.Monsters.SetupFromTroop(F.Db(), 1);
  F.Game.AddState(2, 10);
  TLcfSkillItem& CureSelf = F.Game.AddSkill(1, SkillNormal, ScopeSelf);
  // The set's second entry marks state 2, the state the later steps give to the other enemy.
  CureSelf.StateSet = {0, 1};
  CureSelf.SpiritInfluence = 0;
  TLcfSkillItem& CureAlly = F.Game.AddSkill(2, SkillNormal, ScopeOneAlly);
  CureAlly.StateSet = {0, 1};
  CureAlly.SpiritInfluence = 0;
  TLcfSkillItem& CureAll = F.Game.AddSkill(3, SkillNormal, ScopeAllAllies);
  CureAll.StateSet = {0, 1};
  CureAll.SpiritInfluence = 0;
  TLcfSkillItem& Heal = F.Game.AddSkill(4, SkillNormal, ScopeOneAlly);
  Heal.AffectHp = true;
  Heal.SpiritInfluence = 0;
  TLcfSkillItem& Bolt = F.Game.AddSkill(5, SkillNormal, ScopeOneEnemy);
  Bolt.SpiritInfluence = 0;
  // Every skill gets a pattern of rating 50, so a useful one weighs 10.
  for (int32_t Skill = 1; Skill <= 5; ++Skill) F.AddPattern(1, 50, ActSkill, 0, Skill);

  // Nobody has the state: the cures go. Healing stays even with every enemy at full HP: a
  // skill that changes HP always counts as useful. The enemy-side skill is always kept.
  EXPECT_EQ(F.Enemy(0).PatternWeights(F.World()), (std::vector<int32_t>{0, 0, 0, 10, 10}));
  // The other enemy has it: the ally cures come back, the cure of itself does not.
  F.Enemy(1).GrowStateTurns(2);
  F.Enemy(1).SetStateTurns(2, 1);
  EXPECT_EQ(F.Enemy(0).PatternWeights(F.World()), (std::vector<int32_t>{0, 10, 10, 10, 10}));
  // The one-ally cure is aimed at the enemy it helps.
  F.Db().Enemies.ItemById(1).Actions.ItemById(1).Rating = 0;
  F.Db().Enemies.ItemById(1).Actions.ItemById(3).Rating = 0;
  F.Db().Enemies.ItemById(1).Actions.ItemById(4).Rating = 0;
  F.Db().Enemies.ItemById(1).Actions.ItemById(5).Rating = 0;
  for (int32_t Turn = 0; Turn < 20; ++Turn) {
    F.Enemy(0).ChooseAction(F.World());
    ASSERT_EQ(F.Enemy(0).Action.SkillId, 2);
    EXPECT_EQ(F.Enemy(0).Action.TargetKind, TargetEnemy);
    // Index 1 is the other enemy, the one with the state; the choosing enemy is index 0.
    EXPECT_EQ(F.Enemy(0).Action.TargetIndex, 1);
  }
}

// ---- Targets -------------------------------------------------------------------------------------

TEST(MonsterChoice, EachKindOfPatternGetsItsTarget) {
  struct TCase {
    const char* What;
    uint8_t Kind, Basic;
    uint8_t SkillType, Scope;
    uint8_t ActionKind, TargetKind;
    int32_t TargetIndex;
  };
  // Ann lives in slot 1 behind a fallen member; the Imp is the second enemy.
  const TCase Cases[] = {
      {"attack", ActBasic, BasicAttack, 0, 0, ActionBasic, TargetMember, 1},
      {"double attack", ActBasic, BasicDoubleAttack, 0, 0, ActionBasic, TargetMember, 1},
      {"self-destruct", ActBasic, BasicSelfDestruct, 0, 0, ActionBasic, TargetParty, 0},
      {"defend", ActBasic, BasicDefend, 0, 0, ActionBasic, TargetNone, 0},
      {"skill on one foe", ActSkill, 0, SkillNormal, ScopeOneEnemy, ActionSkill, TargetMember, 1},
      {"skill on all foes", ActSkill, 0, SkillNormal, ScopeAllEnemies, ActionSkill, TargetParty, 0},
      {"skill on itself", ActSkill, 0, SkillNormal, ScopeSelf, ActionSkill, TargetEnemy, 1},
      {"skill on all allies", ActSkill, 0, SkillNormal, ScopeAllAllies, ActionSkill, TargetAllEnemies, 0},
      {"switch skill", ActSkill, 0, SkillSwitch, ScopeOneEnemy, ActionSkill, TargetNone, 0},
      {"transform", ActTransform, 0, 0, 0, ActionTransform, TargetNone, 0},
  };
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    AddBo(F).Hp = 0;
    F.Game.State->Party.Members = {2, 1};
    F.AddMonster(1, "Imp");
    F.AddMember(1, 1, 0, 0);
    F.AddMember(1, 1, 0, 0);
    F.Monsters.SetupFromTroop(F.Db(), 1);
    TLcfSkillItem& Skill = F.Game.AddSkill(3, Case.SkillType, Case.Scope);
    Skill.AffectHp = true;
    Skill.SpiritInfluence = 0;
    Skill.UsableInBattle = true;
    // One pattern carries skill 3, a transformation into record 1 and both switch ids, so each
    // kind finds what it needs.
    TLcfMonsterActItem& Pattern = F.AddPattern(1, 50, Case.Kind, Case.Basic, 3);
    Pattern.TransformId = 1;
    Pattern.SwitchOn = true;
    Pattern.SwitchOnId = 12;
    Pattern.SwitchOffId = 13;
    // The second Imp chooses, so its own index, 1, is what a skill on itself names.
    TLcfgMonsterItem& Imp = F.Enemy(1);
    Imp.ChooseAction(F.World());
    EXPECT_EQ(Imp.Action.Kind, Case.ActionKind) << Case.What;
    EXPECT_EQ(Imp.Action.TargetKind, Case.TargetKind) << Case.What;
    // Single-target choices name Ann's slot 1, never the dead Bo's slot 0; whole-side targets use
    // index 0.
    EXPECT_EQ(Imp.Action.TargetIndex, Case.TargetIndex) << Case.What;
    EXPECT_EQ(Imp.Action.SwitchOnId, 12) << Case.What;
    // The switch-on id 12 reaches every action, while the switch-off id 13 never does.
    EXPECT_EQ(Imp.Action.SwitchOffId, 0) << Case.What;
  }
}

// With the whole party down, an attack has nobody to strike: the choice ends at once with no
// action instead of drawing for a living member for ever.
TEST(MonsterChoice, WithNoLivingMemberAnAttackBecomesNoAction) {
  for (const bool Charged : {false, true}) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    F.AddPattern(1, 50, ActBasic, BasicAttack);
    // Ann is the only member, so the party has nobody living, whether or not the Imp is charged.
    F.Game.Ann().Hp = 0;
    Imp.Charged = Charged;
    Imp.ChooseAction(F.World());
    EXPECT_EQ(Imp.Action.Kind, ActionNone) << Charged;
  }
}

TEST(MonsterChoice, AChargedEnemyAttacksALivingMemberWhateverItsPatterns) {
  TMonsterFixture F;
  AddBo(F);
  // Ann, dead, now stands in slot 0 and Bo in slot 1.
  F.Game.State->Party.Members = {1, 2};
  F.Game.Ann().Hp = 0;
  TLcfgMonsterItem& Imp = OneImp(F);
  F.AddPattern(1, 50, ActBasic, BasicDefend);
  // Being charged overrides the defend pattern: every choice is a plain attack.
  Imp.Charged = true;
  for (int32_t Turn = 0; Turn < 10; ++Turn) {
    Imp.ChooseAction(F.World());
    EXPECT_TRUE(Imp.Action.IsPlainAttack());
    EXPECT_EQ(Imp.Action.TargetKind, TargetMember);
    // The dead Ann in slot 0 is never picked; each of the ten choices names Bo.
    EXPECT_EQ(Imp.Action.TargetIndex, 1);
  }
}

TEST(MonsterChoice, StatesDecideBeforeThePatterns) {
  struct TCase {
    uint8_t Restriction;
    uint8_t Kind, TargetKind;
  };
  // A no-action restriction leaves no action. Attack-enemies aims a basic attack at a party
  // member, and attack-allies aims it at the enemy list.
  const TCase Cases[] = {
      {RestrictNoAction, ActionNone, TargetNone},
      {RestrictAttackEnemies, ActionBasic, TargetMember},
      {RestrictAttackAllies, ActionBasic, TargetEnemy},
  };
  for (const TCase& Case : Cases) {
    TMonsterFixture F;
    TLcfgMonsterItem& Imp = OneImp(F);
    F.AddPattern(1, 50, ActBasic, BasicDefend);
    // The restricting state goes on the Imp itself.
    F.Game.AddState(2, 10).Restriction = Case.Restriction;
    Imp.GrowStateTurns(2);
    Imp.SetStateTurns(2, 1);
    Imp.ChooseAction(F.World());
    EXPECT_EQ(Imp.Action.Kind, Case.Kind) << int(Case.Restriction);
    EXPECT_EQ(Imp.Action.TargetKind, Case.TargetKind) << int(Case.Restriction);
  }
}

TEST(MonsterChoice, NoPatternLeftMeansNoAction) {
  TMonsterFixture F;
  TLcfgMonsterItem& Imp = OneImp(F);
  // The Imp has no patterns at all here.
  Imp.ChooseAction(F.World());
  EXPECT_EQ(Imp.Action.Kind, ActionNone);
  // One pattern whose switch condition fails weighs 0, so there is still nothing to draw.
  F.AddPattern(1, 50).Condition = ActIfSwitch;
  // ChooseActions over the list gives the same result for the Imp, the only enemy.
  F.Monsters.ChooseActions(F.World());
  EXPECT_EQ(Imp.Action.Kind, ActionNone);
}
