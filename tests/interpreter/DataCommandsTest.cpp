// The data commands on a small game: switches and variables with every target form, operation
// and operand kind, the timer, gold, items and the party's members, and the event pages that
// follow what the commands change.
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

#include "ScriptFixture.h"
#include "state/BattlerFixture.h"

namespace {

// The command codes the lines below are built from, named by what the tests check them against.
constexpr int32_t ControlSwitchesCode = 10210, ControlVariablesCode = 10220, TimerCode = 10230;
constexpr int32_t GoldCode = 10310, ItemsCode = 10320, PartyCode = 10330;
// Database item ids: the constructor makes the sword a weapon with 7 attack and the helmet a
// helmet.
constexpr int32_t Sword = 1, Helmet = 2;

// Every line built here sits at depth 0 with no text, so only the parameters vary.
TLcfEventScriptLine Line(int32_t Code, std::vector<int32_t> Params) { return {Code, 0, "", std::move(Params)}; }

// Control variables: targets (p0, p1, p2), operation p3, operand kind p4 and its p5, p6.
TLcfEventScriptLine Variables(int32_t Target, int32_t First, int32_t Last, int32_t Operation, int32_t Kind,
                              int32_t A, int32_t B = 0) {
  // The target form p0 is 0 for the one variable p1, 1 for the range p1..p2, and 2 for the
  // variable whose id variable p1 holds.
  return Line(ControlVariablesCode, {Target, First, Last, Operation, Kind, A, B});
}
// Operation numbers as the command reads them in p3; Set + 6 lies beyond them all.
enum { Set, Add, Subtract, Multiply, Divide, Remainder };
// Operand kinds for p4, counted from 0. MonsterKind + 1 is used below as a kind that matches none.
enum { Constant, Variable, Reference, Random, ItemKind, ActorKind, CharacterKind, OtherKind, MonsterKind };

}  // namespace

// A game of two actors, Ann leading the party, a sword and a helmet, and a monster in battle.
class DataCommandsTest : public ScriptTest {
 protected:
  // Reset runs after the database actors and items exist. Members is then set directly, so Ann is
  // the only member without any command running.
  DataCommandsTest() {
    AddActor(1, "Ann");
    AddActor(2, "Bob");
    Game.Database.Items.GetOrCreate(Sword).ItemType = ItemWeapon;
    Game.Database.Items.GetOrCreate(Sword).AttackBonus = 7;
    Game.Database.Items.GetOrCreate(Helmet).ItemType = ItemHelmet;
    Actors().Reset(Game.Database);
    Party().Members = {1};
  }

  // CharSetName copies the name so the party test can read the leader's sprite as "Ann" or "Bob".
  // The flat curves fix the stats the operand cases expect.
  void AddActor(int32_t Id, const char* Name) {
    TLcfPlayerItem& Actor = Game.Database.Actors.GetOrCreate(Id);
    Actor.Name = Name;
    Actor.CharSetName = Name;
    Actor.MaxLevel = 99;
    TBattlerFixture::SetFlatCurves(Actor);
  }
  TLcfgPlayerItem& Ann() { return Actors().ItemById(1); }

  // Runs one line on the map interpreter, without the frame around it: what the line did is
  // seen before the map shows pooled messages or ends the script.
  void StepOnce(const TLcfEventScriptLine& L) {
    // StartMap puts the line on the map interpreter, and a fresh TLcfgScripter over that same
    // state runs exactly one Step.
    StartMap({L});
    TScriptWorld W = World();
    TLcfgScripter(W, Game.State->Interpreter).Step();
  }
};

// ---- Switches ------------------------------------------------------------------------------

TEST_F(DataCommandsTest, SwitchTargetsAndOperations) {
  struct TCase {
    std::vector<int32_t> Params;
    std::vector<bool> Expected;  // switches 1..4, from 2 on and variable 5 = 3
  };
  // p0 0 targets switch p1, 1 the range p1..p2, and 2 the switch whose id variable 5 holds (3). p3
  // 0 sets on, 1 off and 2 toggles: {1, 1, 3, 2} turns 1 on, 2 off and 3 on.
  const TCase Cases[] = {
      {{0, 1, 0, 0}, {true, true, false, false}},
      {{1, 1, 3, 0}, {true, true, true, false}},
      {{2, 5, 0, 0}, {false, true, true, false}},
      {{1, 1, 3, 2}, {true, false, true, false}},
      {{0, 2, 0, 1}, {false, false, false, false}},
      {{1, 3, 1, 0}, {false, true, false, false}},  // a range that ends before it starts
      {{0, 1, 0, 3}, {false, true, false, false}},  // no such operation
  };
  for (const TCase& Case : Cases) {
    // Before each case only switch 2 is on, so every expected row starts from the same switches.
    for (int32_t Id = 1; Id <= 4; ++Id) System().SetSwitch(Id, Id == 2);
    System().SetVariable(5, 3);
    Run({Line(ControlSwitchesCode, Case.Params)});
    for (int32_t Id = 1; Id <= 4; ++Id)
      EXPECT_EQ(Switch(Id), Case.Expected[size_t(Id - 1)])
          << "switch " << Id << " of " << Case.Params[0] << "," << Case.Params[1] << "," << Case.Params[2] << ","
          << Case.Params[3];
  }
}

// A range to the largest id ends at the store's limit in the same frame.
TEST_F(DataCommandsTest, SwitchAndVariableRangesToTheLargestIdEndAtTheStoresLimit) {
  // The ranges run to INT_MAX, yet the interpreter finishes. Only ids up to MaxStoreId are
  // written, and both counts stop there.
  Run({Line(ControlSwitchesCode, {1, 1, INT_MAX, 0}), Variables(1, 1, INT_MAX, Set, Constant, 9)}, 1);
  EXPECT_FALSE(Game.State->Interpreter.IsRunning());
  EXPECT_TRUE(Switch(TLcfgSystem::MaxStoreId));
  EXPECT_EQ(Var(TLcfgSystem::MaxStoreId), 9);
  EXPECT_EQ(System().SwitchCount, TLcfgSystem::MaxStoreId);
  EXPECT_EQ(System().VariableCount, TLcfgSystem::MaxStoreId);
}

// ---- Variables: operations -------------------------------------------------------------------

TEST_F(DataCommandsTest, OperationsAreDoneIn64BitsAndStoredWithin999999) {
  struct TCase {
    int32_t Old, Operation, Operand, Expected;
  };
  // Old sits in variable 1 and the operand in variable 2. 999999 × 999999 and INT_MAX + INT_MAX
  // are worked in 64 bits, then held to 999999. INT_MIN / -1 gives 2147483648, also held. Division
  // by 0 leaves 7, remainder by 0 stores 0, and -7 / 2 truncates to -3.
  const TCase Cases[] = {
      {5, Set, -8, -8},
      {5, Add, 3, 8},
      {5, Subtract, 8, -3},
      {999999, Multiply, 999999, 999999},
      {-999999, Multiply, 999999, -999999},
      {INT_MAX, Add, INT_MAX, 999999},
      {INT_MIN, Subtract, INT_MAX, -999999},
      {INT_MIN, Divide, -1, 999999},
      {7, Divide, 0, 7},
      {-7, Divide, 2, -3},  // toward zero
      {7, Remainder, 0, 0},
      {-7, Remainder, 2, -1},
      {7, Remainder, -4, 3},
      {1234567, Set + 6, 1, 1234567},  // no such operation: nothing stored
  };
  for (const TCase& Case : Cases) {
    System().SetVariable(1, Case.Old);
    System().SetVariable(2, Case.Operand);
    // Single target variable 1, operand read from variable 2, so the operand can exceed what a
    // constant field would be given.
    Run({Variables(0, 1, 0, Case.Operation, Variable, 2)});
    EXPECT_EQ(Var(1), Case.Expected) << Case.Old << " op " << Case.Operation << " " << Case.Operand;
  }
}

// The operand is read again for every variable of the range, after the earlier ones changed.
TEST_F(DataCommandsTest, RangeRereadsTheOperandForEveryTarget) {
  System().SetVariable(1, 2);
  System().SetVariable(2, 10);
  System().SetVariable(3, 20);
  // Variable 1 is both operand and first target: 2 + 2 = 4, then 10 + 4 = 14 and 20 + 4 = 24, each
  // reading the updated variable 1.
  Run({Variables(1, 1, 3, Add, Variable, 1)});
  EXPECT_EQ(Var(1), 4);
  EXPECT_EQ(Var(2), 14);
  EXPECT_EQ(Var(3), 24);
}

TEST_F(DataCommandsTest, TargetByReferenceAndOperandByReference) {
  // Variable 7 names the target and variable 8 names the variable read as operand, so variable 4
  // receives variable 9's 31.
  System().SetVariable(7, 4);   // the target: variable 4
  System().SetVariable(8, 9);   // the operand: variable 9
  System().SetVariable(9, 31);
  Run({Variables(2, 7, 0, Set, Reference, 8)});
  EXPECT_EQ(Var(4), 31);
}

// Either bound may be the larger; a random operand is drawn once for each variable of a range.
TEST_F(DataCommandsTest, RandomBetweenBoundsInEitherOrder) {
  for (const auto& [Low, High] : {std::pair{10, 5}, std::pair{5, 10}}) {
    // Three hundred draws over a span of six values are expected to cover every value from 5
    // through 10, with both ends included.
    Run({Variables(1, 1, 300, Set, Random, Low, High)});
    std::set<int32_t> Seen;
    for (int32_t Id = 1; Id <= 300; ++Id) Seen.insert(Var(Id));
    EXPECT_EQ(Seen, (std::set<int32_t>{5, 6, 7, 8, 9, 10})) << Low << ".." << High;
  }
}

// The whole 32-bit span: values land on both sides (and are stored within 999999).
TEST_F(DataCommandsTest, RandomOverTheWhole32BitSpan) {
  for (const auto& [A, B] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN}}) {
    // Draws land anywhere in the 32-bit span but are stored within ±999999. Each sign is expected
    // more than 50 times in 200.
    Run({Variables(1, 1, 200, Set, Random, A, B)});
    int32_t Negative = 0, Positive = 0;
    for (int32_t Id = 1; Id <= 200; ++Id) {
      EXPECT_LE(std::abs(Var(Id)), 999999);
      (Var(Id) < 0 ? Negative : Positive) += 1;
    }
    EXPECT_GT(Negative, 50);
    EXPECT_GT(Positive, 50);
  }
}

// ---- Variables: operand kinds ------------------------------------------------------------------

TEST_F(DataCommandsTest, EveryOperandKind) {
  // Ann: level 3, 84 experience, HP 70 of 105, SP 12 of 20, a sword (+7 attack) and a helmet.
  TLcfgPlayerItem& A = Ann();
  A.Level = 3;
  A.Exp = 84;
  // MaxHpBonus 5 is counted in the max HP of 105 that actor question 4 expects.
  A.MaxHpBonus = 5;
  A.Hp = 70;
  A.Sp = 12;
  A.Equipment[SlotWeapon] = Sword;
  A.Equipment[SlotHelmet] = Helmet;
  Party().GainItem(Sword, 5);
  Party().Gold = 1234;
  // The stored timer counts frames, 60 a second, as the timer test's 5 * 60 + 59 shows. Read as
  // seconds, this gives 125 and the extra 10 frames are dropped.
  Party().Timer = 125 * 60 + 10;
  Party().Battles = 9;
  Party().Victories = 5;
  Party().Defeats = 3;
  Party().Escapes = 1;
  System().SavesMade = 4;
  Audio.MidiTick = 777;
  System().SetVariable(7, 70);
  System().SetVariable(8, 7);
  TFixedEnemy Slime;
  Slime.Hp = 60;
  Slime.Sp = 3;
  // Services holds a pointer to this local Slime; the list is cleared near the end of the test,
  // while Slime still lives.
  Services.EnemyList = {&Slime};
  Game.Player().X = 4;
  Game.Player().Y = 6;
  Game.Player().SpriteDirection = 1;
  // The expected screen coordinates are computed from this same world, after the player's position
  // is set.
  const TMapWorld W = Game.World();

  struct TCase {
    int32_t Kind, A, B, Expected;
  };
  // For items, B 0 counts held (5 swords) and 1 counts worn (Ann's one sword). For actors, B 6
  // gives attack 87, which includes the sword's 7. For the player, B 3 gives facing 6 for
  // direction 1. Other kind 1 gives the timer's 125 seconds.
  const TCase Cases[] = {
      {Constant, -42, 0, -42},
      {Variable, 7, 0, 70},
      {Reference, 8, 0, 70},
      {ItemKind, Sword, 0, 5},
      {ItemKind, Sword, 1, 1},
      {ItemKind, Helmet, 0, 0},
      {ItemKind, Sword, 2, 0},
      {ActorKind, 1, 0, 3},
      {ActorKind, 1, 1, 84},
      {ActorKind, 1, 2, 70},
      {ActorKind, 1, 3, 12},
      {ActorKind, 1, 4, 105},
      {ActorKind, 1, 5, 20},
      {ActorKind, 1, 6, 87},
      {ActorKind, 1, 7, 40},
      {ActorKind, 1, 8, 30},
      {ActorKind, 1, 9, 50},
      {ActorKind, 1, 10, Sword},
      {ActorKind, 1, 11, 0},
      {ActorKind, 1, 13, Helmet},
      {ActorKind, 1, 14, 0},
      {ActorKind, 1, 15, 0},
      {CharacterKind, 10001, 0, 1},
      {CharacterKind, 10001, 1, 4},
      {CharacterKind, 10001, 2, 6},
      {CharacterKind, 10001, 3, 6},
      {CharacterKind, 10001, 4, Game.Player().ScreenX(W)},
      {CharacterKind, 10001, 5, Game.Player().ScreenY(W)},
      {CharacterKind, 10001, 6, 0},
      {OtherKind, 0, 0, 1234},
      {OtherKind, 1, 0, 125},
      {OtherKind, 2, 0, 1},
      {OtherKind, 3, 0, 4},
      {OtherKind, 4, 0, 9},
      {OtherKind, 5, 0, 5},
      {OtherKind, 6, 0, 3},
      {OtherKind, 7, 0, 1},
      {OtherKind, 8, 0, 777},
      {OtherKind, 9, 0, 0},
      {MonsterKind, 0, 0, 60},
      {MonsterKind, 0, 1, 3},
      {MonsterKind, 0, 2, 100},
      {MonsterKind, 0, 3, 0},
      {MonsterKind, 0, 4, 10},
      {MonsterKind, 0, 5, 20},
      {MonsterKind, 0, 6, 10},
      {MonsterKind, 0, 7, 10},
      {MonsterKind, 0, 8, 0},
      {MonsterKind, 1, 0, 0},   // no second monster
      {MonsterKind, -1, 0, 0},
      {MonsterKind + 1, 0, 0, 0},  // no such kind
  };
  for (const TCase& Case : Cases) {
    // Variable 1 restarts at -1, so an expected 0 shows a 0 was written rather than nothing.
    System().SetVariable(1, -1);
    Run({Variables(0, 1, 0, Set, Case.Kind, Case.A, Case.B)});
    EXPECT_EQ(Var(1), Case.Expected) << "kind " << Case.Kind << " " << Case.A << " " << Case.B;
  }
  Services.EnemyList.clear();
  // With no enemies listed, the monster operand stores 0 rather than failing.
  Run({Variables(0, 1, 0, Set, MonsterKind, 0, 0)});
  EXPECT_EQ(Var(1), 0) << "outside a battle";
}

// The facing as 8, 6, 2, 4 for each sprite direction; 10005 is the running frame's event.
TEST_F(DataCommandsTest, CharacterOperandOfTheRunningEvent) {
  // StartMap's last argument runs the script in event 3's frame, which is the event 10005 reads.
  // The event stands at (7, 2), so question 1 gives 7.
  Game.AddEvent(3, 7, 2);
  Game.Enter();
  const int32_t Expected[] = {8, 6, 2, 4};
  for (uint8_t Direction = 0; Direction < 4; ++Direction) {
    Game.Map().Events.ItemById(3).SpriteDirection = Direction;
    StartMap({Variables(0, 1, 0, Set, CharacterKind, 10005, 3), Variables(0, 2, 0, Set, CharacterKind, 10005, 1)}, 3);
    Frames(2);
    EXPECT_EQ(Var(1), Expected[Direction]);
    EXPECT_EQ(Var(2), 7);
  }
}

TEST_F(DataCommandsTest, MissingActorOrEventRaises) {
  // Actor 9 and event 44 do not exist, so reading them raises rather than storing a value.
  EXPECT_THROW(Run({Variables(0, 1, 0, Set, ActorKind, 9, 0)}), ELcfError);
  EXPECT_THROW(Run({Variables(0, 1, 0, Set, CharacterKind, 44, 0)}), ELcfError);
}

// ---- Timer, gold, items ----------------------------------------------------------------------

TEST_F(DataCommandsTest, TimerSetStartAndStop) {
  System().SetVariable(3, 2);
  // The timer count is stored in frames: constant 5 becomes 5 * 60 + 59. Variable 3's 2 becomes 2
  // * 60 + 59.
  Run({Line(TimerCode, {0, 0, 5})});
  EXPECT_EQ(Party().Timer, 5 * 60 + 59);
  Run({Line(TimerCode, {0, 1, 3})});
  EXPECT_EQ(Party().Timer, 2 * 60 + 59);
  Run({Line(TimerCode, {0, 2, 40})});
  EXPECT_EQ(Party().Timer, 2 * 60 + 59) << "an operand mode other than constant and variable sets nothing";
  // 7000 seconds exceeds the limit, so the count is held at MaxTimer.
  Run({Line(TimerCode, {0, 0, 7000})});
  EXPECT_EQ(Party().Timer, TLcfgPartyInfo::MaxTimer);

  // Start: in the cases shown, p3 1 makes the timer visible and p4 0 keeps it out of battle.
  Run({Line(TimerCode, {1, 0, 0, 1, 0})});
  EXPECT_TRUE(Party().TimerActive);
  EXPECT_TRUE(Party().TimerVisible);
  EXPECT_FALSE(Party().TimerInBattle);
  // Stopping clears the active and visible flags but keeps the count.
  Run({Line(TimerCode, {2})});
  EXPECT_FALSE(Party().TimerActive);
  EXPECT_FALSE(Party().TimerVisible);
  EXPECT_EQ(Party().Timer, TLcfgPartyInfo::MaxTimer);
}

TEST_F(DataCommandsTest, GoldStaysWithin0And999999) {
  System().SetVariable(4, 600000);
  // Twice 600000 from variable 4 would be 1200000, held to 999999.
  Run({Line(GoldCode, {0, 1, 4}), Line(GoldCode, {0, 1, 4})});
  EXPECT_EQ(Party().Gold, 999999);
  Run({Line(GoldCode, {1, 0, 1000})});
  EXPECT_EQ(Party().Gold, 998999);
  // Removing INT_MAX gold stops at 0 instead of going negative.
  Run({Line(GoldCode, {1, 0, INT_MAX})});
  EXPECT_EQ(Party().Gold, 0);
}

TEST_F(DataCommandsTest, ItemsByConstantAndVariable) {
  System().SetVariable(5, Helmet);
  System().SetVariable(6, 3);
  // Two gains of 60 swords stop at 99. The third line reads the item id from variable 5 (the
  // helmet) and the count from variable 6 (3).
  Run({Line(ItemsCode, {0, 0, Sword, 0, 60}), Line(ItemsCode, {0, 0, Sword, 0, 60}), Line(ItemsCode, {0, 1, 5, 1, 6})});
  EXPECT_EQ(Party().HeldCount(Sword), 99);
  EXPECT_EQ(Party().HeldCount(Helmet), 3);
  // The helmet drops from 3 to 1. Removing more swords than are held empties their entry, which
  // leaves only the helmet's entry.
  Run({Line(ItemsCode, {1, 1, 5, 0, 2}), Line(ItemsCode, {1, 0, Sword, 0, 100})});
  EXPECT_EQ(Party().HeldCount(Helmet), 1);
  EXPECT_EQ(Party().HeldCount(Sword), 0);
  EXPECT_EQ(Party().ItemEntryCount(), 1);
}

// An item the database lacks never enters the inventory.
TEST_F(DataCommandsTest, GainingAnItemTheDatabaseLacksRaises) {
  try {
    // Item 40 is not in the database, so the gain raises before any entry is added.
    Run({Line(ItemsCode, {0, 0, 40, 0, 1})});
    FAIL() << "no error";
  } catch (const ELcfError& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Item");
  }
  EXPECT_EQ(Party().ItemEntryCount(), 0);
}

// ---- Party ------------------------------------------------------------------------------------

TEST_F(DataCommandsTest, PartyChangesShowTheLeaderAndCheckForGameOverOnTheMap) {
  // The sprite is refreshed first so the check has Ann as the starting leader.
  Game.Player().RefreshSprite(Game.World());
  EXPECT_EQ(Game.Player().CharSetName, "Ann");
  System().SetVariable(2, 2);
  // Actor 2 is taken from variable 2. Each party change on the map adds one game-over check.
  Run({Line(PartyCode, {0, 1, 2})});
  EXPECT_EQ(Party().Members, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(Services.GameOverChecks, 1);
  Run({Line(PartyCode, {1, 0, 1})});
  EXPECT_EQ(Party().Members, (std::vector<uint16_t>{2}));
  EXPECT_EQ(Game.Player().CharSetName, "Bob");
  EXPECT_EQ(Services.GameOverChecks, 2);
  // With the party empty the player sprite's name is empty.
  Run({Line(PartyCode, {1, 0, 2})});
  EXPECT_TRUE(Party().Members.empty());
  EXPECT_EQ(Game.Player().CharSetName, "");
  EXPECT_EQ(Services.GameOverChecks, 3);
}

TEST_F(DataCommandsTest, PartyChangeOutsideTheMapLeavesTheGameOverCheckToItsScene) {
  // In the battle scene the member is still removed, but no game-over check is made.
  System().SceneId = TLcfgParty::BattleScene;
  StepOnce(Line(PartyCode, {1, 0, 1}));
  EXPECT_TRUE(Party().Members.empty());
  EXPECT_EQ(Services.GameOverChecks, 0);
}

TEST_F(DataCommandsTest, AnActorTheGameLacksNeverJoins) {
  // Actor 9 does not exist, so the command raises and the party keeps Ann.
  EXPECT_THROW(Run({Line(PartyCode, {0, 0, 9})}), ELcfError);
  EXPECT_EQ(Party().Members, (std::vector<uint16_t>{1}));
}

// ---- Event pages -------------------------------------------------------------------------------

// Each command that changes what a page may wait on has the pages chosen again at once.
TEST_F(DataCommandsTest, PagesFollowSwitchesVariablesTimerItemsAndParty) {
  struct TCase {
    uint8_t Flag;
    TLcfEventScriptLine Command;
  };
  // Each row pairs a page-condition flag with the command that should satisfy it.
  const TCase Cases[] = {
      {ConditionSwitchA, Line(ControlSwitchesCode, {0, 9, 0, 0})},
      {ConditionVariable, Variables(0, 9, 0, Set, Constant, 5)},
      {ConditionTimer, Line(TimerCode, {0, 0, 3})},
      {ConditionItem, Line(ItemsCode, {0, 0, Helmet, 0, 1})},
      {ConditionActor, Line(PartyCode, {0, 0, 2})},
  };
  // The timer starts at 100 seconds of frames, so the timer page, which waits on 3, is not chosen
  // until the command sets 3.
  Party().Timer = 100 * 60;
  int32_t Id = 10;
  for (const TCase& Case : Cases) {
    // Events 10 to 14 each get a page 2 with one condition flag. Every condition value is set on
    // each page, but only the flag decides which one is checked.
    Game.AddEvent(Id, Id, 1);
    TLcfEventPageItem& Page = Game.Unit.Events.ItemById(Id).Pages.GetOrCreate(2);
    Page.Condition.Flags = Case.Flag;
    Page.Condition.SwitchA = 9;
    Page.Condition.VariableId = 9;
    Page.Condition.VariableValue = 5;
    Page.Condition.TimerSeconds = 3;
    Page.Condition.ItemId = Helmet;
    Page.Condition.ActorId = 2;
    ++Id;
  }
  Game.Enter();
  Id = 10;
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Game.Map().Events.ItemById(Id).PageId(), 1) << Id;
    // StepOnce runs no frame, so page 2 being chosen shows that the command itself had the pages
    // chosen again.
    StepOnce(Case.Command);
    EXPECT_EQ(Game.Map().Events.ItemById(Id).PageId(), 2) << "condition flag " << int(Case.Flag);
    ++Id;
  }
}
