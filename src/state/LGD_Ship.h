// The saved state of a vehicle: the boat, the ship and the airship are one each per game, made
// with their kind. Besides the character part it keeps the airship's take-off and landing and
// the sprite that a command set in place of the database's.
#pragma once

#include <cstdint>
#include <string>

#include "database/LD_DataBase.h"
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
  // the sprite in use shown. The start position comes from the map tree and is placed by the owner.
  void Clear() override;
  // The saved fields, then the sprite in use shown.
  void LoadFromStream(TByteReader& Stream) override;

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
