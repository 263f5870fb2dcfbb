#include "battle/LGD_Monster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <numeric>
#include <optional>

#include "data/GameFolder.h"
#include "database/LD_Animation.h"
#include "platform/Random.h"
#include "state/SaveData.h"
#include "state/Saturate.h"

namespace {

// Hue turns repeat every full circle; the remainder keeps a huge turn from overflowing.
constexpr int32_t FullTurn = 360;
// Every remaining pattern weighs this much less than the best, the best this much.
constexpr int64_t BestWeight = 10;
// Draws of one ally before the choice gives up and takes the first enemy.
constexpr int32_t AllyDraws = 100;
// Opacity per frame left of the fade-out and of the burst; a translucent enemy keeps this share.
constexpr int32_t FadeOpacityStep = 7, BurstOpacityStep = 12;
constexpr int32_t FullOpacity = 255, TranslucentOpacity = 160;
// A blink shows the enemy for half of every ten frames.
constexpr int32_t BlinkPeriod = 10, BlinkShown = 5;
// A burst is drawn in front of every other enemy.
constexpr int64_t BurstLift = 1000;

// The flash as a picture takes it: channels 0..31 and a weight of 0..32. An animation's timings
// may hold any value, and the palette's colour sums overflow on values far outside.
constexpr int32_t MaxFlashChannel = 31, MaxFlashWeight = 32;
int32_t FlashChannel(int32_t Value) { return std::clamp(Value, 0, MaxFlashChannel); }
int32_t FlashWeight(double Level) { return int32_t(std::lround(std::clamp(Level, 0.0, double(MaxFlashWeight)))); }

// A position kept where sums with another 32-bit offset cannot overflow; whatever lies that far
// off is not drawn anyway.
int32_t NearBoard(int64_t Position) { return int32_t(std::clamp<int64_t>(Position, INT32_MIN / 2, INT32_MAX / 2)); }

// A share of a maximum as a whole percent; a maximum of 0 reads as 0 percent.
int64_t PercentOf(int64_t Part, int64_t Whole) { return Whole == 0 ? 0 : Part * 100 / Whole; }

bool Within(const TLcfMonsterActItem& Pattern, int64_t Value) {
  return Pattern.ConditionA <= Value && Value <= Pattern.ConditionB;
}

int32_t LivingIn(std::span<TLcfgUnitItem* const> Battlers) {
  return int32_t(std::count_if(Battlers.begin(), Battlers.end(), [](const TLcfgUnitItem* B) { return B->IsAlive(); }));
}

// What a pattern condition is checked against.
struct TConditionCheck {
  const TUnitWorld& World;
  const TLcfgMonsterItem& Enemy;
  const TLcfMonsterActItem& Pattern;
};
using TConditionTest = bool (*)(const TConditionCheck&);

// The conditions by their number; a number beyond the table always holds.
constexpr TConditionTest ConditionTests[] = {
    [](const TConditionCheck&) { return true; },
    [](const TConditionCheck& C) { return C.World.State.System.GetSwitch(C.Pattern.ConditionSwitch) != 0; },
    [](const TConditionCheck& C) { return C.World.State.Party.IsTurn(C.Pattern.ConditionA, C.Pattern.ConditionB); },
    [](const TConditionCheck& C) { return Within(C.Pattern, LivingIn(C.World.Enemies)); },
    [](const TConditionCheck& C) {
      return Within(C.Pattern, PercentOf(C.Enemy.Hp, C.Enemy.MaxHp(C.World.Database())));
    },
    [](const TConditionCheck& C) {
      return Within(C.Pattern, PercentOf(C.Enemy.Sp, C.Enemy.MaxSp(C.World.Database())));
    },
    [](const TConditionCheck& C) { return Within(C.Pattern, C.World.State.Party.AverageLevel(C.World.State.Actors)); },
    [](const TConditionCheck& C) {
      return Within(C.Pattern, C.World.State.Party.DamageRate(C.World.Database(), C.World.State.Actors));
    },
};

// The party slots whose actor lives, in slot order.
std::vector<int32_t> LivingMemberSlots(const TUnitWorld& World) {
  std::vector<int32_t> Slots;
  const auto& Members = World.State.Party.Members;
  for (size_t Slot = 0; Slot < Members.size(); ++Slot)
    if (const TLcfgPlayerItem* Actor = World.State.Actors.Find(Members[Slot]); Actor && Actor->IsAlive())
      Slots.push_back(int32_t(Slot));
  return Slots;
}

// A living party member drawn at random; none when nobody lives, so a defeated party never
// leaves the choice drawing for ever.
std::optional<int32_t> RandomLivingMember(const TUnitWorld& World) {
  const std::vector<int32_t> Slots = LivingMemberSlots(World);
  if (Slots.empty()) return std::nullopt;
  return Slots[size_t(World.Random.Next(int32_t(Slots.size())))];
}

int32_t RandomEnemyIndex(const TUnitWorld& World) { return World.Random.Next(int32_t(World.Enemies.size())); }

bool IsNormalSkill(const TLcfSkillItem* Skill) { return Skill && Skill->SkillType == SkillNormal; }

// The action kinds an enemy's pattern can name, by the pattern's kind.
constexpr uint8_t PatternActionKinds[] = {ActionBasic, ActionSkill, ActionTransform};

}  // namespace

void LoadMonsterImageFrom(const TGameFolder& Folder, const std::string& Name, TPrismSheet& Sheet) {
  Sheet.FreePixels();
  if (Name.empty()) return;
  const auto Path = Folder.FindAsset(Name, "Monster", EAssetList::Image);
  if (!Path) return;
  Sheet.AutoSize = true;
  Sheet.LoadFromFile(*Path, true);
}

// ---- One enemy ---------------------------------------------------------------------------------

// Enemies keep nothing in a save: the table is empty.
const TRecordSchema TLcfgMonsterItem::Fields{"Monster", {}};

TLcfgMonsterItem::TLcfgMonsterItem() {
  Image.AutoSize = true;
  Image.Transparent = true;
}

void TLcfgMonsterItem::Clear() {
  TLcfgUnitItem::Clear();
  MonsterId = 0;
  X = Y = 0;
  Image.FreePixels();
  FlashRed = FlashGreen = FlashBlue = 0;
  FlashLevel = 0;
  FlashTime = BlinkTime = FadeTime = BurstTime = 0;
}

const TLcfMonsterItem& TLcfgMonsterItem::Record(const TLcfDataBase& Db) const { return Db.Enemies.ItemById(MonsterId); }

void TLcfgMonsterItem::InitFromRecord(const TLcfDataBase& Db, TMonsterServices& Services, int32_t NewMonsterId) {
  Db.Enemies.ItemById(NewMonsterId);
  Clear();
  MonsterId = NewMonsterId;
  Hp = std::max(0, MaxHp(Db));
  Sp = std::max(0, MaxSp(Db));
  LoadImage(Db, Services);
}

void TLcfgMonsterItem::Transform(const TLcfDataBase& Db, TMonsterServices& Services, int32_t NewMonsterId) {
  Db.Enemies.ItemById(NewMonsterId);
  MonsterId = NewMonsterId;
  Hp = std::max(0, std::min(Hp, MaxHp(Db)));
  Sp = std::max(Sp, MaxSp(Db));
  LoadImage(Db, Services);
  SetFlash(31, 31, 31, 31, 20);
}

void TLcfgMonsterItem::LoadImage(const TLcfDataBase& Db, TMonsterServices& Services) {
  const TLcfMonsterItem& Monster = Record(Db);
  Image.FreePixels();
  Services.LoadMonsterImage(Monster.GraphicName, Image);
  Image.RotateHue(Monster.Hue % FullTurn);
}

void TLcfgMonsterItem::SetFlash(int32_t Red, int32_t Green, int32_t Blue, int32_t Level, int32_t Time) {
  FlashRed = Red;
  FlashGreen = Green;
  FlashBlue = Blue;
  FlashLevel = Level;
  FlashTime = Time;
}

// The flash loses an equal share of what is left each frame, so it reaches 0 on its last frame.
void TLcfgMonsterItem::UpdateEffects() {
  if (FlashTime > 0) --FlashTime;
  FlashLevel -= FlashLevel / (double(FlashTime) + 1);
  for (int32_t* Time : {&BlinkTime, &FadeTime, &BurstTime})
    if (*Time > 0) --*Time;
}

int64_t TLcfgMonsterItem::DrawKey() const {
  return int64_t(Y) + Image.Height() / 2 + (BurstTime > 0 ? BurstLift : 0);
}

// ---- What an enemy answers for itself ----------------------------------------------------------

std::string TLcfgMonsterItem::GetName(const TLcfDataBase& Db) const { return Record(Db).Name; }

int32_t TLcfgMonsterItem::MaxHp(const TLcfDataBase& Db) const { return Record(Db).MaxHp; }

int32_t TLcfgMonsterItem::MaxSp(const TLcfDataBase& Db) const { return Record(Db).MaxSp; }

int32_t TLcfgMonsterItem::BaseParam(const TLcfDataBase& Db, int32_t Param) const {
  static constexpr int32_t TLcfMonsterItem::*Params[] = {&TLcfMonsterItem::Attack, &TLcfMonsterItem::Defense,
                                                         &TLcfMonsterItem::Spirit, &TLcfMonsterItem::Agility};
  if (Param < ParamAttack || Param > ParamAgility) return 0;
  return Record(Db).*Params[Param - ParamAttack];
}

int32_t TLcfgMonsterItem::AttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const {
  return Record(Db).AttributeRank(AttributeId);
}

int32_t TLcfgMonsterItem::StateRank(const TLcfDataBase& Db, int32_t StateId) const { return Record(Db).StateRank(StateId); }

// A critical rate of 0 counts as 1 rather than dividing by it: every hit is critical.
double TLcfgMonsterItem::CriticalChance(const TLcfDataBase& Db) const {
  const TLcfMonsterItem& Monster = Record(Db);
  if (!Monster.CriticalEnabled) return 0;
  return 100.0 / (Monster.CriticalRate == 0 ? 1 : Monster.CriticalRate);
}

int32_t TLcfgMonsterItem::GetHitRate(const TLcfDataBase& Db) const { return Record(Db).MissOften ? 70 : 90; }

// ---- The choice of action ----------------------------------------------------------------------

bool TLcfgMonsterItem::ConditionHolds(const TUnitWorld& World, const TLcfMonsterActItem& Pattern) const {
  if (Pattern.Condition >= std::size(ConditionTests)) return true;
  return ConditionTests[Pattern.Condition]({World, *this, Pattern});
}

std::vector<int32_t> TLcfgMonsterItem::PatternWeights(const TUnitWorld& World) const {
  const TLcfDataBase& Db = World.Database();
  const TLcfMonsterAct& Patterns = Record(Db).Actions;
  std::vector<int64_t> Weights(Patterns.Count(), 0);
  for (size_t I = 0; I < Patterns.Count(); ++I) {
    const TLcfMonsterActItem& Pattern = *Patterns.Items(I);
    // A skill the database lacks is one the enemy cannot use.
    const bool Usable = Pattern.Kind != ActSkill || (Db.Skills.Find(Pattern.SkillId) && CanUseSkill(World, Pattern.SkillId));
    if (Usable && ConditionHolds(World, Pattern)) Weights[I] = std::max(0, Pattern.Rating);
  }
  const int64_t Best = Weights.empty() ? 0 : *std::max_element(Weights.begin(), Weights.end());
  for (int64_t& Weight : Weights)
    if (Weight > 0) Weight = std::max<int64_t>(0, Weight + BestWeight - Best);

  // A skill for the enemy's own side is left out when it would do nothing there.
  for (size_t I = 0; I < Patterns.Count(); ++I) {
    const TLcfMonsterActItem& Pattern = *Patterns.Items(I);
    const TLcfSkillItem* Skill = Pattern.Kind == ActSkill ? Db.Skills.Find(Pattern.SkillId) : nullptr;
    if (Weights[I] == 0 || !IsNormalSkill(Skill)) continue;
    const auto UsefulFor = [&](const TLcfgUnitItem* Ally) { return Ally->IsSkillUseful(Db, *Skill); };
    bool Useful = true;
    if (Skill->Scope == ScopeSelf)
      Useful = IsSkillUseful(Db, *Skill);
    else if (Skill->Scope == ScopeOneAlly || Skill->Scope == ScopeAllAllies)
      Useful = std::any_of(World.Enemies.begin(), World.Enemies.end(), UsefulFor);
    if (!Useful) Weights[I] = 0;
  }
  return std::vector<int32_t>(Weights.begin(), Weights.end());
}

void TLcfgMonsterItem::ChooseAction(const TUnitWorld& World) {
  const TLcfDataBase& Db = World.Database();
  ResetAction();
  if (!CanAct(Db)) return;
  if (AttacksEnemiesAtRandom(Db) || Charged) {
    AttackLivingMember(World);
    return;
  }
  if (AttacksAlliesAtRandom(Db)) {
    Action.Kind = ActionBasic;
    Action.Basic = BasicAttack;
    Action.TargetKind = TargetEnemy;
    Action.TargetIndex = RandomEnemyIndex(World);
    return;
  }
  const std::vector<int32_t> Weights = PatternWeights(World);
  const int64_t Sum = std::accumulate(Weights.begin(), Weights.end(), int64_t(0));
  if (Sum == 0) return;
  // Each pattern owns the draws from the sum of the weights before it, as many as it weighs.
  int64_t Draw = World.Random.Next(Saturated(Sum));
  for (size_t I = 0; I < Weights.size(); ++I) {
    if (Draw < Weights[I]) {
      TakePattern(World, *Record(Db).Actions.Items(I));
      return;
    }
    Draw -= Weights[I];
  }
}

void TLcfgMonsterItem::AttackLivingMember(const TUnitWorld& World) {
  const std::optional<int32_t> Slot = RandomLivingMember(World);
  if (!Slot) {
    ResetAction();
    return;
  }
  Action.Kind = ActionBasic;
  Action.Basic = BasicAttack;
  Action.TargetKind = TargetMember;
  Action.TargetIndex = *Slot;
}

void TLcfgMonsterItem::TakePattern(const TUnitWorld& World, const TLcfMonsterActItem& Pattern) {
  if (Pattern.Kind >= std::size(PatternActionKinds)) return;
  Action.Kind = PatternActionKinds[Pattern.Kind];
  switch (Action.Kind) {
    case ActionBasic:
      Action.Basic = Pattern.Basic;
      if (Pattern.Basic == BasicAttack || Pattern.Basic == BasicDoubleAttack) {
        const std::optional<int32_t> Slot = RandomLivingMember(World);
        if (!Slot) {
          ResetAction();
          return;
        }
        Action.TargetKind = TargetMember;
        Action.TargetIndex = *Slot;
      } else if (Pattern.Basic == BasicSelfDestruct) {
        Action.TargetKind = TargetParty;
      }
      break;
    case ActionSkill:
      Action.SkillId = Pattern.SkillId;
      TargetSkill(World, World.Database().Skills.ItemById(Pattern.SkillId));
      if (Action.Kind == ActionNone) return;
      break;
    default: Action.TransformId = Pattern.TransformId; break;
  }
  if (Pattern.SwitchOn) Action.SwitchOnId = Pattern.SwitchOnId;
  if (Pattern.SwitchOff) Action.SwitchOffId = Pattern.SwitchOffId;
}

void TLcfgMonsterItem::TargetSkill(const TUnitWorld& World, const TLcfSkillItem& Skill) {
  if (Skill.SkillType != SkillNormal) return;
  switch (Skill.Scope) {
    case ScopeOneEnemy: {
      const std::optional<int32_t> Slot = RandomLivingMember(World);
      if (!Slot) {
        ResetAction();
        return;
      }
      Action.TargetKind = TargetMember;
      Action.TargetIndex = *Slot;
      break;
    }
    case ScopeAllEnemies: Action.TargetKind = TargetParty; break;
    case ScopeSelf:
      Action.TargetKind = TargetEnemy;
      Action.TargetIndex = OwnIndex(World);
      break;
    case ScopeOneAlly: {
      Action.TargetKind = TargetEnemy;
      Action.TargetIndex = 0;
      const TLcfDataBase& Db = World.Database();
      for (int32_t Draw = 0; Draw < AllyDraws && !World.Enemies.empty(); ++Draw) {
        const int32_t Index = RandomEnemyIndex(World);
        if (World.Enemies[size_t(Index)]->IsSkillUseful(Db, Skill)) {
          Action.TargetIndex = Index;
          break;
        }
      }
      break;
    }
    case ScopeAllAllies: Action.TargetKind = TargetAllEnemies; break;
    default: break;
  }
}

int32_t TLcfgMonsterItem::OwnIndex(const TUnitWorld& World) const {
  const auto Found = std::find(World.Enemies.begin(), World.Enemies.end(), this);
  return Found != World.Enemies.end() ? int32_t(Found - World.Enemies.begin()) : std::max(0, Id - 1);
}

// ---- The list ----------------------------------------------------------------------------------

TLcfgMonster::TLcfgMonster(const TGameFolder& Folder, TMonsterServices& Services)
    : TCatalogOf("Invalid Monster Chara"), AnimationGraphic(Folder), Services_(Services) {
  AnimationGraphic.SoundPlayer = &Services_;
}

void TLcfgMonster::Clear() {
  TCatalog::Clear();
  Battlers_.clear();
  TroopId = 0;
  AnimationGraphic.SetAnimation(nullptr, false);
  AnimationId = AnimationTarget = AnimationCounter = 0;
  AnimationPlaying = false;
}

void TLcfgMonster::SetupFromTroop(const TLcfDataBase& Db, int32_t NewTroopId) {
  Clear();
  const TLcfMonGroupItem& Troop = Db.Troops.ItemById(NewTroopId);
  // Every record is looked up before the first enemy is made, so a damaged troop leaves no
  // half-built battle behind.
  for (size_t I = 0; I < Troop.Members.Count(); ++I) Db.Enemies.ItemById(Troop.Members.Items(I)->MonsterId);
  TroopId = NewTroopId;
  for (size_t I = 0; I < Troop.Members.Count(); ++I) {
    const TLcfMonGroupMonsterItem& Member = *Troop.Members.Items(I);
    TLcfgMonsterItem& Enemy = GetOrCreate(int32_t(I) + 1);
    Enemy.InitFromRecord(Db, Services_, Member.MonsterId);
    Enemy.X = Member.X;
    Enemy.Y = Member.Y;
    Enemy.Present = !Member.Hidden;
    Battlers_.push_back(&Enemy);
  }
}

int32_t TLcfgMonster::AverageAgility(const TLcfDataBase& Db) const {
  if (Empty()) return 1;
  int64_t Sum = 0;
  for (const TLcfgUnitItem* Enemy : Battlers_) Sum += Enemy->Agility(Db);
  const int64_t Average = Sum / int64_t(Count());
  return Average == 0 ? 1 : Saturated(Average);
}

int32_t TLcfgMonster::LivingCount() const { return LivingIn(Battlers_); }

void TLcfgMonster::ChooseActions(const TUnitWorld& World) {
  for (TLcfgUnitItem* Enemy : Battlers_) Enemy->ChooseAction(World);
}

// ---- Animations ----------------------------------------------------------------------------------

void TLcfgMonster::PlayAnimation(const TLcfDataBase& Db, int32_t Id, int32_t Target) {
  const TLcfAnimationItem* Record = Id > 0 ? &Db.Animations.ItemById(Id) : nullptr;
  AnimationId = Id;
  AnimationTarget = Target;
  AnimationCounter = 0;
  try {
    AnimationGraphic.SetAnimation(Record, false);
  } catch (const std::exception&) {
    // The graphic keeps the record and its flash tables with the sheet cleared: the frames
    // draw nothing while the flashes and sounds go on.
  }
  AnimationPlaying = true;
}

void TLcfgMonster::UpdateEnemies(TLcfgScreen& Screen) {
  for (size_t I = 0; I < Count(); ++I) Items(I)->UpdateEffects();
  UpdateAnimation(Screen);
}

// The updates an animation runs: two per frame of it; one made for the screen also stops after
// its last timing, and never runs beyond 20 frames.
int64_t TLcfgMonster::AnimationLimit() const {
  const TLcfAnimationItem* Record = AnimationGraphic.Animation;
  if (!Record) return 0;
  int64_t Limit = 2 * int64_t(Record->FrameCount());
  if (AnimationTarget == ScreenTarget) Limit = std::min<int64_t>(Limit, 2 * int64_t(AnimationGraphic.LastTimingFrame()));
  return Limit;
}

void TLcfgMonster::UpdateAnimation(TLcfgScreen& Screen) {
  if (!AnimationPlaying) return;
  const int32_t Before = AnimationCounter;
  AnimationCounter = Saturated(int64_t(Before) + 1);
  if (AnimationId <= 0) {
    if (Before == 0) Services_.PlaySystemSound(ESystemSound::EnemyAttack);
    if (AnimationCounter >= EnemyAttackFrames) AnimationPlaying = false;
    return;
  }
  if (AnimationCounter >= AnimationLimit()) {
    AnimationPlaying = false;
    return;
  }
  // An animation frame lasts two updates; its sounds play on the second.
  const int32_t Frame = AnimationCounter / 2;
  const TAnimationFlash OnScreen = AnimationGraphic.ScreenFlashAt(Frame);
  Screen.FlashScreen(OnScreen.Red, OnScreen.Green, OnScreen.Blue, OnScreen.Level, 0);
  FlashTargets(AnimationGraphic.TargetFlashAt(Frame));
  if (AnimationCounter % 2 == 1) AnimationGraphic.PlayFrameSounds(Frame);
}

void TLcfgMonster::FlashTargets(const TAnimationFlash& Flash) {
  const auto FlashOne = [&](TLcfgMonsterItem& Enemy) { Enemy.SetFlash(Flash.Red, Flash.Green, Flash.Blue, Flash.Level, 0); };
  if (AnimationTarget == AllEnemies)
    for (size_t I = 0; I < Count(); ++I) FlashOne(*Items(I));
  else if (AnimationTarget >= 0)
    if (TLcfgMonsterItem* Enemy = Items(size_t(AnimationTarget))) FlashOne(*Enemy);
}

// ---- Drawing -------------------------------------------------------------------------------------

std::vector<TMonsterOrder> TLcfgMonster::DrawOrder() const {
  std::vector<TMonsterOrder> Order;
  for (size_t I = 0; I < Count(); ++I)
    if (Items(I)->IsShown()) Order.push_back({int32_t(I), Items(I)->DrawKey()});
  std::sort(Order.begin(), Order.end(), [](const TMonsterOrder& A, const TMonsterOrder& B) {
    return A.Key != B.Key ? A.Key < B.Key : A.Index > B.Index;
  });
  return Order;
}

void TLcfgMonster::DrawEnemies(TPrismBoard& Board, const TLcfDataBase& Db, const TLcfgScreen& Screen) {
  const std::vector<TMonsterOrder> Order = DrawOrder();
  for (const TMonsterOrder& Entry : Order) DrawEnemy(Board, Db, Screen, *Items(size_t(Entry.Index)));
  DrawAnimation(Board, Order);
}

void TLcfgMonster::DrawEnemy(TPrismBoard& Board, const TLcfDataBase& Db, const TLcfgScreen& Screen,
                             TLcfgMonsterItem& Enemy) {
  if ((Enemy.Hp == 0 && Enemy.FadeTime == 0) || Enemy.BlinkTime % BlinkPeriod >= BlinkShown) return;
  TPrismSheet& Image = Enemy.Image;
  if (Image.Width() <= 0 || Image.Height() <= 0) return;
  int32_t Opacity = Enemy.FadeTime > 0    ? FadeOpacityStep * Enemy.FadeTime
                    : Enemy.BurstTime > 0 ? BurstOpacityStep * Enemy.BurstTime
                                          : FullOpacity;
  Opacity = std::clamp(Opacity, 0, FullOpacity);
  if (Enemy.Record(Db).Translucent) Opacity = Opacity * TranslucentOpacity / FullOpacity;
  Image.Opacity = Opacity;
  Image.Color1.SetFlash(FlashChannel(Enemy.FlashRed), FlashChannel(Enemy.FlashGreen), FlashChannel(Enemy.FlashBlue),
                        FlashWeight(Enemy.FlashLevel), true);
  const TScreenTone Tone = Screen.ShownTone();
  const TScreenFlash Flash = Screen.ShownFlash();
  Image.Color2.SetColor(Tone.Red, Tone.Green, Tone.Blue, Tone.Saturation, Flash.Red, Flash.Green, Flash.Blue, Flash.Level,
                        true);
  // A burst swells the enemy from its own size to twice it.
  const double Zoom = Enemy.BurstTime > 0 ? double(TLcfgMonsterItem::BurstFrames - Enemy.BurstTime) /
                                                    TLcfgMonsterItem::BurstFrames + 1
                                          : 1.0;
  Board.DrawZoom(NearBoard(int64_t(Enemy.X) + Screen.ShakeX), NearBoard(int64_t(Enemy.Y) + Screen.ShakeY), Zoom,
                 Image.Height() / 2.0, Image.Width() / 2.0, Image.GetBounds(), Image);
}

// Animations on the party, played on the screen target, show only their flashes and sounds.
void TLcfgMonster::DrawAnimation(TPrismBoard& Board, const std::vector<TMonsterOrder>& Order) {
  const TLcfAnimationItem* Record = AnimationGraphic.Animation;
  if (!AnimationPlaying || AnimationId <= 0 || AnimationTarget == ScreenTarget || !Record) return;
  const int32_t Frame = AnimationCounter / 2;
  if (Record->Scope == AnimationOnScreen) {
    AnimationGraphic.DrawAnimationFrame(Board, ScreenAnimationX, ScreenAnimationY, Frame);
    return;
  }
  if (AnimationTarget == AllEnemies) {
    for (const TMonsterOrder& Entry : Order) DrawAnimationOn(Board, *Items(size_t(Entry.Index)), Frame);
    return;
  }
  if (const TLcfgMonsterItem* Enemy = AnimationTarget >= 0 ? Items(size_t(AnimationTarget)) : nullptr)
    DrawAnimationOn(Board, *Enemy, Frame);
}

// The animation's anchor on an enemy: the top, the middle or the foot of its picture.
void TLcfgMonster::DrawAnimationOn(TPrismBoard& Board, const TLcfgMonsterItem& Enemy, int32_t Frame) {
  const int64_t Half = Enemy.Image.Height() / 2;
  const int64_t Lifts[] = {-Half, 0};
  const uint8_t Position = AnimationGraphic.Animation->Position;
  const int64_t Lift = Position < std::size(Lifts) ? Lifts[Position] : Half;
  AnimationGraphic.DrawAnimationFrame(Board, NearBoard(Enemy.X), NearBoard(int64_t(Enemy.Y) + Lift), Frame);
}
