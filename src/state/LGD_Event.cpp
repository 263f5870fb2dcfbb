/*
 * Keeps each runtime event in step with its map event. Setup and Relink find the map unit's event
 * by id, and RefreshPage picks the last page whose conditions hold and copies its look, movement
 * and wait. Start records a request to run the page script; it is reached from the touch checks,
 * from the automatic trigger in UpdateSelfMovement, and from the bump check after Move. Update
 * runs a parallel page's script through the world's services before the character's own update,
 * and MoveByType carries out the page's movement type.
 */
#include "state/LGD_Event.h"

#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgEventItem>;
using E = TLcfgEventItem;
// Chunk ids of the saved event fields. The static_assert below requires the ids to stay in
// ascending order.
constexpr TFieldDesc EventChunks[] = {
    F::Flag<&E::StartRequested>(101, "StartRequested"),
    F::Int<&E::CustomRouteIndex>(102, "CustomRouteIndex"),
    F::Flag<&E::StartedByKey>(103, "StartedByKey"),
    F::Record<&E::Interpreter>(108, "Interpreter"),
};
constexpr auto EventFields = CharacterTable(EventChunks);
static_assert(AscendingIds(EventFields));

}  // namespace

const TRecordSchema TLcfgEventItem::Fields{"TLcfgEventItem", EventFields};

namespace {

// Whether every condition the page's flags ask for holds, in the order the flags are listed.
bool ConditionsHold(const TMapWorld& World, const TLcfEventCondition& C) {
  const TLcfgSystem& System = World.State.System;
  const TLcfgPartyInfo& Party = World.State.Party;
  if ((C.Flags & ConditionSwitchA) && !System.GetSwitch(C.SwitchA)) return false;
  if ((C.Flags & ConditionSwitchB) && !System.GetSwitch(C.SwitchB)) return false;
  // The variable condition passes when the value is at least VariableValue: a value of 5 against 5
  // passes, and 4 fails.
  if ((C.Flags & ConditionVariable) && System.GetVariable(C.VariableId) < C.VariableValue) return false;
  if ((C.Flags & ConditionItem) && !Party.HasItem(World.State.Actors, C.ItemId)) return false;
  if ((C.Flags & ConditionActor) && !Party.IsMember(C.ActorId)) return false;
  // The timer condition passes while the timer is at or below TimerSeconds.
  if ((C.Flags & ConditionTimer) && Party.TimerSeconds() > C.TimerSeconds) return false;
  return true;
}

const TLcfEventPageItem* PageThatHolds(const TMapWorld& World, const TLcfEventItem& Event) {
  // Walks from the last page down, so a later page wins when several hold. With no pages the body
  // never runs and nullptr comes back.
  for (size_t I = Event.Pages.Count(); I-- > 0;) {
    const TLcfEventPageItem* Page = Event.Pages.Items(I);
    if (ConditionsHold(World, Page->Condition)) return Page;
  }
  return nullptr;
}

bool IsSpinning(uint8_t AnimationType) { return AnimationType == 5; }
bool FixesDirection(uint8_t AnimationType) { return AnimationType >= 2 && AnimationType <= 4; }
bool HoldsPattern(uint8_t AnimationType) { return AnimationType == 4 || AnimationType == 5; }

// A script of its end marker alone does nothing: no trigger starts it.
bool HasScript(const TLcfEventPageItem& Page) { return Page.Script.Count() > 1; }

// Random movers wait a little less or more than their frequency says, so a crowd does not step
// in lockstep.
int32_t RandomMoveWait(TRandom& Random, int32_t Wait) { return (Random.Next(4) + 3) * Wait / 5; }

}  // namespace

void TLcfgEventItem::Setup(TMapWorld& World) {
  // Page is nulled after Clear, so RefreshPage sees no old page and takes the first page's
  // direction and move route from the start.
  Clear();
  Page = nullptr;
  MapEvent = &World.Map().Unit().Events.ItemById(Id);
  X = MapEvent->X;
  Y = MapEvent->Y;
  RefreshPage(World);
}

void TLcfgEventItem::Relink(TMapWorld& World) {
  Page = nullptr;
  MapEvent = World.Map().Unit().Events.Find(Id);
  // A saved event the map no longer has stays out of play rather than ending the game.
  if (!MapEvent) {
    Active = false;
    return;
  }
  RefreshPage(World);
}

void TLcfgEventItem::RefreshPage(TMapWorld& World) {
  // An event whose map event is gone after Relink has no page.
  const TLcfEventPageItem* NewPage = MapEvent ? PageThatHolds(World, *MapEvent) : nullptr;
  if (!NewPage) {
    StartRequested = false;
    Running = false;
    Page = nullptr;
    Through = true;  // neither shown nor in the way
    return;
  }
  // The same page again changes nothing, so a running script and the position in the own route are
  // kept.
  if (NewPage == Page) return;
  const TLcfEventPageItem* OldPage = Page;
  Page = NewPage;
  StartRequested = false;
  Running = false;
  CharSetName = Page->CharSetName;
  CharSetIndex = Page->CharSetIndex;
  const bool LooksDifferent =
      !OldPage || OldPage->Direction != Page->Direction || OldPage->Pattern != Page->Pattern;
  // The facing comes from the page only between steps, and only when the page's direction or
  // pattern differs from the old page's. The & 3 keeps it to four values.
  if (StepRemain == 0 && LooksDifferent) Direction = SpriteDirection = uint8_t(Page->Direction & 3);
  if (HoldsPattern(Page->AnimationType)) Pattern = Page->Pattern;
  Transparency = Page->Transparent ? 3 : 0;
  MoveFrequency = Page->MoveFrequency;
  Layer = Page->Layer;
  OverlapForbidden = Page->OverlapForbidden;
  AnimationType = Page->AnimationType;
  MoveSpeed = Page->MoveSpeed;
  DirectionFixed = FixesDirection(Page->AnimationType);
  if (DirectionFixed) SpriteDirection = uint8_t(Page->Direction & 3);
  const int32_t Wait = FrequencyWait(MoveFrequency);
  // With Wait 30, an own-route mover waits 15 frames. A random mover waits (draw + 3) * 30 / 5,
  // which is 18 for a draw of 0.
  if (Page->MoveType == MoveRandom)
    MoveWait = RandomMoveWait(World.Random, Wait);
  else
    MoveWait = Page->MoveType == MoveOwnRoute ? Wait / 2 : Wait;
  // The route index restarts only when the new route's codes differ, so a page with the same route
  // carries on where it was.
  if (!OldPage || !OldPage->MoveRoute.SameCodes(Page->MoveRoute)) CustomRouteIndex = 0;
  Through = RouteThrough;
  Interpreter.Clear();  // a parallel page starts over from its first line
}

void TLcfgEventItem::Start(const TMapWorld& World) {
  // Does nothing for an erased event, a repeated request, a page-less event or an empty script.
  if (!Active || StartRequested || !Page || !HasScript(*Page)) return;
  StartRequested = true;
  Running = true;
  const uint8_t Trigger = Page->Trigger;
  // Auto and parallel triggers, and fixed-direction or spinning events, do not turn toward the
  // player.
  if (Trigger == TriggerAuto || Trigger == TriggerParallel || DirectionFixed || IsSpinning(Page->AnimationType))
    return;
  // Only the sprite turns to the player; the way it moves stays.
  const uint8_t Moving = Direction;
  TurnToward(World, World.State.Player.X, World.State.Player.Y);
  SpriteDirection = Direction;
  Direction = Moving;
}

void TLcfgEventItem::CheckTouchOnTile(const TMapWorld& World) {
  if (World.InterpreterBusy()) return;
  const TLcfgParty& Player = World.State.Player;
  // Layer 1 events touch by bumping (see CheckBumpIntoPlayer). No touch fires while the player
  // follows a route.
  if (!IsOnSameTile(Player) || Layer == 1 || PageTrigger() != TriggerEventTouch || Player.RouteActive) return;
  StopCount = 0;
  Start(World);
  // Cleared after Start because this start did not come from the key.
  StartedByKey = false;
}

void TLcfgEventItem::CheckBumpIntoPlayer(const TMapWorld& World) {
  if (World.InterpreterBusy()) return;
  const TLcfgParty& Player = World.State.Player;
  const TLcfgMap& Map = World.State.Map;
  int32_t AheadX = X, AheadY = Y;
  StepFrom(Direction & 7, AheadX, AheadY);
  // Wrapping lets a bump across the seam of a looping map count.
  AheadX = Map.WrapX(AheadX);
  AheadY = Map.WrapY(AheadY);
  if (Player.X != AheadX || Player.Y != AheadY || Layer != 1 || PageTrigger() != TriggerEventTouch) return;
  StopCount = 0;
  Start(World);
  StartedByKey = false;
}

void TLcfgEventItem::Move(TMapWorld& World, int32_t Dir) {
  TLcfgCharacter::Move(World, Dir);
  // The tile ahead is checked only when no step is under way after the move.
  if (StepRemain == 0) CheckBumpIntoPlayer(World);
}

void TLcfgEventItem::UpdateSpriteDirection() {
  // Page-less and spinning events keep their sprite direction.
  if (Page && !IsSpinning(Page->AnimationType)) TLcfgCharacter::UpdateSpriteDirection();
}

void TLcfgEventItem::Update(TMapWorld& World) {
  if (!Active || !Page) return;
  // A parallel script runs before the character's own update in the same frame.
  if (Page->Trigger == TriggerParallel) World.Services.RunParallel(*this);
  TLcfgCharacter::Update(World);
}

void TLcfgEventItem::UpdateSelfMovement(TMapWorld& World) {
  if (!Page) return;
  RunMoveRoute(World, MoveRoute, RouteIndex, true);
  // The request is made every frame; Start ignores it while StartRequested is set.
  if (Page->Trigger == TriggerAuto) {
    Start(World);
    StartedByKey = false;
  }
  if (StepRemain > 0) return;
  CheckTouchOnTile(World);
  // There is no autonomous step while the script runs, a route is active, the page is fixed, or
  // StopCount has not reached MoveWait.
  if (Running || RouteActive || Page->MoveType == MoveFixed || StopCount < MoveWait) return;
  if (World.InterpreterBusy() && !World.State.System.EventsMoveWhileBusy) return;
  const uint8_t Facing = Direction;
  if (!MoveByType(World)) return;
  const int32_t Wait = FrequencyWait(MoveFrequency);
  if (StepRemain == 0) {
    // With Wait 30, a step blocked for 90 frames resets StopCount and is tried again. Before that
    // the old facing is restored.
    if (StartRequested || StopCount >= Wait + 60) {
      StopCount = 0;
    } else {
      // A blocked event keeps facing where it faced for a while.
      Direction = Facing;
      if (!DirectionFixed) SpriteDirection = uint8_t(Facing & 3);
    }
    return;
  }
  // A step that started draws the wait before the next one.
  MoveWait = Page->MoveType == MoveRandom ? RandomMoveWait(World.Random, Wait) : Wait;
}

bool TLcfgEventItem::MoveByType(TMapWorld& World) {
  const int32_t Wait = FrequencyWait(MoveFrequency);
  switch (Page->MoveType) {
    case MoveRandom: {
      const int32_t Roll = World.Random.Next(10);
      // Rolls 0–1 turn left, 2–3 turn right, 4 turns around, 5–7 keep the direction, and 8 or more
      // pause.
      if (Roll <= 1) TurnLeft();
      else if (Roll <= 3) TurnRight();
      else if (Roll == 4) TurnAround();
      else if (Roll >= 8) {
        // At frequency 8 there is no wait to draw from.
        StopCount = World.Random.Next(MoveWait);
        return false;
      }
      Move(World, Direction);
      return true;
    }
    case MoveUpDown:
    case MoveLeftRight: {
      const bool Vertical = Page->MoveType == MoveUpDown;
      const bool Along = Vertical ? (Direction == 0 || Direction == 2) : (Direction == 1 || Direction == 3);
      // An event facing across its axis turns onto it first: direction 2 for up-down movement, 1
      // for left-right.
      if (!Along) Direction = Vertical ? 2 : 1;
      Move(World, Direction);
      // After Wait + 20 frames without a step (50 for Wait 30), the event turns around and tries
      // the other way.
      if (StepRemain == 0 && StopCount >= Wait + 20) {
        TurnAround();
        Move(World, Direction);
      }
      return true;
    }
    case MoveTowardPlayer:
    case MoveAwayFromPlayer: {
      // Off screen the event faces a random way. On screen, roll 0 is random, roll 1 keeps the
      // direction, and the rest face toward or away from the player.
      if (!IsOnScreen(World)) {
        FaceRandom(World.Random);
      } else {
        const int32_t Roll = World.Random.Next(10);
        if (Roll == 0) FaceRandom(World.Random);
        else if (Roll >= 2) Page->MoveType == MoveTowardPlayer ? FacePlayer(World) : FaceAwayFromPlayer(World);
      }
      Move(World, Direction);
      return true;
    }
    case MoveOwnRoute:
      RunMoveRoute(World, Page->MoveRoute, CustomRouteIndex, false);
      // The own route moves by itself, so the blocked-step handling in UpdateSelfMovement is
      // skipped.
      return false;
    default:
      return false;
  }
}

void TLcfgEvent::RefreshAll(TMapWorld& World) {
  for (size_t I = 0; I < Count(); ++I) Items(I)->RefreshPage(World);
}
