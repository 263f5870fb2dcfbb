/*
 * Runs one battle scene, from a troop and backdrop given by Prepare to the hand-back to the field
 * or game over. Update starts the battle on its first call and then drives three phases: party
 * command, actor command and actions. Modal helpers (Wait, ChooseWith, the slides and the message
 * loops) pump their own frames through UpdateFrame and FrameStep while they wait. Each actor's
 * TLcfgUnitActItem carries the chosen command into BeginTurn, which sorts every battler into
 * ActionOrder, and RunNextAction spends that list one battler per frame. Every way out goes
 * through FinishBattle, which throws ELcfBattleEnd to unwind all nested loops back to Update.
 */
#include "battle/LS_Battle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "graphics/PrismDraw.h"
#include "shell/GameAudio.h"
#include "shell/MapGraphics.h"
#include "shell/ScreenGraphics.h"
#include "state/LGD_Player.h"
#include "state/SaveData.h"

namespace {

// Window layout: the command, status and actor command windows share one band starting at y 160,
// 80 pixels high.
constexpr int32_t WindowsTop = 160, WindowsHeight = 80;
constexpr int32_t CommandWidth = 76, StatusX = 76, ActorCommandX = 244;
constexpr int32_t CommandTextX = 8, CommandTextTop = 8, CommandRow = 16;
constexpr int32_t NormalColor = 0, DisabledColor = 3;
// The slides move the windows 8 pixels a frame for 9 frames, 72 pixels in all.
constexpr int32_t SlideSteps = 9, SlideStep = 8;
constexpr int32_t TimerX = 4, TimerY = 140;
// Step passed to FadeOut when a script fades the screen for game over.
constexpr double GameOverFadeStep = 3;
// Row order of the party command window; ChoosePartyCommand switches on the cursor index against
// these.
enum EPartyCommand : int32_t { CommandFight, CommandAuto, CommandEscape };
// Row order of the actor command window, matching the four lines OpenActorCommands draws.
enum EActorCommand : int32_t { CommandAttack, CommandSkill, CommandDefend, CommandItem };

// The escape chance from the agilities: 150 less the enemies' agility as a percentage of the
// party's, rounded half to even, within 0..100.
int32_t EscapeChanceFor(int32_t EnemyAgility, int32_t PartyAgility) {
  // With 60 enemy and 100 party agility the ratio is 60 and the chance 150 - 60 = 90; 30 against
  // 100 gives 120, clamped to 100; 200 against 100 gives 0. A party agility of 0 divides by 1.
  const double Ratio = 100.0 * EnemyAgility / std::max(PartyAgility, 1);
  return int32_t(std::clamp(150.0 - std::nearbyint(Ratio), 0.0, 100.0));
}

}  // namespace

// Every window is bound to the save data's party, actors and system and to Rules_, so they always
// show the live state.
TLcfBattleScene::TLcfBattleScene(TGame& Game)
    : TLcfScene(Game),
      Monsters(Game.Folder, *this),
      StatusWindow(Game.Windows(), *Game.Database, Game.SaveData->Party, Game.SaveData->Actors, Rules_),
      PartyCommandWindow(Game.Windows()),
      ActorCommandWindow(Game.Windows()),
      SkillWindow(Game.Windows(), *Game.Database, Game.SaveData->System, Game.SaveData->Actors, Rules_),
      ItemWindow(Game.Windows(), Game.Database->Items, Game.SaveData->System, Game.SaveData->Party, Rules_),
      TargetStatusWindow(Game.Windows(), *Game.Database, Game.SaveData->Party, Game.SaveData->Actors, Rules_),
      EnemyWindow(Game.Windows(), *Game.Database),
      BattleMessageWindow(Game.Windows()) {}

// Releases the message stage that Update claims for this scene each frame.
TLcfBattleScene::~TLcfBattleScene() { Game_.MessageStage.Forget(this); }

// Only copies the request; StartBattle reads these fields, so Prepare must come before the scene's
// first Update.
void TLcfBattleScene::Prepare(const TBattleRequest& Request) {
  TroopId = Request.TroopId;
  BackdropName = Request.BackdropName;
  CanEscape = Request.CanEscape;
  DefeatContinues = Request.DefeatContinues;
  Preemptive = Request.Preemptive;
  ResultTarget = Request.Result;
}

// Clearing Started makes the next Update call StartBattle again, which is how FinishBattle's own
// Reset leaves the scene ready for the next Prepared battle.
void TLcfBattleScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  Phase = PhasePartyCommand;
  BackdropSheet.FreePixels();
  for (TLcfWindow* Window : std::initializer_list<TLcfWindow*>{&StatusWindow, &PartyCommandWindow, &ActorCommandWindow,
                                                               &SkillWindow, &ItemWindow, &TargetStatusWindow,
                                                               &EnemyWindow, &BattleMessageWindow})
    Window->Close();
  MessageLine = 0;
  ActorIndex = 0;
  CurrentActor = nullptr;
  ItemTopRow = ItemIndex = 0;
  EscapeChance = 0;
  ActionOrder.clear();
  Monsters.Clear();
  Interpreter.Clear();
  Pages.Clear();
}

// ---- Worlds ------------------------------------------------------------------------------------

TUnitWorld TLcfBattleScene::UnitWorld() const { return {*Game_.SaveData, Game_.Random, Monsters.Battlers()}; }

// Bundles the game services the battle scripter needs, with this scene as the battle stage.
TScriptWorld TLcfBattleScene::ScriptWorld() {
  return {Game_.World(), *Game_.Message, Game_.MessagePool, *Game_.Input, Game_.Audio, *this};
}

// Party slots with no member are skipped, so a battler's position in the result can differ from
// its party slot.
std::vector<TLcfgUnitItem*> TLcfBattleScene::PartyBattlers() const {
  const TLcfgSaveData& State = *Game_.SaveData;
  std::vector<TLcfgUnitItem*> Members;
  for (int32_t Slot = 0; Slot < State.Party.MemberCount(); ++Slot)
    if (TLcfgPlayerItem* Member = State.Party.GetMember(State.Actors, Slot)) Members.push_back(Member);
  return Members;
}

// ---- Once a frame ------------------------------------------------------------------------------

void TLcfBattleScene::Update() {
  // Claimed every frame so messages go to this scene while it is the one updating.
  Game_.MessageStage.Use(this);
  try {
    // The first Update after a Reset runs the whole opening, appearance lines included, inside
    // this call.
    if (!Started) StartBattle();
    UpdateFrame();
    const uint16_t Pressed = Game_.Input->Trigger;
    // Only these three phases read input here; target, skill and item choices run their own loops
    // from inside ChooseActorCommand.
    switch (Phase) {
      case PhasePartyCommand:
        if (Pressed & GameButton::Decision) ChoosePartyCommand();
        break;
      case PhaseActorCommand:
        if (Pressed & GameButton::Decision)
          ChooseActorCommand();
        else if (Pressed & GameButton::Cancel) {
          PlaySystemSound(ESystemSound::Cancel);
          PreviousActor();
        }
        break;
      // One battler acts per frame; RunNextAction returns to the party command when the list
      // empties.
      case PhaseActions: RunNextAction(); break;
    }
  } catch (const ELcfBattleEnd&) {
    // The battle is over; the next scene is set.
  }
}

// Fight starts the actor walk at -1 so NextActor lands on slot 0, then slides the actor commands
// into view.
void TLcfBattleScene::ChoosePartyCommand() {
  switch (PartyCommandWindow.Index()) {
    case CommandFight:
      PlaySystemSound(ESystemSound::Decision);
      ActorIndex = -1;
      NextActor();
      SlideCommandsIn();
      break;
    case CommandAuto:
      PlaySystemSound(ESystemSound::Decision);
      PartyAuto();
      break;
    case CommandEscape:
      // A battle that forbids escape buzzes and stays in the party command phase.
      if (!CanEscape) {
        PlaySystemSound(ESystemSound::Buzzer);
        break;
      }
      PlaySystemSound(ESystemSound::Decision);
      TryEscape();
      break;
  }
}

// The command window is made inactive while a sub-choice runs, so its cursor does not react to the
// same keys.
void TLcfBattleScene::ChooseActorCommand() {
  PlaySystemSound(ESystemSound::Decision);
  ActorCommandWindow.SetActive(false);
  TLcfgUnitActItem& Action = CurrentActor->Action;
  bool Chosen = true;
  switch (ActorCommandWindow.Index()) {
    case CommandAttack:
      Action.Kind = ActionBasic;
      Action.Basic = BasicAttack;
      // An actor flagged to attack all enemies skips the target choice.
      if (CurrentActor->Has(*Game_.Database, FlagAttackAll))
        Action.TargetKind = TargetAllEnemies;
      else
        Chosen = ChooseEnemyTarget();
      break;
    case CommandSkill:
      Action.Kind = ActionSkill;
      Chosen = ChooseSkill();
      break;
    case CommandDefend:
      Action.Kind = ActionBasic;
      Action.Basic = BasicDefend;
      break;
    case CommandItem:
      Action.Kind = ActionItem;
      Chosen = ChooseItem();
      break;
  }
  // A cancelled sub-choice leaves the same actor at the command window; a completed one moves to
  // the next actor, or to the turn after the last.
  if (Chosen)
    NextActor();
  else
    ActorCommandWindow.SetActive(true);
}

// Troop events run before every action, and may end the battle by throwing.
void TLcfBattleScene::RunNextAction() {
  RunBattleEvents();
  if (ActionOrder.empty()) {
    // Clearing Preemptive here limits the preemptive strike to the first turn.
    Preemptive = false;
    BeginPartyCommand();
    return;
  }
  TLcfgUnitItem& Battler = *ActionOrder.front();
  // Taken from the front so the sorted order from BeginTurn is kept.
  ActionOrder.erase(ActionOrder.begin());
  ExecuteAction(Battler);
}

// Advances everything that moves on its own each frame; every modal loop in this scene calls it so
// the screen keeps living while input waits.
void TLcfBattleScene::UpdateFrame() {
  TLcfgSaveData& State = *Game_.SaveData;
  TMapWorld World = Game_.World();
  State.Screen.Update(World);
  State.Pictures.Update();
  Monsters.UpdateEnemies(State.Screen);
  for (TLcfWindow* Window : std::initializer_list<TLcfWindow*>{&StatusWindow, &PartyCommandWindow, &ActorCommandWindow,
                                                               &SkillWindow, &ItemWindow, &TargetStatusWindow,
                                                               &EnemyWindow, &BattleMessageWindow})
    Window->Update();
  Game_.Message->Update();
  // The battle test's last wait after the finish: no script or timer may end the battle again.
  if (Finishing) return;
  RunScriptFrame();
  TLcfgPartyInfo& Party = State.Party;
  // Only a timer marked for battle runs here; reaching zero ends the battle as aborted.
  if (Party.TimerInBattle) {
    // A timer that ran out before the battle does not end it again.
    const bool WasRunning = Party.TimerActive;
    Party.UpdateTimer(World);
    if (WasRunning && Party.TimerSeconds() == 0) FinishBattle(ResultAbort);
  }
  // F9 opens the debug screen, but only in test play.
  if (Game_.Values.TestPlayMode && Game_.Device.IsKeyDown(VirtualKey::F(9))) RunDebugScene();
}

// Test play's debug screen over the battle: its own frames until it hands back.
void TLcfBattleScene::RunDebugScene() {
  // A missing debug scene makes F9 do nothing.
  TLcfScene* Debug = Game_.Scene(uint8_t(TSceneId::Debug));
  if (!Debug) return;
  TLcfgSystem& System = *Game_.System;
  Debug->OpenFrom(TSceneId::Battle);
  System.SceneId = uint8_t(TSceneId::Debug);
  // The debug scene ends its loop by setting SceneId to anything other than Debug.
  while (System.SceneId == uint8_t(TSceneId::Debug)) {
    Game_.Input->Update();
    Debug->Update();
    Game_.FinishFrame(*Debug);
  }
}

// A fresh scripter each frame; the state it works on lives in Interpreter and Pages, which outlast
// it.
void TLcfBattleScene::RunScriptFrame() {
  TScriptWorld World = ScriptWorld();
  TLcfgBattleScripter Scripter(World, Interpreter, Pages);
  Scripter.RunBattle();
}

// One full frame with input, for loops that need fresh key state.
void TLcfBattleScene::RunFrame() {
  Game_.Input->Update();
  UpdateFrame();
  FrameStep();
}

// Runs at least Min and at most Max frames; after Min frames a held Decision or Shift ends it
// early. Wait(4, 4) always takes exactly 4 frames. A held Cancel then holds the wait until it is
// released, and the flush keeps that press from reaching the next choice.
void TLcfBattleScene::Wait(int32_t Min, int32_t Max) {
  TMultiInput& Input = *Game_.Input;
  Game_.Draw->ResetTiming();
  for (int32_t Frame = 0; Frame < Max; ++Frame) {
    if (Frame >= Min && (Input.State & (GameButton::Decision | GameButton::Shift))) break;
    RunFrame();
  }
  while (Input.State & GameButton::Cancel) RunFrame();
  Input.Flush();
}

// ---- The start ---------------------------------------------------------------------------------

void TLcfBattleScene::StartBattle() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfVocabulary& Words = Db.Vocabulary;
  // Reset clears Started, so it must come before Started is set.
  Reset();
  Started = true;
  Finishing = false;
  LoadBackdrop();
  Monsters.SetupFromTroop(Db, TroopId);
  State.Party.ResetTurns();
  State.Screen.FlashScreen(0, 0, 0, 0, 0);
  // Computed once per battle from the troop's starting members; TryEscape raises it after each
  // failure.
  EscapeChance = EscapeChanceFor(Monsters.AverageAgility(Db), State.Party.AverageAgility(Db, State.Actors));
  BattleMessageWindow.Clear();
  ShowScreen(State.System.GetTransition(ESystemTransition::BattleStartShow));
  std::vector<std::string> Appearances;
  // Hidden troop members get no appearance line.
  for (TLcfgUnitItem* Enemy : Monsters.Battlers())
    if (Enemy->Present) Appearances.push_back(Enemy->GetName(Db) + Words.EnemyAppears);
  // Empties the message pool so leftovers from before the battle are not shown in the victory
  // messages.
  Game_.MessagePool.Clear();
  ShowLinesPaced(Appearances);
  // The preemptive line stays for 30 to 90 frames before the commands open.
  if (Preemptive) {
    BattleMessageWindow.Clear();
    SetLine(0, Words.PreemptiveStrike);
    Wait(30, 90);
  }
  BattleMessageWindow.Hide();
  BeginPartyCommand();
}

// Four lines to a page: a short pause between lines, a long one after each page.
void TLcfBattleScene::ShowLinesPaced(const std::vector<std::string>& Lines) {
  MessageLine = 0;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (MessageLine == 0) {
      BattleMessageWindow.Clear();
      Wait(4, 4);
    }
    SetLine(MessageLine, Lines[I]);
    MessageLine = (MessageLine + 1) % TLcfBattleMessageWindow::LineCount;
    // The last line always gets the long wait, even mid-page.
    if (MessageLine != 0 && I + 1 < Lines.size())
      Wait(8, 8);
    else
      Wait(30, 90);
  }
}

// A backdrop that cannot be found leaves the field black; the battle goes on.
void TLcfBattleScene::LoadBackdrop() {
  // Freed first so a new name that fails to load does not leave the old picture.
  BackdropSheet.FreePixels();
  if (BackdropName.empty()) return;
  const auto Path = Game_.Folder.FindAsset(BackdropName, "Backdrop", EAssetList::Image);
  if (!Path) return;
  BackdropSheet.AutoSize = true;
  BackdropSheet.LoadFromFile(*Path, true);
}

// ---- Commands ----------------------------------------------------------------------------------

void TLcfBattleScene::OpenPartyCommands() {
  const TLcfVocabulary& Words = Game_.Database->Vocabulary;
  // Redrawn each time the party command opens, so the escape line's color follows CanEscape.
  PartyCommandWindow.Setup(0, WindowsTop, CommandWidth, WindowsHeight, false);
  PartyCommandWindow.SetItemCount(3);
  PartyCommandWindow.DrawText(CommandTextX, CommandTextTop, Words.CommandFight, NormalColor, true);
  PartyCommandWindow.DrawText(CommandTextX, CommandTextTop + CommandRow, Words.CommandAuto, NormalColor, true);
  PartyCommandWindow.DrawText(CommandTextX, CommandTextTop + 2 * CommandRow, Words.CommandEscape,
                              CanEscape ? NormalColor : DisabledColor, true);
}

void TLcfBattleScene::OpenActorCommands() {
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfVocabulary& Words = Db.Vocabulary;
  // Keeps the window's current X when it already exists, so reopening for the next actor does not
  // undo the slide.
  const int32_t X = ActorCommandWindow.Exists() ? ActorCommandWindow.X() : ActorCommandX;
  ActorCommandWindow.Setup(X, WindowsTop, CommandWidth, WindowsHeight, false);
  ActorCommandWindow.SetItemCount(4);
  // The skill command's label comes from the actor, so it can differ from one actor to the next.
  const std::string Lines[] = {Words.CommandAttack, CurrentActor->SkillCommandLabel(Db), Words.CommandDefend,
                               Words.CommandItem};
  for (int32_t I = 0; I < 4; ++I)
    ActorCommandWindow.DrawText(CommandTextX, CommandTextTop + I * CommandRow, Lines[I], NormalColor, true);
}

void TLcfBattleScene::BeginPartyCommand() {
  TLcfgSaveData& State = *Game_.SaveData;
  // Events run before the party is asked, and may end the battle first.
  RunBattleEvents();
  BattleMessageWindow.Hide();
  // When nobody can act, the walk from slot 0 settles every member's action and goes straight on
  // to the turn.
  if (!State.Party.CanAnyoneAct(*Game_.Database, State.Actors)) {
    ActorIndex = -1;
    NextActor();
    return;
  }
  ActorCommandWindow.SetCursorVisible(false);
  StatusWindow.OpenAt(StatusX);
  OpenPartyCommands();
  PartyCommandWindow.SetActive(true);
  Phase = PhasePartyCommand;
}

void TLcfBattleScene::BeginActorCommand() {
  TLcfgSaveData& State = *Game_.SaveData;
  PartyCommandWindow.SetActive(false);
  // ActorIndex is a party slot, and the status window cursor uses the same index.
  CurrentActor = State.Party.GetMember(State.Actors, ActorIndex);
  StatusWindow.SetIndex(ActorIndex);
  StatusWindow.SetCursorVisible(true);
  OpenActorCommands();
  ActorCommandWindow.SetActive(true);
  Phase = PhaseActorCommand;
}

// Walks forward from ActorIndex; members that cannot take a command get Auto when their record has
// AutoBattle, otherwise None. Running past the last slot starts the turn.
void TLcfBattleScene::NextActor() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TLcfDataBase& Db = *Game_.Database;
  for (;;) {
    ++ActorIndex;
    if (ActorIndex >= State.Party.MemberCount()) {
      BeginTurn();
      return;
    }
    TLcfgPlayerItem* Member = State.Party.GetMember(State.Actors, ActorIndex);
    if (!Member) continue;
    if (Member->CanTakeCommand(Db)) {
      BeginActorCommand();
      return;
    }
    Member->Action.Kind = Member->Record(Db).AutoBattle ? ActionAuto : ActionNone;
  }
}

// Walks back over members that cannot take a command; going below slot 0 returns to the party
// command and slides the windows back.
void TLcfBattleScene::PreviousActor() {
  TLcfgSaveData& State = *Game_.SaveData;
  for (;;) {
    --ActorIndex;
    if (ActorIndex < 0) {
      BeginPartyCommand();
      SlideCommandsOut();
      return;
    }
    TLcfgPlayerItem* Member = State.Party.GetMember(State.Actors, ActorIndex);
    if (Member && Member->CanTakeCommand(*Game_.Database)) {
      BeginActorCommand();
      return;
    }
  }
}

// At the last step the party command sits at -72 - 4 = -76, fully off the left edge for its 76
// width; the status window reaches x 0 and the actor commands x 244.
void TLcfBattleScene::SlideCommandsIn() {
  Game_.Draw->ResetTiming();
  for (int32_t I = 1; I <= SlideSteps; ++I) {
    PartyCommandWindow.MoveTo(-SlideStep * I - 4, WindowsTop);
    StatusWindow.MoveTo(-SlideStep * I + StatusX - 4);
    ActorCommandWindow.MoveTo(-SlideStep * I + ActorCommandX + CommandWidth - 4, WindowsTop);
    UpdateFrame();
    FrameStep();
  }
  // Drops keys pressed during the slide so they do not act on the new window.
  Game_.Input->Flush();
}

// Runs the slide back from step 8 down to 0, ending with the party command at x 0, the status at
// 76 and the actor commands at 320.
void TLcfBattleScene::SlideCommandsOut() {
  Game_.Draw->ResetTiming();
  for (int32_t N = SlideSteps - 1; N >= 0; --N) {
    PartyCommandWindow.MoveTo(-SlideStep * N, WindowsTop);
    StatusWindow.MoveTo(-SlideStep * N + StatusX);
    ActorCommandWindow.MoveTo(-SlideStep * N + ActorCommandX + CommandWidth, WindowsTop);
    UpdateFrame();
    FrameStep();
  }
  Game_.Input->Flush();
}

// ---- Choices -----------------------------------------------------------------------------------

bool TLcfBattleScene::ChooseWith(TLcfWindow& Window, const std::function<bool()>& Decide, bool CancelSound) {
  TMultiInput& Input = *Game_.Input;
  Game_.Draw->ResetTiming();
  bool Chosen = false;
  for (;;) {
    Input.Update();
    UpdateFrame();
    if ((Input.Trigger & GameButton::Decision) && Decide()) {
      Chosen = true;
      break;
    }
    if (Input.Trigger & GameButton::Cancel) {
      if (CancelSound) PlaySystemSound(ESystemSound::Cancel);
      break;
    }
    FrameStep();
  }
  Input.Flush();
  Window.Close();
  return Chosen;
}

bool TLcfBattleScene::ChooseEnemyTarget() {
  EnemyWindow.OpenFor(Monsters.Battlers());
  EnemyWindow.SetActive(true);
  return ChooseWith(
      EnemyWindow,
      [this] {
        const int32_t Enemy = EnemyWindow.SelectedEnemy();
        // A negative index means no enemy is selectable, so the choice stays open.
        if (Enemy < 0) return false;
        PlaySystemSound(ESystemSound::Decision);
        CurrentActor->Action.TargetKind = TargetEnemy;
        CurrentActor->Action.TargetIndex = Enemy;
        return true;
      },
      true);
}

bool TLcfBattleScene::ChooseAllyTarget() {
  // Every slot is accepted; the chosen index is the window's cursor.
  TargetStatusWindow.OpenAt(0);
  TargetStatusWindow.SetActive(true);
  TargetStatusWindow.SetCursorVisible(true);
  return ChooseWith(
      TargetStatusWindow,
      [this] {
        CurrentActor->Action.TargetKind = TargetMember;
        CurrentActor->Action.TargetIndex = TargetStatusWindow.Index();
        return true;
      },
      false);
}

bool TLcfBattleScene::ChooseSkillTarget(int32_t SkillId) {
  TLcfgUnitActItem& Action = CurrentActor->Action;
  const TLcfSkillItem* Skill = Game_.Database->Skills.Find(SkillId);
  // Skills that are not of the normal type take no target here.
  if (!Skill || Skill->SkillType != SkillNormal) {
    Action.TargetKind = TargetNone;
    return true;
  }
  switch (Skill->Scope) {
    case ScopeOneEnemy: return ChooseEnemyTarget();
    case ScopeAllEnemies: Action.TargetKind = TargetAllEnemies; return true;
    case ScopeSelf:
      Action.TargetKind = TargetMember;
      // Self targets the actor's own party slot.
      Action.TargetIndex = ActorIndex;
      return true;
    case ScopeOneAlly: return ChooseAllyTarget();
    case ScopeAllAllies: Action.TargetKind = TargetParty; return true;
    // Other scopes accept without setting a target.
    default: return true;
  }
}

bool TLcfBattleScene::ChooseSkill() {
  TLcfgUnitActItem& Action = CurrentActor->Action;
  SkillWindow.ShowFor(CurrentActor->Id);
  // Reopens at the skill and scroll the actor chose last time.
  if (Action.SkillId > 0) {
    SkillWindow.SetTopRow(Action.SkillTopRow);
    SkillWindow.SelectSkill(Action.SkillId);
  }
  return ChooseWith(
      SkillWindow,
      [this, &Action] {
        const int32_t SkillId = SkillWindow.SelectedSkill();
        Action.SkillTopRow = SkillWindow.TopRow();
        // Stored before the checks, so even a refused skill is where the cursor reopens next time.
        Action.SkillId = SkillId;
        if (SkillId <= 0 || !CurrentActor->CanUseSkill(UnitWorld(), SkillId)) {
          PlaySystemSound(ESystemSound::Buzzer);
          return false;
        }
        PlaySystemSound(ESystemSound::Decision);
        // The list is made inactive while the target choice runs; a cancelled target makes it
        // active again and keeps the skill list open.
        SkillWindow.SetActive(false);
        if (ChooseSkillTarget(SkillId)) return true;
        SkillWindow.SetActive(true);
        return false;
      },
      true);
}

bool TLcfBattleScene::ChooseItem() {
  TLcfgUnitActItem& Action = CurrentActor->Action;
  ItemWindow.ShowFor(CurrentActor->Id);
  // ItemIndex and ItemTopRow belong to the scene, not to an actor, so every actor reopens at the
  // same place. The index is clamped to count - 1, since items may have been used up.
  if (ItemIndex > 0 && ItemWindow.ItemCount() > 0) {
    ItemWindow.SetTopRow(ItemTopRow);
    ItemWindow.SetIndex(std::min(ItemIndex, ItemWindow.ItemCount() - 1));
  }
  return ChooseWith(
      ItemWindow,
      [this, &Action] {
        ItemTopRow = ItemWindow.TopRow();
        ItemIndex = ItemWindow.Index();
        Action.ItemId = ItemWindow.SelectedItem();
        // A zero or missing item, or one the actor cannot use, buzzes and keeps the list open.
        if (Action.ItemId <= 0 || !CurrentActor->CanUseItem(UnitWorld(), Action.ItemId)) {
          PlaySystemSound(ESystemSound::Buzzer);
          return false;
        }
        PlaySystemSound(ESystemSound::Decision);
        ItemWindow.SetActive(false);
        if (ChooseItemTarget(Action.ItemId)) return true;
        ItemWindow.SetActive(true);
        return false;
      },
      false);
}

bool TLcfBattleScene::ChooseItemTarget(int32_t ItemId) {
  TLcfgUnitActItem& Action = CurrentActor->Action;
  const TLcfItemItem* Item = Game_.Database->Items.Find(ItemId);
  // An item missing from the database takes no target.
  if (!Item) return true;
  switch (Item->ItemType) {
    case ItemMedicine:
      // Medicine for one member asks for a target; for the whole party it takes none.
      if (!Item->EntireParty) return ChooseAllyTarget();
      Action.TargetKind = TargetParty;
      return true;
    // Items that cast a skill take the target that skill's scope asks for.
    case ItemSkill: return ChooseSkillTarget(Item->SkillId);
    default: return true;
  }
}

// ---- The turn ----------------------------------------------------------------------------------

void TLcfBattleScene::PartyAuto() {
  // Every member gets Auto; BeginTurn then picks each one's action.
  for (TLcfgUnitItem* Member : PartyBattlers()) Member->Action.Kind = ActionAuto;
  BeginTurn();
}

void TLcfBattleScene::TryEscape() {
  const TLcfVocabulary& Words = Game_.Database->Vocabulary;
  // The whole party gives up its actions for the attempt, so after a failure only the enemies act.
  for (TLcfgUnitItem* Member : PartyBattlers()) Member->Action.Kind = ActionNone;
  BattleMessageWindow.Clear();
  // A preemptive battle always escapes; otherwise a chance of 90 succeeds when the draw is below
  // 90.
  const bool Escaped = Game_.Random.Next(100) < EscapeChance || Preemptive;
  SetLine(0, Escaped ? Words.EscapeSuccess : Words.EscapeFailure);
  Wait(10, 40);
  if (Escaped) {
    PlaySystemSound(ESystemSound::Escape);
    // FinishBattle throws, so nothing below runs after a successful escape.
    FinishBattle(ResultEscape);
  }
  // Each failure raises the chance by 10 for the next try; EscapeChanceFor only limits the opening
  // value to 100.
  EscapeChance += 10;
  BeginTurn();
}

void TLcfBattleScene::BeginTurn() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TLcfDataBase& Db = *Game_.Database;
  const TUnitWorld World = UnitWorld();
  State.Party.NextTurn();
  // On a preemptive turn the enemies do nothing; otherwise they choose their actions now.
  if (Preemptive) {
    for (TLcfgUnitItem* Enemy : Monsters.Battlers()) Enemy->Action.Kind = ActionNone;
  } else {
    Monsters.ChooseActions(World);
  }
  StatusWindow.Close();
  PartyCommandWindow.Close();
  ActorCommandWindow.Close();
  BattleMessageWindow.Clear();
  // Party first, then the present enemies, so ties in the sort favor the party and lower slots.
  ActionOrder = PartyBattlers();
  for (TLcfgUnitItem* Enemy : Monsters.Battlers())
    if (Enemy->Present) ActionOrder.push_back(Enemy);
  for (TLcfgUnitItem* Battler : ActionOrder)
    if (Battler->Action.Kind == ActionAuto) Battler->ChooseAction(World);
  // RollOrder sets each battler's OrderValue, which the sort orders highest first.
  for (TLcfgUnitItem* Battler : ActionOrder) Battler->RollOrder(Db, Game_.Random);
  // Equal values keep the list's order, so a seeded run repeats itself exactly.
  std::stable_sort(ActionOrder.begin(), ActionOrder.end(),
                   [](const TLcfgUnitItem* A, const TLcfgUnitItem* B) { return A->OrderValue > B->OrderValue; });
  // Cleared for the new turn so the troop pages start from a clean state for this turn.
  Pages.Clear();
  Phase = PhaseActions;
}

// Decides at the battler's moment whether its action is void, since earlier actions this turn may
// have removed members, killed battlers or used up the item.
bool TLcfBattleScene::SkipsAction(const TLcfgUnitItem& B) const {
  const TLcfgSaveData& State = *Game_.SaveData;
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfgUnitActItem& Action = B.Action;
  // Enemies lose every action on a preemptive turn.
  if (Preemptive && B.IsEnemy()) return true;
  if (B.IsActor() && !State.Party.IsMember(B.Id)) return true;
  // A battler that fell or left earlier in the turn does not act.
  if (!B.IsAlive()) return true;
  if (Action.Kind == ActionSkill && !B.CanUseSkill(UnitWorld(), Action.SkillId)) return true;
  if (Action.Kind == ActionItem && !State.Party.HasItem(State.Actors, Action.ItemId)) return true;
  // A target slot past the party's end, say slot 3 with a party of three, voids the action.
  if (Action.TargetKind == TargetMember && Action.TargetIndex >= State.Party.MemberCount()) return true;
  // An enemy skill aimed at a single enemy is dropped when the index is outside the troop or the
  // skill would be of no use on that enemy.
  if (B.IsEnemy() && Action.Kind == ActionSkill && Action.TargetKind == TargetEnemy) {
    const std::span<TLcfgUnitItem* const> Enemies = Monsters.Battlers();
    const TLcfSkillItem* Skill = Db.Skills.Find(Action.SkillId);
    if (Action.TargetIndex < 0 || size_t(Action.TargetIndex) >= Enemies.size()) return true;
    if (!Skill || !Enemies[size_t(Action.TargetIndex)]->IsSkillUseful(Db, *Skill)) return true;
  }
  return false;
}

void TLcfBattleScene::ExecuteAction(TLcfgUnitItem& B) {
  if (SkipsAction(B)) return;
  const TLcfDataBase& Db = *Game_.Database;
  TLcfgSystem& System = Game_.SaveData->System;
  // Auto battlers and those that attack at random choose their action at the moment they act.
  if (B.Action.Kind == ActionAuto || B.AttacksEnemiesAtRandom(Db) || B.AttacksAlliesAtRandom(Db))
    B.ChooseAction(UnitWorld());
  auto* Enemy = B.IsEnemy() ? static_cast<TLcfgMonsterItem*>(&B) : nullptr;
  // The enemy flashes as it acts, and the flash is cleared if states leave it with nothing to do.
  if (Enemy) Enemy->SetFlash(31, 31, 31, 10, 10);
  TBattleAction Rules = Actions();
  // States are processed first; they can set the action to None, which is checked right after.
  Rules.ProcessStates(B);
  if (B.Action.Kind == ActionNone) {
    if (Enemy) Enemy->SetFlash(31, 31, 31, 0, 0);
    return;
  }
  BattleMessageWindow.Clear();
  // A 4 frame pause on a cleared message window before each action.
  Wait(4, 4);
  Rules.DoAction(B);
  // The action may set one switch on and one off once it is done; an id of 0 touches no switch.
  if (B.Action.SwitchOnId > 0) System.SetSwitch(B.Action.SwitchOnId, 1);
  if (B.Action.SwitchOffId > 0) System.SetSwitch(B.Action.SwitchOffId, 0);
}

// A fallen target gives way to the living one of the lowest slot or index; with none, the
// target stays and the action finds nobody to strike.
void TLcfBattleScene::RetargetAction(TLcfgUnitItem& Battler) {
  // Only single-target actions are retargeted; party-wide and all-enemy actions return at once.
  TLcfgUnitActItem& Action = Battler.Action;
  std::vector<TLcfgUnitItem*> Side;
  if (Action.TargetKind == TargetMember)
    Side = PartyBattlers();
  else if (Action.TargetKind == TargetEnemy)
    Side.assign(Monsters.Battlers().begin(), Monsters.Battlers().end());
  else
    return;
  const bool InRange = Action.TargetIndex >= 0 && size_t(Action.TargetIndex) < Side.size();
  if (InRange && Side[size_t(Action.TargetIndex)]->IsAlive()) return;
  const auto Living = std::find_if(Side.begin(), Side.end(), [](const TLcfgUnitItem* B) { return B->IsAlive(); });
  // Example: target 2 has fallen, slot 0 has fallen and slot 1 lives, so the target becomes 1.
  if (Living != Side.end()) Action.TargetIndex = int32_t(Living - Side.begin());
}

// ---- Events and the end ------------------------------------------------------------------------

void TLcfBattleScene::RunBattleEvents() {
  // Loops until no page wants to start: each running page is played out frame by frame, a game
  // over set by a script ends the battle, and the end checks run again since a page can kill or
  // remove battlers.
  CheckBattleEnd();
  BattleMessageWindow.Clear();
  for (;;) {
    while (Interpreter.IsRunning()) RunFrame();
    if (Game_.System->SceneId == uint8_t(TSceneId::GameOver)) throw ELcfBattleEnd();
    CheckBattleEnd();
    TScriptWorld World = ScriptWorld();
    TLcfgBattleScripter Scripter(World, Interpreter, Pages);
    if (!Scripter.StartNextPage(TroopId)) return;
  }
}

void TLcfBattleScene::CheckBattleEnd() {
  const TLcfDataBase& Db = *Game_.Database;
  const std::vector<TLcfgUnitItem*> Members = PartyBattlers();
  // An empty party counts as all disabled and loses. A loss is checked before a win, and since
  // LoseBattle ends by throwing, a turn where both sides fall is a defeat.
  if (std::all_of(Members.begin(), Members.end(), [&Db](const TLcfgUnitItem* M) { return M->IsPermanentlyDisabled(Db); }))
    LoseBattle();
  if (Monsters.LivingCount() == 0) WinBattle();
}

void TLcfBattleScene::WinBattle() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TLcfDataBase& Db = *Game_.Database;
  const TLcfVocabulary& Words = Db.Vocabulary;
  TLcfMessagePool& Pool = Game_.MessagePool;
  Game_.Sound->PlayMusic(State.System.GetSystemMusic(TLcfgSystem::EMusicSlot::Victory));
  BattleMessageWindow.Hide();
  Game_.Message->Close();
  // Sums are kept in 64 bits so a large troop cannot overflow before the gold cap.
  int64_t Exp = 0, Gold = 0;
  std::vector<int32_t> Drops;
  for (TLcfgUnitItem* Unit : Monsters.Battlers()) {
    if (!Unit->Present) continue;
    const TLcfMonsterItem& Record = static_cast<TLcfgMonsterItem*>(Unit)->Record(Db);
    Exp += Record.Exp;
    Gold += Record.Gold;
    // Each present enemy rolls its drop once; a chance of 100 always drops.
    if (Record.DropItem > 0 && Record.DropChance >= Game_.Random.Next(100)) Drops.push_back(Record.DropItem);
  }
  Pool.Clear();
  Pool.Push(Words.Victory + "\\|");
  if (Exp > 0) Pool.Push(std::to_string(Exp) + "\x01" + Words.ExperienceGained + "\\.");
  if (Gold > 0)
    Pool.Push(Words.GoldGainedPrefix + "\x01" + std::to_string(Gold) + Words.Currency + Words.GoldGainedSuffix + "\\.");
  for (int32_t ItemId : Drops) {
    const TLcfItemItem* Item = Db.Items.Find(ItemId);
    Pool.Push((Item ? Item->Name : std::string()) + Words.ItemGained + "\\.");
  }
  // The rewards are shown before they are granted, and level-up lines only after experience is
  // given.
  ShowPoolMessages();
  std::vector<std::string> LevelUps;
  for (TLcfgUnitItem* Unit : PartyBattlers())
    if (Unit->Hp > 0) static_cast<TLcfgPlayerItem*>(Unit)->GainExp(Db, Exp, &LevelUps);
  // Capped at MaxGold before the cast to 32 bits.
  State.Party.GainGold(int32_t(std::min<int64_t>(Gold, TLcfgPartyInfo::MaxGold)));
  for (int32_t ItemId : Drops) State.Party.GainItem(ItemId, 1);
  for (const std::string& Line : LevelUps) Pool.Push(Line);
  ShowPoolMessages();
  BattleMessageWindow.Clear();
  FinishBattle(ResultVictory);
}

void TLcfBattleScene::LoseBattle() {
  TLcfgSystem& System = Game_.SaveData->System;
  TLcfMessageWindow& Message = *Game_.Message;
  Game_.Sound->PlayMusic(System.GetSystemMusic(TLcfgSystem::EMusicSlot::GameOver));
  BattleMessageWindow.Hide();
  // Clearing ScriptMessage before Setup prepares the window for a battle message; the loop then
  // waits frame by frame until the window is gone.
  System.ScriptMessage = 0;
  Message.Setup();
  Message.AddLine(Game_.Database->Vocabulary.Defeat);
  while (Message.Exists()) RunFrame();
  Message.Close();
  BattleMessageWindow.Clear();
  FinishBattle(ResultDefeat);
}

void TLcfBattleScene::ShowPoolMessages() {
  TLcfMessagePool& Pool = Game_.MessagePool;
  TLcfMessageWindow& Message = *Game_.Message;
  MessageLine = 0;
  // Fills one window a page at a time, up to MaxLines; an empty line ends a page early. If that
  // empty line was the first, the window is closed and the next page starts.
  while (Pool.Count() > 0) {
    Game_.SaveData->System.ScriptMessage = 0;
    Message.Setup();
    while (Pool.Count() > 0 && Message.LineCount() < TLcfMessageWindow::MaxLines) {
      const std::string Line = Pool.Pop();
      if (Line.empty()) break;
      Message.AddLine(Line);
    }
    if (Message.LineCount() == 0) {
      Message.Close();
      continue;
    }
    while (Message.Exists()) RunFrame();
  }
  Message.Close();
}

void TLcfBattleScene::FinishBattle(int32_t Result) {
  // Set first so the frames run by the erase and the test wait skip scripts and the timer.
  Finishing = true;
  TLcfgSaveData& State = *Game_.SaveData;
  TLcfgSystem& System = State.System;
  LastResult = Result;
  // The callback is called once and dropped, so a second finish cannot report again.
  if (ResultTarget) ResultTarget(Result);
  ResultTarget = nullptr;
  const TUnitWorld World = UnitWorld();
  // Every actor in the save data ends the battle, not only party members.
  for (size_t I = 0; I < State.Actors.Count(); ++I) State.Actors.Items(I)->EndBattle(World);
  EraseScreen(System.GetTransition(ESystemTransition::BattleEndErase));
  Reset();
  State.Screen.FlashScreen(0, 0, 0, 0, 0);
  // A test battle always ends on the game over scene after 30 frames; a defeat that does not
  // continue ends there too; all other results return to the field.
  if (TestBattle) {
    Wait(30, 30);
    System.SceneId = uint8_t(TSceneId::GameOver);
  } else if (Result == ResultDefeat && !DefeatContinues) {
    System.SceneId = uint8_t(TSceneId::GameOver);
  } else {
    ReturnToField(Result);
  }
  // Always throws, so callers never go on after a finish.
  throw ELcfBattleEnd();
}

void TLcfBattleScene::ReturnToField(int32_t Result) {
  TLcfgSaveData& State = *Game_.SaveData;
  TLcfgSystem& System = State.System;
  TLcfgPartyInfo& Party = State.Party;
  // Every battle is counted, then the count for its result; an abort adds only to the total.
  Party.CountBattle();
  if (Result == ResultVictory) Party.CountVictory();
  if (Result == ResultEscape) Party.CountEscape();
  if (Result == ResultDefeat) Party.CountDefeat();
  TMapWorld World = Game_.World();
  // Map events are refreshed so their pages can react to switches changed in battle.
  State.Map.Events.RefreshAll(World);
  System.SceneId = uint8_t(TSceneId::Field);
  // Clears FadeIn on the stored return music before it is played.
  System.BattleReturnMusic.FadeIn = 0;
  Game_.Sound->PlayMusic(System.BattleReturnMusic);
  TLcfScene* Field = Game_.Scene(uint8_t(TSceneId::Field));
  if (Field && !ScreenWasDark) Field->ShowScreen(System.GetTransition(ESystemTransition::BattleEndShow));
}

void TLcfBattleScene::AbortBattle() { FinishBattle(ResultAbort); }

// ---- Drawing -----------------------------------------------------------------------------------

void TLcfBattleScene::Draw() {
  TPrismBoard& Board = Game_.Draw->Board();
  const TLcfgSaveData& State = *Game_.SaveData;
  const TLcfgScreen& Screen = State.Screen;
  Board.Clear();
  // An empty or unloaded backdrop leaves the cleared board black.
  if (BackdropSheet.Width() > 0 && BackdropSheet.Height() > 0) {
    ApplyScreenColors(BackdropSheet.Color2, Screen);
    // Shifted by the screen shake and clipped to the field size.
    Board.Draw(Screen.ShakeX, 0, {0, 0, std::min(BackdropSheet.Width(), FieldWidth), std::min(BackdropSheet.Height(), FieldHeight)},
               BackdropSheet);
  }
  // Drawn back to front: backdrop, enemies, weather, pictures, windows, the message window, then
  // the timer on top.
  Monsters.DrawEnemies(Board, *Game_.Database, Screen);
  TGameScreenGraphics& Effects = *Game_.ScreenGraphics;
  Effects.DrawWeather(Board, Screen);
  Effects.DrawPictures(Board, State.Pictures, Screen);
  for (TLcfWindow* Window : std::initializer_list<TLcfWindow*>{&StatusWindow, &PartyCommandWindow, &ActorCommandWindow,
                                                               &SkillWindow, &ItemWindow, &TargetStatusWindow,
                                                               &EnemyWindow, &BattleMessageWindow})
    Window->Draw();
  Game_.Message->Draw();
  DrawTimer();
}

void TLcfBattleScene::DrawTimer() {
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  // Shown only for a battle timer marked visible.
  if (Party.TimerInBattle && Party.TimerVisible) Game_.Skin->Skin.DrawTimer(Game_.Draw->Board(), TimerX, TimerY, Party.Timer);
}

// ---- The stage of the action rules -------------------------------------------------------------

void TLcfBattleScene::SetLine(int32_t Line, const std::string& Text) { BattleMessageWindow.SetLine(Line, Text); }

void TLcfBattleScene::ClearLines(int32_t From) { BattleMessageWindow.ClearFrom(From); }

void TLcfBattleScene::PlaySystemSound(ESystemSound Sound) { Game_.Sound->PlaySystemSound(Sound); }

void TLcfBattleScene::PlaySound(const TLcfSound& Sound) { Game_.Sound->PlaySound(Sound); }

void TLcfBattleScene::PlayAnimation(int32_t Id, int32_t Target) { Monsters.PlayAnimation(*Game_.Database, Id, Target); }

// Blocks frame by frame until the enemy animation ends.
void TLcfBattleScene::WaitForAnimation() {
  while (Monsters.AnimationPlaying) RunFrame();
}

void TLcfBattleScene::ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames) {
  Game_.SaveData->Screen.ShakeScreen(Power, Speed, Frames);
}

// Battle rules call this only for enemies; the cast assumes the unit is a monster.
void TLcfBattleScene::BlinkEnemy(TLcfgUnitItem& Enemy) { static_cast<TLcfgMonsterItem&>(Enemy).StartBlink(); }

void TLcfBattleScene::FadeOutEnemy(TLcfgUnitItem& Enemy) { static_cast<TLcfgMonsterItem&>(Enemy).StartFadeOut(); }

void TLcfBattleScene::BurstEnemy(TLcfgUnitItem& Enemy) { static_cast<TLcfgMonsterItem&>(Enemy).StartBurst(); }

void TLcfBattleScene::TransformEnemy(TLcfgUnitItem& Enemy, int32_t MonsterId) {
  static_cast<TLcfgMonsterItem&>(Enemy).Transform(*Game_.Database, *this, MonsterId);
}

// ---- What the troop's event pages reach --------------------------------------------------------

void TLcfBattleScene::FadeOutEnemy(int32_t Index) {
  // An index outside the troop is ignored.
  const std::span<TLcfgUnitItem* const> Enemies = Monsters.Battlers();
  if (Index >= 0 && size_t(Index) < Enemies.size()) FadeOutEnemy(*Enemies[size_t(Index)]);
}

// Returns how many frames the animation runs: id 0 uses the enemy attack length, and an id missing
// from the database gives 0.
int32_t TLcfBattleScene::PlayBattleAnimation(int32_t Id, int32_t Target) {
  const TLcfDataBase& Db = *Game_.Database;
  Monsters.PlayAnimation(Db, Id, Target);
  if (Id == 0) return TLcfgMonster::EnemyAttackFrames;
  const TLcfAnimationItem* Record = Db.Animations.Find(Id);
  return Record ? int32_t(Record->FrameCount()) : 0;
}

void TLcfBattleScene::ChangeBackdrop(const std::string& Name) {
  // A name that cannot be found leaves the field black, as LoadBackdrop does.
  BackdropName = Name;
  LoadBackdrop();
}

// ---- Enemy pictures and sounds -----------------------------------------------------------------

void TLcfBattleScene::LoadMonsterImage(const std::string& Name, TPrismSheet& Sheet) {
  LoadMonsterImageFrom(Game_.Folder, Name, Sheet);
}

void TLcfBattleScene::PlayAnimationSound(const std::string& Path, int32_t Volume, int32_t Tempo, int32_t Balance) {
  Game_.Audio.CadenzaPlaySoundEx(Path, Volume, Tempo, Balance);
}

// ---- Script services ---------------------------------------------------------------------------

// The field scene answers for the game as a whole; the battle keeps to itself only what would
// leave the battle or touch the map.
TScriptServices& TLcfBattleScene::FieldServices() const {
  // Throws when the field scene is missing or does not offer script services, so every call that
  // forwards to it fails loudly.
  auto* Services = dynamic_cast<TScriptServices*>(Game_.Scene(uint8_t(TSceneId::Field)));
  if (!Services) throw std::logic_error("The battle needs the field scene");
  return *Services;
}

void TLcfBattleScene::LoadFace() { FieldServices().LoadFace(); }
bool TLcfBattleScene::UnwindKeyHeld() const { return FieldServices().UnwindKeyHeld(); }
void TLcfBattleScene::RequestTeleport(int32_t MapId, int32_t X, int32_t Y) { FieldServices().RequestTeleport(MapId, X, Y); }
// Dark means the board's brightness is exactly 0.
bool TLcfBattleScene::ScreenDark() const { return Game_.Draw->Board().Brightness == 0; }
void TLcfBattleScene::FadeOutForGameOver() { FadeOut(GameOverFadeStep); }
void TLcfBattleScene::FadeOutMusic(int32_t Milliseconds) { Game_.Sound->FadeOutMusic(Milliseconds); }
void TLcfBattleScene::ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) {
  FieldServices().ChangeSystemSound(Sound, Value);
}
void TLcfBattleScene::ApplySkin() { FieldServices().ApplySkin(); }
bool TLcfBattleScene::CurrentMusicIsWave() const { return FieldServices().CurrentMusicIsWave(); }
bool TLcfBattleScene::PlayMovie(const std::string& Name, const TRect& Area) { return FieldServices().PlayMovie(Name, Area); }
void TLcfBattleScene::ReserveSystemSounds() { FieldServices().ReserveSystemSounds(); }
bool TLcfBattleScene::TestPlay() const { return Game_.Values.TestPlayMode; }
