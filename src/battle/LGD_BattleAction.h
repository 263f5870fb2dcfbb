// The rules by which one battler's action changes the battle: hits and evasion, criticals,
// damage and its spread, defending, skills, items, the other basic actions and the states
// that act each turn, each with the lines it shows and the waits that pace them. The battle
// scene owns one and gives it the stage it shows through; the rules keep no battler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/LD_System.h"
#include "platform/Random.h"
#include "state/LGD_Unit.h"

class TLcfSkillItem;
class TLcfItemItem;

// What the battle scene gives the rules: its four message lines, its waits, animations,
// sounds and screen shake, the enemies' looks and the retargeting of an action whose target
// has fallen. Tests record the calls.
class TBattleStage {
 public:
  static constexpr int32_t LineCount = 4;
  // Animation targets besides an enemy index, as the enemy list numbers them.
  static constexpr int32_t AllEnemies = -1, ScreenTarget = -2;

  virtual ~TBattleStage() = default;
  virtual void SetLine(int32_t Line, const std::string& Text) = 0;
  // Empties the lines From..3.
  virtual void ClearLines(int32_t From) = 0;
  virtual void Wait(int32_t Min, int32_t Max) = 0;
  virtual void PlaySystemSound(ESystemSound Sound) = 0;
  virtual void PlaySound(const TLcfSound& Sound) = 0;
  virtual void PlayAnimation(int32_t Id, int32_t Target) = 0;
  // Frame by frame until the animation playing is over.
  virtual void WaitForAnimation() = 0;
  virtual void ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames) = 0;
  virtual void BlinkEnemy(TLcfgUnitItem& Enemy) = 0;
  virtual void FadeOutEnemy(TLcfgUnitItem& Enemy) = 0;
  virtual void BurstEnemy(TLcfgUnitItem& Enemy) = 0;
  virtual void TransformEnemy(TLcfgUnitItem& Enemy, int32_t MonsterId) = 0;
  // Points the battler's action at a living target when its own has fallen.
  virtual void RetargetAction(TLcfgUnitItem& Battler) = 0;
};

// The parameters a skill or an item raises or lowers, numbered as the battlers number them.
enum EStatParam : int32_t { StatSp = 1, StatAttack, StatDefense, StatSpirit, StatAgility };

// ---- Formulas -----------------------------------------------------------------------------------
// The percent chance (fractional) that a plain attack of Attacker misses Target.
double AttackMissChance(const TLcfDataBase& Db, const TLcfgUnitItem& Attacker, const TLcfgUnitItem& Target);
// The percent chance that a skill of hit rate Rate, evadable like an attack, misses Target.
double SkillMissChance(const TLcfDataBase& Db, const TLcfgUnitItem& User, const TLcfgUnitItem& Target, int32_t Rate);
// The percent critical chance of Attacker against Target: none within a side or against a guard.
double CriticalChanceAgainst(const TLcfDataBase& Db, const TLcfgUnitItem& Attacker, const TLcfgUnitItem& Target);
// Damage spread around D by up to two fifths: D - v/2 .. D + v - v/2 with v = max(1, 4D/10).
int64_t SpreadDamage(TRandom& Random, int64_t Damage);
// Damage after Target's defending: halved, halved again with a strong defence, at most 999.
int32_t DefendedDamage(const TLcfDataBase& Db, const TLcfgUnitItem& Target, int64_t Damage);

// ---- Procedures ---------------------------------------------------------------------------------
class TBattleAction {
 public:
  static constexpr int32_t MaxShown = 999;

  TBattleAction(const TUnitWorld& World, TBattleStage& Stage) : World_(World), Stage_(Stage) {}

  int32_t MessageLine = 0;

  // The party's battlers in slot order.
  std::vector<TLcfgUnitItem*> PartyBattlers() const;

  void ProcessStates(TLcfgUnitItem& B);
  // The action B chose, by its kind.
  void DoAction(TLcfgUnitItem& B);
  void DoBasic(TLcfgUnitItem& B);
  void DoAttack(TLcfgUnitItem& A);
  void ResolveHit(TLcfgUnitItem& A, TLcfgUnitItem& T);
  bool DealDamage(TLcfgUnitItem& T, int64_t Damage, int32_t PhysicalWeight, int32_t Chance);
  void ShowMiss(TLcfgUnitItem& T);
  void ShowDeath(TLcfgUnitItem& T, int32_t Line);
  void CheckDamageRecovery(TLcfgUnitItem& T, int32_t Line);
  void DoSelfDestruct(TLcfgUnitItem& E);
  void DoEnemyEscape(TLcfgUnitItem& E);
  void DoTransform(TLcfgUnitItem& E);
  void DoSkill(TLcfgUnitItem& A);
  void ApplySkill(TLcfgUnitItem& A);
  void ApplySkillToTarget(TLcfgUnitItem& A, TLcfgUnitItem& T);
  void DoItem(TLcfgUnitItem& A);
  void ApplyMedicine(const TLcfItemItem& Item, TLcfgUnitItem& T);

  // The effects; each answers whether it took effect.
  bool HealHp(TLcfgUnitItem& T, int64_t Amount, int32_t Chance);
  bool RaiseStat(TLcfgUnitItem& T, int32_t Param, int32_t Chance, int64_t Amount);
  bool LowerStat(TLcfgUnitItem& T, int32_t Param, int32_t Chance, int64_t Amount);
  bool AbsorbHp(TLcfgUnitItem& A, TLcfgUnitItem& T, int32_t Chance, int64_t Amount);
  bool AbsorbSp(TLcfgUnitItem& A, TLcfgUnitItem& T, int32_t Chance, int64_t Amount);
  bool InflictState(TLcfgUnitItem& T, int32_t StateId, int64_t Chance);
  bool CureState(TLcfgUnitItem& T, int32_t StateId, int32_t Chance);
  bool LowerResistance(TLcfgUnitItem& T, int32_t AttributeId, int32_t Chance);
  bool RaiseResistance(TLcfgUnitItem& T, int32_t AttributeId, int32_t Chance);

 private:
  const TLcfDataBase& Db() const { return World_.Database(); }
  const TLcfVocabulary& Words() const;
  std::string Name(const TLcfgUnitItem& B) const { return B.GetName(Db()); }
  bool Draw100Misses(int32_t Chance) { return World_.Random.Next(100) >= Chance; }
  void ClearMessageLines() { Stage_.ClearLines(MessageLine); }
  // Clears from MessageLine, waits 4 frames and shows Text on MessageLine.
  void ShowOnMessageLine(const std::string& Text);
  // Every battler the action's target kind names, in order.
  std::vector<TLcfgUnitItem*> Targets(const TLcfgUnitItem& A) const;
  void PlayOnTargets(int32_t AnimationId, uint8_t TargetKind, int32_t TargetIndex);
  void StrikeTarget(TLcfgUnitItem& A, TLcfgUnitItem& T);
  bool SkillRevives(const TLcfSkillItem& Skill) const;
  bool ApplyToAlly(TLcfgUnitItem& A, const TLcfSkillItem& Skill, TLcfgUnitItem& T, int64_t Power, int32_t Rate);
  bool ApplyToFoe(TLcfgUnitItem& A, const TLcfSkillItem& Skill, TLcfgUnitItem& T, int64_t Power, int32_t Rate);
  void ShowFailure(const TLcfSkillItem& Skill, TLcfgUnitItem& T);

  TUnitWorld World_;
  TBattleStage& Stage_;
};
