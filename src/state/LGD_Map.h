// The saved state of the map the player is on: the scroll position, the runtime events, and
// the changes that commands made to the map (tile substitutions, chipset, encounter rate and
// panorama). It owns the event list; the map unit it was built from is read-only and apart,
// attached once by the game, and the player, the vehicles and the panorama it answers for are
// its siblings in the save data, wired when the save data is made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "database/LD_DataBase.h"
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/LGD_Event.h"

class TLcfgParty;
class TLcfgPanorama;
class TLcfgPicture;
class TLcfgScreen;
class TLcfgShip;
struct TMapWorld;

class TLcfgMap : public TCatalogBaseItem {
 public:
  static constexpr size_t ChipCount = 144;  // chips of one layer of a chipset
  static constexpr int32_t LowerChipBase = 5000, UpperChipBase = 10000;
  static constexpr int32_t EncounterStepsOfMapTree = -1;

  TLcfgMap();

  int32_t ScrollX = 0, ScrollY = 0;  // the view's top-left corner in 16ths of a pixel
  int32_t EncounterSteps = EncounterStepsOfMapTree;
  int32_t ChipSetId = 0;  // 0: the map unit's own chipset
  TLcfgEvent Events;  // Clear leaves them: they are built on entering a map
  // The chip shown in place of each chip of the lower and upper layers; identity at start.
  std::array<uint8_t, ChipCount> LowerSubst{}, UpperSubst{};
  // A panorama set by command; empty: the map unit's panorama settings hold.
  std::string PanoramaName;
  uint8_t PanoramaScrollH = 0, PanoramaScrollV = 0;
  uint8_t PanoramaAutoH = 0;
  int32_t PanoramaSpeedH = 0;
  uint8_t PanoramaAutoV = 0;
  int32_t PanoramaSpeedV = 0;

  // Chipset flag bits besides the four sides: an upper-layer tile drawn above the characters,
  // and a lower-layer edge tile whose auto-tile shape decides its passability.
  static constexpr uint8_t AboveFlag = 0x10, EdgeFlag = 0x20;

  // The map unit the state is built from; until one is attached an empty 0 x 0 map stands in.
  void Attach(const TLcfMap& Unit) { Unit_ = &Unit; }
  const TLcfMap& Unit() const;
  // The characters and the panorama the map answers for (the save data wires its own).
  void AttachCharacters(TLcfgParty& Player, TLcfgShip& Boat, TLcfgShip& Ship, TLcfgShip& Airship);
  void AttachPanorama(TLcfgPanorama& Panorama) { Panorama_ = &Panorama; }
  // The screen's weather and animation and the pictures that follow the map move with it.
  void AttachEffects(TLcfgScreen& Screen, TLcfgPicture& Pictures) {
    Screen_ = &Screen;
    Pictures_ = &Pictures;
  }

  // Geometry of the map unit.
  int32_t Width() const;
  int32_t Height() const;
  bool LoopsHorizontally() const;
  bool LoopsVertically() const;
  // Inside the map, or anywhere along a looping axis.
  bool IsInside(int32_t X, int32_t Y) const;
  // On a looping axis the coordinate brought into the map by a true modulo; else unchanged.
  int32_t WrapX(int32_t X) const;
  int32_t WrapY(int32_t Y) const;

  // The scroll kept in range: modulo the map on a looping axis, else clamped to what keeps
  // the 20 x 15 tile view on the map (a map smaller than the view is centred, see the source).
  void SetScrollX(int32_t Value);
  void SetScrollY(int32_t Value);
  // Move the view by D (16ths of a pixel). True when the scroll changed; then the panorama,
  // pictures and screen are told D, not the change made.
  bool ScrollRight(int32_t D);
  bool ScrollLeft(int32_t D);
  bool ScrollDown(int32_t D);
  bool ScrollUp(int32_t D);

  // Tile ids after substitution; outside a non-looping map 0 and 10000 stand in.
  int32_t LowerTileAt(int32_t X, int32_t Y) const;
  int32_t UpperTileAt(int32_t X, int32_t Y) const;
  // The chipset record in use: the map state's own or the map unit's; none when the
  // database lacks it.
  int32_t ChipSetInUse() const { return ChipSetId != 0 ? ChipSetId : Unit().ChipSetId; }
  const TLcfChipSetItem* ChipSet = nullptr;
  // ChipSetId := Id and ChipSet := its record from Database.
  void SetChipSet(const TLcfDataBase& Database, int32_t Id);

  // Whether a character may leave (X, Y) through Side or enter it from Side (0 down, 1 left,
  // 2 right, 3 up, 4 none), by the chipset's flags of both layers.
  bool IsPassable(int32_t X, int32_t Y, int32_t SelfId, int32_t Side) const;

  // The characters that collide: the events in list order, then the player, then each vehicle
  // on the player's map (boat, ship, airship).
  int32_t CharacterCount() const;
  TLcfgCharacter* CharacterAt(int32_t I) const;

  // The panorama settings in force: the map unit's own while no command named a panorama.
  bool PanoramaUsedInUse() const;
  const std::string& PanoramaNameInUse() const;
  bool PanoramaScrollHInUse() const;
  bool PanoramaScrollVInUse() const;
  bool PanoramaAutoHInUse() const;
  int32_t PanoramaSpeedHInUse() const;
  bool PanoramaAutoVInUse() const;
  int32_t PanoramaSpeedVInUse() const;
  // The encounter rate in force: the map tree's for the player's map while no command set one.
  int32_t EncounterStepsInUse(const TLcfMapTree& MapTree) const;
  void SetEncounterSteps(int32_t N) { EncounterSteps = N; }

  // The panorama picture in use loaded (none when the map uses none; a blank 16 x 16 one when
  // the map uses one without naming it), its size given to the panorama and the parallax applied.
  void ReloadPanorama(TMapWorld& World);
  // A panorama set by command. The picture is reloaded and placed by the scroll only when the
  // name in use changes; the same name again keeps the panorama where it is.
  void SetPanorama(TMapWorld& World, const std::string& Name);
  // The settings a command gives with the panorama; they take effect with a named panorama.
  void SetPanoramaScrollH(bool Value) { PanoramaScrollH = Value; }
  void SetPanoramaScrollV(bool Value) { PanoramaScrollV = Value; }
  void SetPanoramaAutoH(bool Value) { PanoramaAutoH = Value; }
  void SetPanoramaSpeedH(int32_t Value) { PanoramaSpeedH = Value; }
  void SetPanoramaAutoV(bool Value) { PanoramaAutoV = Value; }
  void SetPanoramaSpeedV(int32_t Value) { PanoramaSpeedV = Value; }
  // After the view jumped (a map entered, a teleport within the map, a new picture): the
  // panorama's offsets taken from the scroll, then its parallax applied.
  void PlacePanorama();

  // Builds the state for the player's map: "Invalid Map" for map 0; loads the map unit, shows
  // the party leader's sprite, places the view around the player, reloads the panorama, takes
  // the chipset in use and makes one runtime event per event of the unit, in its order.
  // ClearState first clears the map state (a teleport; not after a load).
  void Enter(TMapWorld& World, bool ClearState);

  // After a load: enters the saved player's map and keeps the loaded map state (scroll,
  // chipset, substitutions, panorama, encounter rate) and the player's view. The loaded events
  // stand, each relinked to its map event, only when the map unit is still the one the save was
  // made with (the player's MapSaveCounter); an edited map gets its events at their starting
  // pages.
  void EnterSaved(TMapWorld& World);

  // The tile shown for a lower-layer (5000..5143) or upper-layer (10000..10143) chip id; other
  // ids, and chips whose substitute is not a chip, as they are.
  int32_t SubstitutedLowerTile(int32_t TileId) const;
  int32_t SubstitutedUpperTile(int32_t TileId) const;
  // Layer 0 (lower) or 1 (upper): every chip now shown as Old is shown as New. Chips outside
  // 0..143 change nothing.
  void SubstituteTile(int32_t Layer, int32_t Old, int32_t New);

  // The id of the last event in the list standing on (X, Y); 0 when none does.
  int32_t EventIdAt(int32_t X, int32_t Y) const;
  // The upper-layer tile id shown by the last event standing on (X, Y) that is below the
  // player, not walk-through and shows a chipset tile, other than ExcludeId; 0 when none.
  int32_t BelowTileEventAt(int32_t X, int32_t Y, int32_t ExcludeId) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // What each party that follows the map does on one scroll direction.
  struct TScrollReactions {
    void (TLcfgPanorama::*Panorama)(const TLcfgMap&, int32_t);
    void (TLcfgScreen::*Screen)(int32_t);
    void (TLcfgPicture::*Pictures)(int32_t);
  };
  bool ScrollBy(bool Horizontal, int32_t Sign, int32_t D, const TScrollReactions& React);

  const TLcfMap* Unit_ = nullptr;
  TLcfgParty* Player_ = nullptr;
  std::array<TLcfgShip*, 3> Vehicles_{};
  TLcfgPanorama* Panorama_ = nullptr;
  TLcfgScreen* Screen_ = nullptr;
  TLcfgPicture* Pictures_ = nullptr;
};
