// The commands of a troop's battle event pages: an enemy's HP, SP and states changed, a hidden
// enemy revealed, the backdrop changed, a battle animation played, the battle's conditional
// branch with its else, and the end of the battle. Enemies are named by their position in the
// battle from 0. Outside a battle there is nothing for them to act on, and they do nothing; the
// branch and its else still decide, so that a branch never runs both its body and its else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/LGD_Player.h"
#include "state/Saturate.h"

namespace {

// A battle animation frame lasts two game frames.
constexpr int64_t FramesPerAnimationFrame = 2;
// Animation targets besides an enemy position.
constexpr int32_t AllEnemies = -1, WholeScreen = -2;

using TBattleHandler = void (*)(TScriptCommand&, TBattleScriptStage&);

template <TBattleHandler Run>
void InBattle(TScriptCommand& C) {
  if (TBattleScriptStage* Stage = C.World().Services.Battle()) Run(C, *Stage);
}

TLcfgUnitItem& EnemyAt(const TScriptCommand& C, int32_t Index) { return BattleEnemyAt(C.World(), Index); }

// ---- Hit points, skill points and states ------------------------------------------------------

// What the line's second parameter does to the enemy: 0 raises, 1 lowers.
using TPointChange = void (*)(const TScriptCommand&, TLcfgUnitItem&, int32_t Amount);

constexpr TPointChange HpChanges[] = {
    [](const TScriptCommand& C, TLcfgUnitItem& Enemy, int32_t Amount) { Enemy.GainHp(C.Database(), Amount); },
    [](const TScriptCommand& C, TLcfgUnitItem& Enemy, int32_t Amount) {
      Enemy.LoseHp(C.World().Units(), Amount, C.P(4) != 0);
    },
};

constexpr TPointChange SpChanges[] = {
    [](const TScriptCommand& C, TLcfgUnitItem& Enemy, int32_t Amount) { Enemy.GainSp(C.Database(), Amount); },
    [](const TScriptCommand& C, TLcfgUnitItem& Enemy, int32_t Amount) { Enemy.LoseSp(C.Database(), Amount); },
};

// An enemy that falls to 0 HP here dies as in a fight: its sound, and it fades from the field.
void ChangeEnemyHp(TScriptCommand& C, TBattleScriptStage& Stage) {
  TLcfgUnitItem& Enemy = EnemyAt(C, C.P(0));
  const TPointChange* Change = EntryAt<TPointChange>(HpChanges, C.P(1));
  if (!Change) return;
  const bool WasAlive = Enemy.Hp > 0;
  (*Change)(C, Enemy, C.Operand(2));
  // An enemy still hidden falls unseen: a fade would show it.
  if (!WasAlive || Enemy.Hp != 0 || !Enemy.Present) return;
  C.World().Map.Services.PlaySystemSound(ESystemSound::EnemyDefeated);
  Stage.FadeOutEnemy(C.P(0));
}

void ChangeEnemySp(TScriptCommand& C, TBattleScriptStage&) {
  TLcfgUnitItem& Enemy = EnemyAt(C, C.P(0));
  if (const TPointChange* Change = EntryAt<TPointChange>(SpChanges, C.P(1))) (*Change)(C, Enemy, C.Operand(2));
}

void ChangeEnemyState(TScriptCommand& C, TBattleScriptStage&) {
  TLcfgUnitItem& Enemy = EnemyAt(C, C.P(0));
  switch (C.P(1)) {
    case 0: Enemy.AddState(C.World().Units(), C.P(2)); break;
    case 1: Enemy.RemoveState(C.World().Units(), C.P(2)); break;
    default: break;
  }
}

void RevealEnemy(TScriptCommand& C, TBattleScriptStage&) { EnemyAt(C, C.P(0)).Present = true; }

// ---- The field ---------------------------------------------------------------------------------

void ChangeBackdrop(TScriptCommand& C, TBattleScriptStage& Stage) { Stage.ChangeBackdrop(C.Text()); }

// A target that names an enemy must name one of the battle's. With the wait option the script
// waits for the whole animation.
void ShowBattleAnimation(TScriptCommand& C, TBattleScriptStage& Stage) {
  const int32_t Target = C.P(1);
  if (Target != AllEnemies && Target != WholeScreen) EnemyAt(C, Target);
  const int32_t Frames = Stage.PlayBattleAnimation(C.P(0), Target);
  if (C.P(2)) C.Scripter.State().Wait = Saturated(int64_t(Frames) * FramesPerAnimationFrame);
}

// ---- The battle's conditional branch -----------------------------------------------------------

bool VariableCompares(const TScriptCommand& C) {
  return CompareValues(C.P(4), C.System().GetVariable(C.P(1)), C.Operand(2));
}

bool ActorCanAct(const TScriptCommand& C) { return C.Actors().ItemById(C.P(1)).CanAct(C.Database()); }

bool EnemyCanAct(const TScriptCommand& C) { return EnemyAt(C, C.P(1)).CanAct(C.Database()); }

using TCondition = bool (*)(const TScriptCommand&);
constexpr TCondition Conditions[] = {SwitchMatches, VariableCompares, ActorCanAct, EnemyCanAct};

void BattleBranch(TScriptCommand& C) {
  const TCondition* Condition = EntryAt<TCondition>(Conditions, C.P(0));
  C.Branch(Condition && (*Condition)(C) ? 0 : 1);
}

// The else runs when the branch's condition was false.
void BattleElse(TScriptCommand& C) { C.Case(1); }

// ---- The end -----------------------------------------------------------------------------------

void EndBattle(TScriptCommand&, TBattleScriptStage& Stage) { Stage.AbortBattle(); }

constexpr TCommandEntry Commands[] = {
    {13110, InBattle<ChangeEnemyHp>},
    {13120, InBattle<ChangeEnemySp>},
    {13130, InBattle<ChangeEnemyState>},
    {13150, InBattle<RevealEnemy>},
    {13210, InBattle<ChangeBackdrop>},
    {13260, InBattle<ShowBattleAnimation>},
    {13310, BattleBranch},
    {13410, InBattle<EndBattle>},
    {23310, BattleElse},
};

}  // namespace

std::span<const TCommandEntry> BattleCommands() { return Commands; }
