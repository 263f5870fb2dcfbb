/*
 * Carries out one battler's chosen action and the states that act each turn. It turns database
 * records and battler values into changes of HP, SP, parameters, states and attribute ranks, and
 * pairs each change with stage lines and waits. DoAction dispatches by kind. Attacks run DoAttack
 * → StrikeTarget → ResolveHit → DealDamage. Skills run DoSkill → ApplySkill → ApplySkillToTarget →
 * ApplyToAlly or ApplyToFoe, which call the effect methods. MessageLine is shared state: each
 * procedure sets the first free line before calling effects, and the effects clear and write from
 * there. All draws come from World_.Random in call order, so reordering steps changes outcomes for
 * a given seed.
 */
#include "battle/LGD_BattleAction.h"

#include "database/LD_DataBase.h"
#include "platform/Random.h"
#include "state/LGD_Player.h"
#include "state/SaveData.h"

#include <algorithm>
#include <functional>

namespace {

constexpr char Gap = '\x01';  // drawn as a narrow space between a name and a number

// Clamps to 0..MaxShown (999). A negative amount becomes 0, and 1500 is shown and applied as 999.
// Every effect amount passes through this before it reaches a battler.
int32_t Capped(int64_t Amount) { return int32_t(std::clamp<int64_t>(Amount, 0, TBattleAction::MaxShown)); }

// Only the two enemy scopes count as hostile. Every other scope takes the ally path in
// ApplySkillToTarget.
bool TargetsEnemies(const TLcfSkillItem& Skill) { return Skill.Scope == ScopeOneEnemy || Skill.Scope == ScopeAllEnemies; }

// "name  term- <n>suffix": how a change of a named amount reads.
std::string AmountLine(const std::string& Name, const std::string& Term, const char* Joint, int32_t Amount,
                       const std::string& Suffix) {
  // With Term "HP", Joint "- " and Amount 30, the line is Name, two spaces, "HP- ", a Gap, "30", a
  // Gap, then Suffix.
  return Name + "  " + Term + Joint + Gap + std::to_string(Amount) + Gap + Suffix;
}

const std::string& ParamTerm(const TLcfVocabulary& Words, int32_t Param) {
  // The member-pointer table is indexed by Param - 1, so StatSp (1) reads SpTerm and StatAgility
  // (5) reads AgilityTerm.
  static const std::string TLcfVocabulary::*Terms[] = {&TLcfVocabulary::SpTerm, &TLcfVocabulary::AttackTerm,
                                                      &TLcfVocabulary::DefenseTerm, &TLcfVocabulary::SpiritTerm,
                                                      &TLcfVocabulary::AgilityTerm};
  // The clamp keeps any Param inside the table: 0 reads as SP and 7 reads as agility.
  return Words.*Terms[std::clamp(Param, 1, 5) - 1];
}

// A defender takes half, a strong defender a quarter; both only while the action is defending.
int64_t Defended(const TLcfDataBase& Db, const TLcfgUnitItem& Target, int64_t Amount) {
  // Only a basic Defend action reduces damage. Integer division rounds down, so 101 becomes 50,
  // and 25 with a strong defence.
  if (Target.Action.Kind != ActionBasic || Target.Action.Basic != BasicDefend) return Amount;
  Amount /= 2;
  if (Target.Has(Db, FlagStrongDefense)) Amount /= 2;
  return Amount;
}

// Evasion scales the miss chance by half the agility ratio; an agility halved to 0 divides as 1.
double Evaded(const TLcfDataBase& Db, const TLcfgUnitItem& A, const TLcfgUnitItem& T, double Miss) {
  if (A.Has(Db, FlagIgnoreEvasion)) return Miss;
  // The max keeps the divisor at least 1 when the attacker's agility is 0 or below.
  const double Ratio = double(T.Agility(Db)) / double(std::max(1, A.Agility(Db)));
  // Multiplies by (Ratio + 1) / 2. Equal agility keeps a miss of 10; a target twice as fast makes
  // it 15; a target with 0 agility halves it to 5. Raised evasion then adds 25 points flat.
  Miss = ((Ratio - 1) / 2 + 1) * Miss;
  if (T.Has(Db, FlagRaiseEvasion)) Miss += 25;
  return Miss;
}

// The records of a database list in list order.
template <class T>
std::vector<std::reference_wrapper<const T>> Listed(const TCatalogOf<T>& List) {
  // References point into List, so they stay usable only while that list is unchanged.
  std::vector<std::reference_wrapper<const T>> Records;
  for (size_t I = 0; I < List.Count(); ++I) Records.push_back(*List.Items(I));
  return Records;
}

}  // namespace

// ---- Formulas -----------------------------------------------------------------------------------

double AttackMissChance(const TLcfDataBase& Db, const TLcfgUnitItem& A, const TLcfgUnitItem& T) {
  // Hit rate times factor as a percent, in 64 bits so the product cannot wrap. Hit rate 90 and
  // factor 100 give a miss of 10. A target that cannot act is never missed.
  const double Miss = double(100 - int64_t(A.GetHitRate(Db)) * A.HitRateFactor(Db) / 100);
  if (!T.CanAct(Db)) return 0;
  return Evaded(Db, A, T, Miss);
}

double SkillMissChance(const TLcfDataBase& Db, const TLcfgUnitItem& A, const TLcfgUnitItem& T, int32_t Rate) {
  // Same shape as AttackMissChance, but the skill's Rate replaces the attacker's own hit rate.
  // Factor 100 and rate 80 give a miss of 20.
  const double Miss = double(100 - int64_t(A.HitRateFactor(Db)) * Rate / 100);
  if (!T.CanAct(Db)) return 0;
  return Evaded(Db, A, T, Miss);
}

double CriticalChanceAgainst(const TLcfDataBase& Db, const TLcfgUnitItem& A, const TLcfgUnitItem& T) {
  // No critical between battlers of the same side, or against a target flagged to prevent
  // criticals.
  if (T.Has(Db, FlagPreventCritical) || A.IsSameSide(T)) return 0;
  return A.CriticalChance(Db);
}

int64_t SpreadDamage(TRandom& Random, int64_t Damage) {
  // Spread is four tenths of the damage, kept at least 1 and below INT32_MAX so Spread + 1 fits
  // Next's int32 argument. Damage 50 gives 50 + Next(21) - 10. Damage 0 gives Next(2).
  const int64_t Spread = std::clamp<int64_t>(Damage * 4 / 10, 1, INT32_MAX - 1);
  return Damage + Random.Next(int32_t(Spread + 1)) - Spread / 2;
}

int32_t DefendedDamage(const TLcfDataBase& Db, const TLcfgUnitItem& Target, int64_t Damage) {
  // Defending applies before the cap, so 3000 against a defender becomes 1500 and then 999.
  return Capped(Defended(Db, Target, Damage));
}

// ---- Procedures ---------------------------------------------------------------------------------

const TLcfVocabulary& TBattleAction::Words() const { return Db().Vocabulary; }

std::vector<TLcfgUnitItem*> TBattleAction::PartyBattlers() const {
  std::vector<TLcfgUnitItem*> Members;
  const TLcfgPartyInfo& Party = World_.State.Party;
  // Slots where GetMember finds nobody are skipped. The list can therefore be shorter than
  // MemberCount, and TargetMember indexes count only found members.
  for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot)
    if (TLcfgPlayerItem* Member = Party.GetMember(World_.State.Actors, Slot)) Members.push_back(Member);
  return Members;
}

void TBattleAction::ShowOnMessageLine(const std::string& Text) {
  ClearMessageLines();
  Stage_.Wait(4, 4);
  Stage_.SetLine(MessageLine, Text);
}

void TBattleAction::ProcessStates(TLcfgUnitItem& B) {
  // The worst state is taken before the loop because recoveries inside it can change which state
  // is worst. Only that state's recovery and turn message are shown; other states recover
  // silently.
  const int32_t Worst = B.WorstState(Db());
  for (const TLcfStatusItem* S : B.CurrentStates(Db())) {
    // A state can recover only once it has been held more than HoldTurns turns, and then with
    // RecoveryChance percent each turn. A recovered state skips its count and its HP/SP effect.
    if (B.GetStateTurns(S->Id) > S->HoldTurns && World_.Random.Next(100) < S->RecoveryChance) {
      B.RemoveState(World_, S->Id);
      if (S->Id != Worst) continue;
      Stage_.ClearLines(0);
      Stage_.Wait(4, 4);
      Stage_.SetLine(0, Name(B) + S->RecoveryMessage);
      Stage_.Wait(20, 60);
      continue;
    }
    // Each held state counts one more turn. Its loss is a rate of the maximum plus a flat amount:
    // max HP 200, rate 10, amount 5 lose 25. A negative total heals instead.
    B.SetStateTurns(S->Id, B.GetStateTurns(S->Id) + 1);
    const int64_t HpLoss = int64_t(B.MaxHp(Db())) * S->TurnHpRate / 100 + S->TurnHpAmount;
    const int64_t SpLoss = int64_t(B.MaxSp(Db())) * S->TurnSpRate / 100 + S->TurnSpAmount;
    // Narrows the 64-bit totals to int32 so a large rate on a large maximum cannot wrap.
    const auto Fit = [](int64_t V) { return int32_t(std::clamp<int64_t>(V, INT32_MIN + 1, INT32_MAX)); };
    if (HpLoss >= 0)
      B.LoseHp(World_, Fit(HpLoss), false);
    else
      B.GainHp(Db(), Fit(-HpLoss));
    if (SpLoss >= 0)
      B.LoseSp(Db(), Fit(SpLoss));
    else
      B.GainSp(Db(), Fit(-SpLoss));
  }
  // The turn message shows only if the worst state is still held after the loop. A worst state
  // that just recovered shows its recovery line instead.
  const TLcfStatusItem* W = Db().States.Find(Worst);
  if (W && B.HasState(Worst) && !W->TurnMessage.empty()) {
    Stage_.ClearLines(0);
    Stage_.Wait(4, 4);
    Stage_.SetLine(0, Name(B) + W->TurnMessage);
    Stage_.Wait(20, 60);
  }
}

void TBattleAction::DoAction(TLcfgUnitItem& B) {
  switch (B.Action.Kind) {
    case ActionBasic: DoBasic(B); break;
    case ActionSkill: DoSkill(B); break;
    case ActionTransform: DoTransform(B); break;
    case ActionItem: DoItem(B); break;
    // Any other kind, such as ActionNone, does nothing.
    default: break;
  }
}

void TBattleAction::DoBasic(TLcfgUnitItem& B) {
  const auto Announce = [&](const std::string& Word) {
    Stage_.SetLine(0, Name(B) + Word);
    Stage_.Wait(20, 60);
  };
  switch (B.Action.Basic) {
    case BasicAttack:
    case BasicDoubleAttack: DoAttack(B); break;
    case BasicDefend: Announce(Words().Defends); break;
    case BasicObserve: Announce(Words().Observes); break;
    case BasicCharge:
      Announce(Words().ChargesUp);
      // ResolveHit doubles the next non-critical hit while Charged is set, and clears it on every
      // hit that lands.
      B.Charged = true;
      break;
    case BasicSelfDestruct: DoSelfDestruct(B); break;
    case BasicEscape: DoEnemyEscape(B); break;
    default: break;
  }
}

std::vector<TLcfgUnitItem*> TBattleAction::Targets(const TLcfgUnitItem& A) const {
  const std::vector<TLcfgUnitItem*> Party = PartyBattlers();
  // Copies the enemy list; TargetKind then picks one index, everyone, or nothing.
  const auto Enemies = World_.Enemies;
  const int32_t Index = A.Action.TargetIndex;
  switch (A.Action.TargetKind) {
    case TargetMember:
      // An index out of range for the current list yields no target, so the action strikes nobody.
      if (Index >= 0 && Index < int32_t(Party.size())) return {Party[size_t(Index)]};
      return {};
    case TargetParty: return Party;
    case TargetEnemy:
      if (Index >= 0 && Index < int32_t(Enemies.size())) return {Enemies[size_t(Index)]};
      return {};
    case TargetAllEnemies: return {Enemies.begin(), Enemies.end()};
    default: return {};
  }
}

void TBattleAction::PlayOnTargets(int32_t AnimationId, uint8_t TargetKind, int32_t TargetIndex) {
  // Enemy targets pass their index through, all enemies map to AllEnemies, and party targets play
  // on the whole screen.
  const int32_t Target = TargetKind == TargetEnemy        ? TargetIndex
                         : TargetKind == TargetAllEnemies ? TBattleStage::AllEnemies
                                                          : TBattleStage::ScreenTarget;
  Stage_.PlayAnimation(AnimationId, Target);
}

void TBattleAction::DoAttack(TLcfgUnitItem& A) {
  // Retargets first, so a fallen target is replaced. If nobody chosen is alive, the attack stops
  // before any SP is spent.
  Stage_.RetargetAction(A);
  const std::vector<TLcfgUnitItem*> Chosen = Targets(A);
  if (std::none_of(Chosen.begin(), Chosen.end(), [](const TLcfgUnitItem* T) { return T->IsAlive(); })) return;
  Stage_.SetLine(0, Name(A) + Words().Attacks);
  const int32_t Cost = A.WeaponSpCost(Db());
  // Half SP cost rounds up: a cost of 5 becomes 3.
  A.LoseSp(Db(), A.Has(Db(), FlagHalfSpCost) ? int32_t((int64_t(Cost) + 1) / 2) : Cost);
  // Enemies always play animation 0 on the screen. Actors play their first and second weapon
  // animations only where the id is positive, and wait between the two.
  if (A.IsEnemy()) {
    Stage_.PlayAnimation(0, TBattleStage::ScreenTarget);
  } else if (const auto* Actor = dynamic_cast<const TLcfgPlayerItem*>(&A)) {
    const int32_t First = Actor->AttackAnimation(Db()), Second = Actor->SecondAttackAnimation(Db());
    if (First > 0) PlayOnTargets(First, A.Action.TargetKind, A.Action.TargetIndex);
    if (Second > 0) {
      Stage_.WaitForAnimation();
      PlayOnTargets(Second, A.Action.TargetKind, A.Action.TargetIndex);
    }
  }
  Stage_.Wait(20, 40);
  Stage_.WaitForAnimation();
  for (TLcfgUnitItem* T : Chosen) StrikeTarget(A, *T);
}

void TBattleAction::StrikeTarget(TLcfgUnitItem& A, TLcfgUnitItem& T) {
  if (T.IsAlive()) ResolveHit(A, T);
  // A second hit comes from the attack-twice flag or a double attack, and only if the target is
  // still alive and A's action kind is not ActionNone.
  const bool Twice = A.Has(Db(), FlagAttackTwice) || A.Action.Basic == BasicDoubleAttack;
  if (Twice && T.IsAlive() && A.Action.Kind != ActionNone) ResolveHit(A, T);
}

void TBattleAction::ResolveHit(TLcfgUnitItem& A, TLcfgUnitItem& T) {
  MessageLine = 1;
  ClearMessageLines();
  Stage_.Wait(4, 4);
  // The percent is scaled by 100 against a draw of Next(10000), so two decimals count: a miss of
  // 12.5 compares against 1250. A miss returns before Charged is cleared.
  if (World_.Random.Next(10000) < AttackMissChance(Db(), A, T) * 100) {
    ShowMiss(T);
    return;
  }
  const bool Critical = World_.Random.Next(10000) < CriticalChanceAgainst(Db(), A, T) * 100;
  if (Critical) {
    Stage_.SetLine(1, T.IsActor() ? Words().CriticalOnActor : Words().CriticalOnEnemy);
    MessageLine = 2;
    Stage_.Wait(10, 10);
  }
  // A critical triples damage, otherwise a charge doubles it. The charge is spent either way.
  int64_t Damage = A.AttackDamage(Db(), T);
  if (Critical)
    Damage *= 3;
  else if (A.Charged)
    Damage *= 2;
  A.Charged = false;
  // Chance 100 and weight 10 make the damage unconditional, with damage recovery drawn from
  // Next(10).
  DealDamage(T, SpreadDamage(World_.Random, Damage), 10, 100);
  if (T.Hp <= 0) return;
  // Attack states are tried only on a survivor and only for states it does not already hold.
  for (const TLcfStatusItem& S : Listed(Db().States)) {
    const int32_t Chance = A.AttackStateChance(Db(), S.Id);
    if (Chance >= 1 && !T.HasState(S.Id)) InflictState(T, S.Id, Chance);
  }
}

bool TBattleAction::DealDamage(TLcfgUnitItem& T, int64_t Damage, int32_t PhysicalWeight, int32_t Chance) {
  // The chance draw comes first; a miss shows nothing and returns false.
  if (Draw100Misses(Chance)) return false;
  ClearMessageLines();
  const int32_t Dealt = DefendedDamage(Db(), T, Damage);
  const TLcfVocabulary& W = Words();
  const std::string& Suffix = T.IsActor() ? W.ActorDamaged : W.EnemyDamaged;
  const std::string& None = T.IsActor() ? W.ActorUndamaged : W.EnemyUndamaged;
  // Below 1 the undamaged wording is shown, and LoseHp still runs with 0.
  const std::string Line =
      Dealt < 1 ? Name(T) + None : Name(T) + "  " + Gap + std::to_string(Dealt) + Gap + Suffix;
  Stage_.Wait(4, 4);
  Stage_.SetLine(MessageLine, Line);
  if (T.IsEnemy()) {
    Stage_.PlaySystemSound(ESystemSound::EnemyDamaged);
    Stage_.BlinkEnemy(T);
  } else {
    Stage_.PlaySystemSound(ESystemSound::ActorDamaged);
    // The screen shakes only for actors that take positive damage.
    if (Dealt > 0) Stage_.ShakeScreen(3, 5, 8);
  }
  Stage_.Wait(20, 40);
  // HP drops after the line and wait, so the number is read before the change. A fall shows death
  // on the next line. Otherwise PhysicalWeight out of Next(10) decides whether states may recover
  // from the blow.
  T.LoseHp(World_, Dealt, true);
  if (T.Hp == 0)
    ShowDeath(T, MessageLine + 1);
  else if (World_.Random.Next(10) < PhysicalWeight)
    CheckDamageRecovery(T, MessageLine + 1);
  Stage_.Wait(0, 20);
  return true;
}

void TBattleAction::ShowMiss(TLcfgUnitItem& T) {
  ShowOnMessageLine(Name(T) + Words().SkillFailure4);
  Stage_.PlaySystemSound(ESystemSound::Evasion);
  Stage_.Wait(20, 60);
}

void TBattleAction::ShowDeath(TLcfgUnitItem& T, int32_t Line) {
  const TLcfStatusItem* Death = Db().States.Find(TLcfgUnitItem::DeathState);
  const std::string Message = Death ? (T.IsEnemy() ? Death->EnemyMessage : Death->ActorMessage) : std::string();
  // The line is clamped to the last of the four lines. A missing death-state record leaves the
  // message empty.
  Stage_.SetLine(std::min(Line, TBattleStage::LineCount - 1), Name(T) + Message);
  if (T.IsEnemy()) {
    Stage_.PlaySystemSound(ESystemSound::EnemyDefeated);
    Stage_.FadeOutEnemy(T);
  }
  Stage_.Wait(36, 40);
}

void TBattleAction::CheckDamageRecovery(TLcfgUnitItem& T, int32_t Line) {
  Line = std::min(Line, TBattleStage::LineCount - 1);
  for (const TLcfStatusItem* S : T.CurrentStates(Db())) {
    // Each current state draws its own damage-recovery chance.
    if (World_.Random.Next(100) >= S->DamageRecoveryChance) continue;
    T.RemoveState(World_, S->Id);
    Stage_.ClearLines(Line);
    Stage_.Wait(4, 4);
    Stage_.SetLine(Line, Name(T) + S->RecoveryMessage);
    Stage_.Wait(20, 40);
  }
}

void TBattleAction::DoSelfDestruct(TLcfgUnitItem& E) {
  Stage_.SetLine(0, Name(E) + Words().SelfDestructs);
  // The enemy leaves the battle before its blast. Each living party member takes its attack minus
  // half their defence, floored at 0: attack 60 and defence 40 give 40 before spread.
  E.Present = false;
  Stage_.PlaySystemSound(ESystemSound::EnemyDefeated);
  Stage_.BurstEnemy(E);
  Stage_.Wait(20, 40);
  for (TLcfgUnitItem* T : PartyBattlers()) {
    if (!T->IsAlive()) continue;
    MessageLine = 1;
    ClearMessageLines();
    Stage_.Wait(4, 4);
    const int64_t Damage = std::max<int64_t>(0, int64_t(E.Attack(Db())) - T->Defense(Db()) / 2);
    DealDamage(*T, SpreadDamage(World_.Random, Damage), 10, 100);
  }
}

void TBattleAction::DoEnemyEscape(TLcfgUnitItem& E) {
  Stage_.SetLine(0, Name(E) + Words().EnemyEscapes);
  // Setting Present false is all that removes the enemy; no damage or reward is involved.
  E.Present = false;
  Stage_.PlaySystemSound(ESystemSound::Escape);
  Stage_.FadeOutEnemy(E);
  Stage_.Wait(36, 60);
}

void TBattleAction::DoTransform(TLcfgUnitItem& E) {
  Stage_.ClearLines(MessageLine);
  Stage_.Wait(4, 4);
  Stage_.SetLine(0, Name(E) + Words().EnemyTransforms);
  Stage_.TransformEnemy(E, E.Action.TransformId);
  Stage_.Wait(20, 60);
}

// ---- Skills -------------------------------------------------------------------------------------

bool TBattleAction::SkillRevives(const TLcfSkillItem& Skill) const { return Skill.InStateSet(TLcfgUnitItem::DeathState); }

void TBattleAction::DoSkill(TLcfgUnitItem& A) {
  const TLcfSkillItem* Skill = Db().Skills.Find(A.Action.SkillId);
  // An unknown skill id does nothing.
  if (!Skill) return;
  Stage_.SetLine(0, Name(A) + Skill->UsingMessage1);
  MessageLine = 1;
  if (!Skill->UsingMessage2.empty()) {
    Stage_.Wait(20, 40);
    Stage_.SetLine(1, Skill->UsingMessage2);
    MessageLine = 2;
  }
  // Skills used through an item cost no SP. Otherwise the half-cost flag rounds up as for attacks.
  if (A.Action.Kind != ActionItem)
    A.LoseSp(Db(), A.Has(Db(), FlagHalfSpCost) ? int32_t((int64_t(Skill->SpCost) + 1) / 2) : Skill->SpCost);
  ApplySkill(A);
}

void TBattleAction::ApplySkill(TLcfgUnitItem& A) {
  const TLcfSkillItem* Skill = Db().Skills.Find(A.Action.SkillId);
  if (!Skill) return;
  // Switch skills set their switch and stop; other non-normal types do nothing.
  if (Skill->SkillType == SkillSwitch) {
    Stage_.PlaySound(Skill->Sound);
    World_.State.System.SetSwitch(Skill->SwitchId, 1);
    Stage_.Wait(20, 60);
    return;
  }
  if (Skill->SkillType != SkillNormal) return;
  // Reviving ally skills skip retargeting and the alive check, so they can reach fallen members.
  // Any other skill stops if no chosen target lives.
  const bool RevivesAllies = !TargetsEnemies(*Skill) && SkillRevives(*Skill);
  if (!RevivesAllies) {
    Stage_.RetargetAction(A);
    const std::vector<TLcfgUnitItem*> Chosen = Targets(A);
    if (std::none_of(Chosen.begin(), Chosen.end(), [](const TLcfgUnitItem* T) { return T->IsAlive(); })) return;
  }
  PlayOnTargets(Skill->Animation, A.Action.TargetKind, A.Action.TargetIndex);
  Stage_.Wait(20, 40);
  Stage_.WaitForAnimation();
  // Targets are taken again after the animation and waits.
  for (TLcfgUnitItem* T : Targets(A)) ApplySkillToTarget(A, *T);
}

void TBattleAction::ApplySkillToTarget(TLcfgUnitItem& A, TLcfgUnitItem& T) {
  const TLcfSkillItem* Skill = Db().Skills.Find(A.Action.SkillId);
  if (!Skill || !T.Present) return;
  const int64_t Power = A.SkillPower(Db(), World_.Random, *Skill, T);
  int32_t Rate = Skill->HitRate;
  // Evadable failures apply only to hostile skills: the rate becomes 100 minus the
  // evasion-adjusted miss, so a miss of 20 gives a rate of 80. The clamp keeps the conversion to
  // int in range.
  if (Skill->FailureMessage == 3 && TargetsEnemies(*Skill))
    Rate = 100 - int32_t(std::clamp(SkillMissChance(Db(), A, T, Skill->HitRate), -1e9, 1e9));
  if (!TargetsEnemies(*Skill)) {
    // A fallen ally is treated only by a reviving skill.
    if (!T.IsAlive() && !SkillRevives(*Skill)) return;
    if (!ApplyToAlly(A, *Skill, T, Power, Rate)) ShowFailure(*Skill, T);
    return;
  }
  if (!T.IsAlive()) return;
  // A failure line shows only if the foe survived.
  if (!ApplyToFoe(A, *Skill, T, Power, Rate) && T.IsAlive()) ShowFailure(*Skill, T);
}

bool TBattleAction::ApplyToAlly(TLcfgUnitItem&, const TLcfSkillItem& Skill, TLcfgUnitItem& T, int64_t Power,
                                int32_t Rate) {
  ClearMessageLines();
  const bool WasDown = T.Hp == 0;
  bool Effect = false;
  // Each effect draws against Rate on its own, and Effect is true if any one landed.
  if (Skill.AffectHp) Effect |= HealHp(T, Power, Rate);
  if (Skill.AffectSp) Effect |= RaiseStat(T, StatSp, Rate, Power);
  const bool Raises[] = {Skill.AffectAttack, Skill.AffectDefense, Skill.AffectSpirit, Skill.AffectAgility};
  for (int32_t P = StatAttack; P <= StatAgility; ++P)
    if (Raises[P - StatAttack]) Effect |= RaiseStat(T, P, Rate, Power);
  for (const TLcfStatusItem& S : Listed(Db().States))
    if (Skill.InStateSet(S.Id)) Effect |= CureState(T, S.Id, Rate);
  if (Skill.ShiftAttributes)
    for (const TLcfAttribItem& Attr : Listed(Db().Attributes))
      if (Skill.InAttributeSet(Attr.Id)) Effect |= RaiseResistance(T, Attr.Id, Rate);
  // HealHp refuses a target at 0 HP, so a revived target is topped up here. With an HP effect and
  // Power 50 it gains 49; without one, max HP 300 and Power 20 give 59.
  if (WasDown && T.Hp > 0) {
    // Without an HP effect the power is the share of the maximum the battler comes back with.
    const int64_t Back = Skill.AffectHp ? Power - 1 : int64_t(T.MaxHp(Db())) * Power / 100 - 1;
    T.GainHp(Db(), int32_t(std::clamp<int64_t>(Back, 0, INT32_MAX)));
  }
  return Effect;
}

bool TBattleAction::ApplyToFoe(TLcfgUnitItem& A, const TLcfSkillItem& Skill, TLcfgUnitItem& T, int64_t Power,
                               int32_t Rate) {
  ClearMessageLines();
  bool Effect = false;
  // Order matters: HP absorb, SP absorb, HP damage, SP loss. The method returns true as soon as
  // the target falls.
  if (Skill.AffectHp && Skill.Absorb) {
    Effect |= AbsorbHp(A, T, Rate, Power);
    if (!T.IsAlive()) return true;
  }
  if (Skill.AffectSp && Skill.Absorb) Effect |= AbsorbSp(A, T, Rate, Power);
  if (Skill.AffectHp && !Skill.Absorb) {
    Effect |= DealDamage(T, Power, Skill.AttackInfluence, Rate);
    if (!T.IsAlive()) return true;
  }
  if (Skill.AffectSp && !Skill.Absorb) Effect |= LowerStat(T, StatSp, Rate, Power);
  // If the skill has an HP or SP effect and none of it landed, parameters, states and attributes
  // are not tried.
  if (!Effect && (Skill.AffectHp || Skill.AffectSp)) return false;
  const bool Lowers[] = {Skill.AffectAttack, Skill.AffectDefense, Skill.AffectSpirit, Skill.AffectAgility};
  for (int32_t P = StatAttack; P <= StatAgility; ++P)
    if (Lowers[P - StatAttack]) Effect |= LowerStat(T, P, Rate, Power);
  for (const TLcfStatusItem& S : Listed(Db().States))
    if (Skill.InStateSet(S.Id)) Effect |= InflictState(T, S.Id, Rate);
  // An inflicted state can kill, so attribute shifts stop there.
  if (!T.IsAlive()) return true;
  if (Skill.ShiftAttributes)
    for (const TLcfAttribItem& Attr : Listed(Db().Attributes))
      if (Skill.InAttributeSet(Attr.Id)) Effect |= LowerResistance(T, Attr.Id, Rate);
  return Effect;
}

void TBattleAction::ShowFailure(const TLcfSkillItem& Skill, TLcfgUnitItem& T) {
  static const std::string TLcfVocabulary::*Failures[] = {&TLcfVocabulary::SkillFailure1, &TLcfVocabulary::SkillFailure2,
                                                         &TLcfVocabulary::SkillFailure3, &TLcfVocabulary::SkillFailure4};
  // FailureMessage is clamped to 0..3; only 3, the evasion wording, plays the evasion sound.
  const int32_t Which = std::clamp(Skill.FailureMessage, 0, 3);
  ShowOnMessageLine(Name(T) + Words().*Failures[Which]);
  if (Which == 3) Stage_.PlaySystemSound(ESystemSound::Evasion);
  Stage_.Wait(20, 60);
}

// ---- Items --------------------------------------------------------------------------------------

void TBattleAction::DoItem(TLcfgUnitItem& A) {
  // An unknown item id does nothing.
  const TLcfItemItem* Item = Db().Items.Find(A.Action.ItemId);
  if (!Item) return;
  // The use is counted before any effect, even one that then does nothing.
  World_.State.Party.UseItemOnce(Db(), Item->Id);
  // An item skill with its own message lets DoSkill announce it; its ActionItem kind keeps the SP
  // cost off. Otherwise the item line is shown and ApplySkill runs directly.
  const bool SkillAnnounces = Item->ItemType == ItemSkill && Item->UseSkillMessage;
  if (!SkillAnnounces) {
    Stage_.SetLine(0, Name(A) + "  " + Item->Name + Words().UsesItem);
    MessageLine = 1;
  }
  switch (Item->ItemType) {
    case ItemSkill:
      // Overwrites the action's skill id, so DoSkill and ApplySkill look up the item's skill.
      A.Action.SkillId = Item->SkillId;
      if (SkillAnnounces)
        DoSkill(A);
      else
        ApplySkill(A);
      break;
    case ItemMedicine:
      Stage_.PlaySystemSound(ESystemSound::ItemUse);
      Stage_.Wait(20, 60);
      // Medicine acts only on party target kinds; enemy targets get nothing.
      if (A.Action.TargetKind == TargetMember || A.Action.TargetKind == TargetParty)
        for (TLcfgUnitItem* T : Targets(A)) ApplyMedicine(*Item, *T);
      break;
    case ItemSwitch:
      Stage_.PlaySystemSound(ESystemSound::ItemUse);
      World_.State.System.SetSwitch(Item->SwitchId, 1);
      Stage_.Wait(20, 60);
      break;
    default: break;
  }
}

void TBattleAction::ApplyMedicine(const TLcfItemItem& Item, TLcfgUnitItem& T) {
  ClearMessageLines();
  // Dead-only items skip living targets, and the target's id must be in the item's actor set.
  if ((Item.DeadOnly && T.Hp > 0) || !Item.InActorSet(T.Id)) return;
  const bool WasDown = T.Hp == 0;
  // Gains are taken from the maxima before any change. Max HP 400, rate 25 and amount 20 give 120.
  const int64_t HpGain = int64_t(T.MaxHp(Db())) * Item.HpRate / 100 + Item.HpAmount;
  const int64_t SpGain = int64_t(T.MaxSp(Db())) * Item.SpRate / 100 + Item.SpAmount;
  if (Item.HpRate > 0 || Item.HpAmount > 0) HealHp(T, HpGain, 100);
  if (Item.SpRate > 0 || Item.SpAmount > 0) RaiseStat(T, StatSp, 100, SpGain);
  for (const TLcfStatusItem& S : Listed(Db().States))
    if (Item.InStateSet(S.Id)) CureState(T, S.Id, 100);
  // As with reviving skills, a target brought back from 0 HP gets HpGain - 1 more.
  if (WasDown && T.Hp > 0) T.GainHp(Db(), int32_t(std::clamp<int64_t>(HpGain - 1, 0, INT32_MAX)));
}

// ---- Effects ------------------------------------------------------------------------------------

bool TBattleAction::HealHp(TLcfgUnitItem& T, int64_t Amount, int32_t Chance) {
  if (Draw100Misses(Chance)) return false;
  ClearMessageLines();
  const int32_t A = Capped(Amount);
  // A target at 0 HP is never healed here; reviving happens only through curing states.
  if (T.Hp == 0 || A == 0) return false;
  const int32_t Gained = T.GainHp(Db(), A);
  Stage_.Wait(4, 4);
  // The line shows the HP actually gained, which may be less than asked.
  Stage_.SetLine(MessageLine, AmountLine(Name(T), Words().HpTerm, "- ", Gained, Words().HpRecovered));
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::LowerStat(TLcfgUnitItem& T, int32_t Param, int32_t Chance, int64_t Amount) {
  if (Draw100Misses(Chance)) return false;
  const int32_t A = Capped(Amount);
  const int32_t Lost = Param == StatSp ? T.LoseSp(Db(), A) : T.LowerParam(Db(), Param, A);
  // Nothing lost means no line and no effect.
  if (Lost == 0) return false;
  ShowOnMessageLine(AmountLine(Name(T), ParamTerm(Words(), Param), "- ", Lost, Words().ParameterLowered));
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::RaiseStat(TLcfgUnitItem& T, int32_t Param, int32_t Chance, int64_t Amount) {
  if (Draw100Misses(Chance)) return false;
  const int32_t A = Capped(Amount);
  const int32_t Gained = Param == StatSp ? T.GainSp(Db(), A) : T.RaiseParam(Db(), Param, A);
  // SP counts as restored even when already full; a parameter at its limit does not.
  if (Param != StatSp && Gained == 0) return false;
  const std::string& Suffix = Param == StatSp ? Words().HpRecovered : Words().ParameterRaised;
  ShowOnMessageLine(AmountLine(Name(T), ParamTerm(Words(), Param), "- ", Gained, Suffix));
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::AbsorbHp(TLcfgUnitItem& A, TLcfgUnitItem& T, int32_t Chance, int64_t Amount) {
  if (Draw100Misses(Chance)) return false;
  // Defending halves the take, and it is limited to the target's remaining HP. Power 300 against a
  // defender with 90 HP takes 90. The target's loss and the attacker's gain use the same number.
  const int32_t Taken = std::min(Capped(Defended(Db(), T, Amount)), std::max(0, T.Hp));
  if (Taken == 0) return false;
  const std::string& Suffix = T.IsActor() ? Words().AbsorbedFromActor : Words().AbsorbedFromEnemy;
  ShowOnMessageLine(AmountLine(Name(T), Words().HpTerm, " ?", Taken, Suffix));
  Stage_.Wait(20, 40);
  T.LoseHp(World_, Taken, true);
  A.GainHp(Db(), Taken);
  if (T.Hp == 0) ShowDeath(T, MessageLine + 1);
  Stage_.Wait(0, 20);
  return true;
}

bool TBattleAction::AbsorbSp(TLcfgUnitItem& A, TLcfgUnitItem& T, int32_t Chance, int64_t Amount) {
  if (Draw100Misses(Chance)) return false;
  // Unlike HP, the SP take ignores defending; it is limited to the target's SP.
  const int32_t Taken = std::min(Capped(Amount), std::max(0, T.Sp));
  if (Taken == 0) return false;
  T.LoseSp(Db(), Taken);
  A.GainSp(Db(), Taken);
  const std::string& Suffix = T.IsActor() ? Words().AbsorbedFromActor : Words().AbsorbedFromEnemy;
  ShowOnMessageLine(AmountLine(Name(T), Words().SpTerm, " ?", Taken, Suffix));
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::InflictState(TLcfgUnitItem& T, int32_t StateId, int64_t Chance) {
  const TLcfStatusItem* S = Db().States.Find(StateId);
  if (!S) return false;
  // A state already held counts as an effect without any draw and shows its already-held line if
  // it has one.
  if (T.HasState(StateId)) {
    if (!S->AlreadyMessage.empty()) {
      ShowOnMessageLine(Name(T) + S->AlreadyMessage);
      Stage_.Wait(20, 60);
    }
    return true;
  }
  // Chance is scaled by the state's chance for the target's rank, then by guard. Chance 80 and
  // rank chance 50 give 40; guard 25 gives 30, which lands when Next(100) draws below 30.
  const int64_t Ranked = Chance * S->Chance(T.StateRank(Db(), StateId)) / 100;
  const int64_t Guard = T.StateGuard(Db(), StateId);
  if (World_.Random.Next(100) >= Ranked * (100 - Guard) / 100) return false;
  T.AddState(World_, StateId);
  // AddState may not take hold, which counts as no effect.
  if (!T.HasState(StateId)) return false;
  ClearMessageLines();
  // A state that drops HP to 0 shows the death line instead of the state's own line.
  if (T.Hp == 0) ShowDeath(T, MessageLine);
  Stage_.Wait(4, 4);
  if (T.Hp > 0) Stage_.SetLine(MessageLine, Name(T) + (T.IsEnemy() ? S->EnemyMessage : S->ActorMessage));
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::CureState(TLcfgUnitItem& T, int32_t StateId, int32_t Chance) {
  if (Draw100Misses(Chance)) return false;
  const TLcfStatusItem* S = Db().States.Find(StateId);
  // The draw comes first; the state record must exist and the target must hold it.
  if (!S || !T.HasState(StateId)) return false;
  T.RemoveState(World_, StateId);
  ShowOnMessageLine(Name(T) + S->RecoveryMessage);
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::LowerResistance(TLcfgUnitItem& T, int32_t AttributeId, int32_t Chance) {
  if (Draw100Misses(Chance)) return false;
  const TLcfAttribItem* Attr = Db().Attributes.Find(AttributeId);
  // The rank change must succeed; the line is written on MessageLine without clearing.
  if (!Attr || !T.LowerAttributeRank(Db(), AttributeId)) return false;
  Stage_.SetLine(MessageLine, Name(T) + "--" + Attr->Name + Words().ResistanceLowered);
  Stage_.Wait(20, 60);
  return true;
}

bool TBattleAction::RaiseResistance(TLcfgUnitItem& T, int32_t AttributeId, int32_t Chance) {
  if (Draw100Misses(Chance)) return false;
  const TLcfAttribItem* Attr = Db().Attributes.Find(AttributeId);
  // Mirrors LowerResistance with a raised rank and the raised wording.
  if (!Attr || !T.RaiseAttributeRank(Db(), AttributeId)) return false;
  Stage_.SetLine(MessageLine, Name(T) + "--" + Attr->Name + Words().ResistanceRaised);
  Stage_.Wait(20, 60);
  return true;
}
