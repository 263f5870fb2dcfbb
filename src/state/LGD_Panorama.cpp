#include "state/LGD_Panorama.h"

namespace {

constexpr int64_t SubPixels = 32;

// Always in 0 .. Size * 32 - 1, even for a value more than a whole turn below 0: the cell
// drawn is taken from the offset, and a negative one would lie outside the picture.
int32_t Wrapped(int32_t Value, int32_t Size) {
  if (Size <= 0) return 0;
  const int64_t Turn = Size * SubPixels;
  const int64_t Rest = Value % Turn;
  return int32_t(Rest < 0 ? Rest + Turn : Rest);
}

}  // namespace

const TRecordSchema TLcfgPanorama::Fields{"TLcfgPanorama", {}};

void TLcfgPanorama::SetOffsetX(int32_t Value) { OffsetX = Wrapped(Value, Width); }
void TLcfgPanorama::SetOffsetY(int32_t Value) { OffsetY = Wrapped(Value, Height); }
