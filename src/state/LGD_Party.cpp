/*
 * Plays the player's character on the field: walking, boarding and riding vehicles, the airship's
 * rise and sink, the view's anchor that scrolls the map, touch and key triggers, terrain damage,
 * random encounters and map changes. Vehicle state is spread over Boarding (stepping onto a boat
 * or ship), Aboard, Alighting and VehicleKind, which picks one of the world's three vehicles;
 * FootSpeed keeps the walking speed while a ride sets MoveSpeed. UpdateSelfMovement gives the
 * frame first to the airship, then to a forced route, and only then reads input. Update finishes
 * boarding and alighting once the step ends, keeps the ridden vehicle on the player, moves the
 * anchors and records a menu request for later.
 */
#include "state/LGD_Party.h"

#include "state/Saturate.h"

#include "state/LGD_Ship.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "maps/LD_Map.h"
#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgParty>;
using P = TLcfgParty;
// The party's saved fields by chunk id, with their defaults where one is given: foot speed 4, the
// view following, both anchors and their targets at home, and an anchor step of 16.
constexpr TFieldDesc PartyChunks[] = {
    F::Flag<&P::Boarding>(101, "Boarding"),
    F::Flag<&P::Aboard>(102, "Aboard"),
    F::Int<&P::VehicleKind>(103, "VehicleKind"),
    F::Flag<&P::Alighting>(104, "Alighting"),
    F::Int<&P::FootSpeed>(105, "FootSpeed", 4),
    F::Flag<&P::MenuRequested>(108, "MenuRequested"),
    F::Flag<&P::ViewFollows>(111, "ViewFollows", 1),
    F::Int<&P::AnchorX>(112, "AnchorX", P::HomeAnchorX),
    F::Int<&P::AnchorY>(113, "AnchorY", P::HomeAnchorY),
    F::Int<&P::AnchorTargetX>(114, "AnchorTargetX", P::HomeAnchorX),
    F::Int<&P::AnchorTargetY>(115, "AnchorTargetY", P::HomeAnchorY),
    F::Int<&P::AnchorStep>(121, "AnchorStep", 16),
    F::Int<&P::EncounterCount>(124, "EncounterCount"),
    F::Flag<&P::EncounterRequested>(125, "EncounterRequested"),
    F::Int<&P::MapSaveCounter>(131, "MapSaveCounter"),
    F::Int<&P::DataSaveCounter>(132, "DataSaveCounter"),
};
constexpr auto PartyFields = CharacterTable(PartyChunks);
// Chunk ids must ascend through the whole table built from these; the build fails otherwise.
static_assert(AscendingIds(PartyFields));

constexpr int32_t FootMoveSpeed = 4;
// Anchor movement per frame by the scroll command's speed 1..6.
constexpr int32_t AnchorSteps[] = {4, 8, 16, 32, 64, 128};
// The anchor target moves against the view: scrolling up (0) moves it down the screen, right
// (1) to the left, down (2) up, left (3) to the right.
constexpr struct {
  int32_t X, Y;
} AnchorMoves[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};


// Whole frames to cover Distance at Step a frame; a damaged step below 1 counts as 1.
int32_t FramesFor(int64_t Distance, int32_t Step) {
  // Ceiling division: a distance of 40 at a step of 16 takes (40 + 15) / 16 = 3 frames, and a
  // distance of 0 takes none.
  const int64_t PerFrame = std::max(Step, 1);
  return Saturated((std::llabs(Distance) + PerFrame - 1) / PerFrame);
}

// By the four straight directions: the side of the player's tile crossed going that way, and
// the side of the tile in front crossed coming in (0 down, 1 left, 2 right, 3 up).
constexpr int32_t LeavingSides[] = {3, 2, 0, 1};
// Going up (direction 0) leaves the player's tile by its up side (3) and enters the tile ahead by
// its down side (0).
constexpr int32_t EnteringSides[] = {0, 1, 3, 2};

// The field's Dir4 (2 down, 4 left, 6 right, 8 up) as a direction; -1 for none.
int32_t DirectionOfDir4(int32_t Dir4) {
  // Any other value, including 0 for no key held, gives -1, so no step is tried.
  switch (Dir4) {
    case 2: return TLcfgCharacter::Down;
    case 4: return TLcfgCharacter::Left;
    case 6: return TLcfgCharacter::Right;
    case 8: return TLcfgCharacter::Up;
    default: return -1;
  }
}

constexpr uint8_t FacingLeft = 3, FacingDown = 2;
// The airship rises and sinks from this count by CountDrop a frame: 32 frames.
constexpr int32_t FlightCount = 256, CountDrop = 8;
// The four side bits of a chip's flags; landing needs at least one of them on both the upper and
// the lower tile.
constexpr uint8_t SideBits = 0x0f;
// The red flash of terrain damage: colour, level and frames.
constexpr int32_t DamageFlashRed = 31, DamageFlashGreen = 10, DamageFlashBlue = 10, DamageFlashLevel = 20,
                  DamageFlashFrames = 6;
constexpr int32_t PreemptiveChance = 32;  // one battle in this many starts with the party first
// Encounter thresholds are scaled to a roll out of this many.
constexpr int32_t EncounterDie = 1000;

// The five bands of the encounter chance per step, by the count so far in multiples of the
// map's steps S: below Below·S the chance is Numerator / (Denominator·S).
constexpr struct {
  double Below, Numerator, Denominator;
} EncounterBands[] = {
    {20, 1, 2}, {50, 1, 1.5}, {100, 1, 1.2}, {200, 1.2, 1}, {std::numeric_limits<double>::infinity(), 1.5, 1},
};

// With 25 steps a count of 300 lies below 20·25 = 500 and gives 1 / (2·25) = 0.02; a count of 1300
// lies in the third band (below 2500) and gives 1 / (1.2·25) ≈ 0.033. Steps must be above 0, which
// RollEncounter checks.
double EncounterChance(int32_t Count, int32_t Steps) {
  for (const auto& Band : EncounterBands)
    if (double(Count) < Band.Below * Steps) return Band.Numerator / (Band.Denominator * Steps);
  return 0;
}

// No terrain record (terrain 0 or an id the database lacks) gives null, and callers then fall
// back: no damage, a rate of 100, no landing check.
const TLcfGroundItem* TerrainUnder(const TMapWorld& World, const TLcfgCharacter& Character) {
  // Terrain 0 stands for a tile outside the chipset's tables: no terrain at all.
  const int32_t Id = Character.TerrainId(World);
  return Id > 0 ? World.Database.Terrains.Find(Id) : nullptr;
}

// An event counts only while active and with a page; OnLevelOnly limits the search to layer 1, the
// level the player blocks on.
bool HasActiveEventAt(const TMapWorld& World, int32_t X, int32_t Y, bool OnLevelOnly) {
  const TLcfgEvent& Events = World.Map().Events;
  for (size_t I = 0; I < Events.Count(); ++I) {
    const TLcfgEventItem& Event = *Events.Items(I);
    if (Event.Active && Event.Page && Event.X == X && Event.Y == Y && (!OnLevelOnly || Event.Layer == 1)) return true;
  }
  return false;
}

// True while a common event would start on its own or any map event has a start requested; the
// player then takes no input this frame.
bool AnyEventWaiting(const TMapWorld& World) {
  if (TLcfgCommonEvent::FirstAutoStart(World.Database.CommonEvents, World.System()) != 0) return true;
  const TLcfgEvent& Events = World.Map().Events;
  for (size_t I = 0; I < Events.Count(); ++I)
    if (Events.Items(I)->StartRequested) return true;
  return false;
}

// Only a vehicle on the player's map counts, so one parked at the same coordinates elsewhere is
// ignored.
bool VehicleStandsAt(const TMapWorld& World, const TLcfgShip& Vehicle, int32_t X, int32_t Y) {
  return Vehicle.MapId == World.Player().MapId && Vehicle.X == X && Vehicle.Y == Y;
}

// A count as saved may hold anything; it never runs longer than a whole take-off.
int32_t Dropped(int32_t Count) { return std::max(std::min(Count, FlightCount) - CountDrop, 0); }

}  // namespace

const TRecordSchema TLcfgParty::Fields{"TLcfgParty", PartyFields};

// Clear sets the character's own fields first, then the walking speed.
TLcfgParty::TLcfgParty() { TLcfgParty::Clear(); }

void TLcfgParty::Clear() {
  TLcfgCharacter::Clear();
  MoveSpeed = FootMoveSpeed;
}

void TLcfgParty::PrepareSave(const TLcfMap& Unit, const TLcfDataBase& Database) {
  MapSaveCounter = Unit.SaveCount;
  DataSaveCounter = Database.System.SaveCount;
}

// The airship never blocks the party, whether the player is riding or walking past it; every other
// character goes by the character's rule.
bool TLcfgParty::CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const {
  const auto* Vehicle = dynamic_cast<const TLcfgShip*>(&Other);
  if (Vehicle && Vehicle->VehicleKind() == EVehicleKind::Airship) return false;
  return TLcfgCharacter::CollidesWith(Other, BlockAsTile);
}

// Anchor and target both move, so no scroll toward the old target follows.
void TLcfgParty::SetAnchorX(int32_t Value) { AnchorX = AnchorTargetX = Value; }
void TLcfgParty::SetAnchorY(int32_t Value) { AnchorY = AnchorTargetY = Value; }

void TLcfgParty::SetAnchorStep(int32_t Speed) {
  // The speed is clamped to 1..6 before lookup: 0 gives 4, 3 gives 16 and 9 gives 128.
  AnchorStep = AnchorSteps[std::clamp(Speed, 1, int32_t(std::size(AnchorSteps))) - 1];
}

void TLcfgParty::ScrollView(int32_t Direction, int32_t Tiles, int32_t Speed) {
  // A direction outside 0..3 leaves the target where it is but still changes the speed.
  if (Direction >= 0 && size_t(Direction) < std::size(AnchorMoves)) {
    const int64_t Distance = int64_t(Tiles) * TileUnits;
    AnchorTargetX = Saturated(AnchorTargetX + AnchorMoves[Direction].X * Distance);
    AnchorTargetY = Saturated(AnchorTargetY + AnchorMoves[Direction].Y * Distance);
  }
  SetAnchorStep(Speed);
}

void TLcfgParty::ResetView(int32_t Speed) {
  AnchorTargetX = HomeAnchorX;
  AnchorTargetY = HomeAnchorY;
  SetAnchorStep(Speed);
}

// The slower of the two axes decides: 48 left across and 200 down at a step of 16 take max(3, 13)
// = 13 frames.
int32_t TLcfgParty::ViewFramesLeft() const {
  return std::max(FramesFor(int64_t(AnchorTargetX) - AnchorX, AnchorStep),
                  FramesFor(int64_t(AnchorTargetY) - AnchorY, AnchorStep));
}

// ---- Vehicles ------------------------------------------------------------------------------------

TLcfgShip* TLcfgParty::Vehicle(const TMapWorld& World) const {
  // VehicleKind 0 (on foot) or any unknown kind gives null.
  switch (EVehicleKind(VehicleKind)) {
    case EVehicleKind::Boat: return &World.State.Boat;
    case EVehicleKind::Ship: return &World.State.Ship;
    case EVehicleKind::Airship: return &World.State.Airship;
    default: return nullptr;
  }
}

bool TLcfgParty::InAirship() const { return EVehicleKind(VehicleKind) == EVehicleKind::Airship; }

bool TLcfgParty::CanMove(TMapWorld& World, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  // Aboard, the ridden vehicle's passability rules apply instead of the character's.
  if (Aboard)
    if (TLcfgShip* Ridden = Vehicle(World)) return Ridden->CanMove(World, FromX, FromY, ToX, ToY);
  return TLcfgCharacter::CanMove(World, FromX, FromY, ToX, ToY);
}

void TLcfgParty::SetGraphic(TMapWorld& World, const std::string& Name, int32_t Index) {
  // While riding, the graphic goes to the vehicle as an override, and the character's own stays as
  // it was.
  TLcfgShip* Ridden = Aboard ? Vehicle(World) : nullptr;
  if (!Ridden) {
    TLcfgCharacter::SetGraphic(World, Name, Index);
    return;
  }
  if (!Name.empty()) World.Services.LoadCharSet(Name);
  Ridden->SetGraphicOverride(Name, Index);
}

void TLcfgParty::PlayReturnMusic(TMapWorld& World) {
  // The stored music itself loses its fade-in, so riding's music ends at once and the earlier one
  // starts without fading.
  TLcfMusic& Music = World.System().VehicleReturnMusic;
  Music.FadeIn = 0;
  World.Services.PlayMusic(Music);
}

// Tried in order: start landing the airship, step off a boat or ship, take off in an airship on
// the player's tile, step onto a boat or ship ahead. True when one of them started; the caller
// then skips the key triggers.
bool TLcfgParty::BoardOrAlight(TMapWorld& World) {
  TLcfgMap& Map = World.Map();
  TLcfgSystem& System = World.System();
  // A diagonal facing reaches the tile the sprite looks at.
  const int32_t Dir = Direction < RowCount ? Direction : ShownRow();
  const int32_t HereX = Map.WrapX(X), HereY = Map.WrapY(Y);
  int32_t AheadX = HereX, AheadY = HereY;
  StepFrom(Dir, AheadX, AheadY);
  AheadX = Map.WrapX(AheadX);
  AheadY = Map.WrapY(AheadY);
  TLcfgShip* Ridden = Aboard ? Vehicle(World) : nullptr;
  if (Ridden && InAirship()) {
    // A landing already under way, or a take-off not finished, refuses.
    if (Ridden->RiseCount > 0 || Ridden->SinkCount > 0) return false;
    SpriteDirection = FacingLeft;
    // Landing itself happens in UpdateAirship once the sink count runs down, 32 frames later.
    Ridden->SinkCount = FlightCount;
    return true;
  }
  if (Ridden) {
    // The tile ahead must be enterable from this side and hold no active event on the player's
    // level.
    if (!Map.IsPassable(AheadX, AheadY, Id, EnteringSides[Dir]) || HasActiveEventAt(World, AheadX, AheadY, true))
      return false;
    Ridden->FaceLeft();
    Aboard = 0;
    Alighting = 1;
    MoveSpeed = FootSpeed;
    // The way was checked just above, so Move is let through for this one step; Through then
    // returns to what the route set.
    Through = 1;
    Move(World, Dir);
    Through = RouteThrough;
    VehicleKind = 0;
    PlayReturnMusic(World);
    return true;
  }
  TLcfgShip& Airship = World.State.Airship;
  // Both the player and the airship must stand still on the same tile.
  if (Airship.MapId == MapId && IsOnSameTile(Airship) && StepRemain <= 0 && Airship.StepRemain <= 0) {
    VehicleKind = int32_t(EVehicleKind::Airship);
    Aboard = 1;
    SpriteDirection = FacingLeft;
    Airship.RiseCount = FlightCount;
    Flying = Airship.Flying = 1;
    // FootSpeed keeps the walking speed for when the ride ends.
    FootSpeed = MoveSpeed;
    MoveSpeed = Airship.MoveSpeed;
    // The music now playing is kept so PlayReturnMusic can bring it back.
    System.VehicleReturnMusic = System.CurrentMusic;
    World.Services.PlayMusic(System.GetSystemMusic(TLcfgSystem::EMusicSlot::Airship));
    return true;
  }
  // Boarding a boat or ship first needs the player's own tile to be left through this side.
  if (!Map.IsPassable(HereX, HereY, Id, LeavingSides[Dir])) return false;
  TLcfgSystem::EMusicSlot Music;
  if (VehicleStandsAt(World, World.State.Boat, AheadX, AheadY)) {
    VehicleKind = int32_t(EVehicleKind::Boat);
    Music = TLcfgSystem::EMusicSlot::Boat;
  } else if (VehicleStandsAt(World, World.State.Ship, AheadX, AheadY)) {
    VehicleKind = int32_t(EVehicleKind::Ship);
    Music = TLcfgSystem::EMusicSlot::Ship;
  } else {
    return false;
  }
  Through = 1;
  Move(World, Dir);
  // Hidden keeps its passing through after the step.
  Through = Hidden || RouteThrough;
  // Aboard is set by Update once the step onto the vehicle ends.
  Boarding = 1;
  FootSpeed = MoveSpeed;
  System.VehicleReturnMusic = System.CurrentMusic;
  World.Services.PlayMusic(System.GetSystemMusic(Music));
  return true;
}

// Ends any ride at once, without a step, and drops a landing under way.
void TLcfgParty::LeaveVehicle(TMapWorld& World) {
  if (!Aboard) return;
  TLcfgShip& Airship = World.State.Airship;
  Airship.SinkCount = 0;
  Aboard = 0;
  if (TLcfgShip* Ridden = Vehicle(World)) Ridden->FaceLeft();
  VehicleKind = 0;
  MoveSpeed = FootSpeed;
  Flying = Airship.Flying = 0;
  PlayReturnMusic(World);
}

// True while the airship is rising or sinking, and then the frame goes to that alone. Counts below
// 0 from a save become 0; rising is dealt with before sinking.
bool TLcfgParty::UpdateAirship(TMapWorld& World) {
  if (!Flying) return false;
  // Flying without the airship under the player (a damaged save): back on the ground.
  if (!InAirship()) {
    Flying = 0;
    return false;
  }
  TLcfgShip& Airship = World.State.Airship;
  Airship.RiseCount = std::max(Airship.RiseCount, 0);
  Airship.SinkCount = std::max(Airship.SinkCount, 0);
  if (Airship.RiseCount >= 1) {
    // From 256 a count drops by 8 a frame: 32 frames to 0.
    Airship.RiseCount = Dropped(Airship.RiseCount);
    return true;
  }
  if (Airship.SinkCount < 1) return false;
  Airship.SinkCount = Dropped(Airship.SinkCount);
  if (Airship.SinkCount > 0) return true;
  // When the sink count reaches 0 on ground the airship cannot land on, it rises again for another
  // full 256.
  if (CanLandHere(World))
    Land(World);
  else
    Airship.RiseCount = FlightCount;
  return true;
}

void TLcfgParty::Land(TMapWorld& World) {
  TLcfgShip& Airship = World.State.Airship;
  Aboard = 0;
  SpriteDirection = FacingDown;
  VehicleKind = 0;
  MoveSpeed = FootSpeed;
  Flying = Airship.Flying = 0;
  Airship.FaceLeft();
  PlayReturnMusic(World);
}

bool TLcfgParty::CanLandHere(TMapWorld& World) const {
  const TLcfgMap& Map = World.Map();
  if (!Map.ChipSet) return false;
  // A terrain that forbids landing refuses; no terrain record does not.
  if (const TLcfGroundItem* Terrain = TerrainUnder(World, *this); Terrain && !Terrain->AirshipLand) return false;
  const int32_t HereX = Map.WrapX(X), HereY = Map.WrapY(Y);
  if (HasActiveEventAt(World, HereX, HereY, false)) return false;
  if (VehicleStandsAt(World, World.State.Boat, HereX, HereY) || VehicleStandsAt(World, World.State.Ship, HereX, HereY))
    return false;
  // Landing needs a free tile: no active event on any layer, no boat or ship, and both tiles with
  // a side bit.
  return (Map.ChipSet->UpperFlagsOf(Map.UpperTileAt(HereX, HereY)) & SideBits) &&
         (Map.ChipSet->LowerFlagsOf(Map.LowerTileAt(HereX, HereY)) & SideBits);
}

// ---- Steps ------------------------------------------------------------------------------------------

void TLcfgParty::Move(TMapWorld& World, int32_t Dir) {
  // A step under way is never replaced.
  if (StepRemain > 0) return;
  TLcfgCharacter::Move(World, Dir);
  // Terrain applies once per step begun, and never while in the airship.
  if (StepRemain > 0 && !InAirship()) TakeTerrainEffect(World);
}

void TLcfgParty::TakeTerrainEffect(TMapWorld& World) {
  const TLcfGroundItem* Terrain = TerrainUnder(World, *this);
  if (!Terrain || Terrain->StepDamage == 0) return;
  const int32_t Damage = Terrain->StepDamage;
  const TUnitWorld Units{World.State, World.Random};
  for (const uint16_t MemberId : World.State.Party.Members) {
    TLcfgPlayerItem* Actor = World.State.Actors.Find(MemberId);
    if (!Actor || Actor->Hp <= 0) continue;
    // A negative damage heals by its size: -5 gives each living member 5 HP.
    if (Damage < 0) {
      Actor->GainHp(World.Database, Saturated(-int64_t(Damage)));
    } else if (!Actor->Has(World.Database, FlagNoTerrainDamage)) {
      Actor->LoseHp(Units, Damage, false);
      World.State.Screen.FlashScreen(DamageFlashRed, DamageFlashGreen, DamageFlashBlue, DamageFlashLevel,
                                     DamageFlashFrames);
    }
  }
}

void TLcfgParty::AdvanceStep(TMapWorld& World, int32_t Amount) {
  // Read before the base advance, which changes StepRemain, Jumping and the position.
  const bool WasStepping = StepRemain > 0;
  const bool WasJumping = Jumping;
  const int32_t ExtentX = Saturated(int64_t(X) - JumpStartX), ExtentY = Saturated(int64_t(Y) - JumpStartY);
  TLcfgCharacter::AdvanceStep(World, Amount);
  if (ViewFollows) FollowStepWithView(World, WasJumping, ExtentX, ExtentY, Amount);
  // Touch triggers fire on the tile where a step ends, but not while a forced route is running.
  if (!RouteActive && WasStepping && StepRemain == 0) {
    TriggerHere(World, TriggerPlayerTouch, false);
    TriggerHere(World, TriggerEventTouch, false);
  }
}

void TLcfgParty::FollowStepWithView(TMapWorld& World, bool WasJumping, int32_t ExtentX, int32_t ExtentY,
                                    int32_t Amount) {
  TLcfgMap& Map = World.Map();
  // H and V are the player's offset from the anchor in view units: positive when the player is
  // right of it or below it.
  int64_t H = int64_t(X) * TileUnits - Map.ScrollX - AnchorX;
  int64_t V = int64_t(Y) * TileUnits - Map.ScrollY - AnchorY;
  // On a looping map the player's nearer copy decides.
  const int64_t Width = int64_t(Map.Width()) * TileUnits, Height = int64_t(Map.Height()) * TileUnits;
  // Brought into -Width/2 .. Width/2 - 1: with Width 100 an offset of 70 gives ((120 % 100) + 100)
  // % 100 - 50 = -30.
  if (Map.LoopsHorizontally() && Width > 0) H = ((H + Width / 2) % Width + Width) % Width - Width / 2;
  if (Map.LoopsVertically() && Height > 0) V = ((V + Height / 2) % Height + Height) % Height - Height / 2;
  // A jump scrolls by Amount times its extent on each axis, whatever the anchor.
  if (WasJumping) {
    const int32_t ByX = Saturated(int64_t(Amount) * std::llabs(ExtentX));
    const int32_t ByY = Saturated(int64_t(Amount) * std::llabs(ExtentY));
    if (ExtentX > 0) Map.ScrollRight(ByX);
    if (ExtentX < 0) Map.ScrollLeft(ByX);
    if (ExtentY > 0) Map.ScrollDown(ByY);
    if (ExtentY < 0) Map.ScrollUp(ByY);
    return;
  }
  const TTileStep Step = TileStep(MoveDirection());
  // A step scrolls only along its direction and only once the player is past the anchor on that
  // side.
  if (Step.X > 0 && H > 0) Map.ScrollRight(Amount);
  if (Step.X < 0 && H < 0) Map.ScrollLeft(Amount);
  if (Step.Y > 0 && V > 0) Map.ScrollDown(Amount);
  if (Step.Y < 0 && V < 0) Map.ScrollUp(Amount);
}

// ---- Triggers -------------------------------------------------------------------------------------

bool TLcfgParty::StartEvents(TMapWorld& World, int32_t TileX, int32_t TileY, bool OnLevel, uint8_t Trigger,
                             bool ByKey) {
  bool Started = false;
  TLcfgEvent& Events = World.Map().Events;
  for (size_t I = 0; I < Events.Count(); ++I) {
    TLcfgEventItem& Event = *Events.Items(I);
    if (!Event.Active || !Event.Page || Event.X != TileX || Event.Y != TileY) continue;
    // OnLevel must match exactly: true takes only layer 1, false only the other layers.
    if ((Event.Layer == 1) != OnLevel || Event.PageTrigger() != Trigger) continue;
    // A started event clears a pending encounter.
    EncounterRequested = 0;
    Event.Start(World);
    Event.StartedByKey = ByKey;
    Started = true;
  }
  return Started;
}

void TLcfgParty::TriggerHere(TMapWorld& World, uint8_t Trigger, bool ByKey) {
  if (InAirship()) return;
  const TLcfgMap& Map = World.Map();
  // Events on the player's own tile are only those off the player's level.
  StartEvents(World, Map.WrapX(X), Map.WrapY(Y), false, Trigger, ByKey);
}

void TLcfgParty::TriggerAhead(TMapWorld& World, uint8_t Trigger, bool ByKey) {
  if (InAirship()) return;
  // The decision key reaches across a counter, and across up to three counters in a row.
  constexpr int32_t Reach = 4;
  const TLcfgMap& Map = World.Map();
  int32_t TileX = Map.WrapX(X), TileY = Map.WrapY(Y);
  // Each tile ahead is tried in turn; only the key trigger goes on, and only past a counter tile
  // with no event started, so counters on tiles 1..3 let tile 4 be reached.
  for (int32_t Tiles = 0; Tiles < Reach; ++Tiles) {
    StepFrom(MoveDirection(), TileX, TileY);
    TileX = Map.WrapX(TileX);
    TileY = Map.WrapY(TileY);
    if (StartEvents(World, TileX, TileY, true, Trigger, ByKey) || Trigger != TriggerKey) return;
    if (!Map.ChipSet || !(Map.ChipSet->UpperFlagsOf(Map.UpperTileAt(TileX, TileY)) & ChipCounter)) return;
  }
}

// ---- Once a frame --------------------------------------------------------------------------------------

void TLcfgParty::UpdateSelfMovement(TMapWorld& World) {
  // A rising or sinking airship takes the whole frame, and a forced route runs before input.
  if (UpdateAirship(World)) return;
  RunMoveRoute(World, MoveRoute, RouteIndex, true);
  // Any menu request made while an event runs is dropped rather than kept for later.
  if (World.InterpreterBusy()) {
    MenuRequested = 0;
    return;
  }
  if (Running || RouteActive || World.MessageWindowExists) return;
  // A pending encounter comes before the menu; when no troop may appear, the frame goes on as
  // usual.
  if (EncounterRequested) {
    MenuRequested = 0;
    if (StartEncounter(World)) return;
  }
  TLcfgSystem& System = World.System();
  if (MenuRequested) {
    MenuRequested = 0;
    System.SceneId = MenuScene;
    ResetPattern();
    World.Services.PlaySystemSound(ESystemSound::Decision);
    return;
  }
  // Touch events under the player may start even while standing still; any such start ends the
  // frame.
  TriggerHere(World, TriggerEventTouch, false);
  if (AnyEventWaiting(World)) return;
  const TMapInput& Input = World.Input;
  // In test play, holding Ctrl walks through everything for this move only.
  Through = RouteThrough || (World.TestPlayMode && Input.CtrlHeld);
  const int32_t Dir = DirectionOfDir4(Input.Dir4);
  if (Dir >= 0) Move(World, Dir);
  Through = RouteThrough;
  // A step begun counts toward the party, applies step effects to each member and may roll an
  // encounter.
  if (StepRemain > 0) {
    World.State.Party.CountStep();
    const TUnitWorld Units{World.State, World.Random};
    for (const uint16_t MemberId : World.State.Party.Members)
      if (TLcfgPlayerItem* Actor = World.State.Actors.Find(MemberId)) Actor->ApplyStepEffects(Units);
    RollEncounter(World);
    return;
  }
  // A held direction that gave no step touches what blocked it.
  if (Dir >= 0) {
    TriggerAhead(World, TriggerPlayerTouch, false);
    TriggerAhead(World, TriggerEventTouch, false);
  }
  if (Input.DecisionPressed && !BoardOrAlight(World)) {
    TriggerAhead(World, TriggerPlayerTouch, true);
    TriggerAhead(World, TriggerEventTouch, true);
    TriggerHere(World, TriggerKey, true);
    TriggerAhead(World, TriggerKey, true);
  }
}

void TLcfgParty::Update(TMapWorld& World) {
  // Updated guards against a second update in the same frame.
  if (!Active || Updated) return;
  // A save may name a vehicle that does not exist: the player goes on foot.
  if ((Aboard || Boarding) && !Vehicle(World)) {
    Aboard = Boarding = 0;
    VehicleKind = 0;
  }
  TLcfgCharacter::Update(World);
  if (Boarding && StepRemain <= 0) {
    Boarding = 0;
    Aboard = 1;
    SpriteDirection = FacingLeft;
    // The airship's speed was already taken at take-off; a boat or ship gives its speed only once
    // the step onto it ends.
    if (const TLcfgShip* Ridden = Vehicle(World); Ridden && !InAirship()) MoveSpeed = Ridden->MoveSpeed;
  }
  if (Alighting && StepRemain <= 0) Alighting = 0;
  if (Aboard)
    if (TLcfgShip* Ridden = Vehicle(World)) Ridden->FollowPlayer(*this);
  MoveAnchors(World);
  const TLcfgSystem& System = World.System();
  // The request waits until UpdateSelfMovement finds the player free.
  if (World.Input.CancelPressed && System.MenuAllowed && !World.MessageWindowExists && !World.InterpreterBusy())
    MenuRequested = 1;
}

namespace {

// One axis of the anchor toward its target. The view moves against the anchor; when it cannot
// (the map's edge) the anchor stays, so the target is tried again next frame.
template <class TScroll>
void MoveAnchor(int32_t& Anchor, int32_t Target, int32_t Step, TScroll&& Scroll) {
  // Each frame covers the remaining distance or the step, whichever is less (a step below 1 counts
  // as 1): anchor 160, target 100, step 16 scrolls the map right by 16 and leaves the anchor at
  // 144.
  if (Anchor == Target) return;
  const int64_t Distance = std::min<int64_t>(std::llabs(int64_t(Target) - Anchor), std::max(Step, 1));
  const int32_t D = int32_t(Distance);
  const bool Toward = Target < Anchor;
  if (Scroll(Toward, D)) Anchor = int32_t(Toward ? Anchor - Distance : Anchor + Distance);
}

}  // namespace

void TLcfgParty::MoveAnchors(TMapWorld& World) {
  TLcfgMap& Map = World.Map();
  MoveAnchor(AnchorX, AnchorTargetX, AnchorStep,
             [&](bool Decrease, int32_t D) { return Decrease ? Map.ScrollRight(D) : Map.ScrollLeft(D); });
  MoveAnchor(AnchorY, AnchorTargetY, AnchorStep,
             [&](bool Decrease, int32_t D) { return Decrease ? Map.ScrollDown(D) : Map.ScrollUp(D); });
}

// ---- Encounters -----------------------------------------------------------------------------------------

void TLcfgParty::RollEncounter(TMapWorld& World) {
  // No encounters while walking through in test play or while flying.
  if ((World.TestPlayMode && World.Input.CtrlHeld) || Flying) return;
  const int32_t Steps = World.Map().EncounterStepsInUse(World.MapTree);
  if (Steps <= 0) return;
  const TLcfGroundItem* Terrain = TerrainUnder(World, *this);
  // Without a terrain record the rate is 100: the count grows by 100 a step and the chance keeps
  // its band value.
  const int32_t Rate = Terrain ? Terrain->EncounterRate : 100;
  EncounterCount = Saturated(int64_t(EncounterCount) + Rate);
  // Rate 100 at a chance of 0.02 gives a threshold of 20, so an encounter follows a roll under 20.
  const double Threshold = Rate * EncounterChance(EncounterCount, Steps) / 100 * EncounterDie;
  if (Threshold > World.Random.Next(EncounterDie)) {
    EncounterCount = 0;
    EncounterRequested = 1;
  }
}

bool TLcfgParty::StartEncounter(TMapWorld& World) {
  EncounterRequested = 0;
  const TLcfgMap& Map = World.Map();
  const int32_t Terrain = TerrainId(World);
  const TLcfDataBase& Database = World.Database;
  // A troop the database lacks cannot be fought; it is no candidate.
  const auto MayAppear = [&Database](int32_t TroopId, int32_t TerrainId) {
    const TLcfMonGroupItem* Troop = Database.Troops.Find(TroopId);
    return Troop && Troop->InTerrainSet(TerrainId);
  };
  const std::vector<int32_t> Troops =
      World.MapTree.CandidateTroops(MapId, Map.WrapX(X), Map.WrapY(Y), Terrain, MayAppear);
  if (Troops.empty()) return false;
  TBattleRequest Request;
  // One candidate troop at random; none means no battle and the request is dropped.
  Request.TroopId = Troops[size_t(World.Random.Next(int32_t(Troops.size())))];
  TLcfgSystem& System = World.System();
  // The system's backdrop, when set, wins over the terrain's.
  if (!System.BattleBackdrop.empty())
    Request.BackdropName = System.BattleBackdrop;
  else if (const TLcfGroundItem* Ground = TerrainUnder(World, *this))
    Request.BackdropName = Ground->Backdrop;
  Request.Preemptive = World.Random.Next(PreemptiveChance) == 0;
  World.Services.StartBattle(Request);
  System.SceneId = BattleScene;
  return true;
}

// ---- Map changes ----------------------------------------------------------------------------------------

void TLcfgParty::MoveTo(TMapWorld& World, int32_t NewMapId, int32_t NewX, int32_t NewY) {
  // Kept before the base move changes MapId.
  const int32_t OldMapId = MapId;
  TLcfgCharacter::MoveTo(World, NewMapId, NewX, NewY);
  EncounterCount = 0;
  MenuRequested = 0;
  if (TLcfgShip* Ridden = Vehicle(World)) Ridden->MoveTo(World, NewMapId, NewX, NewY);
  TLcfgMap& Map = World.Map();
  // On the same map only the scroll is set again from the player's tile less the anchor; a new map
  // is entered and its settings applied.
  if (OldMapId == NewMapId) {
    Map.SetScrollX(Saturated(int64_t(Map.WrapX(X)) * TileUnits - AnchorX));
    Map.SetScrollY(Saturated(int64_t(Map.WrapY(Y)) * TileUnits - AnchorY));
    Map.PlacePanorama();
  } else {
    ResetPattern();
    Map.Enter(World, true);
    SettleMapSettings(World);
  }
  RefreshSprite(World);
}

void TLcfgParty::SettleMapSettings(TMapWorld& World) {
  const TLcfMapTree& Tree = World.MapTree;
  TLcfgSystem& System = World.System();
  // Only a map whose resolved music mode is its own changes music; while riding, it replaces the
  // music to return to rather than the vehicle's.
  if (const TLcfMapTreeItem* Item = Tree.ResolveMusic(MapId); Item && Item->MusicMode == MusicPlayOwn) {
    if (Aboard)
      System.VehicleReturnMusic = Item->Music;
    else
      World.Services.PlayMusic(Item->Music);
  }
  constexpr struct {
    EMapFlagKind Kind;
    uint8_t TLcfgSystem::*Flag;
  } Permissions[] = {
      {EMapFlagKind::Teleport, &TLcfgSystem::TeleportAllowed},
      {EMapFlagKind::Escape, &TLcfgSystem::EscapeAllowed},
      {EMapFlagKind::Save, &TLcfgSystem::SaveAllowed},
  };
  for (const auto& Permission : Permissions)
    if (const std::optional<bool> Allowed = Tree.ResolveFlag(MapId, Permission.Kind)) System.*Permission.Flag = *Allowed;
  if (const TLcfMapTreeItem* Item = Tree.ResolveBackdrop(MapId)) {
    // Any resolved backdrop setting clears the system's backdrop, and only an own backdrop sets a
    // new one.
    System.BattleBackdrop.clear();
    if (Item->BackdropMode == BackdropOwn) System.BattleBackdrop = Item->Backdrop;
  }
}

void TLcfgParty::RefreshSprite(const TMapWorld& World) {
  // Cleared first, so a leader that cannot be found leaves the player with no sprite.
  CharSetName.clear();
  CharSetIndex = 0;
  Transparency = 0;
  const int32_t Leader = World.State.Party.MemberId(0);
  const TLcfgPlayerItem* Actor = World.State.Actors.Find(Leader);
  // An actor the database no longer has shows nothing rather than ending the game.
  if (Actor && (!Actor->CharSetOverride.Name.empty() || World.Database.Actors.Find(Leader))) {
    const TLcfgPlayerItem::TCharSet Sprite = Actor->GetCharSet(World.Database);
    CharSetName = Sprite.Name;
    CharSetIndex = Sprite.Index;
    Transparency = Sprite.Transparency;
  }
}
