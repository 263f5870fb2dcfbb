// Move routes of a character: the forced route a script imposes, and the routine that runs it or
// an event page's own route a few commands a frame, paced by the character's frequency. Each
// command code has a small handler in one table.
#include <algorithm>
#include <array>

#include "state/LGD_Character.h"
#include "state/LGD_Event.h"
#include "state/LGD_Map.h"
#include "state/MapWorld.h"

namespace {

enum ERouteCode : int32_t {
  RouteStepAwayFromPlayer = 10,
  RouteStepForward = 11,
  RouteFaceUp = 12,
  RouteFaceAwayFromPlayer = 22,
  RouteWait = 23,
  RouteBeginJump = 24,
  RouteEndJump = 25,
  RouteFixDirection = 26,
  RouteReleaseDirection = 27,
  RouteSpeedUp = 28,
  RouteSpeedDown = 29,
  RouteFrequencyUp = 30,
  RouteFrequencyDown = 31,
  RouteThroughOn = 36,
  RouteThroughOff = 37,
  RouteStopAnimation = 38,
  RouteResumeAnimation = 39,
  RouteTransparencyUp = 40,
  RouteTransparencyDown = 41,
  RouteCodeCount = 42,
};

// A wait command rests this many frames beyond half the frequency wait.
constexpr int32_t WaitExtraFrames = 20;
// So the first command of a new forced route runs at once, whatever the wait.
constexpr int32_t StartStopCount = 0xFFFF;

// One call of RunMoveRoute, as its command handlers see it.
struct TRouteRun {
  TLcfgCharacter& Self;
  TMapWorld& World;
  const TLcfMoveRoute& Route;
  int32_t& Index;
  uint8_t DirectionBefore = 0, RowBefore = 0;  // the facings before the command
  bool Stop = false;                           // the call ends after this command

  bool Skips() const { return Route.Skippable != 0; }
  int32_t Wait() const { return TLcfgCharacter::FrequencyWait(Self.MoveFrequency); }
  void RestoreFacing() {
    Self.Direction = DirectionBefore;
    Self.SpriteDirection = RowBefore;
  }
};

using THandler = void (*)(TRouteRun&, const TLcfMoveRouteItem&);
using TFacing = void (*)(TRouteRun&);

// ---- Facings: what the step, turn and jump commands make of Direction ----

template <uint8_t Dir>
void Face(TRouteRun& Run) {
  Run.Self.Direction = Dir;
}
void KeepFacing(TRouteRun&) {}
void TurnRight(TRouteRun& Run) { Run.Self.TurnRight(); }
void TurnLeft(TRouteRun& Run) { Run.Self.TurnLeft(); }
void TurnAround(TRouteRun& Run) { Run.Self.TurnAround(); }
void TurnRandom(TRouteRun& Run) { Run.Self.TurnRandom(Run.World.Random); }
void FaceRandom(TRouteRun& Run) { Run.Self.FaceRandom(Run.World.Random); }
void FacePlayer(TRouteRun& Run) { Run.Self.FacePlayer(Run.World); }
void FaceAwayFromPlayer(TRouteRun& Run) { Run.Self.FaceAwayFromPlayer(Run.World); }

// By code 0..22: the eight steps, at random, toward and away from the player, forward (the
// direction as it is), the four faces, the four turns, and the three faces of the turn commands.
constexpr TFacing Facings[] = {
    Face<0>,   Face<1>,   Face<2>,    Face<3>,    Face<4>,    Face<5>,    Face<6>,    Face<7>,
    FaceRandom, FacePlayer, FaceAwayFromPlayer, KeepFacing,
    Face<0>,   Face<1>,   Face<2>,    Face<3>,
    TurnRight, TurnLeft,  TurnAround, TurnRandom, FaceRandom, FacePlayer, FaceAwayFromPlayer,
};
static_assert(std::size(Facings) == RouteFaceAwayFromPlayer + 1);

// ---- Handlers ----

void Advance(TRouteRun& Run, const TLcfMoveRouteItem&) { ++Run.Index; }

// A step is passed when it is taken, or when the route skips what it cannot do; otherwise the
// same command is tried again on a later call.
bool TryStep(TRouteRun& Run) {
  Run.Self.Move(Run.World, Run.Self.MoveDirection());
  const bool Started = Run.Self.StepRemain > 0;
  if (Started || Run.Skips()) ++Run.Index;
  Run.Self.MoveWait = Run.Wait();
  return Started;
}

void StepCommand(TRouteRun& Run, const TLcfMoveRouteItem& Item) {
  Facings[Item.Code](Run);
  if (!TryStep(Run) && Run.Skips()) Run.RestoreFacing();
}

// The row shown stays whatever happens: walking forward never turns the sprite.
void StepForwardCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  if (!TryStep(Run) && Run.Skips()) Run.Self.Direction = Run.DirectionBefore;
  Run.Self.SpriteDirection = Run.RowBefore;
}

// Relative turns start from the row shown, and the row follows even with the direction fixed.
void TurnCommand(TRouteRun& Run, const TLcfMoveRouteItem& Item) {
  TLcfgCharacter& Self = Run.Self;
  Self.Direction = uint8_t(Self.ShownRow());
  Facings[Item.Code](Run);
  Self.SpriteDirection = Self.Direction;
  ++Run.Index;
  Self.MoveWait = Run.Wait() / 2;
  Self.StopCount = 0;
}

void WaitCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  ++Run.Index;
  Run.Self.MoveWait = Run.Wait() / 2 + WaitExtraFrames;
  Run.Self.StopCount = 0;
}

void Land(TRouteRun& Run, int32_t BeginIndex, int32_t TargetX, int32_t TargetY) {
  ++Run.Index;
  Run.Self.MoveWait = Run.Wait();
  Run.Self.JumpTo(Run.World, TargetX, TargetY);
  if (Run.Self.StepRemain > 0) return;
  if (Run.Skips())
    Run.RestoreFacing();
  else
    Run.Index = BeginIndex;  // the whole jump is tried again
}

// The commands up to the end-jump command only aim the jump: steps move the landing tile, turns
// change the direction that later steps take; nothing moves until the end.
void BeginJumpCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  const int32_t BeginIndex = Run.Index;
  const auto& Items = Run.Route.Commands.Items;
  int32_t TargetX = Run.Self.X, TargetY = Run.Self.Y;
  for (++Run.Index; size_t(Run.Index) < Items.size(); ++Run.Index) {
    const int32_t Code = Items[size_t(Run.Index)].Code;
    if (Code == RouteEndJump) return Land(Run, BeginIndex, TargetX, TargetY);
    if (Code < 0 || Code > RouteFaceAwayFromPlayer) continue;
    Facings[Code](Run);
    if (Code <= RouteStepForward) TLcfgCharacter::StepFrom(Run.Self.MoveDirection(), TargetX, TargetY);
  }
  // No end: the jump is dropped and the route stands at its end.
  Run.Stop = true;
}

void FixDirectionCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  Run.Self.DirectionFixed = 1;
  ++Run.Index;
}

// The animation types with a fixed direction keep it.
void ReleaseDirectionCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  const uint8_t Type = Run.Self.AnimationType;
  if (Type != 2 && Type != 3 && Type != 4) Run.Self.DirectionFixed = 0;
  ++Run.Index;
}

// A value moved one step toward Limit while short of it; one at or past it stays as it is
// (every reader brings it into range).
template <auto Field, int32_t Delta, int32_t Limit>
void StepValue(TRouteRun& Run, const TLcfMoveRouteItem&) {
  auto& Value = Run.Self.*Field;
  if (Delta > 0 ? Value < Limit : Value > Limit) Value += Delta;
  ++Run.Index;
}

template <uint8_t Value>
void SwitchCommand(TRouteRun& Run, const TLcfMoveRouteItem& Item) {
  ++Run.Index;
  Run.World.System().SetSwitch(Item.IntParam, Value);
  Run.World.Map().Events.RefreshAll(Run.World);
}

void ChangeGraphicCommand(TRouteRun& Run, const TLcfMoveRouteItem& Item) {
  Run.Self.SetGraphic(Run.World, Item.SpriteName, Item.SpriteIndex);
  ++Run.Index;
}

void PlaySoundCommand(TRouteRun& Run, const TLcfMoveRouteItem& Item) {
  TLcfSound Sound;
  Sound.Name = Item.SoundName;
  Sound.Volume = Item.Volume;
  Sound.Tempo = Item.Tempo;
  Sound.Balance = Item.Balance;
  Run.World.Services.PlaySound(Sound);
  ++Run.Index;
}

template <uint8_t Value>
void ThroughCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  Run.Self.RouteThrough = Value;
  Run.Self.Through = Value;
  ++Run.Index;
}

template <uint8_t Value>
void AnimationCommand(TRouteRun& Run, const TLcfMoveRouteItem&) {
  Run.Self.AnimationPaused = Value;
  ++Run.Index;
}

using C = TLcfgCharacter;

// By code; codes without a meaning are passed over.
constexpr auto Handlers = [] {
  std::array<THandler, RouteCodeCount> Table{};
  Table.fill(&Advance);
  for (int32_t Code = 0; Code <= RouteStepAwayFromPlayer; ++Code) Table[size_t(Code)] = &StepCommand;
  Table[RouteStepForward] = &StepForwardCommand;
  for (int32_t Code = RouteFaceUp; Code <= RouteFaceAwayFromPlayer; ++Code) Table[size_t(Code)] = &TurnCommand;
  Table[RouteWait] = &WaitCommand;
  Table[RouteBeginJump] = &BeginJumpCommand;
  Table[RouteFixDirection] = &FixDirectionCommand;
  Table[RouteReleaseDirection] = &ReleaseDirectionCommand;
  Table[RouteSpeedUp] = &StepValue<&C::MoveSpeed, 1, C::MaxSpeed>;
  Table[RouteSpeedDown] = &StepValue<&C::MoveSpeed, -1, C::MinSpeed>;
  // The frequency wait follows with the next step, turn or wait command.
  Table[RouteFrequencyUp] = &StepValue<&C::MoveFrequency, 1, C::MaxFrequency>;
  Table[RouteFrequencyDown] = &StepValue<&C::MoveFrequency, -1, C::MinFrequency>;
  Table[MoveSwitchOn] = &SwitchCommand<1>;
  Table[MoveSwitchOff] = &SwitchCommand<0>;
  Table[MoveChangeSprite] = &ChangeGraphicCommand;
  Table[MovePlaySound] = &PlaySoundCommand;
  Table[RouteThroughOn] = &ThroughCommand<1>;
  Table[RouteThroughOff] = &ThroughCommand<0>;
  Table[RouteStopAnimation] = &AnimationCommand<1>;
  Table[RouteResumeAnimation] = &AnimationCommand<0>;
  Table[RouteTransparencyUp] = &StepValue<&C::Transparency, 1, C::MaxTransparency>;
  Table[RouteTransparencyDown] = &StepValue<&C::Transparency, -1, 0>;
  return Table;
}();

THandler HandlerOf(int32_t Code) { return Code >= 0 && Code < RouteCodeCount ? Handlers[size_t(Code)] : &Advance; }

}  // namespace

void TLcfgCharacter::ForceMoveRoute(std::span<const uint8_t> Commands, int32_t Frequency, bool Repeat, bool Skip) {
  // Decoded apart first: a route cut short raises before the character changes.
  TLcfMoveRoute Route;
  Route.SetData(Commands);
  Route.Repeat = Repeat;
  Route.Skippable = Skip;
  ForceMoveRoute(Route, Frequency);
}

void TLcfgCharacter::ForceMoveRoute(const TLcfMoveRoute& Route, int32_t Frequency) {
  // A route imposed on one in force keeps the frequency from before both.
  if (!RouteActive) {
    SavedFrequency = MoveFrequency;
    FrequencySaved_ = true;
  }
  Running = 0;
  RouteIndex = 0;
  RouteActive = 1;
  RouteDone = 0;
  StopCount = StartStopCount;
  MoveFrequency = std::clamp(Frequency, MinFrequency, MaxFrequency);
  if (MoveFrequency != SavedFrequency) MoveWait = FrequencyWait(MoveFrequency);
  if (&Route != &MoveRoute) {
    MoveRoute.Commands = Route.Commands;
    MoveRoute.Repeat = Route.Repeat;
    MoveRoute.Skippable = Route.Skippable;
  }
  if (MoveRoute.CommandCount() == 0) CancelMoveRoute();
}

void TLcfgCharacter::CancelMoveRoute() {
  if (RouteActive) {
    if (FrequencySaved_) MoveFrequency = SavedFrequency;
    MoveFrequency = std::clamp(MoveFrequency, MinFrequency, MaxFrequency);
    MoveWait = FrequencyWait(MoveFrequency);
  }
  FrequencySaved_ = false;
  RouteActive = 0;
  RouteDone = 0;
}

void TLcfgCharacter::RunMoveRoute(TMapWorld& World, const TLcfMoveRoute& Route, int32_t& IndexVar, bool Forced) {
  if (Forced && !RouteActive) return;
  const auto& Items = Route.Commands.Items;
  if (Items.empty()) return;
  // A damaged save's index before the start starts the route over.
  IndexVar = std::max(IndexVar, 0);
  const int32_t EntryIndex = IndexVar;
  // At most one lap a call: back at the entry index, or after as many commands as the route
  // holds, for an entry index inside a jump is never met again.
  for (size_t Runs = 0;; ++Runs) {
    if (StepRemain >= 1 || StopCount < MoveWait) return;
    if (size_t(IndexVar) >= Items.size()) {
      if (Forced) RouteDone = 1;
      if (!Route.Repeat) {
        if (Forced) CancelMoveRoute();
        return;
      }
      IndexVar = 0;
      if (EntryIndex == 0) return;
    }
    if (Runs == Items.size()) return;
    const int32_t Before = IndexVar;
    TRouteRun Run{*this, World, Route, IndexVar, Direction, SpriteDirection};
    const TLcfMoveRouteItem& Item = Items[size_t(Before)];
    HandlerOf(Item.Code)(Run, Item);
    if (Run.Stop || IndexVar == Before || IndexVar == EntryIndex) return;
  }
}
