#include "state/LGD_Panorama.h"

#include <algorithm>
#include <cstdlib>

#include "state/LGD_Map.h"

namespace {

constexpr int64_t SubPixels = 32;
constexpr int32_t ViewTilesAcross = 20, ViewTilesDown = 15;
constexpr int32_t ViewWidth = 320, ViewHeight = 240;
constexpr int64_t TilePixels = 16;

// A true modulo: always in 0 .. Size - 1, however far outside the value lies, in one step.
int64_t Modulo(int64_t Value, int64_t Size) {
  const int64_t Rest = Value % Size;
  return Rest < 0 ? Rest + Size : Rest;
}

// Always in 0 .. Size * 32 - 1, even for a value more than a whole turn below 0: the cell
// drawn is taken from the offset, and a negative one would lie outside the picture.
int32_t Wrapped(int64_t Value, int32_t Size) { return Size <= 0 ? 0 : int32_t(Modulo(Value, Size * SubPixels)); }

// The offset that shows the picture's far edge exactly when the map's far edge shows, so a
// picture wider than the view pans across once, never faster than the map itself moves. A map
// no larger than the view does not scroll, and its panorama stays at its start.
int64_t ParallaxOffset(int32_t MapTiles, int32_t ViewTiles, int32_t PictureSize, int32_t ViewSize, int32_t Scroll) {
  const int64_t Scrollable = (int64_t(MapTiles) - ViewTiles) * TilePixels;
  if (Scrollable <= 0) return 0;
  const int64_t Travel = std::min(Scrollable, std::max<int64_t>(0, int64_t(PictureSize) - ViewSize));
  return Travel * Scroll * 2 / Scrollable;
}

// 32nds of a pixel a frame for a signed speed; a speed from outside 1..8 would overflow the
// power, so it is taken as the nearest of them.
int64_t AutoStep(int32_t Speed) {
  const int64_t Magnitude = std::clamp<int64_t>(std::abs(int64_t(Speed)), 1, TLcfgPanorama::MaxAutoSpeed);
  return int64_t(1) << Magnitude;
}

}  // namespace

const TRecordSchema TLcfgPanorama::Fields{"TLcfgPanorama", {}};

void TLcfgPanorama::SetOffsetX(int32_t Value) { OffsetX = Wrapped(Value, Width); }
void TLcfgPanorama::SetOffsetY(int32_t Value) { OffsetY = Wrapped(Value, Height); }

void TLcfgPanorama::SetSize(int32_t NewWidth, int32_t NewHeight) {
  Width = std::max(NewWidth, 0);
  Height = std::max(NewHeight, 0);
  SetOffsetX(OffsetX);
  SetOffsetY(OffsetY);
}

void TLcfgPanorama::ApplyParallax(const TLcfgMap& Map) {
  if (!Map.PanoramaScrollHInUse() && !Map.LoopsHorizontally())
    OffsetX = Wrapped(ParallaxOffset(Map.Width(), ViewTilesAcross, Width, ViewWidth, Map.ScrollX), Width);
  if (!Map.PanoramaScrollVInUse() && !Map.LoopsVertically())
    OffsetY = Wrapped(ParallaxOffset(Map.Height(), ViewTilesDown, Height, ViewHeight, Map.ScrollY), Height);
}

void TLcfgPanorama::ScrollOffsetX(const TLcfgMap& Map, int64_t D) {
  if (Map.PanoramaScrollHInUse())
    OffsetX = Wrapped(OffsetX + D, Width);
  else
    ApplyParallax(Map);
}

void TLcfgPanorama::ScrollOffsetY(const TLcfgMap& Map, int64_t D) {
  if (Map.PanoramaScrollVInUse())
    OffsetY = Wrapped(OffsetY + D, Height);
  else
    ApplyParallax(Map);
}

void TLcfgPanorama::ScrolledRight(const TLcfgMap& Map, int32_t D) { ScrollOffsetX(Map, D); }
void TLcfgPanorama::ScrolledLeft(const TLcfgMap& Map, int32_t D) { ScrollOffsetX(Map, -int64_t(D)); }
void TLcfgPanorama::ScrolledDown(const TLcfgMap& Map, int32_t D) { ScrollOffsetY(Map, D); }
void TLcfgPanorama::ScrolledUp(const TLcfgMap& Map, int32_t D) { ScrollOffsetY(Map, -int64_t(D)); }

// A negative speed moves the picture as a map scroll right (or down) would, a positive one as a
// scroll left (or up).
void TLcfgPanorama::Update(const TLcfgMap& Map) {
  const int32_t SpeedH = Map.PanoramaSpeedHInUse(), SpeedV = Map.PanoramaSpeedVInUse();
  if (Map.PanoramaScrollHInUse() && Map.PanoramaAutoHInUse() && SpeedH != 0)
    ScrollOffsetX(Map, SpeedH < 0 ? AutoStep(SpeedH) : -AutoStep(SpeedH));
  if (Map.PanoramaScrollVInUse() && Map.PanoramaAutoVInUse() && SpeedV != 0)
    ScrollOffsetY(Map, SpeedV < 0 ? AutoStep(SpeedV) : -AutoStep(SpeedV));
}

bool TLcfgPanorama::CellSource(const TLcfgMap& Map, int32_t X, int32_t Y, int32_t ShakeX, int32_t ShakeY,
                               int32_t& SourceX, int32_t& SourceY) const {
  if (!Map.PanoramaUsedInUse() || Width < 1 || Height < 1) return false;
  SourceX = int32_t(Modulo(OffsetX / SubPixels + int64_t(X) - ShakeX, Width));
  SourceY = int32_t(Modulo(OffsetY / SubPixels + int64_t(Y) - ShakeY, Height));
  return true;
}
