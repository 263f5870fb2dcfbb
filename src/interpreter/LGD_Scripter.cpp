#include "interpreter/LGD_Scripter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "interpreter/ScriptCommand.h"
#include "interpreter/ScriptLinks.h"
#include "state/LGD_Character.h"
#include "state/LGD_Player.h"

namespace {

// The message commands wait while an earlier message is still on screen, unless it is already
// closing: then the new one may follow and opens without the opening animation.
constexpr std::array MessageCodes = {10110, 10120, 10130, 10140, 10150};
// These wait until the message window has gone altogether: they take over the screen or open
// another scene.
constexpr std::array WindowFreeCodes = {10710, 10720, 10740, 10810, 10830, 11010, 11020, 11110,
                                        11120, 11130, 11560, 11910, 11950, 12420, 12510};

template <size_t N>
bool Among(const std::array<int, N>& Codes, int32_t Code) {
  return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

// The vehicles and the player by their references 10001..10004.
TLcfgCharacter& FixedCharacter(TLcfgSaveData& State, int32_t Ref) {
  TLcfgCharacter* const Characters[] = {&State.Player, &State.Boat, &State.Ship, &State.Airship};
  return *Characters[Ref - 10001];
}

// Buttons pressed this frame by key-input value, in the order that decides between several.
struct TKeyValue {
  uint16_t Button;
  int32_t Value;
};
constexpr TKeyValue DirectionKeys[] = {
    {GameButton::Up, 4}, {GameButton::Right, 3}, {GameButton::Left, 2}, {GameButton::Down, 1}};

}  // namespace

// ---- One line --------------------------------------------------------------------------------

bool TLcfgBaseScripter::Step() {
  if (WaitsForBattleResult() || WaitsForInn() || WaitsForMoves() || WaitsForKey()) return false;
  return RunLine();
}

bool TLcfgBaseScripter::WaitsForBattleResult() {
  if (!State_.WaitingBattleResult) return false;
  State_.WaitingBattleResult = 0;
  if (!World_.Services.PartyEscapedLastBattle()) return false;
  EndFrame();
  return true;
}

// The inn's stay is paid once its choice window has gone; the price was checked when the
// player chose, not here.
bool TLcfgBaseScripter::WaitsForInn() {
  TLcfMessageWindow& Message = World_.Message;
  if (!Message.GoldCheck()) return false;
  if (Message.Exists()) return true;
  Message.ClearGoldCheck();
  if (Message.Chosen() == 0) {
    World_.State().Party.LoseGold(Message.Price());
    World_.Services.InnStay();
  }
  return false;
}

bool TLcfgBaseScripter::WaitsForMoves() {
  if (!State_.WaitingMoves) return false;
  const TLcfgMap& Map = World_.Map.Map();
  for (int32_t I = 0; I < Map.CharacterCount(); ++I) {
    const TLcfgCharacter& Character = *Map.CharacterAt(I);
    if (Character.RouteActive && !Character.RouteDone) return true;
  }
  State_.WaitingMoves = 0;
  return false;
}

bool TLcfgBaseScripter::WaitsForKey() {
  if (!State_.WaitingKey) return false;
  if (World_.Message.Exists()) return true;
  const int32_t Key = ReadKeys(true);
  World_.System().SetVariable(State_.KeyVariable, Key);
  World_.Map.Map().Events.RefreshAll(World_.Map);
  if (Key == 0) return true;
  State_.WaitingKey = 0;
  return false;
}

bool TLcfgBaseScripter::WaitsForMessageWindow(int32_t Code) const {
  const TLcfMessageWindow& Message = World_.Message;
  if (!Message.Exists()) return false;
  if (Among(MessageCodes, Code)) return !(Message.CloseStep() > 0 && Message.WasShown());
  return Among(WindowFreeCodes, Code);
}

bool TLcfgBaseScripter::RunLine() {
  TLcfgScriptData* Frame = TopFrame();
  if (!Frame) return false;
  // A script saved without its end marker, or a line index from a damaged save, ends the frame
  // instead of reading past the script.
  if (Frame->LineIndex < 0 || size_t(Frame->LineIndex) >= Frame->Script.Count()) {
    EndFrame();
    return true;
  }
  const TLcfEventScriptLine& Line = Frame->Script.Items[size_t(Frame->LineIndex)];
  if (WaitsForMessageWindow(Line.Code)) return false;
  ++Frame->LineIndex;
  if (TCommandHandler Run = FindCommand(Line.Code)) {
    TScriptCommand Command(*this, *Frame, Line);
    Run(Command);
  }
  return true;
}

// ---- Frames ------------------------------------------------------------------------------------

void TLcfgBaseScripter::EndFrame() {
  const TLcfgScriptData* Top = TopFrame();
  if (!Top) return;
  if (State_.Stack.Count() == 1 && Top->EventId != 0) {
    if (TLcfgEventItem* Event = World_.Map.Map().Events.Find(Top->EventId)) {
      Event->UpdateSpriteDirection();
      Event->Running = 0;
    }
    ClearFace();
  }
  State_.PopFrame();
  State_.WaitingMessage = State_.WaitingMoves = State_.WaitingKey = 0;
  State_.Wait = 0;
}

void TLcfgBaseScripter::SkipToSameIndent(TLcfgScriptData& Frame, int32_t From) {
  const TScriptLinks& Links = LinksOf(Frame);
  const int32_t Next = From >= 0 && size_t(From) < Links.Count ? Links.NextSameIndent[size_t(From)] : TScriptLinks::None;
  if (Next == TScriptLinks::None) {
    EndFrame();
    return;
  }
  Frame.LineIndex = Next;
}

TLcfgCharacter& TLcfgBaseScripter::ResolveCharacter(int32_t Ref, const TLcfgScriptData& Frame) const {
  if (Ref >= 10001 && Ref <= 10004) return FixedCharacter(World_.State(), Ref);
  const int32_t EventId = Ref == 10005 ? Frame.EventId : Ref;
  return World_.Map.Map().Events.ItemById(EventId);
}

int32_t TLcfgBaseScripter::ReadKeys(bool Pressed) const {
  const TMultiInput& Input = World_.Input;
  const uint16_t Keys = Pressed ? Input.Trigger : Input.State;
  int32_t Value = 0;
  if (State_.KeyDirections) {
    if (!Pressed) Value = Input.Dir4 / 2;
    for (const TKeyValue& Key : DirectionKeys)
      if (Pressed && (Keys & Key.Button)) {
        Value = Key.Value;
        break;
      }
  }
  if (State_.KeyDecision && (Keys & GameButton::Decision)) Value = 5;
  if (State_.KeyCancel && (Keys & GameButton::Cancel)) Value = 6;
  return Value;
}

// ---- The map interpreter -----------------------------------------------------------------------

void TLcfgScripter::UpdateMap() {
  for (int32_t Line = 0; Line < LinesPerFrame; ++Line) {
    if (State_.Wait > 0) {
      --State_.Wait;
      return;
    }
    if (UnwindOneFrame() || ShowPooledMessages()) return;
    if (!IsRunning()) StartWaitingScripts();
    if (!IsRunning() || HeldByTheMap()) return;
    if (!Step() || !World_.OnMap()) return;
  }
}

// Test play: holding the key ends the running frame, one per frame, whatever it waits for.
bool TLcfgScripter::UnwindOneFrame() {
  if (!World_.Map.TestPlayMode || !World_.Services.UnwindKeyHeld()) return false;
  if (IsRunning()) {
    World_.Message.StartClose();
    World_.Map.Player().CancelMoveRoute();
    EndFrame();
  }
  return true;
}

// Lines that other parts queued (level-ups, say) are shown four to a page, without a face.
bool TLcfgScripter::ShowPooledMessages() {
  TLcfMessagePool& Pool = World_.Pool;
  if (Pool.Count() == 0) return false;
  TLcfMessageWindow& Message = World_.Message;
  if (Message.Exists() && Message.CloseStep() != 1) return true;
  World_.System().ScriptMessage = 0;
  Message.Setup();
  while (Pool.Count() > 0 && Message.LineCount() < TLcfMessageWindow::MaxLines) {
    const std::string Line = Pool.Pop();
    if (Line.empty()) {
      if (Message.LineCount() > 0) break;
      continue;
    }
    Message.AddLine(Line);
  }
  if (Message.LineCount() > 0)
    State_.WaitingMessage = 1;
  else
    Message.StartClose();
  return true;
}

// An automatic common event first, then the first map event that asked to start: the map
// event's frame lies on top and runs first, the common event's script when it ends.
void TLcfgScripter::StartWaitingScripts() {
  const TLcfDataBase& Database = World_.Database();
  if (const int32_t CommonId = TLcfgCommonEvent::FirstAutoStart(Database.CommonEvents, World_.System())) {
    Push(Database.CommonEvents.ItemById(CommonId).Script, 0);
    ClearFace();
  }
  TLcfgEvent& Events = World_.Map.Map().Events;
  for (size_t I = 0; I < Events.Count(); ++I) {
    TLcfgEventItem& Event = *Events.Items(I);
    if (!Event.StartRequested) continue;
    Event.StartRequested = 0;
    if (!Event.Active || !Event.Page) continue;
    Push(Event.Page->Script, Event.Id).StartedByKey = Event.StartedByKey;
    ClearFace();
    return;
  }
}

// The script waits while a message is up, and while the player steps onto or off a vehicle
// or the airship rises or lands.
bool TLcfgScripter::HeldByTheMap() const {
  const TLcfMessageWindow& Message = World_.Message;
  if (Message.Exists() && Message.CloseStep() == 0) return true;
  const TLcfgSaveData& State = World_.State();
  return State.Player.Boarding || State.Player.Alighting || State.Airship.RiseCount > 0 ||
         State.Airship.SinkCount > 0;
}

void TLcfgBaseScripter::ClearFace() {
  World_.System().FaceName.clear();
  World_.Services.LoadFace();
}

// ---- The parallel interpreter ------------------------------------------------------------------

void TLcfgRegularScripter::RunFrame() {
  for (int32_t Line = 0; Line < LinesPerFrame; ++Line) {
    if (!IsRunning()) return;
    if (State_.Wait > 0) {
      --State_.Wait;
      return;
    }
    if (State_.WaitingMessage && World_.Message.Exists()) return;
    State_.WaitingMessage = 0;
    if (!Step() || !IsRunning()) return;
    const TLcfgScriptData& Top = *TopFrame();
    if (Top.EventId != 0) {
      const TLcfgEventItem* Event = World_.Map.Map().Events.Find(Top.EventId);
      if (!Event || !Event->Active) return;
    }
    if (!World_.OnMap()) return;
    if (State_.Stack.Count() == 1 && Top.LineIndex == 0) return;
  }
}

void TLcfgRegularScripter::EndFrame() {
  if (State_.Stack.Count() == 1) {
    TopFrame()->LineIndex = 0;
    return;
  }
  TLcfgBaseScripter::EndFrame();
}

// ---- The battle interpreter --------------------------------------------------------------------

namespace {

// Percent of the maximum, as the page triggers compare it; a maximum of 0 reads as 0 percent.
int64_t HpPercent(int32_t Hp, int32_t MaxHp) { return MaxHp > 0 ? int64_t(Hp) * 100 / MaxHp : 0; }

bool Within(int64_t Value, int32_t Min, int32_t Max) { return Value >= Min && Value <= Max; }

// One condition of a page's trigger, checked when its flag is set.
struct TPageCondition {
  EBattleTriggerFlag Flag;
  bool (*Holds)(const TScriptWorld& World, const TLcfBattleEventTrigger& Trigger);
};

constexpr TPageCondition PageConditions[] = {
    {BattleTriggerSwitchA,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) { return W.System().GetSwitch(T.SwitchAId) != 0; }},
    {BattleTriggerSwitchB,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) { return W.System().GetSwitch(T.SwitchBId) != 0; }},
    {BattleTriggerVariable,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) {
       return W.System().GetVariable(T.VariableId) >= T.VariableValue;
     }},
    {BattleTriggerTurn,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) {
       return W.State().Party.IsTurn(T.TurnInterval, T.TurnFirst);
     }},
    {BattleTriggerPartyDamage,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) {
       return Within(W.State().Party.DamageRate(W.Database(), W.State().Actors), T.DamageMin, T.DamageMax);
     }},
    {BattleTriggerEnemyHp,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) {
       const TLcfgUnitItem& Enemy = BattleEnemyAt(W, T.EnemyIndex);
       return Within(HpPercent(Enemy.Hp, Enemy.MaxHp(W.Database())), T.EnemyHpMin, T.EnemyHpMax);
     }},
    {BattleTriggerActorHp,
     [](const TScriptWorld& W, const TLcfBattleEventTrigger& T) {
       const TLcfgPlayerItem& Actor = W.State().Actors.ItemById(T.ActorId);
       return Within(HpPercent(Actor.Hp, Actor.MaxHp(W.Database())), T.ActorHpMin, T.ActorHpMax);
     }},
};

bool TriggerHolds(const TScriptWorld& World, const TLcfBattleEventTrigger& Trigger) {
  if (Trigger.Flags == 0) return false;
  return std::all_of(std::begin(PageConditions), std::end(PageConditions), [&](const TPageCondition& Condition) {
    return !Trigger.Has(Condition.Flag) || Condition.Holds(World, Trigger);
  });
}

// The message the enemy lists give for a position without an enemy.
constexpr const char* MissingEnemy = "Invalid Monster Chara";

}  // namespace

void TBattlePageFlags::MarkDone(int32_t Page) {
  if (Page < 0) return;
  if (size_t(Page) >= Done_.size()) Done_.resize(size_t(Page) + 1);
  Done_[size_t(Page)] = true;
}

TLcfgUnitItem& BattleEnemyAt(const TScriptWorld& World, int32_t Index) {
  const std::span<TLcfgUnitItem* const> Enemies = World.Services.Enemies();
  if (Index < 0 || size_t(Index) >= Enemies.size()) throw ELcfError(MissingEnemy);
  return *Enemies[size_t(Index)];
}

bool TLcfgBattleScripter::StartNextPage(int32_t TroopId) {
  const TLcfMonGroupItem& Troop = World_.Database().Troops.ItemById(TroopId);
  for (size_t I = 0; I < Troop.Pages.Count(); ++I) {
    const int32_t Page = int32_t(I) + 1;
    const TLcfBattleEventPageItem& Item = *Troop.Pages.Items(I);
    if (Pages_.IsDone(Page) || !TriggerHolds(World_, Item.Trigger)) continue;
    Push(Item.Script, 0);
    Pages_.MarkDone(Page);
    return true;
  }
  return false;
}

void TLcfgBattleScripter::Clear() {
  State_.Clear();
  Pages_.Clear();
}

void TLcfgBattleScripter::RunBattle() {
  for (int32_t Line = 0; Line < LinesPerFrame && IsRunning(); ++Line) {
    if (State_.Wait > 0) {
      --State_.Wait;
      return;
    }
    if (State_.WaitingMessage && World_.Message.Exists()) return;
    State_.WaitingMessage = 0;
    if (!Step()) return;
  }
}

void TLcfgBattleScripter::EndFrame() {
  TLcfgBaseScripter::EndFrame();
  World_.Input.Flush();
}

// ---- Parallel events ---------------------------------------------------------------------------

void RunParallelEvent(TScriptWorld& World, TLcfgEventItem& Event) {
  if (!Event.Page) return;
  TLcfgRegularScripter Scripter(World, Event.Interpreter);
  if (!Scripter.IsRunning()) Scripter.Start(Event.Id, Event.Page->Script);
  Scripter.RunFrame();
}

void RunParallelCommonEvent(TScriptWorld& World, TLcfgCommonEventItem& Event) {
  TLcfgRegularScripter(World, Event.Interpreter).RunFrame();
}
