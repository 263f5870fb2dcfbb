// The battle's event pages and commands on a small game in battle: Ann (HP 100, SP 20) alone in
// the party, three enemies of fixed values (the second one hidden), a stage that records what
// the scripts asked of the battle, and the battle interpreter over its own state and page flags.
// Which page starts, once a turn, by each condition of its trigger; each battle command; the
// commands that would open another scene doing nothing in battle; and the lookup error of an
// enemy position outside the battle.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptFixture.h"
#include "data/ByteStream.h"
#include "graphics/PrismDraw.h"
#include "state/BattlerFixture.h"

namespace {

using TLine = TLcfEventScriptLine;

constexpr int32_t EnemyHpCode = 13110, EnemySpCode = 13120, EnemyStateCode = 13130, RevealCode = 13150;
constexpr int32_t BackdropCode = 13210, AnimationCode = 13260, BranchCode = 13310, ElseCode = 23310;
constexpr int32_t EndBattleCode = 13410;
constexpr int32_t Gain = 0, Lose = 1, ByValue = 0, ByVariable = 1, Kill = 1;
constexpr int32_t Sleep = 2;  // a state that stops its bearer from acting
constexpr int32_t Troop = 1, BattleScene = 2;

TLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "", int32_t Indent = 0) {
  return {Code, Indent, std::move(Text), std::move(Params)};
}
TLine SetVar(int32_t Id, int32_t Value, int32_t Indent = 0) { return Line(10220, {0, Id, Id, 0, 0, Value}, "", Indent); }

TLcfEventScriptList ScriptOf(const std::vector<TLine>& Lines) {
  TLcfEventScriptList List;
  for (const TLine& L : Lines) List.Add(L);
  List.Add({});
  return List;
}

// An enemy of fixed maxima: HP 100 unless a test changes it, SP 50.
class TScriptEnemy : public TLcfgUnitItem {
 public:
  int32_t FixedMaxHp = 100;

  std::string GetName(const TLcfDataBase&) const override { return "Slime"; }
  int32_t MaxHp(const TLcfDataBase&) const override { return FixedMaxHp; }
  int32_t MaxSp(const TLcfDataBase&) const override { return 50; }
  int32_t BaseParam(const TLcfDataBase&, int32_t) const override { return 10; }
  int32_t AttributeRank(const TLcfDataBase&, int32_t) const override { return 2; }
  int32_t StateRank(const TLcfDataBase&, int32_t) const override { return 2; }
  double CriticalChance(const TLcfDataBase&) const override { return 0; }
  int32_t GetHitRate(const TLcfDataBase&) const override { return 90; }
  bool IsActor() const override { return false; }
  void ChooseAction(const TUnitWorld&) override {}
  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
const TRecordSchema TScriptEnemy::Fields{"ScriptEnemy", {}};

// Records every request, one line each; every animation lasts AnimationFrames frames.
class TRecordingBattleStage : public TBattleScriptStage {
 public:
  void FadeOutEnemy(int32_t Index) override { Calls.push_back("FadeOutEnemy " + std::to_string(Index)); }
  int32_t PlayBattleAnimation(int32_t Id, int32_t Target) override {
    Calls.push_back("PlayBattleAnimation " + std::to_string(Id) + " " + std::to_string(Target));
    return AnimationFrames;
  }
  void ChangeBackdrop(const std::string& Name) override { Calls.push_back("ChangeBackdrop " + Name); }
  void AbortBattle() override { Calls.push_back("AbortBattle"); }

  std::vector<std::string> Take() { return std::exchange(Calls, {}); }

  int32_t AnimationFrames = 7;
  std::vector<std::string> Calls;
};

}  // namespace

class BattleCommandsTest : public ScriptTest {
 protected:
  BattleCommandsTest() {
    TLcfPlayerItem& Ann = Game.Database.Actors.GetOrCreate(1);
    Ann.Name = "Ann";
    Ann.MaxLevel = 99;
    TBattlerFixture::SetFlatCurves(Ann);
    TLcfStatusItem& Death = Game.Database.States.GetOrCreate(TLcfStatusItem::DeathId);
    Death.Priority = 100;
    Death.Restriction = RestrictNoAction;
    TLcfStatusItem& Asleep = Game.Database.States.GetOrCreate(Sleep);
    Asleep.Priority = 50;
    Asleep.Restriction = RestrictNoAction;
    Actors().Reset(Game.Database);
    Party().Members = {1};
    Game.Database.Troops.GetOrCreate(Troop);
    for (int32_t I = 0; I < 3; ++I) {
      Enemies_.push_back(std::make_unique<TScriptEnemy>());
      Enemy(I).Id = I + 1;
      Enemy(I).Hp = 100;
      Enemy(I).Sp = 10;
      Services.EnemyList.push_back(&Enemy(I));
    }
    Enemy(1).Present = false;
    Services.BattleStage = &Stage;
    System().SceneId = BattleScene;
  }

  TScriptEnemy& Enemy(int32_t Index) { return *Enemies_[size_t(Index)]; }
  TLcfgPlayerItem& Ann() { return Actors().ItemById(1); }

  TLcfBattleEventPageItem& AddPage(uint8_t Flags, std::vector<TLine> Lines = {}) {
    TLcfBattleEventPageItem& Page = Game.Database.Troops.ItemById(Troop).Pages.Append();
    Page.Trigger.Flags = Flags;
    Page.Script = ScriptOf(Lines);
    return Page;
  }
  bool StartNextPage() {
    TScriptWorld W = World();
    return TLcfgBattleScripter(W, Battle, Pages).StartNextPage(Troop);
  }
  // Frames of the battle interpreter until its script has ended.
  void RunBattle(int FrameLimit = 60) {
    for (int F = 0; F < FrameLimit && Battle.IsRunning(); ++F) {
      Message.Update();
      TScriptWorld W = World();
      TLcfgBattleScripter(W, Battle, Pages).RunBattle();
    }
  }
  void RunBattle(const std::vector<TLine>& Lines) {
    Battle.Start(0, ScriptOf(Lines));
    RunBattle();
  }
  // One line of the battle interpreter.
  void StepBattle(const std::vector<TLine>& Lines) {
    Battle.Start(0, ScriptOf(Lines));
    TScriptWorld W = World();
    TLcfgBattleScripter(W, Battle, Pages).Step();
  }

  TRecordingBattleStage Stage;
  TLcfgScriptState Battle;
  TBattlePageFlags Pages;

 private:
  std::vector<std::unique_ptr<TScriptEnemy>> Enemies_;
};

// ---- Pages -------------------------------------------------------------------------------------

// The game stands still while each case sets one trigger: switch 1 on and 2 off, variable 3 at
// 5, turn 3, Ann at 40 of 100 HP (the party's damage rate 40), enemy 0 at 25 percent and enemy 2
// at 5 HP of a maximum of 0, which reads as 0 percent.
TEST_F(BattleCommandsTest, APageStartsWhenEveryConditionOfItsTriggerHolds) {
  System().SetSwitch(1, 1);
  System().SetVariable(3, 5);
  Party().Turns = 3;
  Ann().Hp = 40;
  Enemy(0).Hp = 25;
  Enemy(2).FixedMaxHp = 0;
  Enemy(2).Hp = 5;
  using TSet = void (*)(TLcfBattleEventTrigger&);
  struct TCase {
    const char* Name;
    uint8_t Flags;
    TSet Set;
    bool Starts;
  };
  const TCase Cases[] = {
      {"no flag", 0, [](TLcfBattleEventTrigger& T) { T.SwitchAId = 1; }, false},
      {"switch A on", BattleTriggerSwitchA, [](TLcfBattleEventTrigger& T) { T.SwitchAId = 1; }, true},
      {"switch A off", BattleTriggerSwitchA, [](TLcfBattleEventTrigger& T) { T.SwitchAId = 2; }, false},
      {"switch B on", BattleTriggerSwitchB, [](TLcfBattleEventTrigger& T) { T.SwitchBId = 1; }, true},
      {"switch B off", BattleTriggerSwitchB, [](TLcfBattleEventTrigger& T) { T.SwitchBId = 2; }, false},
      {"variable at its value", BattleTriggerVariable, [](TLcfBattleEventTrigger& T) { T.VariableId = 3, T.VariableValue = 5; }, true},
      {"variable below", BattleTriggerVariable, [](TLcfBattleEventTrigger& T) { T.VariableId = 3, T.VariableValue = 6; }, false},
      {"every second turn from 1", BattleTriggerTurn, [](TLcfBattleEventTrigger& T) { T.TurnInterval = 2, T.TurnFirst = 1; }, true},
      {"every second turn from 2", BattleTriggerTurn, [](TLcfBattleEventTrigger& T) { T.TurnInterval = 2, T.TurnFirst = 2; }, false},
      {"party damage within", BattleTriggerPartyDamage, [](TLcfBattleEventTrigger& T) { T.DamageMin = 40, T.DamageMax = 40; }, true},
      {"party damage below", BattleTriggerPartyDamage, [](TLcfBattleEventTrigger& T) { T.DamageMin = 41, T.DamageMax = 100; }, false},
      {"enemy HP within", BattleTriggerEnemyHp, [](TLcfBattleEventTrigger& T) { T.EnemyIndex = 0, T.EnemyHpMin = 0, T.EnemyHpMax = 25; }, true},
      {"enemy HP above", BattleTriggerEnemyHp, [](TLcfBattleEventTrigger& T) { T.EnemyIndex = 0, T.EnemyHpMin = 0, T.EnemyHpMax = 24; }, false},
      {"enemy without max HP", BattleTriggerEnemyHp, [](TLcfBattleEventTrigger& T) { T.EnemyIndex = 2, T.EnemyHpMin = 0, T.EnemyHpMax = 0; }, true},
      {"actor HP within", BattleTriggerActorHp, [](TLcfBattleEventTrigger& T) { T.ActorId = 1, T.ActorHpMin = 40, T.ActorHpMax = 60; }, true},
      {"actor HP above", BattleTriggerActorHp, [](TLcfBattleEventTrigger& T) { T.ActorId = 1, T.ActorHpMin = 0, T.ActorHpMax = 39; }, false},
      {"two conditions, one fails", BattleTriggerSwitchA | BattleTriggerVariable,
       [](TLcfBattleEventTrigger& T) { T.SwitchAId = 1, T.VariableId = 3, T.VariableValue = 6; }, false},
      {"two conditions hold", BattleTriggerSwitchA | BattleTriggerTurn,
       [](TLcfBattleEventTrigger& T) { T.SwitchAId = 1, T.TurnInterval = 0, T.TurnFirst = 3; }, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Game.Database.Troops.ItemById(Troop).Pages.Clear();
    Case.Set(AddPage(Case.Flags, {SetVar(9, 1)}).Trigger);
    Pages.Clear();
    Battle.Clear();
    EXPECT_EQ(StartNextPage(), Case.Starts);
    EXPECT_EQ(Battle.IsRunning(), Case.Starts);
  }
}

// A turn condition with interval 0 names one turn only.
TEST_F(BattleCommandsTest, ATurnConditionWithIntervalZeroHoldsOnExactlyOneTurn) {
  AddPage(BattleTriggerTurn).Trigger.TurnFirst = 3;
  std::vector<int32_t> Started;
  for (int32_t Turn = 0; Turn <= 8; ++Turn) {
    Party().Turns = Turn;
    Pages.Clear();
    if (StartNextPage()) Started.push_back(Turn);
  }
  EXPECT_EQ(Started, std::vector<int32_t>{3});
}

// Pages are tried in order; each starts once until the flags are cleared, as the battle does at
// the start of every turn. A page past the hundredth is no exception: it would otherwise start
// again and again and the battle's events would never end.
TEST_F(BattleCommandsTest, EachPageRunsOnceUntilTheFlagsAreCleared) {
  System().SetSwitch(1, 1);
  AddPage(BattleTriggerSwitchA).Trigger.SwitchAId = 2;  // never holds
  AddPage(BattleTriggerSwitchA, {Line(10220, {0, 9, 9, 1, 0, 2})});
  for (int32_t I = 3; I < 101; ++I) AddPage(0);
  AddPage(BattleTriggerSwitchA, {Line(10220, {0, 9, 9, 1, 0, 100})});
  for (int Turn = 1; Turn <= 2; ++Turn) {
    SCOPED_TRACE(Turn);
    Pages.Clear();
    System().SetVariable(9, 0);
    int Started = 0;
    while (StartNextPage() && Started < 10) {
      ++Started;
      RunBattle();
    }
    EXPECT_EQ(Started, 2);
    EXPECT_EQ(Var(9), 102);
  }
}

// The battle's Clear forgets the running page and the flags: a new battle starts afresh.
TEST_F(BattleCommandsTest, ClearEmptiesTheStackAndTheFlags) {
  System().SetSwitch(1, 1);
  AddPage(BattleTriggerSwitchA, {Line(11410, {10})});
  ASSERT_TRUE(StartNextPage());
  ASSERT_FALSE(StartNextPage());
  Battle.Wait = 5;
  TScriptWorld W = World();
  TLcfgBattleScripter(W, Battle, Pages).Clear();
  EXPECT_FALSE(Battle.IsRunning());
  EXPECT_EQ(Battle.Wait, 0);
  EXPECT_TRUE(StartNextPage());
}

// ---- Enemies -----------------------------------------------------------------------------------

// HP stays within 1..max when raised and a dead enemy is not raised; lowered, it stops at 1
// unless the line may kill. An enemy that falls here makes the defeat sound and fades out.
TEST_F(BattleCommandsTest, ChangeEnemyHpKillsOnlyWhenAllowedAndADeathSoundsAndFades) {
  System().SetVariable(4, 30);
  struct TCase {
    const char* Name;
    int32_t HpBefore;
    std::vector<int32_t> Params;  // after the enemy position
    int32_t HpAfter;
    bool Dies;
  };
  const TCase Cases[] = {
      {"lose at 1 HP with the kill option", 1, {Lose, ByValue, 1, Kill}, 0, true},
      {"lose at 1 HP without it", 1, {Lose, ByValue, 1, 0}, 1, false},
      {"lose more than all, killing", 80, {Lose, ByValue, 500, Kill}, 0, true},
      {"lose by a variable", 80, {Lose, ByVariable, 4, 0}, 50, false},
      {"recover within max", 80, {Gain, ByValue, 50, 0}, 100, false},
      {"recover a dead enemy", 0, {Gain, ByValue, 50, 0}, 0, false},
      {"lose on a dead enemy", 0, {Lose, ByValue, 50, Kill}, 0, false},
      {"unknown change", 80, {2, ByValue, 50, Kill}, 80, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Enemy(0).Hp = Case.HpBefore;
    Enemy(0).SetStateTurns(TLcfStatusItem::DeathId, 0);
    Game.Services.SystemSounds.clear();
    Stage.Take();
    std::vector<int32_t> Params{0};
    Params.insert(Params.end(), Case.Params.begin(), Case.Params.end());
    RunBattle({Line(EnemyHpCode, Params)});
    EXPECT_EQ(Enemy(0).Hp, Case.HpAfter);
    EXPECT_EQ(Enemy(0).HasState(TLcfStatusItem::DeathId), Case.Dies);
    EXPECT_EQ(Game.Services.SystemSounds, Case.Dies ? std::vector<ESystemSound>{ESystemSound::EnemyDefeated}
                                                    : std::vector<ESystemSound>{});
    EXPECT_EQ(Stage.Take(), Case.Dies ? std::vector<std::string>{"FadeOutEnemy 0"} : std::vector<std::string>{});
  }
}

TEST_F(BattleCommandsTest, ChangeEnemySpStaysWithinZeroAndMax) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> Params;
    int32_t SpAfter;
  };
  const TCase Cases[] = {
      {"gain past max", {2, Gain, ByValue, 100}, 50},
      {"lose past 0", {2, Lose, ByValue, 100}, 0},
      {"lose some", {2, Lose, ByValue, 4}, 6},
      {"unknown change", {2, 7, ByValue, 4}, 10},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Enemy(2).Sp = 10;
    RunBattle({Line(EnemySpCode, Case.Params)});
    EXPECT_EQ(Enemy(2).Sp, Case.SpAfter);
  }
}

TEST_F(BattleCommandsTest, ChangeEnemyConditionAddsAndRemovesAState) {
  RunBattle({Line(EnemyStateCode, {2, 0, Sleep})});
  EXPECT_TRUE(Enemy(2).HasState(Sleep));
  EXPECT_FALSE(Enemy(2).CanAct(Game.Database));
  RunBattle({Line(EnemyStateCode, {2, 5, Sleep})});
  EXPECT_TRUE(Enemy(2).HasState(Sleep));
  RunBattle({Line(EnemyStateCode, {2, 1, Sleep})});
  EXPECT_FALSE(Enemy(2).HasState(Sleep));
}

TEST_F(BattleCommandsTest, RevealMakesAHiddenEnemyTakePart) {
  ASSERT_FALSE(Enemy(1).IsAlive());
  RunBattle({Line(RevealCode, {1})});
  EXPECT_TRUE(Enemy(1).Present);
  EXPECT_TRUE(Enemy(1).IsAlive());
}

// ---- The field ---------------------------------------------------------------------------------

TEST_F(BattleCommandsTest, BackdropAnimationAndEndGoToTheBattle) {
  RunBattle({Line(BackdropCode, {}, "Castle"), Line(AnimationCode, {4, -1, 0}), Line(AnimationCode, {5, -2, 0}),
             Line(EndBattleCode, {})});
  EXPECT_EQ(Stage.Take(), (std::vector<std::string>{"ChangeBackdrop Castle", "PlayBattleAnimation 4 -1",
                                                    "PlayBattleAnimation 5 -2", "AbortBattle"}));
}

// With the wait option the script waits two game frames for each frame of the animation.
TEST_F(BattleCommandsTest, AnAnimationWithTheWaitOptionWaitsForAllItsFrames) {
  for (int32_t WaitOption : {0, 1}) {
    SCOPED_TRACE(WaitOption);
    StepBattle({Line(AnimationCode, {4, 2, WaitOption})});
    EXPECT_EQ(Stage.Take(), std::vector<std::string>{"PlayBattleAnimation 4 2"});
    EXPECT_EQ(Battle.Wait, WaitOption ? 14 : 0);
  }
}

// ---- The battle's conditional branch -----------------------------------------------------------

// The body runs when the condition holds (variable 1 set to 10), the else when it does not (11);
// the line after the branch runs either way.
TEST_F(BattleCommandsTest, TheBattleBranchRunsItsBodyOrItsElse) {
  System().SetSwitch(1, 1);
  System().SetVariable(3, 5);
  System().SetVariable(4, 7);
  Enemy(2).AddState(World().Units(), Sleep);
  struct TCase {
    const char* Name;
    std::vector<int32_t> Params;
    bool Holds;
  };
  const TCase Cases[] = {
      {"switch on, asked on", {0, 1, 0}, true},
      {"switch on, asked off", {0, 1, 1}, false},
      {"switch off, asked off", {0, 2, 1}, true},
      {"variable equal", {1, 3, ByValue, 5, 0}, true},
      {"variable at least a variable", {1, 3, ByVariable, 4, 1}, false},
      {"variable at most", {1, 3, ByValue, 5, 2}, true},
      {"variable greater", {1, 3, ByValue, 5, 3}, false},
      {"variable less than a variable", {1, 3, ByVariable, 4, 4}, true},
      {"variable not equal", {1, 3, ByValue, 5, 5}, false},
      {"unknown comparison", {1, 3, ByValue, 5, 6}, false},
      {"actor can act", {2, 1}, true},
      {"enemy can act", {3, 0}, true},
      {"sleeping enemy", {3, 2}, false},
      {"unknown condition", {4, 1, 0}, false},
      {"negative condition", {-1, 1, 0}, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SetVariable(1, 0);
    System().SetVariable(2, 0);
    RunBattle({Line(BranchCode, Case.Params), SetVar(1, 10, 1), Line(ElseCode, {}), SetVar(1, 11, 1),
               Line(23311, {}), SetVar(2, 1)});
    EXPECT_EQ(Var(1), Case.Holds ? 10 : 11);
    EXPECT_EQ(Var(2), 1);
  }
}

// ---- Outside a battle --------------------------------------------------------------------------

// On the map there is no battle to act on: the enemy, field and end commands do nothing, even
// with a position no battle has; the branch still decides, so only one of its bodies runs.
TEST_F(BattleCommandsTest, OnTheMapTheBattleCommandsDoNothing) {
  Services.BattleStage = nullptr;
  Services.EnemyList.clear();
  System().SceneId = 0;
  System().SetSwitch(1, 1);
  Run({Line(EnemyHpCode, {9, Lose, ByValue, 500, Kill}), Line(EnemySpCode, {9, Lose, ByValue, 5}),
       Line(EnemyStateCode, {9, 0, Sleep}), Line(RevealCode, {9}), Line(BackdropCode, {}, "Castle"),
       Line(AnimationCode, {4, 9, 1}), Line(EndBattleCode, {}), Line(BranchCode, {0, 1, 0}), SetVar(1, 10, 1),
       Line(ElseCode, {}), SetVar(1, 11, 1), Line(23311, {}), SetVar(2, 1)});
  EXPECT_EQ(Stage.Take(), std::vector<std::string>{});
  EXPECT_TRUE(Game.Services.SystemSounds.empty());
  EXPECT_EQ(Var(1), 10);
  EXPECT_EQ(Var(2), 1);
  EXPECT_FALSE(Game.State->Interpreter.IsRunning());
}

// ---- Other scenes from a battle page -----------------------------------------------------------

// A battle, a shop, name entry, the save menu and the menu would leave the battle half-fought:
// in battle they do nothing, and no case of the battle or the shop runs.
TEST_F(BattleCommandsTest, CommandsThatOpenAnotherSceneDoNothingInBattle) {
  const std::vector<TLine> Lines = {
      Line(10710, {0, 3, 0, 2, 0, 0}), Line(20710, {}), SetVar(1, 10, 1), Line(20711, {}), SetVar(1, 11, 1),
      Line(20712, {}), SetVar(1, 12, 1), Line(20713, {}),
      Line(10720, {0, 0, 0, 0, 5}), Line(20720, {}), SetVar(1, 20, 1), Line(20721, {}), SetVar(1, 21, 1), Line(20722, {}),
      Line(10740, {1, 0, 0}), Line(11910, {}), Line(11950, {}), SetVar(2, 1)};
  Services.Take();
  RunBattle(Lines);
  EXPECT_FALSE(Battle.IsRunning());
  EXPECT_EQ(System().SceneId, BattleScene);
  EXPECT_EQ(Services.Take(), std::vector<std::string>{});
  EXPECT_TRUE(Game.Services.Battles.empty());
  EXPECT_EQ(Battle.WaitingBattleResult, 0);
  EXPECT_EQ(Var(1), 0);
  EXPECT_EQ(Var(2), 1);
}

// Game over still works from a battle page: the battle ends when it finds the game-over scene.
// The return to the title resets the whole game, the battle with it.
TEST_F(BattleCommandsTest, GameOverAndTheReturnToTheTitleStillWorkInBattle) {
  Services.Take();
  RunBattle({Line(12420, {})});
  EXPECT_EQ(Services.Take(), std::vector<std::string>{"FadeOutForGameOver"});
  EXPECT_EQ(System().SceneId, 7);
  System().SceneId = BattleScene;
  EXPECT_THROW(RunBattle({Line(12510, {})}), EPrismDrawReset);
}

// ---- Enemy positions ---------------------------------------------------------------------------

// A position outside the battle's enemies, in a command or in a page's trigger, is the enemy
// lookup error.
TEST_F(BattleCommandsTest, AnEnemyPositionOutsideTheBattleIsALookupError) {
  const std::vector<TLine> Lines = {
      Line(EnemyHpCode, {3, Lose, ByValue, 1, 0}), Line(EnemySpCode, {-1, Gain, ByValue, 1}),
      Line(EnemyStateCode, {3, 0, Sleep}),         Line(RevealCode, {INT32_MAX}),
      Line(AnimationCode, {4, 3, 0}),              Line(AnimationCode, {4, -3, 0}),
      Line(BranchCode, {3, 3}),
  };
  for (const TLine& L : Lines) {
    SCOPED_TRACE(L.Code);
    try {
      RunBattle({L});
      ADD_FAILURE() << "no error";
    } catch (const ELcfError& Error) {
      EXPECT_STREQ(Error.what(), "Invalid Monster Chara");
    }
  }
  EXPECT_EQ(Stage.Take(), std::vector<std::string>{});

  TLcfBattleEventTrigger& Trigger = AddPage(BattleTriggerEnemyHp).Trigger;
  Trigger.EnemyIndex = 3;
  EXPECT_THROW(StartNextPage(), ELcfError);
}
