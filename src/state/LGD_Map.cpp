#include "state/LGD_Map.h"

#include <algorithm>
#include <limits>

#include "state/LGD_Panorama.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/LGD_Party.h"
#include "state/LGD_Ship.h"
#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgMap>;
using M = TLcfgMap;

// Clear leaves the events: entering a map builds them.
constexpr TFieldDesc EventsChunk() {
  TFieldDesc D = F::List<&M::Events>(11, "Events");
  D.Clear = nullptr;
  return D;
}

template <std::array<uint8_t, TLcfgMap::ChipCount> TLcfgMap::*Table>
void ClearToIdentity(TCatalogBaseItem& B, const TFieldDesc&) {
  auto& Chips = static_cast<TLcfgMap&>(B).*Table;
  for (size_t I = 0; I < Chips.size(); ++I) Chips[I] = uint8_t(I);
}

template <std::array<uint8_t, TLcfgMap::ChipCount> TLcfgMap::*Table>
constexpr TFieldDesc SubstChunk(uint32_t Id, std::string_view Name) {
  return F::Fixed<Table>(Id, Name).Shown(EDataFormat::UInt8).ClearedBy(&ClearToIdentity<Table>);
}

constexpr TFieldDesc MapFields[] = {
    F::Int<&M::ScrollX>(1, "ScrollX"),
    F::Int<&M::ScrollY>(2, "ScrollY"),
    F::Int<&M::EncounterSteps>(3, "EncounterSteps", M::EncounterStepsOfMapTree),
    F::Int<&M::ChipSetId>(5, "ChipSetId"),
    EventsChunk(),
    SubstChunk<&M::LowerSubst>(21, "LowerSubst"),
    SubstChunk<&M::UpperSubst>(22, "UpperSubst"),
    F::Text<&M::PanoramaName>(32, "PanoramaName").OmitEmpty(),
    F::Flag<&M::PanoramaScrollH>(33, "PanoramaScrollH"),
    F::Flag<&M::PanoramaScrollV>(34, "PanoramaScrollV"),
    F::Flag<&M::PanoramaAutoH>(35, "PanoramaAutoH"),
    F::Int<&M::PanoramaSpeedH>(36, "PanoramaSpeedH"),
    F::Flag<&M::PanoramaAutoV>(37, "PanoramaAutoV"),
    F::Int<&M::PanoramaSpeedV>(38, "PanoramaSpeedV"),
};
static_assert(AscendingIds(MapFields));

int32_t Substituted(const std::array<uint8_t, TLcfgMap::ChipCount>& Chips, int32_t Base, int32_t TileId) {
  if (TileId < Base || TileId >= Base + int32_t(Chips.size())) return TileId;
  const uint8_t Chip = Chips[size_t(TileId - Base)];
  return Chip < Chips.size() ? Base + Chip : TileId;
}

bool IsChip(int32_t Chip) { return Chip >= 0 && Chip < int32_t(TLcfgMap::ChipCount); }

// Auto-tile shapes (tile id mod 50) whose edge lets a character through a lower-layer edge tile
// that no side bit opens.
constexpr bool OpenEdgeShapes[50] = {
    // 0..19
    false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false,
    // 20..39: 20, 21, 22, 23, 33..37
    true, true, true, true, false, false, false, false, false, false,
    false, false, false, true, true, true, true, true, false, false,
    // 40..49: 42, 43, 45, 46
    false, false, true, true, false, true, true, false, false, false,
};

constexpr int32_t NoSide = 4;
constexpr uint8_t SideBits = 0x0f;

// A true modulo: a coordinate far outside comes back in one step, never by a loop.
int32_t Modulo(int64_t Value, int64_t Size) {
  const int64_t Rest = Value % Size;
  return int32_t(Rest < 0 ? Rest + Size : Rest);
}

// The view is 20 x 15 tiles of 256 scroll units.
constexpr int64_t ViewWidth = 20 * 256, ViewHeight = 15 * 256;
constexpr int64_t TileUnits = 256;

// The scroll along one axis. A map smaller than the view on an axis that does not loop has no
// scroll that keeps the view on the map; it is centred there, and the field draws only the
// tiles inside it.
int32_t ScrollInRange(int64_t Value, int32_t Tiles, bool Loops, int64_t View) {
  const int64_t Whole = int64_t(Tiles) * TileUnits;
  if (Loops) return Whole > 0 ? Modulo(Value, Whole) : 0;
  const int64_t Largest = Whole - View;
  if (Largest < 0) return int32_t(Largest / 2);
  return int32_t(std::clamp<int64_t>(Value, 0, Largest));
}

// The scroll that shows tile Tile at Anchor (256ths of a tile) from the view's corner. A
// position far outside the map, as a damaged save may hold, still gives a scroll in range.
int32_t ScrollShowing(int32_t Tile, int32_t Anchor) {
  return int32_t(std::clamp<int64_t>(int64_t(Tile) * TileUnits - Anchor, INT32_MIN, INT32_MAX));
}

// The party leader's walking sprite: the actor's own while one is set, else the database's
// (a translucent actor at level 3). An empty party shows none.
void ShowLeaderSprite(const TMapWorld& World, TLcfgParty& Player) {
  Player.CharSetName.clear();
  Player.CharSetIndex = 0;
  Player.Transparency = 0;
  const int32_t Leader = World.State.Party.MemberId(0);
  const TLcfgPlayerItem* Saved = World.State.Actors.Find(Leader);
  if (Saved && !Saved->CharSetOverride.Name.empty()) {
    Player.CharSetName = Saved->CharSetOverride.Name;
    Player.CharSetIndex = Saved->CharSetOverride.Index;
    Player.Transparency = Saved->CharSetOverride.Transparency;
  } else if (const TLcfPlayerItem* Actor = World.Database.Actors.Find(Leader)) {
    constexpr int32_t Translucent = 3;
    Player.CharSetName = Actor->CharSetName;
    Player.CharSetIndex = Actor->CharSetIndex;
    Player.Transparency = Actor->CharSetTransparent ? Translucent : 0;
  }
}

// One runtime event per event of the unit, with its id, in the unit's order.
void BuildEvents(TLcfgEvent& Events, const TLcfMap& Unit, TMapWorld& World) {
  Events.Clear();
  for (size_t I = 0; I < Unit.Events.Count(); ++I) Events.GetOrCreate(Unit.Events.Items(I)->Id).Setup(World);
}

const TLcfMap& EmptyUnit() {
  static const TLcfMap Empty = [] {
    TLcfMap Map;
    Map.SetSize(0, 0);
    return Map;
  }();
  return Empty;
}

}  // namespace

const TRecordSchema TLcfgMap::Fields{"TLcfgMap", MapFields};

TLcfgMap::TLcfgMap() { ClearFields(*this); }

int32_t TLcfgMap::SubstitutedLowerTile(int32_t TileId) const { return Substituted(LowerSubst, LowerChipBase, TileId); }
int32_t TLcfgMap::SubstitutedUpperTile(int32_t TileId) const { return Substituted(UpperSubst, UpperChipBase, TileId); }

void TLcfgMap::SubstituteTile(int32_t Layer, int32_t Old, int32_t New) {
  if (!IsChip(Old) || !IsChip(New) || (Layer != 0 && Layer != 1)) return;
  auto& Chips = Layer == 0 ? LowerSubst : UpperSubst;
  std::replace(Chips.begin(), Chips.end(), uint8_t(Old), uint8_t(New));
}

const TLcfMap& TLcfgMap::Unit() const { return Unit_ ? *Unit_ : EmptyUnit(); }

void TLcfgMap::AttachCharacters(TLcfgParty& Player, TLcfgShip& Boat, TLcfgShip& Ship, TLcfgShip& Airship) {
  Player_ = &Player;
  Vehicles_ = {&Boat, &Ship, &Airship};
}

int32_t TLcfgMap::Width() const { return Unit().Width; }
int32_t TLcfgMap::Height() const { return Unit().Height; }
bool TLcfgMap::LoopsHorizontally() const { return Unit().LoopsX(); }
bool TLcfgMap::LoopsVertically() const { return Unit().LoopsY(); }

bool TLcfgMap::IsInside(int32_t X, int32_t Y) const {
  return (LoopsHorizontally() || (X >= 0 && X < Width())) && (LoopsVertically() || (Y >= 0 && Y < Height()));
}

int32_t TLcfgMap::WrapX(int32_t X) const { return LoopsHorizontally() && Width() > 0 ? Modulo(X, Width()) : X; }
int32_t TLcfgMap::WrapY(int32_t Y) const { return LoopsVertically() && Height() > 0 ? Modulo(Y, Height()) : Y; }

void TLcfgMap::SetScrollX(int32_t Value) { ScrollX = ScrollInRange(Value, Width(), LoopsHorizontally(), ViewWidth); }
void TLcfgMap::SetScrollY(int32_t Value) { ScrollY = ScrollInRange(Value, Height(), LoopsVertically(), ViewHeight); }

bool TLcfgMap::ScrollBy(bool Horizontal, int32_t Sign, int32_t D, const TScrollReactions& React) {
  int32_t& Scroll = Horizontal ? ScrollX : ScrollY;
  const int32_t Before = Scroll;
  const int64_t Wanted = std::clamp<int64_t>(Scroll + int64_t(Sign) * D, INT32_MIN, INT32_MAX);
  Horizontal ? SetScrollX(int32_t(Wanted)) : SetScrollY(int32_t(Wanted));
  if (Scroll == Before) return false;
  if (Panorama_) (Panorama_->*React.Panorama)(*this, D);
  if (Screen_) (Screen_->*React.Screen)(D);
  if (Pictures_) (Pictures_->*React.Pictures)(D);
  return true;
}

bool TLcfgMap::ScrollRight(int32_t D) {
  return ScrollBy(true, 1, D, {&TLcfgPanorama::ScrolledRight, &TLcfgScreen::ScrolledRight, &TLcfgPicture::ScrolledRight});
}
bool TLcfgMap::ScrollLeft(int32_t D) {
  return ScrollBy(true, -1, D, {&TLcfgPanorama::ScrolledLeft, &TLcfgScreen::ScrolledLeft, &TLcfgPicture::ScrolledLeft});
}
bool TLcfgMap::ScrollDown(int32_t D) {
  return ScrollBy(false, 1, D, {&TLcfgPanorama::ScrolledDown, &TLcfgScreen::ScrolledDown, &TLcfgPicture::ScrolledDown});
}
bool TLcfgMap::ScrollUp(int32_t D) {
  return ScrollBy(false, -1, D, {&TLcfgPanorama::ScrolledUp, &TLcfgScreen::ScrolledUp, &TLcfgPicture::ScrolledUp});
}

int32_t TLcfgMap::LowerTileAt(int32_t X, int32_t Y) const {
  const int32_t Tile = Unit().LowerLayer.TileAt(X, Y);
  return Tile < 0 ? 0 : SubstitutedLowerTile(Tile);
}

int32_t TLcfgMap::UpperTileAt(int32_t X, int32_t Y) const {
  const int32_t Tile = Unit().UpperLayer.TileAt(X, Y);
  return Tile < 0 ? UpperChipBase : SubstitutedUpperTile(Tile);
}

void TLcfgMap::SetChipSet(const TLcfDataBase& Database, int32_t Id) {
  ChipSetId = Id;
  ChipSet = Database.ChipSets.Find(ChipSetInUse());
}

bool TLcfgMap::IsPassable(int32_t X, int32_t Y, int32_t SelfId, int32_t Side) const {
  if (!ChipSet) return false;
  const int32_t Lower = LowerTileAt(X, Y);
  int32_t Upper = UpperTileAt(X, Y);
  // A tile-graphic event below the player stands in for the upper layer, unless its tile is
  // drawn above the characters.
  const int32_t EventTile = BelowTileEventAt(X, Y, SelfId);
  if (EventTile > 0 && !(ChipSet->UpperFlagsOf(EventTile) & AboveFlag)) Upper = EventTile;
  const uint8_t LowerFlags = ChipSet->LowerFlagsOf(Lower);
  const uint8_t UpperFlags = ChipSet->UpperFlagsOf(Upper);
  // With no single side, any open side will do.
  const uint8_t Wanted = Side >= 0 && Side < NoSide ? uint8_t(1u << Side) : SideBits;
  if (!(UpperFlags & Wanted)) return false;
  if (!(UpperFlags & AboveFlag)) return true;
  if (LowerFlags & Wanted) return true;
  return (LowerFlags & EdgeFlag) && OpenEdgeShapes[Modulo(Lower, 50)];
}

int32_t TLcfgMap::CharacterCount() const {
  int32_t Count = int32_t(Events.Count());
  if (!Player_) return Count;
  ++Count;
  for (const TLcfgShip* Vehicle : Vehicles_)
    if (Vehicle && Vehicle->MapId == Player_->MapId) ++Count;
  return Count;
}

TLcfgCharacter* TLcfgMap::CharacterAt(int32_t I) const {
  if (I < 0) return nullptr;
  if (size_t(I) < Events.Count()) return Events.Items(size_t(I));
  if (!Player_) return nullptr;
  I -= int32_t(Events.Count());
  if (I == 0) return Player_;
  for (TLcfgShip* Vehicle : Vehicles_)
    if (Vehicle && Vehicle->MapId == Player_->MapId && --I == 0) return Vehicle;
  return nullptr;
}

bool TLcfgMap::PanoramaUsedInUse() const { return PanoramaName.empty() ? Unit().PanoramaUsed != 0 : true; }
const std::string& TLcfgMap::PanoramaNameInUse() const {
  return PanoramaName.empty() ? Unit().PanoramaName : PanoramaName;
}
bool TLcfgMap::PanoramaScrollHInUse() const {
  return PanoramaName.empty() ? Unit().PanoramaScrollX != 0 : PanoramaScrollH != 0;
}
bool TLcfgMap::PanoramaScrollVInUse() const {
  return PanoramaName.empty() ? Unit().PanoramaScrollY != 0 : PanoramaScrollV != 0;
}
bool TLcfgMap::PanoramaAutoHInUse() const {
  return PanoramaName.empty() ? Unit().PanoramaAutoX != 0 : PanoramaAutoH != 0;
}
int32_t TLcfgMap::PanoramaSpeedHInUse() const { return PanoramaName.empty() ? Unit().PanoramaSpeedX : PanoramaSpeedH; }
bool TLcfgMap::PanoramaAutoVInUse() const {
  return PanoramaName.empty() ? Unit().PanoramaAutoY != 0 : PanoramaAutoV != 0;
}
int32_t TLcfgMap::PanoramaSpeedVInUse() const { return PanoramaName.empty() ? Unit().PanoramaSpeedY : PanoramaSpeedV; }

int32_t TLcfgMap::EncounterStepsInUse(const TLcfMapTree& MapTree) const {
  if (EncounterSteps != EncounterStepsOfMapTree) return EncounterSteps;
  const TLcfMapTreeItem* Item = Player_ ? MapTree.Find(Player_->MapId) : nullptr;
  return Item ? Item->EncounterSteps : 0;
}

int32_t TLcfgMap::EventIdAt(int32_t X, int32_t Y) const {
  int32_t Found = 0;
  for (size_t I = 0; I < Events.Count(); ++I) {
    const TLcfgEventItem& Event = *Events.Items(I);
    if (Event.X == X && Event.Y == Y) Found = Event.Id;
  }
  return Found;
}

int32_t TLcfgMap::BelowTileEventAt(int32_t X, int32_t Y, int32_t ExcludeId) const {
  int32_t Found = 0;
  for (size_t I = 0; I < Events.Count(); ++I) {
    const TLcfgEventItem& Event = *Events.Items(I);
    // An erased event is out of play: it no longer stands in for the tile it showed.
    if (!Event.Active || Event.X != X || Event.Y != Y || Event.Through || Event.Layer != 0 ||
        !Event.CharSetName.empty() || Event.Id == ExcludeId)
      continue;
    // A damaged index must not overflow; no chip is that far anyway.
    Found = int32_t(std::min<int64_t>(int64_t(UpperChipBase) + Event.CharSetIndex, std::numeric_limits<int32_t>::max()));
  }
  return Found;
}

void TLcfgMap::ReloadPanorama(TMapWorld& World) {
  if (!Panorama_) return;
  TPanoramaSize Size;
  if (PanoramaUsedInUse()) Size = World.Services.LoadPanorama(PanoramaNameInUse());
  Panorama_->SetSize(Size.Width, Size.Height);
  Panorama_->ApplyParallax(*this);
}

// The picture is compared as shown, used flag and name: a command that names the picture of a
// map which has its panorama switched off must still bring it up.
void TLcfgMap::SetPanorama(TMapWorld& World, const std::string& Name) {
  const bool UsedBefore = PanoramaUsedInUse();
  const std::string NameBefore = PanoramaNameInUse();
  PanoramaName = Name;
  if (UsedBefore == PanoramaUsedInUse() && NameBefore == PanoramaNameInUse()) return;
  ReloadPanorama(World);
  PlacePanorama();
}

void TLcfgMap::PlacePanorama() {
  if (!Panorama_) return;
  Panorama_->SetOffsetX(ScrollX);
  Panorama_->SetOffsetY(ScrollY);
  Panorama_->ApplyParallax(*this);
}

void TLcfgMap::EnterSaved(TMapWorld& World) {
  TLcfgMap Loaded;
  SwapFields(Loaded, *this);
  TLcfgParty& Player = World.Player();
  // Entering puts the player's place in the view back home; the saved one stands.
  const int32_t AnchorX = Player.AnchorX, AnchorY = Player.AnchorY;
  const int32_t TargetX = Player.AnchorTargetX, TargetY = Player.AnchorTargetY;
  Enter(World, false);
  const bool SameUnit = Player.MapSaveCounter == Unit().SaveCount;
  // An edited map keeps the events just built, at their starting pages.
  if (!SameUnit) Loaded.Events.Swap(Events);
  SwapFields(Loaded, *this);
  Player.AnchorX = AnchorX;
  Player.AnchorY = AnchorY;
  Player.AnchorTargetX = TargetX;
  Player.AnchorTargetY = TargetY;
  if (SameUnit)
    for (size_t I = 0; I < Events.Count(); ++I) Events.Items(I)->Relink(World);
  // A damaged save may hold any scroll; the view stays on the map.
  SetScrollX(ScrollX);
  SetScrollY(ScrollY);
  SetChipSet(World.Database, ChipSetId);
  ReloadPanorama(World);
  PlacePanorama();
}

void TLcfgMap::Enter(TMapWorld& World, bool ClearState) {
  if (ClearState) Clear();
  TLcfgParty& Player = World.Player();
  if (Player.MapId == 0) throw ELcfError("Invalid Map");
  World.Services.LoadMapUnit(Player.MapId);
  ShowLeaderSprite(World, Player);
  Player.SetAnchorX(TLcfgParty::HomeAnchorX);
  Player.SetAnchorY(TLcfgParty::HomeAnchorY);
  SetScrollX(ScrollShowing(WrapX(Player.X), TLcfgParty::HomeAnchorX));
  SetScrollY(ScrollShowing(WrapY(Player.Y), TLcfgParty::HomeAnchorY));
  ReloadPanorama(World);
  PlacePanorama();
  SetChipSet(World.Database, ChipSetId);
  BuildEvents(Events, Unit(), World);
}
