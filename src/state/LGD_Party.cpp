#include "state/LGD_Party.h"

#include "state/LGD_Ship.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using F = TFieldMaker<TLcfgParty>;
using P = TLcfgParty;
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
static_assert(AscendingIds(PartyFields));

constexpr int32_t FootMoveSpeed = 4;
// Anchor movement per frame by the scroll command's speed 1..6.
constexpr int32_t AnchorSteps[] = {4, 8, 16, 32, 64, 128};
constexpr int32_t TileUnits = 256;
// The anchor target moves against the view: scrolling up (0) moves it down the screen, right
// (1) to the left, down (2) up, left (3) to the right.
constexpr struct {
  int32_t X, Y;
} AnchorMoves[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

int32_t Saturated(int64_t Value) {
  return int32_t(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Whole frames to cover Distance at Step a frame; a damaged step below 1 counts as 1.
int32_t FramesFor(int64_t Distance, int32_t Step) {
  const int64_t PerFrame = std::max(Step, 1);
  return Saturated((std::llabs(Distance) + PerFrame - 1) / PerFrame);
}

}  // namespace

const TRecordSchema TLcfgParty::Fields{"TLcfgParty", PartyFields};

TLcfgParty::TLcfgParty() { TLcfgParty::Clear(); }

void TLcfgParty::Clear() {
  TLcfgCharacter::Clear();
  MoveSpeed = FootMoveSpeed;
}

bool TLcfgParty::CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const {
  const auto* Vehicle = dynamic_cast<const TLcfgShip*>(&Other);
  if (Vehicle && Vehicle->VehicleKind() == EVehicleKind::Airship) return false;
  return TLcfgCharacter::CollidesWith(Other, BlockAsTile);
}

void TLcfgParty::SetAnchorX(int32_t Value) { AnchorX = AnchorTargetX = Value; }
void TLcfgParty::SetAnchorY(int32_t Value) { AnchorY = AnchorTargetY = Value; }

void TLcfgParty::SetAnchorStep(int32_t Speed) {
  AnchorStep = AnchorSteps[std::clamp(Speed, 1, int32_t(std::size(AnchorSteps))) - 1];
}

void TLcfgParty::ScrollView(int32_t Direction, int32_t Tiles, int32_t Speed) {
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

int32_t TLcfgParty::ViewFramesLeft() const {
  return std::max(FramesFor(int64_t(AnchorTargetX) - AnchorX, AnchorStep),
                  FramesFor(int64_t(AnchorTargetY) - AnchorY, AnchorStep));
}
