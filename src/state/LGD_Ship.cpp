#include "state/LGD_Ship.h"

#include "state/LGD_Party.h"

#include <stdexcept>

namespace {

using F = TFieldMaker<TLcfgShip>;
using S = TLcfgShip;

// The kind is the object's own: it is written with the record and skipped when read, so a
// damaged save cannot turn the boat into an airship.
constexpr TFieldDesc KindChunk() {
  TFieldDesc D = F::Base(101, "Kind", EFieldKind::Integer);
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
static_assert(AscendingIds(ShipFields));

struct TVehicleTraits {
  int32_t MoveSpeed;
  std::string TLcfSystem::*Sprite;
  int32_t TLcfSystem::*SpriteIndex;
};
// By kind 1..3.
constexpr TVehicleTraits VehicleTraits[] = {
    {4, &TLcfSystem::BoatSprite, &TLcfSystem::BoatIndex},
    {4, &TLcfSystem::ShipSprite, &TLcfSystem::ShipIndex},
    {5, &TLcfSystem::AirshipSprite, &TLcfSystem::AirshipIndex},
};
const TVehicleTraits& TraitsOf(int32_t Kind) { return VehicleTraits[size_t(Kind) - 1]; }

constexpr uint8_t FacingLeft = 3;

}  // namespace

const TRecordSchema TLcfgShip::Fields{"TLcfgShip", ShipFields};

TLcfgShip::TLcfgShip(EVehicleKind Vehicle, const TLcfDataBase& GameData) : Kind(int32_t(Vehicle)), Database_(GameData) {
  if (Kind < 1 || size_t(Kind) > std::size(VehicleTraits)) throw std::invalid_argument("not a vehicle kind");
  TLcfgShip::Clear();
}

void TLcfgShip::Clear() {
  TLcfgCharacter::Clear();
  MoveSpeed = TraitsOf(Kind).MoveSpeed;
  Direction = SpriteDirection = FacingLeft;
  ShowGraphicInUse();
}

bool TLcfgShip::CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const {
  if (dynamic_cast<const TLcfgParty*>(&Other)) return false;
  return TLcfgCharacter::CollidesWith(Other, BlockAsTile);
}

void TLcfgShip::LoadFromStream(TByteReader& Stream) {
  TLcfgCharacter::LoadFromStream(Stream);
  ShowGraphicInUse();
}

const std::string& TLcfgShip::GraphicNameInUse() const {
  return GraphicName.empty() ? Database_.System.*TraitsOf(Kind).Sprite : GraphicName;
}

int32_t TLcfgShip::GraphicIndexInUse() const {
  return GraphicName.empty() ? Database_.System.*TraitsOf(Kind).SpriteIndex : GraphicIndex;
}

void TLcfgShip::SetGraphicOverride(const std::string& Name, int32_t Index) {
  const TVehicleTraits& Traits = TraitsOf(Kind);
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
