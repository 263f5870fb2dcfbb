#include "state/LGD_Character.h"

#include "state/Saturate.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/MapWorld.h"

static_assert(AscendingIds(TLcfgCharacterChunks::List));

namespace {

// By MoveFrequency 1..8: frames between autonomous steps.
constexpr int32_t FrequencyWaits[] = {256, 128, 64, 32, 16, 8, 4, 0};
// By MoveSpeed 1..6: 256ths of a tile per frame, and frames between animation patterns.
constexpr int32_t WalkSteps[] = {4, 8, 16, 32, 64, 128};
constexpr int32_t JumpSteps[] = {8, 12, 16, 24, 32, 64};
constexpr int32_t SteppingIntervals[] = {12, 10, 8, 6, 5, 4};
constexpr int32_t StandingIntervals[] = {16, 12, 10, 8, 7, 6};
constexpr int32_t SpinIntervals[] = {24, 16, 12, 8, 6, 4};

template <size_t N>
int32_t ByLevel(const int32_t (&Table)[N], int32_t Level) {
  return Table[size_t(std::clamp<int32_t>(Level, 1, int32_t(N)) - 1)];
}

// By Direction 0..7: the tile offset of one step.
constexpr TLcfgCharacter::TTileStep DirectionSteps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// By Direction: what each turn makes of it; a diagonal turns to down.
constexpr uint8_t RightTurns[] = {1, 2, 3, 0, 2, 2, 2, 2};
constexpr uint8_t LeftTurns[] = {3, 0, 1, 2, 2, 2, 2, 2};
constexpr uint8_t AroundTurns[] = {2, 3, 0, 1, 2, 2, 2, 2};

// By diagonal (up-right, down-right, down-left, up-left) and the row shown: the row to show.
// A row that is one of the diagonal's two parts stays; the other two give the part opposite.
constexpr uint8_t DiagonalRows[4][4] = {{0, 1, 0, 1}, {2, 1, 2, 1}, {2, 3, 2, 3}, {0, 3, 0, 3}};

// How each animation type counts its frames.
enum class ECounting : uint8_t {
  Never,
  Always,
  UnlessJumping,
  UntilRestingStanding,  // stops on a standing frame once the character stands
};
constexpr struct {
  ECounting Counting;
  bool Walks;  // cycles the walking patterns
  bool Spins;  // turns the shown row instead
} AnimationRules[] = {
    {ECounting::UntilRestingStanding, true, false},  // standard
    {ECounting::UnlessJumping, true, false},         // stepping
    {ECounting::UntilRestingStanding, true, false},  // standard, fixed direction
    {ECounting::UnlessJumping, true, false},         // stepping, fixed direction
    {ECounting::Never, false, false},                // fixed graphic
    {ECounting::Always, false, true},                // spinning
};

// Side bits as the chipset flags number them.
constexpr int32_t SideDown = 0, SideLeft = 1, SideRight = 2, SideUp = 3, NoSide = 4;

// The anchor's range inside which a character counts as on screen, in pixels.
constexpr int32_t ScreenLeft = -32, ScreenRight = 352, ScreenTop = -32, ScreenBottom = 272;
constexpr int32_t TilePixels = 16, ScrollPerPixel = 16;


int32_t PlusOne(int32_t Count) { return Count < std::numeric_limits<int32_t>::max() ? Count + 1 : Count; }

int64_t Modulo(int64_t Value, int64_t Size) {
  const int64_t Rest = Value % Size;
  return Rest < 0 ? Rest + Size : Rest;
}

// Value moved by whole periods into Low..High when it lies outside, in one step.
int64_t IntoWindow(int64_t Value, int64_t Low, int64_t High, int64_t Period) {
  if (Period <= 0) return Value;
  if (Value < Low) return Value + (Low - Value + Period - 1) / Period * Period;
  if (Value > High) return Value - (Value - High + Period - 1) / Period * Period;
  return Value;
}

// A difference along an axis of Size tiles, taken the short way round when it skips a tile.
int64_t ShortDifference(int64_t Difference, int32_t Size) {
  if (Difference < -1) return Difference + Size;
  if (Difference > 1) return Difference - Size;
  return Difference;
}

// The target moved by a whole map when that brings it nearer to From.
int64_t NearerCopy(int64_t Target, int64_t From, int32_t Size, bool Loops) {
  if (!Loops || Size <= 0) return Target;
  const int64_t D = Target - From;
  if (std::llabs(D - Size) < std::llabs(D)) return Target - Size;
  if (std::llabs(D + Size) < std::llabs(D)) return Target + Size;
  return Target;
}

int32_t Remaining(int32_t StepRemain) { return std::clamp(StepRemain, 0, TLcfgCharacter::TileUnits); }

}  // namespace

const TRecordSchema TLcfgCharacter::Fields{"TLcfgCharacter", TLcfgCharacterChunks::List};

void TLcfgCharacter::Clear() {
  TCatalogItem::Clear();
  SavedFrequency = MoveFrequency;
  FrequencySaved_ = false;
}

int32_t TLcfgCharacter::FrequencyWait(int32_t Frequency) { return ByLevel(FrequencyWaits, Frequency); }
int32_t TLcfgCharacter::WalkStep(int32_t Speed) { return ByLevel(WalkSteps, Speed); }
int32_t TLcfgCharacter::JumpStep(int32_t Speed) { return ByLevel(JumpSteps, Speed); }
int32_t TLcfgCharacter::SteppingInterval(int32_t Speed) { return ByLevel(SteppingIntervals, Speed); }
int32_t TLcfgCharacter::StandingInterval(int32_t Speed) { return ByLevel(StandingIntervals, Speed); }
int32_t TLcfgCharacter::SpinInterval(int32_t Speed) { return ByLevel(SpinIntervals, Speed); }

TLcfgCharacter::TTileStep TLcfgCharacter::TileStep(int32_t Dir) {
  return Dir >= 0 && Dir < DirectionCount ? DirectionSteps[Dir] : TTileStep{0, 0};
}

void TLcfgCharacter::StepFrom(int32_t Dir, int32_t& TileX, int32_t& TileY) {
  const TTileStep Step = TileStep(Dir);
  TileX = Saturated(int64_t(TileX) + Step.X);
  TileY = Saturated(int64_t(TileY) + Step.Y);
}

// ---- Where the character is ------------------------------------------------------------------

bool TLcfgCharacter::IsOnScreen(const TMapWorld& World) const {
  const int32_t SX = ScreenX(World), SY = ScreenY(World);
  return SX >= ScreenLeft && SX <= ScreenRight && SY >= ScreenTop && SY <= ScreenBottom;
}

int32_t TLcfgCharacter::ScreenX(const TMapWorld& World) const {
  const TLcfgMap& Map = World.Map();
  const int64_t S = Remaining(StepRemain);
  int64_t Pixels;
  if (Jumping) {
    Pixels = ((TileUnits - S) * X + S * int64_t(JumpStartX)) / TilePixels;
  } else {
    Pixels = int64_t(X) * TilePixels;
    // While walking the anchor trails the destination tile by what is left of the step.
    const int32_t Dir = MoveDirection();
    if (S > 0 && DirectionSteps[Dir].X > 0) Pixels -= (S + 15) / 16;
    if (S > 0 && DirectionSteps[Dir].X < 0) Pixels += S / 16;
  }
  Pixels += TilePixels / 2 - Map.ScrollX / ScrollPerPixel;
  if (Map.LoopsHorizontally()) {
    const int64_t Whole = int64_t(Map.Width()) * TilePixels;
    Pixels = IntoWindow(Pixels, -TilePixels / 2, Whole + TilePixels / 2 - 1, Whole);
  }
  return Saturated(Pixels);
}

int32_t TLcfgCharacter::ScreenY(const TMapWorld& World) const {
  const TLcfgMap& Map = World.Map();
  const int64_t S = Remaining(StepRemain);
  int64_t Pixels;
  if (Jumping) {
    Pixels = ((TileUnits - S) * Y + S * int64_t(JumpStartY)) / TilePixels;
  } else {
    Pixels = int64_t(Y) * TilePixels;
    const int32_t Dir = MoveDirection();
    if (S > 0 && DirectionSteps[Dir].Y > 0) Pixels -= (S + 15) / 16;
    if (S > 0 && DirectionSteps[Dir].Y < 0) Pixels += S / 16;
  }
  Pixels += TilePixels - Map.ScrollY / ScrollPerPixel;
  if (Map.LoopsVertically()) {
    const int64_t Whole = int64_t(Map.Height()) * TilePixels;
    Pixels = IntoWindow(Pixels, 0, Whole - 1, Whole);
  }
  return Saturated(Pixels);
}

int32_t TLcfgCharacter::JumpHeight() const {
  if (!Jumping) return 0;
  const int32_t A = std::abs(Remaining(StepRemain) - TileUnits / 2);
  return 16 - A * A / 1024;
}

int32_t TLcfgCharacter::TerrainId(const TMapWorld& World) const {
  const TLcfgMap& Map = World.Map();
  if (!Map.ChipSet) return 0;
  return Map.ChipSet->TerrainOf(Map.LowerTileAt(Map.WrapX(X), Map.WrapY(Y)));
}

int32_t TLcfgCharacter::BushDepth(const TMapWorld& World) const {
  if (Jumping || Flying || Layer != 1) return 0;
  const TLcfGroundItem* Terrain = World.Database.Terrains.Find(TerrainId(World));
  return Terrain ? Terrain->BushDepth : 0;
}

int32_t TLcfgCharacter::PassSide(const TMapWorld& World, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const {
  const int64_t DX = ShortDifference(int64_t(X2) - X1, World.Map().Width());
  const int64_t DY = ShortDifference(int64_t(Y2) - Y1, World.Map().Height());
  if ((DX != 0) == (DY != 0)) return NoSide;
  if (DX < 0) return SideLeft;
  if (DX > 0) return SideRight;
  return DY < 0 ? SideUp : SideDown;
}

// ---- Movement ----------------------------------------------------------------------------------

bool TLcfgCharacter::CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const {
  if (!Active || !Other.Active || Flying || Other.Flying || Through || Other.Through) return false;
  if (Id > 0 && Other.Id > 0 && (OverlapForbidden || Other.OverlapForbidden)) return true;
  return Layer == Other.Layer || (BlockAsTile && Other.Layer == 1);
}

bool TLcfgCharacter::CanMove(TMapWorld& World, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  TLcfgMap& Map = World.Map();
  if (!Map.IsInside(ToX, ToY)) return false;
  if (Through) return true;
  bool BlockAsTile = false;
  if (FromX != NoTile) {
    FromX = Map.WrapX(FromX);
    FromY = Map.WrapY(FromY);
    const int32_t Side = PassSide(World, FromX, FromY, ToX, ToY);
    // A tile-graphic character below the player blocks like its tile: what its own tile does
    // not let out through this side, it also keeps out of the characters on the player's level.
    if (Layer == 0 && CharSetName.empty()) {
      const int32_t OwnTile = Saturated(int64_t(TLcfgMap::UpperChipBase) + CharSetIndex);
      const uint8_t Flags = Map.ChipSet ? Map.ChipSet->UpperFlagsOf(OwnTile) : 0;
      BlockAsTile = Side > 7 || !(Flags & (1u << Side));
    }
    if (!Map.IsPassable(FromX, FromY, Id, Side)) return false;
  }
  ToX = Map.WrapX(ToX);
  ToY = Map.WrapY(ToY);
  const int32_t Count = Map.CharacterCount();
  for (int32_t I = 0; I < Count; ++I) {
    TLcfgCharacter* Other = Map.CharacterAt(I);
    if (!Other || Other == this || Other->X != ToX || Other->Y != ToY) continue;
    // One that steps away this frame makes room first.
    Other->Update(World);
    if (Other->X == ToX && Other->Y == ToY && CollidesWith(*Other, BlockAsTile)) return false;
  }
  return Map.IsPassable(ToX, ToY, Id, PassSide(World, ToX, ToY, FromX == NoTile ? ToX : FromX, FromY));
}

void TLcfgCharacter::Move(TMapWorld& World, int32_t Dir) {
  if (StepRemain > 0 || Dir < 0 || Dir >= DirectionCount) return;
  Direction = uint8_t(Dir);
  UpdateSpriteDirection();
  TLcfgMap& Map = World.Map();
  const int32_t FromX = Map.WrapX(X), FromY = Map.WrapY(Y);
  int32_t ToX = FromX, ToY = FromY;
  StepFrom(Dir, ToX, ToY);
  bool Open;
  if (Dir < RowCount) {
    Open = CanMove(World, FromX, FromY, ToX, ToY);
  } else {
    // A diagonal step needs one of the two L-shaped paths around the corner.
    Open = (CanMove(World, FromX, FromY, FromX, ToY) && CanMove(World, FromX, ToY, ToX, ToY)) ||
           (CanMove(World, FromX, FromY, ToX, FromY) && CanMove(World, ToX, FromY, ToX, ToY));
  }
  if (!Open) return;
  X = Map.WrapX(ToX);
  Y = Map.WrapY(ToY);
  StepRemain = TileUnits;
}

void TLcfgCharacter::AdvanceStep(TMapWorld&, int32_t Amount) {
  StepRemain = Saturated(int64_t(StepRemain) - Amount);
  StopCount = 0;
  if (StepRemain > 0) return;
  StepRemain = 0;
  Jumping = 0;
  // The step that used the route's last command has ended (an index past the end, as a save
  // may hold, is the end too).
  if (RouteActive && RouteIndex >= 0 && size_t(RouteIndex) >= MoveRoute.CommandCount()) {
    RouteDone = 1;
    RouteIndex = 0;
    if (!MoveRoute.Repeat) CancelMoveRoute();
  }
}

void TLcfgCharacter::JumpTo(TMapWorld& World, int32_t TargetX, int32_t TargetY) {
  TurnToward(World, TargetX, TargetY);
  if (TargetX != X || TargetY != Y) {
    if (!DirectionFixed) SpriteDirection = uint8_t(Direction);
    if (!CanMove(World, NoTile, 0, TargetX, TargetY)) return;
  }
  const TLcfgMap& Map = World.Map();
  const int32_t LandX = Map.WrapX(TargetX), LandY = Map.WrapY(TargetY);
  // The start is kept unwrapped relative to the landing tile, so the arc crosses a map's seam.
  JumpStartX = Saturated(int64_t(LandX) + X - TargetX);
  JumpStartY = Saturated(int64_t(LandY) + Y - TargetY);
  Jumping = 1;
  StepRemain = TileUnits;
  X = LandX;
  Y = LandY;
}

void TLcfgCharacter::MoveTo(TMapWorld&, int32_t NewMapId, int32_t NewX, int32_t NewY) {
  MapId = NewMapId;
  X = NewX;
  Y = NewY;
  StepRemain = 0;
  // A jump left running would go on drawing the old arc from the new place.
  Jumping = 0;
}

void TLcfgCharacter::SetGraphic(TMapWorld& World, const std::string& Name, int32_t Index) {
  // No name shows a chipset tile: there is no sheet to load.
  if (!Name.empty()) World.Services.LoadCharSet(Name);
  CharSetName = Name;
  CharSetIndex = Index;
}

// ---- Facing --------------------------------------------------------------------------------------

void TLcfgCharacter::UpdateSpriteDirection() {
  if (DirectionFixed || Direction >= DirectionCount) return;
  if (Direction < RowCount) {
    SpriteDirection = Direction;
    return;
  }
  SpriteDirection = DiagonalRows[Direction - RowCount][ShownRow()];
}

void TLcfgCharacter::TurnToward(const TMapWorld& World, int32_t TargetX, int32_t TargetY) {
  const TLcfgMap& Map = World.Map();
  const int64_t TX = NearerCopy(TargetX, X, Map.Width(), Map.LoopsHorizontally());
  const int64_t TY = NearerCopy(TargetY, Y, Map.Height(), Map.LoopsVertically());
  const int64_t DX = std::llabs(TX - X), DY = std::llabs(TY - Y);
  if (DY < DX)
    Direction = TX < X ? Left : Right;
  else
    Direction = TY < Y ? Up : Down;
}

void TLcfgCharacter::TurnRight() { Direction = RightTurns[MoveDirection()]; }
void TLcfgCharacter::TurnLeft() { Direction = LeftTurns[MoveDirection()]; }
void TLcfgCharacter::TurnAround() { Direction = AroundTurns[MoveDirection()]; }

void TLcfgCharacter::TurnRandom(TRandom& Random) {
  if (Random.Next(2) == 0)
    TurnRight();
  else
    TurnLeft();
}

void TLcfgCharacter::FaceRandom(TRandom& Random) { Direction = uint8_t(Random.Next(RowCount)); }

void TLcfgCharacter::FacePlayer(const TMapWorld& World) { TurnToward(World, World.Player().X, World.Player().Y); }

void TLcfgCharacter::FaceAwayFromPlayer(const TMapWorld& World) {
  FacePlayer(World);
  TurnAround();
}

// ---- Once a frame ----------------------------------------------------------------------------------

void TLcfgCharacter::Update(TMapWorld& World) {
  if (!Active || Updated) return;
  Updated = 1;
  if (StepRemain <= 0) UpdateSelfMovement(World);
  if (FlashFrames > 0) --FlashFrames;
  // The level falls in equal parts to 0 on the flash's last frame.
  FlashLevel -= FlashLevel / (double(std::max(FlashFrames, 0)) + 1);
  if (StepRemain > 0) {
    AdvanceStep(World, Jumping ? JumpStep(MoveSpeed) : WalkStep(MoveSpeed));
  } else if (RouteActive || (!Running && (!World.InterpreterBusy() || World.System().EventsMoveWhileBusy)) ||
             StopCount == 0) {
    // While a script runs, other characters wait where they are (their count held at 1 or
    // more) unless the game lets them move; a forced route goes on counting.
    StopCount = PlusOne(StopCount);
  }
  UpdateAnimation();
}

void TLcfgCharacter::UpdateSelfMovement(TMapWorld& World) { RunMoveRoute(World, MoveRoute, RouteIndex, true); }

void TLcfgCharacter::UpdateAnimation() {
  const auto& Rule = AnimationRules[std::min<size_t>(AnimationType, std::size(AnimationRules) - 1)];
  const bool Standing = StopCount > 0;
  const bool OnStandingFrame = Pattern == 1 || Pattern == 3;
  bool Counts = false;
  switch (Rule.Counting) {
    case ECounting::Never: break;
    case ECounting::Always: Counts = true; break;
    case ECounting::UnlessJumping: Counts = !Jumping; break;
    case ECounting::UntilRestingStanding:
      Counts = !Jumping && !(Standing && OnStandingFrame && AnimCount >= SteppingInterval(MoveSpeed) - 1);
      break;
  }
  if (Counts) AnimCount = PlusOne(AnimCount);
  if (Rule.Walks) {
    const int32_t Interval = Standing ? StandingInterval(MoveSpeed) : SteppingInterval(MoveSpeed);
    if (AnimCount >= Interval) {
      Pattern = int32_t(Modulo(int64_t(Pattern) + 1, 4));
      AnimCount = 0;
    }
    if (Jumping || AnimationPaused) {
      Pattern = 1;
      AnimCount = 0;
    }
  }
  if (Rule.Spins && AnimCount >= SpinInterval(MoveSpeed)) {
    SpriteDirection = RightTurns[ShownRow()];
    AnimCount = 0;
  }
}

void TLcfgCharacter::Flash(int32_t Red, int32_t Green, int32_t Blue, double Level, int32_t Frames) {
  FlashRed = Red;
  FlashGreen = Green;
  FlashBlue = Blue;
  FlashLevel = Level;
  FlashFrames = Frames;
}
