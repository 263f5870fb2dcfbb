// Pictures shared by the benchmarks.
#pragma once

#include "graphics/PrismImage.h"

// A system image with something in every area, so text and frames write real pixels.
inline TPrismBitmap BenchSystemImage() {
  TPrismBitmap B;
  B.Allocate(160, 80, 8);
  for (int Y = 0; Y < 80; ++Y)
    for (int X = 0; X < 160; ++X) B.ScanLine(Y)[X] = uint8_t(1 + (X * 7 + Y * 3) % 250);
  for (int I = 0; I < 256; ++I) B.Palette[size_t(I)] = {uint8_t(I), uint8_t(255 - I), uint8_t(I / 2), 0};
  return B;
}
