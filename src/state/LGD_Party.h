// The saved state of the character the player steers: the character part, riding a vehicle,
// the requests for the menu and for a battle, the view anchor that keeps the map scrolled
// around the player, and the save counters of the map and the database at saving time. It turns
// the field's buttons into steps, starts events by touch and by key, rolls random encounters and
// carries out map changes; the vehicles it rides are its siblings in the save data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/LGD_Character.h"

class TLcfMap;
class TLcfDataBase;
class TLcfgShip;

// The game buttons as the field read them this frame.
struct TMapInput {
  int32_t Dir4 = 0;              // 2 down, 4 left, 6 right, 8 up, 0 none
  bool DecisionPressed = false;  // went down this frame
  bool CancelPressed = false;
  bool CtrlHeld = false, ShiftHeld = false;
};

// A battle the map asks for: the battle scene takes it when the scene switches to battle.
struct TBattleRequest {
  int32_t TroopId = 0;
  std::string BackdropName;
  bool CanEscape = true;
  bool DefeatContinues = false;  // false: a defeat ends the game
  bool Preemptive = false;
  // Where the outcome goes (0 victory, 1 escape, 2 defeat) for the script that started the
  // battle; none for an encounter.
  std::function<void(int32_t)> Result;
};

class TLcfgParty : public TLcfgCharacter {
 public:
  // The player's place in the view, in 256ths of a tile from its top-left corner: 9 and 7 tiles.
  static constexpr int32_t HomeAnchorX = 2304, HomeAnchorY = 1792;
  // The scene ids the player switches to (the shell's scene numbers).
  static constexpr uint8_t MenuScene = 1, BattleScene = 2;

  TLcfgParty();

  uint8_t Boarding = 0;   // the step onto a boat or ship is in progress
  uint8_t Aboard = 0;     // the player rides a vehicle
  int32_t VehicleKind = 0;  // 0 on foot, else the kind of the vehicle ridden (EVehicleKind)
  uint8_t Alighting = 0;  // the step off a boat or ship is in progress
  int32_t FootSpeed = 4;  // the speed to restore on leaving a vehicle
  uint8_t MenuRequested = 0;
  uint8_t ViewFollows = 1;  // the view scrolls with the player's steps
  int32_t AnchorX = HomeAnchorX, AnchorY = HomeAnchorY;
  int32_t AnchorTargetX = HomeAnchorX, AnchorTargetY = HomeAnchorY;  // where the scroll command moves it
  int32_t AnchorStep = 16;  // anchor movement per frame toward the target
  int32_t EncounterCount = 0;  // terrain rates summed per step
  uint8_t EncounterRequested = 0;
  // The save counters of the map unit and of the database when the game was saved: a save
  // made before the map was edited keeps its player but not its events and scripts.
  int32_t MapSaveCounter = 0;
  int32_t DataSaveCounter = 0;

  // The character's start values, and a player walks at speed 4.
  void Clear() override;
  // Just before the save data is written: the save counters of the map unit and the database
  // in use.
  void PrepareSave(const TLcfMap& Unit, const TLcfDataBase& Database);

  // The player walks under the airship.
  bool CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const override;
  bool IsShownOnMap() const override { return Active && !Hidden && !Aboard; }
  // Aboard, the vehicle's passability decides.
  bool CanMove(TMapWorld& World, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) override;
  // A step on foot or by water takes the terrain's damage or healing.
  void Move(TMapWorld& World, int32_t Dir) override;
  // The view follows the step; touch events start where the step ends.
  void AdvanceStep(TMapWorld& World, int32_t Amount) override;
  // The field's buttons: menu, encounter, touch and key triggers, a step.
  void UpdateSelfMovement(TMapWorld& World) override;
  // Aboard, the vehicle's sprite changes instead.
  void SetGraphic(TMapWorld& World, const std::string& Name, int32_t Index) override;
  // A teleport: a new map is entered and settles its music, permissions and battle backdrop.
  void MoveTo(TMapWorld& World, int32_t NewMapId, int32_t NewX, int32_t NewY) override;
  // The character's frame, then boarding and alighting, the vehicle carried along, the view
  // anchor moved toward its target and the menu asked for.
  void Update(TMapWorld& World) override;

  void ResetPattern() {
    Pattern = 1;
    AnimCount = 0;
  }
  // The party leader's sprite; none for an empty party.
  void RefreshSprite(const TMapWorld& World);
  // Starts every event on the player's own tile (not on the player's level) with Trigger.
  void TriggerHere(TMapWorld& World, uint8_t Trigger, bool ByKey);
  // Starts every event on the player's level in front of the player with Trigger; the decision
  // key reaches across up to three counter tiles.
  void TriggerAhead(TMapWorld& World, uint8_t Trigger, bool ByKey);
  // The decision key: take off or land the airship, step into a boat or ship in front, or step
  // out of one. False when none of these could be done.
  bool BoardOrAlight(TMapWorld& World);
  // A forced exit before a teleport: the player is on foot where the vehicle is.
  void LeaveVehicle(TMapWorld& World);
  // The airship's take-off and landing; true while one is in progress (input is ignored).
  bool UpdateAirship(TMapWorld& World);
  bool CanLandHere(TMapWorld& World) const;
  // After a step: adds the terrain's rate to the encounter count and may ask for a battle.
  void RollEncounter(TMapWorld& World);
  // A troop of the map and its areas met on this terrain; true when the battle was asked for.
  bool StartEncounter(TMapWorld& World);
  // The vehicle ridden; none on foot (or for a kind no vehicle has).
  TLcfgShip* Vehicle(const TMapWorld& World) const;
  bool InAirship() const;

  // Each sets the anchor and its target, so the view does not move back.
  void SetAnchorX(int32_t Value);
  void SetAnchorY(int32_t Value);
  // The scroll command: moves the anchor target by Tiles in Direction (0 up, 1 right, 2 down,
  // 3 left) at Speed 1..6. The view moves opposite to the anchor.
  void ScrollView(int32_t Direction, int32_t Tiles, int32_t Speed);
  // The targets back to the player's home place in the view.
  void ResetView(int32_t Speed);
  // Frames until the anchor reaches its target on both axes.
  int32_t ViewFramesLeft() const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  void SetAnchorStep(int32_t Speed);
  void TakeTerrainEffect(TMapWorld& World);
  void FollowStepWithView(TMapWorld& World, bool WasJumping, int32_t ExtentX, int32_t ExtentY, int32_t Amount);
  void MoveAnchors(TMapWorld& World);
  void SettleMapSettings(TMapWorld& World);
  void PlayReturnMusic(TMapWorld& World);
  bool StartEvents(TMapWorld& World, int32_t TileX, int32_t TileY, bool OnLevel, uint8_t Trigger, bool ByKey);
  void Land(TMapWorld& World);
};
