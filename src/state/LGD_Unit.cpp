/*
 * Holds a battler's runtime state: HP and SP, parameter modifiers, attribute rank shifts and state
 * turn counts, along with the damage, skill-power and skill-use rules built on them. The state and
 * attribute tables are indexed by id - 1 and grow to the database's highest id. Out-of-range reads
 * give 0, and out-of-range writes are dropped. Methods that only need limits take the database.
 * AddState, RemoveState and EndBattle take a TUnitWorld, because in battle they also void or
 * re-choose the pending action. TSavedChunks splits a chunk stream into id and payload pairs for
 * lookup.
 */
#include "state/LGD_Unit.h"

#include "state/Saturate.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

#include "platform/Random.h"
#include "state/SaveData.h"

namespace {

template <class T>
void GrowTable(std::vector<T>& Table, int32_t Count) {
  // Only grows, never shrinks. A count of 0 or less does nothing, and new entries are 0.
  if (Count > 0 && size_t(Count) > Table.size()) Table.resize(size_t(Count), T(0));
}

template <class T>
int32_t TableValue(const std::vector<T>& Table, int32_t Id) {
  return Id >= 1 && size_t(Id) <= Table.size() ? int32_t(Table[size_t(Id) - 1]) : 0;
}

template <class T>
void SetTableValue(std::vector<T>& Table, int32_t Id, int32_t Value) {
  // Writes beyond the table are dropped, so the table must be grown first, as AddState and the
  // rank changes do.
  if (Id >= 1 && size_t(Id) <= Table.size()) Table[size_t(Id) - 1] = T(Value);
}

// 65535, the largest turn count the tables' entries hold.
constexpr int32_t MaxStateTurns = std::numeric_limits<uint16_t>::max();


// The tables are indexed by id; a database list normally holds 1..n, but its ids decide.
int32_t HighestId(const TCatalog& List) { return List.Empty() ? 0 : List.Items(List.Count() - 1)->Id; }

}  // namespace

void TLcfgUnitItem::Clear() {
  Present = true;
  ResetAction();
  Hp = Sp = 0;
  AttackMod = DefenseMod = SpiritMod = AgilityMod = 0;
  AttributeShifts.clear();
  StateTurns.clear();
  OrderValue = 0;
  Charged = false;
  // The battle-only members are reset first, then the schema fields are cleared.
  ClearFields(*this);
}

void TLcfgUnitItem::GrowStateTurns(int32_t Count) { GrowTable(StateTurns, Count); }

int32_t TLcfgUnitItem::GetStateTurns(int32_t StateId) const { return TableValue(StateTurns, StateId); }

void TLcfgUnitItem::SetStateTurns(int32_t StateId, int32_t Turns) {
  SetTableValue(StateTurns, StateId, std::clamp(Turns, 0, MaxStateTurns));
}

void TLcfgUnitItem::GrowAttributeShifts(int32_t Count) { GrowTable(AttributeShifts, Count); }

int32_t TLcfgUnitItem::AttributeShift(int32_t AttributeId) const { return TableValue(AttributeShifts, AttributeId); }

// A shift moves a rank at most one step either way.
void TLcfgUnitItem::SetAttributeShift(int32_t AttributeId, int32_t Shift) {
  SetTableValue(AttributeShifts, AttributeId, std::clamp(Shift, -1, 1));
}

const TLcfDataBase& TUnitWorld::Database() const { return State.Database; }

uint8_t TUnitWorld::Scene() const { return State.System.SceneId; }

// ---- Hit and skill points ----------------------------------------------------------------------

int32_t TLcfgUnitItem::GainHp(const TLcfDataBase& Db, int32_t Amount) {
  // A unit at 0 HP gains nothing, so healing cannot revive it; removing the death state does that.
  if (Hp == 0) return 0;
  const int32_t Old = Hp;
  // The sum is taken in 64 bits. For example, with Hp 5, MaxHp 30 and Amount 40, Hp becomes 30 and
  // the method returns 25.
  Hp = ClampTo(int64_t(Hp) + Amount, 1, std::max(1, MaxHp(Db)));
  return Hp - Old;
}

int32_t TLcfgUnitItem::LoseHp(const TUnitWorld& World, int32_t Amount, bool CanKill) {
  if (Hp == 0) return 0;
  const int32_t Old = Hp;
  Hp = ClampTo(int64_t(Hp) - Amount, 0, std::max(0, MaxHp(World.Database())));
  if (Hp == 0) {
    // For example, with Hp 10 and Amount 15 and killing not allowed, Hp stays 1 and the method
    // returns 9. Otherwise the death state is added at 0 HP.
    if (CanKill)
      AddState(World, DeathState);
    else
      Hp = 1;
  }
  return Old - Hp;
}

int32_t TLcfgUnitItem::GainSp(const TLcfDataBase& Db, int32_t Amount) {
  const int32_t Old = Sp;
  Sp = ClampTo(int64_t(Sp) + Amount, 0, std::max(0, MaxSp(Db)));
  return Sp - Old;
}

// Negated in 64 bits, so Amount INT32_MIN becomes INT32_MAX rather than overflowing.
int32_t TLcfgUnitItem::LoseSp(const TLcfDataBase& Db, int32_t Amount) { return -GainSp(Db, ClampTo(-int64_t(Amount), INT32_MIN, INT32_MAX)); }

// ---- Parameters --------------------------------------------------------------------------------

namespace {

// The modifier of each of the parameters 2..5, and the state flag that halves it.
struct TParamRule {
  int32_t TLcfgUnitItem::*Mod;
  bool TLcfStatusItem::*Halves;
};
// The rows must stay in the order Attack, Defense, Spirit, Agility, because RuleOf indexes them by
// Param - ParamAttack.
constexpr TParamRule ParamRules[] = {
    {&TLcfgUnitItem::AttackMod, &TLcfStatusItem::HalveAttack},
    {&TLcfgUnitItem::DefenseMod, &TLcfStatusItem::HalveDefense},
    {&TLcfgUnitItem::SpiritMod, &TLcfStatusItem::HalveSpirit},
    {&TLcfgUnitItem::AgilityMod, &TLcfStatusItem::HalveAgility},
};
const TParamRule* RuleOf(int32_t Param) {
  // Any other parameter has no modifier, so callers return 0 for it.
  return Param >= ParamAttack && Param <= ParamAgility ? &ParamRules[Param - ParamAttack] : nullptr;
}

}  // namespace

int32_t TLcfgUnitItem::ParamMod(int32_t Param) const {
  const TParamRule* Rule = RuleOf(Param);
  return Rule ? this->*Rule->Mod : 0;
}

int32_t TLcfgUnitItem::RaiseParam(const TLcfDataBase& Db, int32_t Param, int32_t Amount) {
  const TParamRule* Rule = RuleOf(Param);
  if (!Rule) return 0;
  const int32_t Base = BaseParam(Db, Param);
  int32_t& Mod = this->*Rule->Mod;
  const int32_t Old = Mod;
  // Division truncates toward zero, so a negative base lowers its own floor too.
  const int64_t Low = -(int64_t(Base) / 2), High = Base;
  Mod = int32_t(std::clamp<int64_t>(int64_t(Mod) + Amount, std::min(Low, High), std::max(Low, High)));
  // For example, Base 100, Mod 90 and Amount 30 clamp the modifier to 100 and return 10.
  return Mod - Old;
}

int32_t TLcfgUnitItem::LowerParam(const TLcfDataBase& Db, int32_t Param, int32_t Amount) {
  return -RaiseParam(Db, Param, ClampTo(-int64_t(Amount), INT32_MIN, INT32_MAX));
}

int32_t TLcfgUnitItem::Param(const TLcfDataBase& Db, int32_t Param) const {
  const TParamRule* Rule = RuleOf(Param);
  if (!Rule) return 0;
  // The result is clamped to 1..MaxParam before halving. Any number of halving states halve it
  // once: 99 gives 49.
  int32_t Value = ClampTo(int64_t(BaseParam(Db, Param)) + this->*Rule->Mod, 1, MaxParam);
  for (const TLcfStatusItem* State : CurrentStates(Db))
    if (State->*Rule->Halves) return Value / 2;
  return Value;
}

// ---- Attribute ranks ---------------------------------------------------------------------------

int32_t TLcfgUnitItem::EffectiveAttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const {
  // The sum is not clamped.
  return AttributeRank(Db, AttributeId) + AttributeShift(AttributeId);
}

bool TLcfgUnitItem::LowerAttributeRank(const TLcfDataBase& Db, int32_t AttributeId) {
  GrowAttributeShifts(HighestId(Db.Attributes));
  // Refused when the rank is below 1 or the shift is already -1, so a lower can only bring the
  // shift down to -1.
  if (AttributeRank(Db, AttributeId) < 1 || AttributeShift(AttributeId) < 0) return false;
  SetAttributeShift(AttributeId, AttributeShift(AttributeId) - 1);
  return true;
}

bool TLcfgUnitItem::RaiseAttributeRank(const TLcfDataBase& Db, int32_t AttributeId) {
  GrowAttributeShifts(HighestId(Db.Attributes));
  // Refused when the rank is above 3 or the shift is already +1.
  if (AttributeRank(Db, AttributeId) > 3 || AttributeShift(AttributeId) > 0) return false;
  SetAttributeShift(AttributeId, AttributeShift(AttributeId) + 1);
  return true;
}

// ---- States ------------------------------------------------------------------------------------

std::vector<const TLcfStatusItem*> TLcfgUnitItem::CurrentStates(const TLcfDataBase& Db) const {
  std::vector<const TLcfStatusItem*> States;
  for (size_t I = 0; I < StateTurns.size(); ++I)
    if (StateTurns[I] > 0)
      if (const TLcfStatusItem* State = Db.States.Find(int32_t(I) + 1)) States.push_back(State);
  return States;
}

bool TLcfgUnitItem::HasRestriction(const TLcfDataBase& Db, uint8_t Restriction) const {
  const auto States = CurrentStates(Db);
  return std::any_of(States.begin(), States.end(), [&](const TLcfStatusItem* S) { return S->Restriction == Restriction; });
}

bool TLcfgUnitItem::CanAct(const TLcfDataBase& Db) const { return !HasRestriction(Db, RestrictNoAction); }

bool TLcfgUnitItem::AttacksEnemiesAtRandom(const TLcfDataBase& Db) const { return HasRestriction(Db, RestrictAttackEnemies); }

bool TLcfgUnitItem::AttacksAlliesAtRandom(const TLcfDataBase& Db) const { return HasRestriction(Db, RestrictAttackAllies); }

bool TLcfgUnitItem::CanTakeCommand(const TLcfDataBase& Db) const {
  return CanAct(Db) && !AttacksEnemiesAtRandom(Db) && !AttacksAlliesAtRandom(Db);
}

bool TLcfgUnitItem::IsPermanentlyDisabled(const TLcfDataBase& Db) const {
  const auto States = CurrentStates(Db);
  // A state with no chance of recovery that forbids action can never end on its own.
  return std::any_of(States.begin(), States.end(),
                     [](const TLcfStatusItem* S) { return S->Restriction == RestrictNoAction && S->RecoveryChance == 0; });
}

void TLcfgUnitItem::AddState(const TUnitWorld& World, int32_t StateId) {
  const TLcfDataBase& Db = World.Database();
  Db.States.ItemById(StateId);
  // The turn table is grown first, so that setting any id of the database lands.
  GrowStateTurns(HighestId(Db.States));
  SetStateTurns(StateId, 1);
  if (StateId == DeathState) Hp = 0;

  const auto States = CurrentStates(Db);
  // States 10 or more priority points below the highest are dropped. For example, priorities 50,
  // 45 and 40 drop the 40, and the newly added state itself can go this way. The 64-bit
  // subtraction cannot wrap.
  int32_t Highest = INT32_MIN;
  for (const TLcfStatusItem* S : States) Highest = std::max(Highest, S->Priority);
  for (const TLcfStatusItem* S : States)
    if (int64_t(S->Priority) <= int64_t(Highest) - 10) RemoveState(World, S->Id);

  // Outside battle, adding a state never touches the action.
  if (!World.InBattle()) return;
  // A state that makes the unit strike at random replaces a command chosen by hand, and a choice
  // already automatic is kept.
  if ((AttacksEnemiesAtRandom(Db) || AttacksAlliesAtRandom(Db)) && Action.Kind != ActionAuto) {
    Charged = false;
    ChooseAction(World);
  }
  if (!CanAct(Db)) {
    Charged = false;
    Action.Kind = ActionNone;
  }
  if (Action.Kind == ActionSkill && !CanUseSkill(World, Action.SkillId)) {
    Charged = false;
    Action.Kind = ActionNone;
  }
  // A unit at 0 HP loses its modifiers and shifts, just as EndBattle does.
  if (Hp == 0) {
    AttackMod = DefenseMod = SpiritMod = AgilityMod = 0;
    AttributeShifts.clear();
    Charged = false;
  }
}

void TLcfgUnitItem::RemoveState(const TUnitWorld& World, int32_t StateId) {
  const TLcfDataBase& Db = World.Database();
  // Taken before the removal, so the loop below can tell which random-attack restriction this
  // removal ended.
  const bool HadRandomAttack[] = {AttacksEnemiesAtRandom(Db), AttacksAlliesAtRandom(Db)};
  SetStateTurns(StateId, 0);
  // Removing death revives the unit with at least 1 HP.
  if (StateId == DeathState) Hp = std::max(Hp, 1);
  if (!World.InBattle()) return;
  const bool HasRandomAttack[] = {AttacksEnemiesAtRandom(Db), AttacksAlliesAtRandom(Db)};
  // The action was chosen for the state that made the battler strike at random; it is void now.
  for (size_t I = 0; I < 2; ++I)
    if (HadRandomAttack[I] && !HasRandomAttack[I]) Action.Kind = ActionNone;
}

int32_t TLcfgUnitItem::WorstState(const TLcfDataBase& Db) const {
  const TLcfStatusItem* Worst = nullptr;
  for (const TLcfStatusItem* S : CurrentStates(Db))
    if (!Worst || S->Priority >= Worst->Priority) Worst = S;
  return Worst ? Worst->Id : 0;
}

std::string TLcfgUnitItem::StateName(const TLcfDataBase& Db) const {
  const int32_t Worst = WorstState(Db);
  // With no state held, the vocabulary's normal-status word is used.
  return Worst ? Db.States.ItemById(Worst).Name : Db.Vocabulary.NormalStatus;
}

int32_t TLcfgUnitItem::StateColor(const TLcfDataBase& Db) const {
  const int32_t Worst = WorstState(Db);
  return Worst ? Db.States.ItemById(Worst).Color : 0;
}

int32_t TLcfgUnitItem::HitRateFactor(const TLcfDataBase& Db) const {
  int32_t Factor = 100;
  // The lowest hit rate among the held states, never above 100.
  for (const TLcfStatusItem* S : CurrentStates(Db)) Factor = std::min(Factor, S->StateHitRate);
  return Factor;
}

void TLcfgUnitItem::FullRecover(const TLcfDataBase& Db) {
  // Every state is cleared, death included, so a full recovery also revives.
  std::fill(StateTurns.begin(), StateTurns.end(), uint16_t(0));
  Hp = std::max(0, MaxHp(Db));
  Sp = std::max(0, MaxSp(Db));
}

// ---- Battle ------------------------------------------------------------------------------------

void TLcfgUnitItem::RollOrder(const TLcfDataBase& Db, TRandom& Random) {
  const int32_t Speed = Agility(Db);
  // For example, agility 40 gives 40 + Random.Next(13).
  OrderValue = Speed + Random.Next(Speed / 4 + 3);
  // First strike adds 9999 only to a plain attack, placing that attack ahead of nearly every
  // other.
  if (Has(Db, FlagFirstStrike) && Action.IsPlainAttack()) OrderValue += 9999;
}

namespace {

// The highest damage percent that the attributes of one kind named by Carries give against
// Target's effective ranks; nothing when Carries names none of that kind.
template <class TCarries>
std::optional<int32_t> HighestRate(const TLcfDataBase& Db, const TLcfgUnitItem& Target, uint8_t Kind, TCarries Carries) {
  std::optional<int32_t> Best;
  for (size_t I = 0; I < Db.Attributes.Count(); ++I) {
    const TLcfAttribItem& Attribute = *Db.Attributes.Items(I);
    if (Attribute.AttributeKind != Kind || !Carries(Attribute.Id)) continue;
    const int32_t Rate = Attribute.Rate(Target.EffectiveAttributeRank(Db, Attribute.Id));
    // Best starts empty, and each carried attribute of the kind can only raise it.
    Best = std::max(Best.value_or(Rate), Rate);
  }
  return Best;
}

// Weapon attributes first, then magic ones, each by its best rate.
template <class TCarries>
int64_t ApplyAttributeRates(const TLcfDataBase& Db, const TLcfgUnitItem& Target, int64_t Value, TCarries Carries) {
  for (const uint8_t Kind : {AttributeWeapon, AttributeMagic})
    if (const auto Rate = HighestRate(Db, Target, Kind, Carries))
      Value = std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX) * *Rate / 100;  // stays within 64 bits
  return Value;
}

bool TargetsEnemies(const TLcfSkillItem& Skill) { return Skill.Scope == ScopeOneEnemy || Skill.Scope == ScopeAllEnemies; }

}  // namespace

int32_t TLcfgUnitItem::AttackDamage(const TLcfDataBase& Db, const TLcfgUnitItem& Target) const {
  // For example, Attack 100 against Defense 60 gives 50 - 15 = 35. A negative difference becomes
  // 0.
  const int64_t Damage = std::max<int64_t>(0, Attack(Db) / 2 - Target.Defense(Db) / 4);
  return ClampTo(ApplyAttributeRates(Db, Target, Damage, [&](int32_t Id) { return HasAttackAttribute(Db, Id); }), 0, INT32_MAX);
}

int32_t TLcfgUnitItem::SkillPower(const TLcfDataBase& Db, TRandom& Random, const TLcfSkillItem& Skill,
                                  const TLcfgUnitItem& Target) const {
  // For example, BasePower 10, Attack 100 with AttackInfluence 20, and SpiritInfluence 0 give 110.
  // A target's Defense 40 then subtracts 20, leaving 90.
  int64_t Power = int64_t(Skill.BasePower) + int64_t(Attack(Db)) * Skill.AttackInfluence / 20 +
                  int64_t(Spirit(Db)) * Skill.SpiritInfluence / 40;
  if (TargetsEnemies(Skill) && !Skill.IgnoreDefense)
    Power -= int64_t(Target.Defense(Db)) * Skill.AttackInfluence / 40 + int64_t(Target.Spirit(Db)) * Skill.SpiritInfluence / 80;
  Power = std::max<int64_t>(Power, 0);
  Power = ApplyAttributeRates(Db, Target, Power, [&](int32_t Id) { return Skill.InAttributeSet(Id); });
  // Influences of any size bring the power far past what the variance may multiply in 64 bits.
  Power = std::clamp<int64_t>(Power, INT32_MIN, INT32_MAX);
  if (Skill.Variance >= 1) {
    // For example, Power 90 and Variance 3 give Spread 27, so Power gains Random.Next(28) - 13.
    // The clamp keeps Spread + 1 within int32.
    const int64_t Spread = std::clamp<int64_t>(Power * Skill.Variance / 10, 1, INT32_MAX - 1);
    Power += Random.Next(int32_t(Spread + 1)) - Spread / 2;
  }
  return ClampTo(Power, INT32_MIN, INT32_MAX);
}

bool TLcfgUnitItem::IsSkillUseful(const TLcfDataBase& Db, const TLcfSkillItem& Skill) const {
  // A switch skill is always worth offering, and any other type except normal never is.
  if (Skill.SkillType == SkillSwitch) return true;
  if (Skill.SkillType != SkillNormal) return false;
  if (TargetsEnemies(Skill)) return IsAlive();
  // A dead unit can only be helped by a skill whose state set includes death.
  if (!IsAlive()) return Skill.InStateSet(DeathState);
  if (Skill.AffectHp || Skill.AffectSp || Skill.AffectAttack || Skill.AffectDefense || Skill.AffectSpirit ||
      Skill.AffectAgility)
    return true;
  for (const TLcfStatusItem* S : CurrentStates(Db))
    if (Skill.InStateSet(S->Id)) return true;
  if (Skill.ShiftAttributes)
    for (size_t I = 0; I < Db.Attributes.Count(); ++I)
      if (Skill.InAttributeSet(Db.Attributes.Items(I)->Id)) return true;
  return false;
}

void TLcfgUnitItem::EndBattle(const TUnitWorld& World) {
  ResetAction();
  AttackMod = DefenseMod = SpiritMod = AgilityMod = 0;
  for (const TLcfStatusItem* S : CurrentStates(World.Database()))
    if (S->Persistent == 0 || S->RecoveryChance > 0) RemoveState(World, S->Id);
  AttributeShifts.clear();
  Charged = false;
}

// ---- Skills ------------------------------------------------------------------------------------

namespace {

// The lowest limit among the states that limit skills by one influence; 11 lets every skill pass.
int32_t SkillLimit(const std::vector<const TLcfStatusItem*>& States, bool TLcfStatusItem::*Limits,
                   int32_t TLcfStatusItem::*Limit) {
  // Influences are compared with >=, so 11 passes every influence of 10 or less. A state limit of
  // 5 blocks influences of 5 and above.
  int32_t Lowest = 11;
  for (const TLcfStatusItem* S : States)
    if (S->*Limits) Lowest = std::min(Lowest, S->*Limit);
  return Lowest;
}

bool ScopeIsOwnSide(const TLcfSkillItem& Skill) { return !TargetsEnemies(Skill); }

bool HasLastingState(const TLcfDataBase& Db, const TLcfSkillItem& Skill) {
  for (size_t I = 0; I < Db.States.Count(); ++I) {
    const TLcfStatusItem& State = *Db.States.Items(I);
    if (State.Persistent == 1 && Skill.InStateSet(State.Id)) return true;
  }
  return false;
}

bool UsableInMenu(const TUnitWorld& World, const TLcfSkillItem& Skill) {
  const TLcfgSaveData& Game = World.State;
  const bool OnFoot = Game.Player.Aboard == 0;
  switch (Skill.SkillType) {
    // More than one item means at least one destination besides the escape entry, which always
    // exists.
    case SkillTeleport: return Game.System.TeleportAllowed && Game.Teleports.Count() > 1 && OnFoot;
    // The escape place must have been set to a map.
    case SkillEscape: return Game.System.EscapeAllowed && Game.Teleports.EscapeEntry().MapId > 0 && OnFoot;
    case SkillSwitch: return Skill.UsableInField;
    case SkillNormal:
      return ScopeIsOwnSide(Skill) && (Skill.AffectHp || Skill.AffectSp || HasLastingState(World.Database(), Skill));
    default: return false;
  }
}

bool UsableInBattle(const TLcfSkillItem& Skill) {
  return Skill.SkillType == SkillNormal || (Skill.SkillType == SkillSwitch && Skill.UsableInBattle);
}

}  // namespace

bool TLcfgUnitItem::CanUseSkill(const TUnitWorld& World, int32_t SkillId) const {
  // Skill id 0 means no skill and is checked before the lookup.
  if (SkillId == 0) return false;
  const TLcfDataBase& Db = World.Database();
  const TLcfSkillItem& Skill = Db.Skills.ItemById(SkillId);
  // A halved cost is rounded up: 7 becomes 4.
  const int64_t Cost = Has(Db, FlagHalfSpCost) ? (int64_t(Skill.SpCost) + 1) / 2 : Skill.SpCost;
  if (Sp < Cost) return false;
  const auto States = CurrentStates(Db);
  if (Skill.AttackInfluence >= SkillLimit(States, &TLcfStatusItem::LimitByAttack, &TLcfStatusItem::AttackLimit) ||
      Skill.SpiritInfluence >= SkillLimit(States, &TLcfStatusItem::LimitBySpirit, &TLcfStatusItem::SpiritLimit))
    return false;
  // A skill of a weapon's attribute needs a weapon that carries it.
  if (IsActor() && !Skill.ShiftAttributes)
    for (size_t I = 0; I < Db.Attributes.Count(); ++I) {
      const TLcfAttribItem& Attribute = *Db.Attributes.Items(I);
      if (Attribute.AttributeKind == AttributeWeapon && Skill.InAttributeSet(Attribute.Id) &&
          !HasAttackAttribute(Db, Attribute.Id))
        return false;
    }
  if (World.Scene() == UnitSceneMenu) return UsableInMenu(World, Skill);
  if (World.Scene() == UnitSceneBattle) return UsableInBattle(Skill);
  // Every other scene allows no skill.
  return false;
}

// ---- Saved chunks ------------------------------------------------------------------------------

TSavedChunks::TSavedChunks(TByteReader Stream) {
  for (;;) {
    const uint32_t Id = Stream.Ber();
    // A chunk id of 0 ends the list, and no length follows it.
    if (Id == 0) return;
    const uint32_t Length = Stream.Ber();
    Chunks_.emplace_back(Id, Stream.Bytes(Length));
  }
}

const std::span<const uint8_t>* TSavedChunks::Find(uint32_t Id) const {
  // The search runs from the end, so when an id repeats, its last chunk wins.
  for (auto It = Chunks_.rbegin(); It != Chunks_.rend(); ++It)
    if (It->first == Id) return &It->second;
  return nullptr;
}

size_t TSavedChunks::Size(uint32_t Id) const {
  const auto* Chunk = Find(Id);
  return Chunk ? Chunk->size() : 0;
}

int32_t TSavedChunks::Int(uint32_t Id, int32_t Absent) const {
  const auto* Chunk = Find(Id);
  // A missing chunk gives Absent, and an empty chunk gives 0 length but is still read as a value.
  if (!Chunk) return Absent;
  TByteReader In(*Chunk);
  return In.BerWithinPayload();
}
