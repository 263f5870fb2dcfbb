// The per-pixel rules every sheet-to-board draw uses, and the row kernels of the plain draw.
// A source index becomes its colour-table entry; with keying, index 0 leaves the destination
// as it is; below full opacity the two 5-6-5 words are mixed channel by channel with weights
// w = Opacity + 1 and 257 - w (16-bit sums shifted right by 8). The row kernels pick wide
// instructions at run time by what the processor has; every set draws the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct TPixelRule {
  const uint16_t* Colors;   // 256 entries followed by padding (TPrismSheet::ColorTable)
  const uint8_t* Planes;    // the same entries as 256 low bytes, then 256 high bytes
  bool Keyed;
  int32_t Opacity;          // 255 opaque
};

inline uint16_t Blend565(uint16_t Source, uint16_t Dest, uint32_t W) {
  uint32_t V = 257 - W;
  uint32_t R = ((Source >> 11) * W + (Dest >> 11) * V) >> 8;
  uint32_t G = (((Source >> 5) & 63) * W + ((Dest >> 5) & 63) * V) >> 8;
  uint32_t B = ((Source & 31) * W + (Dest & 31) * V) >> 8;
  return uint16_t(R << 11 | G << 5 | B);
}

// One pixel by the rule; the transforms (stretch, zoom, rotation, wave) plot with this.
template <bool Keyed, bool Blended>
inline void PlotPixel(uint16_t& Dest, uint8_t Index, const uint16_t* Colors, uint32_t W) {
  if (Keyed && Index == 0) return;
  Dest = Blended ? Blend565(Colors[Index], Dest, W) : Colors[Index];
}

// Height rows of Width pixels: row y reads Source + y * SourcePitch indices and writes
// Dest + y * DestPitch words. A whole block goes to the kernel at once, so that a small draw
// (an 8 x 8 piece of a tile) pays for choosing and preparing the kernel only once.
struct TBlitRows {
  uint16_t* Dest;
  ptrdiff_t DestPitch;
  const uint8_t* Source;
  ptrdiff_t SourcePitch;
  int32_t Width, Height;
};

// Draws the block by the rule with the active kernel set.
void BlitRows(const TBlitRows& Rows, const TPixelRule& Rule);

// The kernel sets this processor can run, the automatic choice first and "portable" last.
std::span<const char* const> BlitKernels();
// Makes the named set the active one; an empty name returns to the automatic choice. Returns
// false, changing nothing, for a set this processor cannot run. For tests and benchmarks.
bool UseBlitKernel(std::string_view Name);
// The name of the active set, for benchmarks and reports.
const char* BlitKernelName();
