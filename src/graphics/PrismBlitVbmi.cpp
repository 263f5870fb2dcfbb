// The AVX-512 VBMI kernel set: the two byte planes of the colour table sit in eight registers
// for the whole block, a two-table byte permute looks 64 indices up in 128 entries, and bit 7
// of each index picks the lower or upper half. Rows of any width are drawn with masked loads
// and stores: no scalar tail, and no byte outside the block is read or written. Short rows
// (the 8- and 16-pixel rows of tiles) are packed two or four to a register, so that a tile
// costs a few lookups rather than one per row.
#include "graphics/PrismBlitKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

#define PRISM_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline

namespace {

bool HasVbmi() {
  return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
}

// Byte I of the first constant is the low byte of word I / 2 from the low plane (I even) or the
// high plane (I odd), for words 0..31; the second does the same for words 32..63.
struct TInterleave {
  alignas(64) uint8_t First[64], Second[64];
  constexpr TInterleave() : First{}, Second{} {
    for (int I = 0; I < 32; ++I) {
      First[2 * I] = uint8_t(I), First[2 * I + 1] = uint8_t(64 + I);
      Second[2 * I] = uint8_t(32 + I), Second[2 * I + 1] = uint8_t(96 + I);
    }
  }
};
constexpr TInterleave Interleave;

// Everything a block needs in registers: the planes, the interleaving and the blend weights.
struct TTable {
  __m512i Low0, Low1, Low2, Low3, High0, High1, High2, High3, First, Second, W, V;
};

PRISM_VBMI TTable LoadTable(const TPixelRule& Rule) {
  const uint8_t* P = Rule.Planes;
  const uint32_t Weight = uint32_t(Rule.Opacity) + 1;
  return {_mm512_loadu_si512(P),       _mm512_loadu_si512(P + 64),  _mm512_loadu_si512(P + 128),
          _mm512_loadu_si512(P + 192), _mm512_loadu_si512(P + 256), _mm512_loadu_si512(P + 320),
          _mm512_loadu_si512(P + 384), _mm512_loadu_si512(P + 448), _mm512_load_si512(Interleave.First),
          _mm512_load_si512(Interleave.Second), _mm512_set1_epi16(int16_t(Weight)),
          _mm512_set1_epi16(int16_t(257 - Weight))};
}

// The colours of 64 indices as two registers of 32 words each, in index order.
struct TWords {
  __m512i First, Second;
};

PRISM_VBMI TWords LookUp(const TTable& T, __m512i Indices) {
  const __mmask64 Upper = _mm512_movepi8_mask(Indices);
  const __m512i Low = _mm512_mask_blend_epi8(Upper, _mm512_permutex2var_epi8(T.Low0, Indices, T.Low1),
                                             _mm512_permutex2var_epi8(T.Low2, Indices, T.Low3));
  const __m512i High = _mm512_mask_blend_epi8(Upper, _mm512_permutex2var_epi8(T.High0, Indices, T.High1),
                                              _mm512_permutex2var_epi8(T.High2, Indices, T.High3));
  return {_mm512_permutex2var_epi8(Low, T.First, High), _mm512_permutex2var_epi8(Low, T.Second, High)};
}

// One channel of the opacity blend: (source w + destination v) >> 8 in 16-bit lanes.
PRISM_VBMI __m512i Mix(__m512i W, __m512i V, __m512i A, __m512i B) {
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(A, W), _mm512_mullo_epi16(B, V)), 8);
}

PRISM_VBMI __m512i Blend32(__m512i S, __m512i D, __m512i W, __m512i V) {
  const __m512i Six = _mm512_set1_epi16(63), Five = _mm512_set1_epi16(31);
  __m512i R = Mix(W, V, _mm512_srli_epi16(S, 11), _mm512_srli_epi16(D, 11));
  __m512i G = Mix(W, V, _mm512_and_si512(_mm512_srli_epi16(S, 5), Six), _mm512_and_si512(_mm512_srli_epi16(D, 5), Six));
  __m512i B = Mix(W, V, _mm512_and_si512(S, Five), _mm512_and_si512(D, Five));
  return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(R, 11), _mm512_slli_epi16(G, 5)), B);
}

// The address Count elements before P, for a masked access whose first Count lanes are off:
// those lanes are never touched, so the address may lie before the row. This is how several
// short rows share one register without inserts and extracts.
template <class T>
T* Before(T* P, size_t Count) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(P) - Count * sizeof(T));
}

// Writes the words of Draw; blending reads only those words of the destination.
template <bool Blended>
PRISM_VBMI void Put32(const TTable& T, uint16_t* D, __m512i Colour, __mmask32 Draw) {
  if (Blended) Colour = Blend32(Colour, _mm512_maskz_loadu_epi16(Draw, D), T.W, T.V);
  _mm512_mask_storeu_epi16(D, Draw, Colour);
}

// The same for two 16-word rows held in the halves of one register.
template <bool Blended>
PRISM_VBMI void Put16x2(const TTable& T, uint16_t* D0, uint16_t* D1, __m512i Colour, __mmask32 Draw) {
  const __mmask32 Draw0 = Draw & 0xFFFF, Draw1 = Draw & 0xFFFF0000;
  if (Blended) {
    const __m512i Old = _mm512_mask_loadu_epi16(_mm512_maskz_loadu_epi16(Draw0, D0), Draw1, Before(D1, 16));
    Colour = Blend32(Colour, Old, T.W, T.V);
  }
  _mm512_mask_storeu_epi16(D0, Draw0, Colour);
  _mm512_mask_storeu_epi16(Before(D1, 16), Draw1, Colour);
}

template <bool Keyed>
PRISM_VBMI __mmask64 DrawMask(__m512i Indices, __mmask64 Inside) {
  return Keyed ? _mm512_mask_test_epi8_mask(Inside, Indices, Indices) : Inside;
}

// Rows of any width, 64 pixels per step.
template <bool Keyed, bool Blended>
PRISM_VBMI void WideRows(const TTable& T, uint16_t* D, ptrdiff_t DP, const uint8_t* S, ptrdiff_t SP, int32_t Width,
                         int32_t Height) {
  for (int32_t Y = 0; Y < Height; ++Y, D += DP, S += SP)
    for (int32_t I = 0; I < Width; I += 64) {
      const uint32_t Left = uint32_t(Width - I);
      const __mmask64 Inside = Left >= 64 ? ~__mmask64(0) : (__mmask64(1) << Left) - 1;
      const __m512i Indices = _mm512_maskz_loadu_epi8(Inside, S + I);
      const TWords Colour = LookUp(T, Indices);
      const __mmask64 Draw = DrawMask<Keyed>(Indices, Inside);
      Put32<Blended>(T, D + I, Colour.First, __mmask32(Draw));
      if (Left > 32) Put32<Blended>(T, D + I + 32, Colour.Second, __mmask32(Draw >> 32));
    }
}

// Rows of at most 32 pixels, two per step; returns how many rows it drew.
template <bool Keyed, bool Blended>
PRISM_VBMI int32_t RowPairs(const TTable& T, uint16_t* D, ptrdiff_t DP, const uint8_t* S, ptrdiff_t SP, int32_t Width,
                            int32_t Height) {
  const __mmask64 Row = (__mmask64(1) << Width) - 1, Inside = Row | Row << 32;
  int32_t Y = 0;
  for (; Y + 2 <= Height; Y += 2, D += 2 * DP, S += 2 * SP) {
    const __m512i Indices = _mm512_mask_loadu_epi8(_mm512_maskz_loadu_epi8(Row, S), Row << 32, Before(S + SP, 32));
    const TWords Colour = LookUp(T, Indices);
    const __mmask64 Draw = DrawMask<Keyed>(Indices, Inside);
    Put32<Blended>(T, D, Colour.First, __mmask32(Draw));
    Put32<Blended>(T, D + DP, Colour.Second, __mmask32(Draw >> 32));
  }
  return Y;
}

// Rows of at most 16 pixels, four per step; returns how many rows it drew.
template <bool Keyed, bool Blended>
PRISM_VBMI int32_t RowQuads(const TTable& T, uint16_t* D, ptrdiff_t DP, const uint8_t* S, ptrdiff_t SP, int32_t Width,
                            int32_t Height) {
  const __mmask64 Row = (__mmask64(1) << Width) - 1, Inside = Row * 0x0001000100010001u;
  int32_t Y = 0;
  for (; Y + 4 <= Height; Y += 4, D += 4 * DP, S += 4 * SP) {
    __m512i Indices = _mm512_maskz_loadu_epi8(Row, S);
    Indices = _mm512_mask_loadu_epi8(Indices, Row << 16, Before(S + SP, 16));
    Indices = _mm512_mask_loadu_epi8(Indices, Row << 32, Before(S + 2 * SP, 32));
    Indices = _mm512_mask_loadu_epi8(Indices, Row << 48, Before(S + 3 * SP, 48));
    const TWords Colour = LookUp(T, Indices);
    const __mmask64 Draw = DrawMask<Keyed>(Indices, Inside);
    Put16x2<Blended>(T, D, D + DP, Colour.First, __mmask32(Draw));
    Put16x2<Blended>(T, D + 2 * DP, D + 3 * DP, Colour.Second, __mmask32(Draw >> 32));
  }
  return Y;
}

template <bool Keyed, bool Blended>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void VbmiRows(const TBlitRows& B, const TPixelRule& Rule) {
  // Local copies: the stores below could otherwise alias the block's fields in the compiler's eyes.
  uint16_t* D = B.Dest;
  const uint8_t* S = B.Source;
  const ptrdiff_t DP = B.DestPitch, SP = B.SourcePitch;
  const int32_t Width = B.Width;
  const int32_t Height = B.Height;
  const TTable T = LoadTable(Rule);
  int32_t Packed = 0;
  if (Width <= 16)
    Packed = RowQuads<Keyed, Blended>(T, D, DP, S, SP, Width, Height);
  else if (Width <= 32)
    Packed = RowPairs<Keyed, Blended>(T, D, DP, S, SP, Width, Height);
  WideRows<Keyed, Blended>(T, D + Packed * DP, DP, S + Packed * SP, SP, Width, Height - Packed);
}

}  // namespace

const TBlitKernelSet Avx512VbmiKernels{
    "avx512vbmi",
    HasVbmi,
    {{VbmiRows<false, false>, VbmiRows<false, true>}, {VbmiRows<true, false>, VbmiRows<true, true>}}};

#endif
