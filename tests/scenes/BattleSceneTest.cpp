/*
 * Drives the battle scene frame by frame with a one-actor party against a one-slime troop. It
 * checks the opening messages, the escape chance, the window slides between commands, skills and
 * items with their targets, the endings by victory, defeat, escape and timer, and the least and
 * most frames of a wait. The fixture builds the database, and StartBattle starts the game and
 * prepares the battle the way the field does. PlayKeys installs a hook the device calls before
 * each input sample, so scripted keys reach the frames the battle runs by itself. Results collects
 * each value the battle reports through the request's callback.
 */
#include "battle/LS_Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "graphics/PrismDraw.h"
#include "scenes/LS_Field.h"
#include "state/LGD_Player.h"

namespace {

constexpr int32_t Troop = 1;

// A game with the field and the battle scene, actor 1 "Ann" of flat parameters in the party,
// enemy 1 "Slime" and troop 1 of one slime. The keys of the frames the battle runs on its own
// come from the script of taps the test gives.
struct BattleSceneFixture : TSceneFixture {
  BattleSceneFixture() {
    TLcfPlayerItem& Ann = Database_.Actors.GetOrCreate(1);
    Ann.Name = "Ann";
    Ann.MaxLevel = 99;
    const int32_t Flat[] = {100, 20, 80, 40, 30, 60};  // HP, SP, attack, defence, spirit, agility
    // ParamCurves holds CurveLevels entries per parameter, one parameter after another, so index P
    // * CurveLevels + L is parameter P at level L. Filling every level with one value gives Ann
    // the same parameters at any level.
    for (int32_t P = 0; P < 6; ++P)
      for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L)
        Ann.ParamCurves[size_t(P * TLcfPlayerItem::CurveLevels + L)] = uint16_t(Flat[P]);
    Database_.System.PartySize = 1;
    Database_.System.PartyIds = {1, 0, 0, 0};
    TLcfMonsterItem& Slime = Database_.Enemies.GetOrCreate(1);
    Slime.Name = "Slime";
    // One HP, so any hit that lands defeats the slime.
    Slime.MaxHp = 1;
    Slime.Agility = 30;
    Slime.Exp = 7;
    Slime.Gold = 12;
    AddMember(1);
    TLcfVocabulary& Words = Database_.Vocabulary;
    Words.EnemyAppears = " appears!";
    Words.Victory = "Victory!";
    Words.ExperienceGained = "EXP";
    Words.Currency = "G";
    Words.EscapeSuccess = "Got away.";
    Words.EscapeFailure = "Cornered!";
    Words.Defeat = "Defeated.";
  }
  // Clears the hook, which captures this, and destroys the game while the members the lambda uses
  // still exist.
  ~BattleSceneFixture() override {
    Device_.BeforeSample = nullptr;
    Game_.reset();
  }

  // Appends a member to troop 1 at a fixed spot. A hidden member is in the troop, but the tests
  // below expect it not to be named at the opening and to leave no spoils.
  TLcfMonGroupMonsterItem& AddMember(int32_t MonsterId, bool Hidden = false) {
    TLcfMonGroupMonsterItem& Member = Database_.Troops.GetOrCreate(Troop).Members.Append();
    Member.MonsterId = MonsterId;
    Member.X = 160;
    Member.Y = 80;
    Member.Hidden = Hidden;
    return Member;
  }

  // The game with its field and battle scenes, a new game's party, the battle against the troop
  // asked for as the field asks for it.
  TLcfBattleScene& StartBattle(TBattleRequest Request = {}) {
    TProgramValues Values;
    Values.Seed = 1;  // the same hits and misses on every run
    StartGame(Values);
    Game_->SaveData->ResetAll();
    Game_->ApplySystemState();
    Game_->Scenes[0] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[2] = std::make_unique<TLcfBattleScene>(*Game_);
    // The field is scene 0 and the battle scene 2; both are reset before the battle is prepared.
    for (int Id : {0, 2}) Game_->Scenes[size_t(Id)]->Reset();
    Request.TroopId = Troop;
    // Each result the battle hands back is appended to Results for the tests to compare.
    Request.Result = [this](int32_t Value) { Results.push_back(Value); };
    Battle().Prepare(Request);
    // Making the battle the current scene lets RunBattle's loop run; the battle changes SceneId
    // when it hands over.
    State().System.SceneId = uint8_t(TSceneId::Battle);
    return Battle();
  }

  // Valid only after StartBattle has put the battle scene into slot 2.
  TLcfBattleScene& Battle() { return static_cast<TLcfBattleScene&>(*Game_->Scenes[2]); }
  TLcfgSaveData& State() { return *Game_->SaveData; }
  uint8_t SceneId() { return State().System.SceneId; }

  // Each key of Keys is pressed for one input sample and released for the next (Idle: a sample
  // with no key); then Decision is tapped for ever when ThenDecision says so.
  static constexpr uint8_t Idle = 0;
  void PlayKeys(std::vector<uint8_t> Keys, bool ThenDecision = false) {
    Script_ = std::move(Keys);
    Next_ = 0;
    Down_ = false;
    // The hook alternates. A sample after a press releases the held key and returns, so each key
    // is down for exactly one sample. Idle uses up a script slot without pressing anything. Once
    // the script is spent, Return is pressed on every other sample if ThenDecision is set;
    // otherwise nothing more happens.
    Device_.BeforeSample = [this, ThenDecision] {
      if (Down_) {
        Release(Held_);
        Down_ = false;
        return;
      }
      if (Next_ < Script_.size()) {
        Held_ = Script_[Next_++];
        if (Held_ == Idle) return;
      } else if (ThenDecision) {
        Held_ = VirtualKey::Return;
      } else {
        return;
      }
      Press(Held_);
      Down_ = true;
    };
  }
  // Frames of the battle until it hands over, at most Limit.
  void RunBattle(int Limit = 2000) {
    // Stops as soon as SceneId leaves Battle, so no battle frame runs after the handover.
    for (int I = 0; I < Limit && SceneId() == uint8_t(TSceneId::Battle); ++I) Frame(Battle());
  }

  std::vector<int32_t> Results;

 private:
  std::vector<uint8_t> Script_;
  size_t Next_ = 0;
  bool Down_ = false;
  uint8_t Held_ = 0;
};

// ---- Start ---------------------------------------------------------------------------------------

TEST_F(BattleSceneFixture, EscapeChanceComesFromTheAgilitiesRoundedHalfToEven) {
  struct TCase {
    int32_t EnemyAgility;
    int32_t Chance;
  };
  // Ann's agility is 60: 30 gives 50 % (chance 100), 90 gives 150 % (chance 0), 45 gives 75 %,
  // 61 gives 101.67 % -> 102 (chance 48).
  for (const TCase& Case : {TCase{30, 100}, TCase{90, 0}, TCase{45, 75}, TCase{61, 48}}) {
    Database_.Enemies.GetOrCreate(1).Agility = Case.EnemyAgility;
    // Dropping the game makes StartBattle start a new one from the changed agility.
    Game_.reset();
    StartBattle();
    // One frame runs the opening up to the party command, by which time the chance has been set.
    Frame(Battle());
    EXPECT_EQ(Battle().EscapeChance, Case.Chance) << Case.EnemyAgility;
    EXPECT_EQ(Battle().Phase, TLcfBattleScene::PhasePartyCommand);
  }
}

TEST_F(BattleSceneFixture, TheOpeningNamesEachEnemyShownAndWaitsForTheParty) {
  Database_.Enemies.GetOrCreate(2).Name = "Bat";
  AddMember(2);
  AddMember(2, true);
  StartBattle();
  std::vector<std::string> Shown;
  // Records each distinct state of the message lines, read before every input sample, so the
  // opening can be seen growing line by line.
  Device_.BeforeSample = [&] {
    std::string Lines;
    for (int32_t Line = 0; Line < TLcfBattleMessageWindow::LineCount; ++Line)
      Lines += Battle().BattleMessageWindow.Line(Line) + "|";
    if (Shown.empty() || Shown.back() != Lines) Shown.push_back(Lines);
  };
  Frame(Battle());
  // Three members but only two lines: the hidden Bat is not named.
  EXPECT_EQ(Shown, (std::vector<std::string>{"||||", "Slime appears!||||", "Slime appears!|Bat appears!|||"}));
  EXPECT_EQ(Battle().BattleMessageWindow.Line(0), "");
  EXPECT_FALSE(Battle().BattleMessageWindow.Exists());
  EXPECT_TRUE(Battle().PartyCommandWindow.IsActive());
  // At the start the status window sits 76 to the right, beside the party command window at 0.
  EXPECT_EQ(Battle().StatusWindow.X(), 76);
  EXPECT_EQ(Battle().PartyCommandWindow.X(), 0);
}

TEST_F(BattleSceneFixture, ATroopWhoseEnemiesAreAllHiddenIsWonAtTheFirstCommand) {
  Database_.Troops.GetOrCreate(Troop).Members.Clear();
  AddMember(1, true);
  StartBattle();
  // Decision tapped throughout chooses the first command; with no enemy shown, the battle is won
  // at once.
  PlayKeys({}, true);
  RunBattle();
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultVictory});
  EXPECT_EQ(State().Party.Battles, 1);
  EXPECT_EQ(State().Party.Victories, 1);
  // A hidden enemy leaves no spoils.
  EXPECT_EQ(State().Party.Gold, 0);
}

// ---- Commands and turns --------------------------------------------------------------------------

TEST_F(BattleSceneFixture, FightSlidesTheWindowsInAndCancelSlidesThemBack) {
  StartBattle();
  Frame(Battle());
  PlayKeys({VirtualKey::Return});
  Frame(Battle());
  Frame(Battle());
  EXPECT_EQ(Battle().Phase, TLcfBattleScene::PhaseActorCommand);
  // Each window moves 76 to the left: party command from 0 to -76, status from 76 to 0, actor
  // command from 320 to 244; Cancel moves them back.
  EXPECT_EQ(Battle().PartyCommandWindow.X(), -76);
  EXPECT_EQ(Battle().StatusWindow.X(), 0);
  EXPECT_EQ(Battle().ActorCommandWindow.X(), 244);
  EXPECT_TRUE(Battle().ActorCommandWindow.IsActive());
  PlayKeys({VirtualKey::Escape});
  Frame(Battle());
  Frame(Battle());
  EXPECT_EQ(Battle().Phase, TLcfBattleScene::PhasePartyCommand);
  EXPECT_EQ(Battle().PartyCommandWindow.X(), 0);
  EXPECT_EQ(Battle().StatusWindow.X(), 76);
  EXPECT_EQ(Battle().ActorCommandWindow.X(), 320);
}

TEST_F(BattleSceneFixture, AnAttackOnTheSlimeWinsWithItsExperienceAndGold) {
  StartBattle();
  // Tapping Decision throughout picks the first command at each step, and one hit beats the
  // slime's single HP.
  PlayKeys({}, true);
  RunBattle();
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultVictory});
  EXPECT_EQ(State().Party.Gold, 12);
  EXPECT_EQ(State().Actors.ItemById(1).Exp, 7);
  EXPECT_EQ(State().Party.Victories, 1);
  EXPECT_GE(State().Party.Turns, 1);
  EXPECT_FALSE(Battle().Started);
}

TEST_F(BattleSceneFixture, AFailedEscapeCostsTheTurnAndRaisesTheChance) {
  Database_.Enemies.GetOrCreate(1).Agility = 90;  // chance 0
  // 500 HP keeps the slime alive, so the battle goes on into the actions phase.
  Database_.Enemies.GetOrCreate(1).MaxHp = 500;
  StartBattle();
  Frame(Battle());
  // Down twice from the first party command, then Return, chooses escape.
  PlayKeys({VirtualKey::Down, VirtualKey::Down, VirtualKey::Return});
  for (int I = 0; I < 8 && Battle().Phase != TLcfBattleScene::PhaseActions; ++I) Frame(Battle());
  EXPECT_EQ(Battle().BattleMessageWindow.Line(0), "");
  // A failed attempt raises the chance from 0 to 10 and counts as the party's turn.
  EXPECT_EQ(Battle().EscapeChance, 10);
  EXPECT_EQ(Battle().Phase, TLcfBattleScene::PhaseActions);
  EXPECT_EQ(State().Party.Turns, 1);
}

TEST_F(BattleSceneFixture, APreemptiveStrikeEscapesWhateverTheChance) {
  Database_.Enemies.GetOrCreate(1).Agility = 90;
  TBattleRequest Request;
  Request.Preemptive = true;
  // A preemptive battle lets the party escape though its chance is 0.
  StartBattle(Request);
  Frame(Battle());
  EXPECT_EQ(Battle().EscapeChance, 0);
  PlayKeys({VirtualKey::Down, VirtualKey::Down, VirtualKey::Return});
  RunBattle(50);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultEscape});
  EXPECT_EQ(State().Party.Escapes, 1);
  EXPECT_TRUE(Battle().PartyEscapedLastBattle());
}

TEST_F(BattleSceneFixture, EscapeIsRefusedWithTheBuzzerWhenTheBattleForbidsIt) {
  TBattleRequest Request;
  Request.CanEscape = false;
  StartBattle(Request);
  Frame(Battle());
  PlayKeys({VirtualKey::Down, VirtualKey::Down, VirtualKey::Return});
  for (int I = 0; I < 8; ++I) Frame(Battle());
  // The refused choice leaves the battle in the party command phase rather than handing over.
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Battle));
  EXPECT_EQ(Battle().Phase, TLcfBattleScene::PhasePartyCommand);
}

// A heal on an ally and a potion on an ally: each choice opens its list, then the choice of the
// member, and the turn carries it out. The slime has no action of its own.
TEST_F(BattleSceneFixture, ASkillAndAnItemAreChosenWithTheirTargetsAndCarriedOut) {
  // Return on Fight, then Down to the skill command or three Downs to the item command, then
  // Return on the list's first entry and on Ann. The Idle samples give each window frames to open
  // before the next key.
  constexpr uint8_t Enter = VirtualKey::Return, Down = VirtualKey::Down, I = Idle;
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Keys;
  };
  const TCase Cases[] = {
      {"skill", {Enter, I, I, I, I, Down, I, Enter, I, I, I, I, Enter, I, I, I, I, Enter}},
      {"item", {Enter, I, I, I, I, Down, I, Down, I, Down, I, Enter, I, I, I, I, Enter, I, I, I, I, Enter}},
  };
  for (const TCase& Case : Cases) {
    Database_.Enemies.GetOrCreate(1).MaxHp = 500;
    Database_.Enemies.GetOrCreate(1).Actions.Clear();
    TLcfSkillItem& Heal = Database_.Skills.GetOrCreate(1);
    Heal.Name = "Heal";
    Heal.Scope = ScopeOneAlly;
    Heal.UsableInBattle = true;
    Heal.AffectHp = true;
    Heal.BasePower = 30;
    Heal.Variance = 0;
    Heal.SpiritInfluence = 0;
    TLcfItemItem& Potion = Database_.Items.GetOrCreate(1);
    Potion.Name = "Potion";
    Potion.ItemType = ItemMedicine;
    Potion.HpAmount = 30;
    Game_.reset();
    StartBattle();
    State().Actors.ItemById(1).LearnSkill(1);
    // Ann at 50 of 100 HP: Heal's power of 30, with no variance or spirit share, and the potion's
    // 30 each bring her to exactly 80.
    State().Actors.ItemById(1).Hp = 50;
    // Two potions, so using one leaves 1, while the skill case leaves both.
    State().Party.GainItem(1, 2);
    Frame(Battle());
    PlayKeys(Case.Keys);
    // Runs until Ann's HP changes, at most 400 frames.
    for (int I2 = 0; I2 < 400 && State().Actors.ItemById(1).Hp == 50; ++I2) Frame(Battle());
    EXPECT_EQ(State().Actors.ItemById(1).Hp, 80) << Case.Name;
    EXPECT_EQ(State().Party.HeldCount(1), Case.Name == std::string("item") ? 1 : 2) << Case.Name;
  }
}

// ---- The end -------------------------------------------------------------------------------------

TEST_F(BattleSceneFixture, ADefeatEndsTheGameUnlessTheBattleSaysItContinues) {
  for (bool Continues : {false, true}) {
    Game_.reset();
    Results.clear();
    TBattleRequest Request;
    Request.DefeatContinues = Continues;
    StartBattle(Request);
    State().Party.Members.clear();  // an empty party counts as beaten
    PlayKeys({}, true);
    RunBattle();
    EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultDefeat});
    EXPECT_EQ(SceneId(), uint8_t(Continues ? TSceneId::Field : TSceneId::GameOver)) << Continues;
    // Only a defeat that continues is counted; ending in game over leaves both counters at 0.
    EXPECT_EQ(State().Party.Battles, Continues ? 1 : 0);
    EXPECT_EQ(State().Party.Defeats, Continues ? 1 : 0);
  }
}

TEST_F(BattleSceneFixture, TheTimerRunningOutInBattleEndsItCountedOnlyAsABattle) {
  Database_.Enemies.GetOrCreate(1).MaxHp = 500;
  StartBattle();
  // A timer set to 1 and left running runs out within the 500 frames and ends the battle with
  // ResultAbort.
  State().Party.SetTimer(1);
  State().Party.StartTimer(true, true);
  RunBattle(500);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultAbort});
  EXPECT_EQ(State().Party.Battles, 1);
  EXPECT_EQ(State().Party.Victories + State().Party.Defeats + State().Party.Escapes, 0);
}

TEST_F(BattleSceneFixture, ATimerThatRanOutBeforeTheBattleLeavesItAlone) {
  StartBattle();
  // A timer at 0 that is stopped before the frames run must not end the battle.
  State().Party.SetTimer(0);
  State().Party.StartTimer(true, true);
  State().Party.StopTimer();
  for (int I = 0; I < 5; ++I) Frame(Battle());
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Battle));
  EXPECT_TRUE(Results.empty());
}

// The battle test's last wait runs battle frames. A timer set to a negative time holds 0 frames
// and never stops, so each of those frames ended the battle again, nested, until the stack ran
// out.
TEST_F(BattleSceneFixture, ABattleTestEndsOnceThoughItsTimerNeverStops) {
  StartBattle();
  Battle().TestBattle = true;
  State().Party.SetTimer(-1);
  State().Party.StartTimer(true, true);
  // One Abort result and game over show the battle ended once and not again on each later frame.
  RunBattle(200);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::GameOver));
  EXPECT_EQ(Results, std::vector<int32_t>{TLcfBattleScene::ResultAbort});
}

// ---- Waits ---------------------------------------------------------------------------------------

TEST_F(BattleSceneFixture, AWaitIsCutShortByDecisionOnlyAfterItsLeastFrames) {
  StartBattle();
  Frame(Battle());
  const uint64_t Before = Frames();
  // With no key held, the wait runs its most, 60 frames; with Return held from the start, it stops
  // at its least, 20.
  Battle().Wait(20, 60);
  EXPECT_EQ(Frames() - Before, 60u);
  Press(VirtualKey::Return);
  const uint64_t Held = Frames();
  Battle().Wait(20, 60);
  EXPECT_EQ(Frames() - Held, 20u);
  Release(VirtualKey::Return);
}

}  // namespace
