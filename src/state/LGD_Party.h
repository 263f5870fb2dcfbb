// The saved state of the character the player steers: the character part, riding a vehicle,
// the requests for the menu and for a battle, the view anchor that keeps the map scrolled
// around the player, and the save counters of the map and the database at saving time.
#pragma once

#include <cstdint>

#include "state/LGD_Character.h"

class TLcfgParty : public TLcfgCharacter {
 public:
  // The player's place in the view, in 256ths of a tile from its top-left corner: 9 and 7 tiles.
  static constexpr int32_t HomeAnchorX = 2304, HomeAnchorY = 1792;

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

  // The player walks under the airship.
  bool CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const override;
  bool IsShownOnMap() const override { return Active && !Hidden && !Aboard; }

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
};
