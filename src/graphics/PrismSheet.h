// TPrismSheet: an 8-bit palettised picture in memory with the 256-entry 5-6-5 colour table it
// is drawn with. Colour effects (tone, saturation, flash, brightness, hue) recompute that table;
// pixels are only touched by loading and by the area operations below. A sheet owns its pixels
// and its two TPrismColorControl settings; it is neither copied nor moved (hold it by pointer).
#pragma once

#include "graphics/PrismImage.h"
#include "graphics/PrismTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TPrismSheet;

// One tone-and-flash adjustment of a sheet. Tone channels and saturation are percents
// (0..200, 100 neutral); the flash colour is 0..31 per channel with a weight of 0..32.
class TPrismColorControl {
 public:
  explicit TPrismColorControl(TPrismSheet* Owner) : Sheet(Owner) {}

  void Reset(bool Update);
  void SetTone(int32_t Red, int32_t Green, int32_t Blue, int32_t Saturation, bool Update);
  void SetFlash(int32_t FlashRed, int32_t FlashGreen, int32_t FlashBlue, int32_t FlashLevel, bool Update);
  void SetColor(int32_t Red, int32_t Green, int32_t Blue, int32_t Saturation, int32_t FlashRed,
                int32_t FlashGreen, int32_t FlashBlue, int32_t FlashLevel, bool Update);

  TPrismSheet* Sheet;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0, FlashLevel = 0;

 private:
  void Changed(bool Update);
};

class TPrismSheet {
 public:
  TPrismSheet();
  TPrismSheet(const TPrismSheet&) = delete;
  TPrismSheet& operator=(const TPrismSheet&) = delete;

  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }
  TRect GetBounds() const { return {0, 0, Width_, Height_}; }
  uint8_t* ScanLine(int32_t Y) { return Pixels.data() + size_t(Y) * Width_; }
  const uint8_t* ScanLine(int32_t Y) const { return Pixels.data() + size_t(Y) * Width_; }
  std::span<const uint16_t, 256> Colors16() const { return std::span<const uint16_t, 256>(ColorTable.data(), 256); }

  void SetSize(int32_t W, int32_t H);
  void FreePixels();
  void Clear();
  void SetPaletteEntry(int Index, uint8_t R, uint8_t G, uint8_t B);
  void UpdatePalette();
  void RotateHue(int32_t Degrees);

  // Copies pixels and palette from a decoded 8-bit image, starting at Offset in the image.
  void AssignBitmap(const TPrismBitmap& Bitmap, TPoint Offset = {});
  void LoadFromFile(const std::string& FileName, TPoint Offset, bool RaiseErrors);
  void LoadFromFile(const std::string& FileName, bool RaiseErrors) { LoadFromFile(FileName, {}, RaiseErrors); }
  // The same from an XYZ picture held in memory (the program's built-in logos).
  void LoadXyzData(std::span<const uint8_t> Data, bool RaiseErrors);
  // The pixels and palette as an 8-bit image, for saving.
  TPrismBitmap ToBitmap() const;

  void Mirror();
  bool SameArea(const TRect& R1, const TRect& R2) const;
  bool IsAreaEmpty(const TRect& R) const;
  bool IsAreaFull(const TRect& R) const;
  void FillArea(const TRect& R, uint8_t Index);
  void CopyFrom(int32_t X, int32_t Y, const TRect& SourceRect, const TPrismSheet& Source);

  std::vector<uint8_t> Pixels;                    // Width * Height indices, rows top-down
  std::array<TPrismPaletteEntry, 256> Palette{};
  bool Transparent = false;                       // index 0 is never drawn
  int32_t Opacity = 255;                          // below 255 the sheet is blended
  bool AutoSize = false;                          // loading resizes the sheet to the image
  TPrismColorControl Color1{this}, Color2{this};
  int32_t Brightness = 100;                       // copied from the board last drawn on

  // The colour table followed by padding, so that a wide 32-bit gather at index 255 stays
  // inside the array. Only UpdatePalette and Clear write it.
  alignas(64) std::array<uint16_t, 256 + 16> ColorTable{};
  // The same table as two byte planes, the 256 low bytes then the 256 high bytes, for the row
  // kernels that look colours up with byte permutes. Written together with ColorTable.
  alignas(64) std::array<uint8_t, 512> ColorPlanes{};

 private:
  void AssignPixels(const TPrismBitmap& Bitmap, TPoint Offset);
  void SplitColorPlanes();
  template <class Test>
  bool EveryPixel(const TRect& R, Test&& Check) const;

  int32_t Width_ = 0, Height_ = 0;
};

// Sine and cosine of byte angles (256 steps per turn).
extern const std::array<double, 256> SinTable;
extern const std::array<double, 256> CosTable;

// The clipping below works in 64 bits: a rectangle spanning most of the 32-bit range is
// legal, and its width, or a position moved by it, no longer fits in 32 bits.

// Clips one axis of a two-sided copy: position P with length N against Limit; Partner is the
// matching position on the other side and moves with P.
inline void ClipAxis(int64_t& P, int64_t& N, int64_t& Partner, int64_t Limit) {
  if (P < 0) {
    N += P;
    Partner -= P;
    P = 0;
  }
  if (P + N > Limit) N = Limit - P;
}

// Two-sided clipping of a W x H copy from (SX, SY) of a source to (X, Y) of a destination:
// afterwards W or H is 0 or less when nothing is left to copy. Inline: every tile draw clips.
inline void ClipCopy(int64_t& X, int64_t& Y, int64_t& SX, int64_t& SY, int64_t& W, int64_t& H, int64_t SourceWidth,
                     int64_t SourceHeight, int64_t DestWidth, int64_t DestHeight) {
  ClipAxis(SX, W, X, SourceWidth);
  ClipAxis(SY, H, Y, SourceHeight);
  ClipAxis(X, W, SX, DestWidth);
  ClipAxis(Y, H, SY, DestHeight);
}
// The same with proportional arithmetic (stretched draws): the partner's length K scales too.
void ClipAxisScaled(int64_t& P, int64_t& N, int64_t& Q, int64_t& K, int64_t Limit);
// A * B / C truncated toward zero (C nonzero), with the product in 128 bits: exact whenever
// the quotient fits in 64 bits, saturated beyond.
int64_t MulDiv(int64_t A, int64_t B, int64_t C);
// The width or height of a rectangle, which may exceed 32 bits.
inline int64_t Extent(int32_t Low, int32_t High) { return int64_t(High) - Low; }
