#include "state/LGD_Picture.h"

#include <algorithm>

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

// Map scrolls come in 16ths of a pixel; pictures are placed in pixels.
double Pixels(int32_t D) { return D / 16.0; }

template <class Reaction>
void EverySlot(const TLcfgPicture& Pictures, Reaction&& React) {
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id)
    if (TLcfgPictureItem* Item = Pictures.Slot(Id)) React(*Item);
}

}  // namespace

const TRecordSchema TLcfgPictureItem::Fields{"Picture", PictureFields};

// ---- Slots ----------------------------------------------------------------------------------

void TLcfgPictureItem::MovePicture(int32_t ToX, int32_t ToY, int32_t ToZoom, int32_t ToTransparency, int32_t ToRed,
                                   int32_t ToGreen, int32_t ToBlue, int32_t ToSaturation, int32_t NewEffect,
                                   int32_t Power, int32_t Frames) {
  if (FollowMap) {
    TargetX = ToX + TargetX - StartX;
    TargetY = ToY + TargetY - StartY;
  } else {
    TargetX = ToX;
    TargetY = ToY;
  }
  TargetZoom = ToZoom;
  TargetTransparency = ToTransparency;
  TargetRed = ToRed;
  TargetGreen = ToGreen;
  TargetBlue = ToBlue;
  TargetSaturation = ToSaturation;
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
  MoveFrames = std::max(Frames, 0);
}

void TLcfgPictureItem::ScrollDown(int32_t D) {
  if (!FollowMap) return;
  Y -= Pixels(D);
  TargetY -= Pixels(D);
}

void TLcfgPictureItem::ScrollUp(int32_t D) {
  if (!FollowMap) return;
  Y += Pixels(D);
  TargetY += Pixels(D);
}

void TLcfgPictureItem::ScrollRight(int32_t D) {
  if (!FollowMap) return;
  X -= Pixels(D);
  TargetX -= Pixels(D);
}

void TLcfgPictureItem::ScrollLeft(int32_t D) {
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

void TLcfgPicture::ScrollDown(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrollDown(D); }); }
void TLcfgPicture::ScrollUp(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrollUp(D); }); }
void TLcfgPicture::ScrollRight(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrollRight(D); }); }
void TLcfgPicture::ScrollLeft(int32_t D) { EverySlot(*this, [D](TLcfgPictureItem& P) { P.ScrollLeft(D); }); }
