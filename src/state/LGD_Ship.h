// The saved state of a vehicle: the boat, the ship and the airship are one each per game, made
// with their kind. Besides the character part it keeps the airship's take-off and landing and
// the sprite that a command set in place of the database's.
#pragma once

#include <cstdint>
#include <string>

#include "database/LD_DataBase.h"
#include "maps/LD_MapTree.h"
#include "state/LGD_Character.h"

// What the player rides; each vehicle is made with its kind.
enum class EVehicleKind : int32_t { None = 0, Boat = 1, Ship = 2, Airship = 3 };

class TLcfgShip : public TLcfgCharacter {
 public:
  // Kind is Boat, Ship or Airship (std::invalid_argument otherwise). The database gives the
  // sprite that shows while no command has set another.
  TLcfgShip(EVehicleKind Kind, const TLcfDataBase& Database);

  // Saved, but never read back: the object is the vehicle it was made as, whatever a file says.
  const int32_t Kind;
  int32_t RiseCount = 0;  // airship take-off: 256 down to 0
  int32_t SinkCount = 0;  // airship landing: 256 down to 0
  std::string GraphicName;  // the sprite set by command; empty: the database's
  int32_t GraphicIndex = 0;

  EVehicleKind VehicleKind() const { return EVehicleKind(Kind); }
  // The character's start values, then the kind's speed, facing left, no sprite override, and
  // the sprite in use shown. The start position comes from the map tree (PlaceAtStart).
  void Clear() override;
  // The saved fields, then the sprite in use shown.
  void LoadFromStream(TByteReader& Stream) override;
  // A new game: the vehicle's start place from the map tree.
  void PlaceAtStart(const TLcfMapTree& MapTree);

  // Only on the player's map.
  bool IsOnScreen(const TMapWorld& World) const override;
  // By the terrain's flag for this vehicle; a boat or ship also needs the upper tile drawn
  // above the characters, and the characters in the way to let it pass.
  bool CanMove(TMapWorld& World, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) override;
  // Boats and flying airships keep rocking while they stand; a landed airship shows pattern 1.
  void UpdateAnimation() override;
  // Carried by the player: the player's map, place, facings and step, and no route of its own.
  void FollowPlayer(const TLcfgCharacter& Player);
  void FaceLeft() { Direction = SpriteDirection = 3; }
  // The sprite in use loaded into the sprite cache and shown.
  void RefreshGraphic(TMapWorld& World);

  // A vehicle does not block the player who boards it.
  bool CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const override;

  const std::string& GraphicNameInUse() const;
  int32_t GraphicIndexInUse() const;
  // Stores the sprite, or no override when it is the database's; then shows the sprite in use.
  void SetGraphicOverride(const std::string& Name, int32_t Index);
  // CharSetName and CharSetIndex := the sprite in use.
  void ShowGraphicInUse();

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  const TLcfDataBase& Database_;
};
