// The commands that act on the map and the characters on it: vehicles, event places, move
// routes, what stands at a place, the view's scroll, the map's chipset, panorama, tiles and
// encounter rate, the teleport list and the system's permissions.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "data/ByteStream.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/LGD_Character.h"
#include "state/LGD_Party.h"
#include "state/LGD_Ship.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t RunningEvent = 10005;
constexpr int32_t FramesPerTimeUnit = 6;  // times are given in tenths of a second
constexpr int32_t RouteBytesFrom = 4;     // the move route's bytes follow its three settings

TMapWorld& MapWorld(const TScriptCommand& C) { return C.World().Map; }
TLcfgParty& Player(const TScriptCommand& C) { return C.World().State().Player; }

// A place given either as it stands or (Mode not 0) by the variables it names.
int32_t PlaceValue(const TScriptCommand& C, int32_t Mode, int32_t I) {
  return C.P(Mode) != 0 ? C.System().GetVariable(C.P(I)) : C.P(I);
}

// The vehicle a command numbers 0 boat, 1 ship, 2 airship; none for any other number.
TLcfgShip* VehicleByNumber(const TScriptCommand& C, int32_t Number) {
  TLcfgSaveData& State = C.World().State();
  TLcfgShip* const Vehicles[] = {&State.Boat, &State.Ship, &State.Airship};
  return Number >= 0 && size_t(Number) < std::size(Vehicles) ? Vehicles[Number] : nullptr;
}

// The map event a command names: 10005 the frame's own; the player and vehicles are not events.
TLcfgEventItem& EventByRef(const TScriptCommand& C, int32_t Ref) {
  return C.Map().Events.ItemById(Ref == RunningEvent ? C.Frame.EventId : Ref);
}

bool RiddenByPlayer(const TScriptCommand& C, const TLcfgCharacter& Character) {
  return Player(C).Vehicle(MapWorld(C)) == &Character;
}

// The running interpreter is one a map event owns: a change of map rebuilds the events, and
// with them the interpreter that is running this very line.
bool RunByMapEvent(const TScriptCommand& C) {
  TLcfgEvent& Events = C.Map().Events;
  for (size_t I = 0; I < Events.Count(); ++I)
    if (&Events.Items(I)->Interpreter == &C.Scripter.State()) return true;
  return false;
}

// After the player changed map the frames' events are those of the old map: a reference to
// the running event no longer finds one by chance on the new map.
void ForgetFrameEvents(const TScriptCommand& C) {
  TLcfgScriptDataList& Stack = C.Scripter.State().Stack;
  for (size_t I = 0; I < Stack.Count(); ++I) Stack.Items(I)->EventId = 0;
}

void SetWait(const TScriptCommand& C, int32_t Frames) { C.Scripter.State().Wait = std::max(1, Frames); }

// ---- Characters and vehicles -------------------------------------------------------------------

void ChangeVehicleGraphic(TScriptCommand& C) {
  if (TLcfgShip* Vehicle = VehicleByNumber(C, C.P(0))) {
    Vehicle->SetGraphicOverride(C.Text(), C.P(1));
    Vehicle->RefreshGraphic(MapWorld(C));
  }
}

void BoardOrLeaveVehicle(TScriptCommand& C) { Player(C).BoardOrAlight(MapWorld(C)); }

// The vehicle the player rides is moved by moving the player, who carries it. Taken to another
// map that way, the player changes map; a map event's own parallel script cannot do that, for
// the change would rebuild the very event running it, so there the vehicle stays put.
void SetVehicleLocation(TScriptCommand& C) {
  TLcfgShip* Vehicle = VehicleByNumber(C, C.P(0));
  if (!Vehicle) return;
  const int32_t MapId = PlaceValue(C, 1, 2), X = PlaceValue(C, 1, 3), Y = PlaceValue(C, 1, 4);
  if (!RiddenByPlayer(C, *Vehicle)) {
    Vehicle->MoveTo(MapWorld(C), MapId, X, Y);
    return;
  }
  TLcfgParty& Rider = Player(C);
  const bool ChangesMap = MapId != Rider.MapId;
  if (ChangesMap && RunByMapEvent(C)) return;
  Rider.MoveTo(MapWorld(C), MapId, X, Y);
  if (ChangesMap) ForgetFrameEvents(C);
}

void SetEventLocation(TScriptCommand& C) {
  TLcfgEventItem& Event = EventByRef(C, C.P(0));
  Event.MoveTo(MapWorld(C), 0, PlaceValue(C, 1, 2), PlaceValue(C, 1, 3));
}

void SwapEventLocations(TScriptCommand& C) {
  TLcfgEventItem& A = EventByRef(C, C.P(0));
  TLcfgEventItem& B = EventByRef(C, C.P(1));
  const int32_t AX = A.X, AY = A.Y;
  A.MoveTo(MapWorld(C), 0, B.X, B.Y);
  B.MoveTo(MapWorld(C), 0, AX, AY);
}

// The chipset's terrain of the lower tile shown at the place; none without a chipset.
int32_t TerrainAt(const TLcfgMap& Map, int32_t X, int32_t Y) {
  return Map.ChipSet ? Map.ChipSet->TerrainOf(Map.LowerTileAt(Map.WrapX(X), Map.WrapY(Y))) : 0;
}

void GetTerrainId(TScriptCommand& C) {
  C.System().SetVariable(C.P(3), TerrainAt(C.Map(), PlaceValue(C, 0, 1), PlaceValue(C, 0, 2)));
}

void GetEventId(TScriptCommand& C) {
  C.System().SetVariable(C.P(3), C.Map().EventIdAt(PlaceValue(C, 0, 1), PlaceValue(C, 0, 2)));
}

void PlayerVisibility(TScriptCommand& C) {
  TLcfgParty& Shown = Player(C);
  Shown.SetHidden(C.P(0) == 0);
  Shown.Through = Shown.RouteThrough;
}

void FlashCharacter(TScriptCommand& C) {
  const int32_t Frames = Saturated(int64_t(C.P(5)) * FramesPerTimeUnit);
  C.Character(C.P(0)).Flash(C.P(1), C.P(2), C.P(3), C.P(4), Frames);
  if (C.P(6)) SetWait(C, Frames);
}

// A route for a vehicle the player rides is the player's to walk: the vehicle follows the
// player. No commands at all cancel the target's forced route at once.
void SetMoveRoute(TScriptCommand& C) {
  TLcfgCharacter* Target = &C.Character(C.P(0));
  if (RiddenByPlayer(C, *Target)) Target = &Player(C);
  std::vector<uint8_t> Bytes;
  for (int32_t I = RouteBytesFrom; I < C.Line.ParamCount(); ++I) Bytes.push_back(uint8_t(C.P(I)));
  // The parameters may end inside a command: the whole commands run, the broken tail is dropped
  // where decoding it would stop the game.
  const std::span<const uint8_t> Route(Bytes.data(), TLcfMoveCommandList::WholeCommandBytes(Bytes));
  Target->ForceMoveRoute(Route, C.P(1), C.P(2) != 0, C.P(3) != 0);
}

void WaitForAllMovement(TScriptCommand& C) { C.Scripter.State().WaitingMoves = 1; }

void CancelAllMovement(TScriptCommand& C) {
  const TLcfgMap& Map = C.Map();
  for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->CancelMoveRoute();
}

// Erased until the map is entered again; a common event's frame, or one whose map was left,
// has no event to erase.
void EraseEvent(TScriptCommand& C) {
  if (C.Frame.EventId == 0) return;
  if (TLcfgEventItem* Event = C.Map().Events.Find(C.Frame.EventId)) Event->Active = 0;
}

// ---- Map -------------------------------------------------------------------------------------

void MemorizeLocation(TScriptCommand& C) {
  const TLcfgParty& Here = Player(C);
  TLcfgSystem& System = C.System();
  System.SetVariable(C.P(0), Here.MapId);
  System.SetVariable(C.P(1), Here.X);
  System.SetVariable(C.P(2), Here.Y);
}

using TScrollAction = void (*)(const TScriptCommand& C);
constexpr TScrollAction ScrollActions[] = {
    [](const TScriptCommand& C) { Player(C).ViewFollows = 0; },
    [](const TScriptCommand& C) { Player(C).ViewFollows = 1; },
    [](const TScriptCommand& C) { Player(C).ScrollView(C.P(1), C.P(2), C.P(3)); },
    [](const TScriptCommand& C) { Player(C).ResetView(C.P(3)); },
};

// The wait is exactly the frames the view still has to go: none when it is in place already.
void ScrollMap(TScriptCommand& C) {
  const int32_t Action = C.P(0);
  if (Action >= 0 && size_t(Action) < std::size(ScrollActions)) ScrollActions[Action](C);
  if (Action > 1 && C.P(4)) C.Scripter.State().Wait = Player(C).ViewFramesLeft();
}

// A chipset the game lacks is an error before the map changes: without one nothing could be
// walked on or drawn. 0 goes back to the map unit's own.
void ChangeChipSet(TScriptCommand& C) {
  TLcfgMap& Map = C.Map();
  const int32_t Id = C.P(0);
  C.Database().ChipSets.ItemById(Id != 0 ? Id : Map.Unit().ChipSetId);
  Map.SetChipSet(C.Database(), Id);
}

void ChangePanorama(TScriptCommand& C) {
  TLcfgMap& Map = C.Map();
  Map.SetPanoramaScrollH(C.P(0) != 0);
  Map.SetPanoramaScrollV(C.P(1) != 0);
  Map.SetPanoramaAutoH(C.P(2) != 0);
  Map.SetPanoramaSpeedH(C.P(3));
  Map.SetPanoramaAutoV(C.P(4) != 0);
  Map.SetPanoramaSpeedV(C.P(5));
  Map.SetPanorama(MapWorld(C), C.Text());
}

void ChangeEncounterRate(TScriptCommand& C) { C.Map().SetEncounterSteps(C.P(0)); }

void SubstituteTile(TScriptCommand& C) { C.Map().SubstituteTile(C.P(0), C.P(1), C.P(2)); }

void EditTeleportList(TScriptCommand& C) {
  TLcfgTeleport& Teleports = C.World().State().Teleports;
  switch (C.P(0)) {
    case 0: Teleports.AddDestination(C.P(1), C.P(2), C.P(3), C.P(4) != 0, C.P(5)); break;
    case 1: Teleports.RemoveDestination(C.P(1)); break;
    default: break;
  }
}

void SetEscapeDestination(TScriptCommand& C) {
  C.World().State().Teleports.EscapeEntry().SetPlace(C.P(0), C.P(1), C.P(2), C.P(3) != 0, C.P(4));
}

template <uint8_t TLcfgSystem::*Permission>
void Allow(TScriptCommand& C) {
  C.System().*Permission = C.P(0) != 0;
}

constexpr TCommandEntry Commands[] = {
    {10650, ChangeVehicleGraphic},
    {10820, MemorizeLocation},
    {10840, BoardOrLeaveVehicle},
    {10850, SetVehicleLocation},
    {10860, SetEventLocation},
    {10870, SwapEventLocations},
    {10910, GetTerrainId},
    {10920, GetEventId},
    {11060, ScrollMap},
    {11310, PlayerVisibility},
    {11320, FlashCharacter},
    {11330, SetMoveRoute},
    {11340, WaitForAllMovement},
    {11350, CancelAllMovement},
    {11710, ChangeChipSet},
    {11720, ChangePanorama},
    {11740, ChangeEncounterRate},
    {11750, SubstituteTile},
    {11810, EditTeleportList},
    {11820, Allow<&TLcfgSystem::TeleportAllowed>},
    {11830, SetEscapeDestination},
    {11840, Allow<&TLcfgSystem::EscapeAllowed>},
    {11930, Allow<&TLcfgSystem::SaveAllowed>},
    {11960, Allow<&TLcfgSystem::MenuAllowed>},
    {12320, EraseEvent},
};

}  // namespace

std::span<const TCommandEntry> MapCommands() { return Commands; }
