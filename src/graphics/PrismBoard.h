// TPrismBoard: a 16-bit 5-6-5 drawing surface (the screen's back buffer is one) and every way a
// sheet is drawn onto it: plain, colour-keyed and opacity-blended copies, stretching, zoom,
// rotation and waves. The board's Brightness reaches a sheet's colour table when the sheet is
// drawn. Rows are stored top-down, so Pitch is positive.
#pragma once

#include "graphics/PrismSheet.h"
#include "graphics/PrismTypes.h"

#include <cstdint>
#include <memory>
#include <span>

class TPrismBoard {
 public:
  TPrismBoard() = default;
  TPrismBoard(int32_t W, int32_t H) { SetSize(W, H); }

  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }
  int32_t Pitch() const { return Pitch_; }   // bytes from row 0 to row 1; 0 below two rows
  void SetSize(int32_t W, int32_t H);
  void Clear();
  uint16_t* ScanLine(int32_t Y) { return Bitmap_.get() + size_t(Y) * Width_; }
  const uint16_t* ScanLine(int32_t Y) const { return Bitmap_.get() + size_t(Y) * Width_; }
  std::span<const uint16_t> Pixels() const { return {Bitmap_.get(), PixelCount()}; }

  void FillRect(const TRect& Rect, TPrismRgb Color);
  void CopyFrom(int32_t X, int32_t Y, const TRect& SourceRect, const TPrismBoard& Source);

  void Draw(int32_t X, int32_t Y, const TRect& SourceRect, TPrismSheet& Sheet);
  void StretchDraw(const TRect& DestRect, TPrismSheet& Sheet, const TRect& SourceRect);
  void DrawZoom(int32_t CX, int32_t CY, double Zoom, double HalfHeight, double HalfWidth, const TRect& SourceRect,
                TPrismSheet& Sheet);
  void DrawRotate(int32_t CX, int32_t CY, double Zoom, uint8_t Angle, double OriginY, double OriginX,
                  const TRect& SourceRect, TPrismSheet& Sheet);
  void DrawWave(int32_t CX, int32_t CY, double Zoom, int32_t Phase, int32_t Period, int32_t Amplitude,
                double HalfHeight, double HalfWidth, const TRect& SourceRect, TPrismSheet& Sheet);

  int32_t Brightness = 100;   // percent: 0 black, 100 normal, 200 white

 private:
  void SyncBrightness(TPrismSheet& Sheet) const;
  // Draw and StretchDraw with the destination in 64 bits, as zoomed pictures need.
  void DrawAt(int64_t X, int64_t Y, const TRect& SourceRect, TPrismSheet& Sheet);
  void StretchTo(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, TPrismSheet& Sheet, const TRect& SourceRect);

  size_t PixelCount() const { return size_t(Width_) * size_t(Height_); }

  // Made and cleared with one allocation and one memset: a checked build would otherwise test
  // every pixel's store on its own, which made a board several times dearer than its drawing.
  std::unique_ptr<uint16_t[]> Bitmap_;
  int32_t Width_ = 0, Height_ = 0, Pitch_ = 0;
};
