/*
 * Holds a vehicle's save record and its movement and animation rules on top of the character. A
 * schema of save chunks and a trait table, indexed by kind, work together: the table gives each
 * kind its speed, start place, terrain flag and database sprite. The constructor, Clear,
 * LoadFromStream, SetGraphicOverride and RefreshGraphic all end in ShowGraphicInUse, so
 * CharSetName and CharSetIndex always mirror the override or, when GraphicName is empty, the
 * database sprite. CanMove tests bounds, then Through, then characters in the way (not for the
 * airship), then terrain, then the upper tile (not for the airship).
 */
#include "state/LGD_Ship.h"

#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/MapWorld.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using F = TFieldMaker<TLcfgShip>;
using S = TLcfgShip;

// The kind is the object's own: it is written with the record and skipped when read, so a
// damaged save cannot turn the boat into an airship.
constexpr TFieldDesc KindChunk() {
  TFieldDesc D = F::Base(101, "Kind", EFieldKind::Integer);
  // The chunk is written only when Kind differs from the descriptor's IntDefault.
  D.Write = [](const TCatalogBaseItem& B, const TFieldDesc& D, TByteWriter& Out) {
    const int32_t Kind = static_cast<const S&>(B).Kind;
    if (Kind != D.IntDefault) CatalogDetail::WriteIntChunk(Out, D.Id, Kind);
  };
  return D;
}

constexpr TFieldDesc ShipChunks[] = {
    KindChunk(),
    F::Int<&S::RiseCount>(106, "RiseCount"),
    F::Int<&S::SinkCount>(107, "SinkCount"),
    F::Text<&S::GraphicName>(111, "GraphicName").OmitEmpty(),
    F::Int<&S::GraphicIndex>(112, "GraphicIndex"),
};
constexpr auto ShipFields = CharacterTable(ShipChunks);
// A build-time check: a new field whose id is lower than the one before it fails to compile.
static_assert(AscendingIds(ShipFields));

// Pointers to members let one code path pick, per kind, which start place, terrain flag and system
// sprite it reads.
struct TVehicleTraits {
  int32_t MoveSpeed;
  TLcfMapStartPosition::TPlace TLcfMapStartPosition::*Start;
  bool TLcfGroundItem::*Passes;  // the terrain flag that lets this vehicle onto a tile
  std::string TLcfSystem::*Sprite;
  int32_t TLcfSystem::*SpriteIndex;
};
// By kind 1..3.
constexpr TVehicleTraits VehicleTraits[] = {
    {4, &TLcfMapStartPosition::Boat, &TLcfGroundItem::BoatPass, &TLcfSystem::BoatSprite, &TLcfSystem::BoatIndex},
    {4, &TLcfMapStartPosition::Ship, &TLcfGroundItem::ShipPass, &TLcfSystem::ShipSprite, &TLcfSystem::ShipIndex},
    {5, &TLcfMapStartPosition::Airship, &TLcfGroundItem::AirshipPass, &TLcfSystem::AirshipSprite,
     &TLcfSystem::AirshipIndex},
};
// Valid only for kinds 1..3, which the constructor enforces and the const Kind keeps. For example,
// Ship (2) reads VehicleTraits[1], speed 4.
const TVehicleTraits& TraitsOf(int32_t Kind) { return VehicleTraits[size_t(Kind) - 1]; }

// Direction 3 is the left facing, the same value FaceLeft sets.
constexpr uint8_t FacingLeft = 3;
// Frames between the patterns of a vehicle's rocking, stepping and standing.
constexpr int32_t SteppingFrames = 11, StandingFrames = 15;
// Patterns cycle 0..3.
constexpr int32_t PatternCount = 4;

}  // namespace

const TRecordSchema TLcfgShip::Fields{"TLcfgShip", ShipFields};

// Database_ is a reference, so the database must outlive the vehicle.
TLcfgShip::TLcfgShip(EVehicleKind Vehicle, const TLcfDataBase& GameData) : Kind(int32_t(Vehicle)), Database_(GameData) {
  // Checked before Clear, because Clear indexes the trait table with Kind - 1 and any other kind
  // would read outside it.
  if (Kind < 1 || size_t(Kind) > std::size(VehicleTraits)) throw std::invalid_argument("not a vehicle kind");
  // The qualified call runs this class's Clear without virtual dispatch.
  TLcfgShip::Clear();
}

void TLcfgShip::Clear() {
  TLcfgCharacter::Clear();
  // Set after the base reset, so the kind's speed replaces whatever speed the base Clear left.
  MoveSpeed = TraitsOf(Kind).MoveSpeed;
  Direction = SpriteDirection = FacingLeft;
  // Brings CharSetName and CharSetIndex back in line with the sprite in use after the reset.
  ShowGraphicInUse();
}

bool TLcfgShip::CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const {
  // Any party passes through; every other character goes to the base rule.
  if (dynamic_cast<const TLcfgParty*>(&Other)) return false;
  return TLcfgCharacter::CollidesWith(Other, BlockAsTile);
}

void TLcfgShip::LoadFromStream(TByteReader& Stream) {
  TLcfgCharacter::LoadFromStream(Stream);
  // Replaces the CharSetName and CharSetIndex left by the base load with the sprite in use.
  ShowGraphicInUse();
}

const std::string& TLcfgShip::GraphicNameInUse() const {
  return GraphicName.empty() ? Database_.System.*TraitsOf(Kind).Sprite : GraphicName;
}

int32_t TLcfgShip::GraphicIndexInUse() const {
  // The index follows the name: with GraphicName empty, the database index is used even if
  // GraphicIndex is not 0.
  return GraphicName.empty() ? Database_.System.*TraitsOf(Kind).SpriteIndex : GraphicIndex;
}

void TLcfgShip::SetGraphicOverride(const std::string& Name, int32_t Index) {
  const TVehicleTraits& Traits = TraitsOf(Kind);
  // Choosing the database's own sprite stores no override, so GraphicName stays empty and the
  // sprite in use keeps following the database.
  if (Name == Database_.System.*Traits.Sprite && Index == Database_.System.*Traits.SpriteIndex) {
    GraphicName.clear();
    GraphicIndex = 0;
  } else {
    GraphicName = Name;
    GraphicIndex = Index;
  }
  ShowGraphicInUse();
}

void TLcfgShip::ShowGraphicInUse() {
  CharSetName = GraphicNameInUse();
  CharSetIndex = GraphicIndexInUse();
}

void TLcfgShip::PlaceAtStart(const TLcfMapTree& MapTree) {
  const TLcfMapStartPosition::TPlace& Start = MapTree.StartingPoint.*TraitsOf(Kind).Start;
  MapId = Start.MapId;
  X = Start.X;
  Y = Start.Y;
}

bool TLcfgShip::IsOnScreen(const TMapWorld& World) const {
  // On any other map the vehicle is off screen, whatever its coordinates.
  return MapId == World.Player().MapId && TLcfgCharacter::IsOnScreen(World);
}

bool TLcfgShip::CanMove(TMapWorld& World, int32_t, int32_t, int32_t ToX, int32_t ToY) {
  TLcfgMap& Map = World.Map();
  // Being outside the map blocks even a vehicle with Through set.
  if (!Map.IsInside(ToX, ToY)) return false;
  if (Through) return true;
  // Wrapped first, so the comparison with other characters' coordinates uses the same tile
  // numbering.
  ToX = Map.WrapX(ToX);
  ToY = Map.WrapY(ToY);
  const bool Airship = VehicleKind() == EVehicleKind::Airship;
  if (!Airship) {
    const int32_t Count = Map.CharacterCount();
    for (int32_t I = 0; I < Count; ++I) {
      TLcfgCharacter* Other = Map.CharacterAt(I);
      if (!Other || Other == this || Other->X != ToX || Other->Y != ToY) continue;
      // One that steps away this frame makes room first.
      Other->Update(World);
      // Checked again after the update. The party never blocks, because CollidesWith excludes it.
      if (Other->X == ToX && Other->Y == ToY && CollidesWith(*Other, false)) return false;
    }
  }
  // Without a chipset there is no terrain to consult, so every move is refused.
  if (!Map.ChipSet) return false;
  // A tile outside the chipset's tables has no terrain: a default one decides.
  static const TLcfGroundItem NoTerrain;
  const int32_t TerrainId = Map.ChipSet->TerrainOf(Map.LowerTileAt(ToX, ToY));
  // A terrain id of 0 or below, or one missing from the database, falls back to NoTerrain.
  const TLcfGroundItem* Found = TerrainId > 0 ? World.Database.Terrains.Find(TerrainId) : nullptr;
  const TLcfGroundItem& Terrain = Found ? *Found : NoTerrain;
  // The member pointer picks BoatPass, ShipPass or AirshipPass for this kind.
  if (!(Terrain.*TraitsOf(Kind).Passes)) return false;
  if (Airship) return true;
  // Water is open to a boat or ship where its upper tile lies above the characters, as an
  // empty upper tile does; a tile-graphic event below the player drawn level with them blocks.
  int32_t Upper = Map.UpperTileAt(ToX, ToY);
  const int32_t EventTile = Map.BelowTileEventAt(ToX, ToY, Id);
  // For example, an upper tile carrying AboveFlag and an event tile 5 without it give Upper = 5,
  // and the move is refused.
  if (EventTile > 0 && !(Map.ChipSet->UpperFlagsOf(EventTile) & TLcfgMap::AboveFlag)) Upper = EventTile;
  return (Map.ChipSet->UpperFlagsOf(Upper) & TLcfgMap::AboveFlag) != 0;
}

void TLcfgShip::UpdateAnimation() {
  if (VehicleKind() == EVehicleKind::Airship && !Flying) {
    // A landed airship keeps pattern 1, and AnimCount is left as it was.
    Pattern = 1;
    return;
  }
  // Saturates rather than overflowing when the counter is never reset.
  if (AnimCount < std::numeric_limits<int32_t>::max()) ++AnimCount;
  // A standing vehicle advances its pattern after 16 frames and a moving one after 12.
  if (AnimCount > (StopCount == 0 ? SteppingFrames : StandingFrames)) {
    // Also normalises a negative Pattern: 3 gives 0, 1 gives 2, and -1 gives (-1 + 4 + 1) % 4 = 0.
    Pattern = ((Pattern % PatternCount) + PatternCount + 1) % PatternCount;
    AnimCount = 0;
  }
  // A jump overrides the rocking, holding pattern 1 with the counter reset.
  if (Jumping) {
    Pattern = 1;
    AnimCount = 0;
  }
}

void TLcfgShip::FollowPlayer(const TLcfgCharacter& Player) {
  Updated = 1;
  MapId = Player.MapId;
  X = Player.X;
  Y = Player.Y;
  Direction = Player.Direction;
  SpriteDirection = Player.SpriteDirection;
  // Copying StepRemain keeps the vehicle in step with a player who is mid-step.
  StepRemain = Player.StepRemain;
  // A jump carries the vehicle along the same arc.
  Jumping = Player.Jumping;
  JumpStartX = Player.JumpStartX;
  JumpStartY = Player.JumpStartY;
  UpdateAnimation();
  CancelMoveRoute();
}

void TLcfgShip::RefreshGraphic(TMapWorld& World) {
  // An empty name in use loads nothing; the CharSet fields are still set.
  if (!GraphicNameInUse().empty()) World.Services.LoadCharSet(GraphicNameInUse());
  ShowGraphicInUse();
}
