// The conditional branch: one of ten kinds of condition on the game, then the body or the else
// of the branch. Each kind is a small function of the line, found by the line's first parameter.
#include <cstddef>
#include <cstdint>
#include <span>

#include "interpreter/ScriptCommand.h"
#include "state/LGD_Character.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"

namespace {

// Mode 0 asks for at least Bound, any other mode for at most Bound.
bool AtLeastOrAtMost(int32_t Value, int32_t Bound, int32_t Mode) { return Mode == 0 ? Value >= Bound : Value <= Bound; }

bool VariableCompares(const TScriptCommand& C) {
  const int32_t Other = C.P(2) == 0 ? C.P(3) : C.System().GetVariable(C.P(3));
  return CompareValues(C.P(4), C.System().GetVariable(C.P(1)), Other);
}

bool TimerIs(const TScriptCommand& C) { return AtLeastOrAtMost(C.Party().TimerSeconds(), C.P(1), C.P(2)); }

bool GoldIs(const TScriptCommand& C) { return AtLeastOrAtMost(C.Party().Gold, C.P(1), C.P(2)); }

bool ItemIsHeld(const TScriptCommand& C) { return C.Party().HasItem(C.Actors(), C.P(1)) == (C.P(2) == 0); }

// What a condition on an actor asks of it, by the line's third parameter; p3 is the level, HP,
// skill, item or state asked about.
using TActorCondition = bool (*)(const TScriptCommand&, const TLcfgPlayerItem&);
constexpr TActorCondition ActorConditions[] = {
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return C.Party().IsMember(Actor.Id); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.GetName(C.Database()) == C.Text(); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.Level >= C.P(3); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.Hp >= C.P(3); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.KnowsSkill(C.P(3)); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.IsEquipped(C.P(3)); },
    [](const TScriptCommand& C, const TLcfgPlayerItem& Actor) { return Actor.HasState(C.P(3)); },
};

// The actor is looked up first: an actor the game does not have is an error whatever is asked.
bool ActorIs(const TScriptCommand& C) {
  const TLcfgPlayerItem& Actor = C.Actors().ItemById(C.P(1));
  const TActorCondition* Condition = EntryAt<TActorCondition>(ActorConditions, C.P(2));
  return Condition && (*Condition)(C, Actor);
}

// The row the character's sprite shows: 0 up, 1 right, 2 down, 3 left.
bool CharacterFaces(const TScriptCommand& C) {
  constexpr int32_t Up = 0, Left = 3;
  const TLcfgCharacter& Character = C.Character(C.P(1));
  return C.P(2) >= Up && C.P(2) <= Left && Character.SpriteDirection == C.P(2);
}

// Kinds 0 boat, 1 ship, 2 airship; the player counts as riding from the start of boarding.
bool PlayerRides(const TScriptCommand& C) {
  return int64_t(C.World().State().Player.VehicleKind) == int64_t(C.P(1)) + 1;
}

bool StartedByKey(const TScriptCommand& C) { return C.Frame.StartedByKey != 0; }

// The music has played through to its end at least once.
bool MusicLooped(const TScriptCommand& C) { return C.World().Audio.CadenzaGetMusicLooping() != 0; }

using TCondition = bool (*)(const TScriptCommand&);
constexpr TCondition Conditions[] = {SwitchMatches, VariableCompares, TimerIs,      GoldIs,     ItemIsHeld,
                                     ActorIs,       CharacterFaces,   PlayerRides,  StartedByKey, MusicLooped};

void ConditionalBranch(TScriptCommand& C) {
  const TCondition* Condition = EntryAt<TCondition>(Conditions, C.P(0));
  C.Branch(Condition && (*Condition)(C) ? 0 : 1);
}

constexpr TCommandEntry Commands[] = {
    {12010, ConditionalBranch},
};

}  // namespace

std::span<const TCommandEntry> ConditionCommands() { return Commands; }
