#include "state/LGD_Picture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

using F = TFieldMaker<TLcfgPictureItem>;
using P = TLcfgPictureItem;

constexpr TFieldDesc PictureFields[] = {
    F::Text<&P::Name>(1, "Name").OmitEmpty(),
    F::Double<&P::StartX>(2, "StartX"),
    F::Double<&P::StartY>(3, "StartY"),
    F::Double<&P::X>(4, "X"),
    F::Double<&P::Y>(5, "Y"),
    F::Flag<&P::FollowMap>(6, "FollowMap"),
    F::Double<&P::Zoom>(7, "Zoom", 100),
    F::Double<&P::Transparency>(8, "Transparency"),
    F::Flag<&P::UseTransparentColour>(9, "UseTransparentColour"),
    F::Double<&P::Red>(11, "Red", 100),
    F::Double<&P::Green>(12, "Green", 100),
    F::Double<&P::Blue>(13, "Blue", 100),
    F::Double<&P::Saturation>(14, "Saturation", 100),
    F::Int<&P::Effect>(15, "Effect"),
    F::Double<&P::EffectPower>(16, "EffectPower"),
    F::Double<&P::TargetX>(31, "TargetX"),
    F::Double<&P::TargetY>(32, "TargetY"),
    F::Int<&P::TargetZoom>(33, "TargetZoom", 100),
    F::Int<&P::TargetTransparency>(34, "TargetTransparency"),
    F::Int<&P::TargetRed>(41, "TargetRed", 100),
    F::Int<&P::TargetGreen>(42, "TargetGreen", 100),
    F::Int<&P::TargetBlue>(43, "TargetBlue", 100),
    F::Int<&P::TargetSaturation>(44, "TargetSaturation", 100),
    F::Int<&P::TargetPower>(46, "TargetPower"),
    F::Int<&P::MoveFrames>(51, "MoveFrames"),
    F::Double<&P::Angle>(52, "Angle"),
    F::Int<&P::WavePhase>(53, "WavePhase"),
};
static_assert(AscendingIds(PictureFields));

// What a move does to the effect, by the effect the picture has and the one the move names.
enum class EEffectChange : uint8_t {
  Keep,            // no effect to change, or one that cannot be started by a move
  NewPower,        // the same effect with a new strength, reached over the move
  FadeWave,        // the wave dies down to nothing; the picture keeps its wave effect
  FinishRotation,  // no longer an effect: the rotation runs on until the picture is upright
  Swap,            // rotation and wave trade places at once, at the new strength
};
constexpr int32_t EffectKinds = 3;
using enum EEffectChange;
// By [from][to]: none, rotation, wave.
constexpr EEffectChange EffectChanges[EffectKinds][EffectKinds] = {
    {Keep, Keep, Keep},                // from none
    {FinishRotation, NewPower, Swap},  // from rotation
    {FadeWave, Swap, NewPower},        // from wave
};

EEffectChange EffectChange(int32_t From, int32_t To) {
  const auto Known = [](int32_t E) { return E >= 0 && E < EffectKinds; };
  return Known(From) && Known(To) ? EffectChanges[From][To] : EEffectChange::Keep;
}

// Rounded into Low..High; a NaN or a huge double never reaches the conversion to an integer.
int32_t Rounded(double Value, int32_t Low, int32_t High) {
  if (!(Value >= Low)) return Low;
  if (Value >= High) return High;
  return int32_t(std::lround(Value));
}
// Far enough off the board that nothing there is drawn, near enough that sums stay small.
constexpr int32_t FarOff = 1 << 20;
constexpr int32_t MaxTonePercent = 200, MaxOpacity = 255, Turn = 256;

// A power a save left huge or negative still gives a whole step within the integers.
int32_t WholePower(double Power) {
  if (!(Power > 0)) return 0;
  return Power >= INT32_MAX ? INT32_MAX : int32_t(Power);
}

bool AllFinite(std::initializer_list<double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double V) { return std::isfinite(V); });
}

bool KnownEffect(int32_t Effect) { return Effect == P::EffectRotation || Effect == P::EffectWave; }

// Map scrolls come in 16ths of a pixel; pictures are placed in pixels.
double Pixels(int32_t D) { return D / 16.0; }

template <class Reaction>
void EverySlot(const TLcfgPicture& Pictures, Reaction&& React) {
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id)
    if (TLcfgPictureItem* Item = Pictures.Slot(Id)) React(*Item);
}

}  // namespace

const TRecordSchema TLcfgPictureItem::Fields{"Picture", PictureFields};

// ---- Loading --------------------------------------------------------------------------------

void TLcfgPictureItem::LoadFromStream(TByteReader& Stream) {
  TCatalogItem::LoadFromStream(Stream);
  if (!AllFinite({StartX, StartY, X, Y, Zoom, Transparency, Red, Green, Blue, Saturation, EffectPower, TargetX, TargetY,
                  Angle}))
    Stream.Fail();
}

// ---- Commands -------------------------------------------------------------------------------

void TLcfgPictureItem::ShowPicture(const TPictureShow& Show) {
  Name = Show.Name;
  StartX = X = TargetX = Show.X;
  StartY = Y = TargetY = Show.Y;
  FollowMap = Show.FollowMap;
  Zoom = TargetZoom = Show.Zoom;
  Transparency = TargetTransparency = Show.Transparency;
  UseTransparentColour = Show.UseTransparentColour;
  Red = TargetRed = Show.Red;
  Green = TargetGreen = Show.Green;
  Blue = TargetBlue = Show.Blue;
  Saturation = TargetSaturation = Show.Saturation;
  Effect = KnownEffect(Show.Effect) ? Show.Effect : EffectNone;
  EffectPower = TargetPower = Effect == EffectNone ? 0 : Show.Power;
  MoveFrames = 0;
  Angle = 0;
  WavePhase = 0;
}

void TLcfgPictureItem::MovePicture(const TPictureMove& Move) {
  if (FollowMap) {
    TargetX = Move.X + TargetX - StartX;
    TargetY = Move.Y + TargetY - StartY;
  } else {
    TargetX = Move.X;
    TargetY = Move.Y;
  }
  TargetZoom = Move.Zoom;
  TargetTransparency = Move.Transparency;
  TargetRed = Move.Red;
  TargetGreen = Move.Green;
  TargetBlue = Move.Blue;
  TargetSaturation = Move.Saturation;
  ChangeEffect(Move.Effect, Move.Power);
  MoveFrames = std::max(Move.Frames, 0);
}

void TLcfgPictureItem::ChangeEffect(int32_t NewEffect, int32_t Power) {
  switch (EffectChange(Effect, NewEffect)) {
    case EEffectChange::Keep:
      break;
    case EEffectChange::NewPower:
      TargetPower = Power;
      break;
    case EEffectChange::FadeWave:
      TargetPower = 0;
      break;
    case EEffectChange::FinishRotation:
      Effect = EffectNone;
      break;
    case EEffectChange::Swap:
      Effect = NewEffect;
      EffectPower = Power;
      TargetPower = Power;
      break;
  }
}

// ---- Once a frame ----------------------------------------------------------------------------

void TLcfgPictureItem::Update() {
  if (MoveFrames > 0) --MoveFrames;
  const double Ahead = double(std::max(MoveFrames, 0)) + 1;
  MoveOn(Ahead);
  switch (Effect) {
    case EffectNone:
      WindDownRotation();
      break;
    case EffectRotation:
      EffectPower += (TargetPower - EffectPower) / Ahead;
      Angle += EffectPower;
      break;
    case EffectWave:
      EffectPower += (TargetPower - EffectPower) / Ahead;
      // Only the phase within a turn matters; unsigned arithmetic lets it wrap.
      WavePhase = int32_t(uint32_t(WavePhase) + uint32_t(WaveStep));
      break;
  }
}

// Each value covers its share of what is left of the move.
void TLcfgPictureItem::MoveOn(double Ahead) {
  X += (TargetX - X) / Ahead;
  Y += (TargetY - Y) / Ahead;
  Zoom += (TargetZoom - Zoom) / Ahead;
  Transparency += (TargetTransparency - Transparency) / Ahead;
  Red += (TargetRed - Red) / Ahead;
  Green += (TargetGreen - Green) / Ahead;
  Blue += (TargetBlue - Blue) / Ahead;
  Saturation += (TargetSaturation - Saturation) / Ahead;
}

// A rotation that a move ended keeps turning at its speed until it comes round upright; it
// turns on meanwhile while the move lasts longer than a whole turn takes.
void TLcfgPictureItem::WindDownRotation() {
  const int32_t Power = WholePower(EffectPower);
  if (Power <= 0) return;
  const int32_t TurnFrames = Turn / Power;
  if (TurnFrames >= MoveFrames && !(Angle > 0)) return;
  Angle = Angle - Turn * std::trunc(Angle / Turn) + EffectPower;
  if (TurnFrames >= MoveFrames && Angle >= Turn) Angle = 0;
}

// ---- What the drawing reads ------------------------------------------------------------------

int32_t TLcfgPictureItem::ShownX() const { return Rounded(X, -FarOff, FarOff); }
int32_t TLcfgPictureItem::ShownY() const { return Rounded(Y, -FarOff, FarOff); }

int32_t TLcfgPictureItem::ShownOpacity() const {
  return Rounded(MaxOpacity - Transparency * MaxOpacity / 100, 0, MaxOpacity);
}

double TLcfgPictureItem::ShownScale() const {
  if (!(Zoom > 0)) return 0;
  return std::min(Zoom, MaxZoomPercent) / 100;
}

TScreenTone TLcfgPictureItem::ShownTone() const {
  return {Rounded(Red, 0, MaxTonePercent), Rounded(Green, 0, MaxTonePercent), Rounded(Blue, 0, MaxTonePercent),
          Rounded(Saturation, 0, MaxTonePercent)};
}

TLcfgPictureItem::EDrawing TLcfgPictureItem::Drawing() const {
  if (Effect == EffectWave) return EDrawing::Waved;
  if (Effect == EffectRotation || (Effect == EffectNone && ShownAngle() != 0)) return EDrawing::Rotated;
  return EDrawing::Zoomed;
}

// The angle is rounded within its turn, which gives the same as rounding it whole.
uint8_t TLcfgPictureItem::ShownAngle() const {
  if (!std::isfinite(Angle)) return 0;
  return uint8_t(int32_t(std::round(std::fmod(Angle, Turn))) & (Turn - 1));
}

int32_t TLcfgPictureItem::WaveAmplitude() const { return Rounded(EffectPower * WaveHeightPerPower, -FarOff, FarOff); }

// ---- The map's scroll ------------------------------------------------------------------------

void TLcfgPictureItem::ScrolledDown(int32_t D) {
  if (!FollowMap) return;
  Y -= Pixels(D);
  TargetY -= Pixels(D);
}

void TLcfgPictureItem::ScrolledUp(int32_t D) {
  if (!FollowMap) return;
  Y += Pixels(D);
  TargetY += Pixels(D);
}

void TLcfgPictureItem::ScrolledRight(int32_t D) {
  if (!FollowMap) return;
  X -= Pixels(D);
  TargetX -= Pixels(D);
}

void TLcfgPictureItem::ScrolledLeft(int32_t D) {
  if (!FollowMap) return;
  X += Pixels(D);
  TargetX += Pixels(D);
}

// ---- The list -------------------------------------------------------------------------------

TLcfgPicture::TLcfgPicture() { MakeSlots(); }

void TLcfgPicture::Reset() {
  Clear();
  MakeSlots();
}

void TLcfgPicture::MakeSlots() {
  for (int32_t Id = 1; Id <= SlotCount; ++Id) GetOrCreate(Id);
}

TLcfgPictureItem* TLcfgPicture::Slot(int32_t Id) const { return Id >= 1 && Id <= SlotCount ? Find(Id) : nullptr; }

void TLcfgPicture::LoadFromStream(TByteReader& Stream) {
  try {
    TCatalogOf::LoadFromStream(Stream);
  } catch (...) {
    MakeSlots();
    throw;
  }
  MakeSlots();
}

void TLcfgPicture::ShowPicture(int32_t Id, const TPictureShow& Show) {
  if (TLcfgPictureItem* Item = Slot(Id)) Item->ShowPicture(Show);
}

void TLcfgPicture::MovePicture(int32_t Id, const TPictureMove& Move) {
  if (TLcfgPictureItem* Item = Slot(Id)) Item->MovePicture(Move);
}

void TLcfgPicture::ErasePicture(int32_t Id) {
  if (TLcfgPictureItem* Item = Slot(Id)) Item->ErasePicture();
}

void TLcfgPicture::EraseAll() { EverySlot(*this, [](TLcfgPictureItem& P) { P.ErasePicture(); }); }
void TLcfgPicture::Update() { EverySlot(*this, [](TLcfgPictureItem& P) { P.Update(); }); }

void TLcfgPicture::ScrolledDown(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrolledDown(D); }); }
void TLcfgPicture::ScrolledUp(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrolledUp(D); }); }
void TLcfgPicture::ScrolledRight(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrolledRight(D); }); }
void TLcfgPicture::ScrolledLeft(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrolledLeft(D); }); }
