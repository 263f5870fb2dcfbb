// The AVX2 kernel set: colours are gathered from the table sixteen pixels at a time, and each
// row is finished pixel by pixel with the portable rule. Where the processor also has AVX-512
// VBMI, its byte permutes are used instead: gathers are slow on AMD cores.
#include "graphics/PrismBlitKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define PRISM_AVX2 __attribute__((target("avx2")))

namespace {

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

// One channel of the opacity blend: (source w + destination v) >> 8 in 16-bit lanes.
PRISM_AVX2 inline __m256i Mix(__m256i W, __m256i V, __m256i A, __m256i B) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(A, W), _mm256_mullo_epi16(B, V)), 8);
}

PRISM_AVX2 inline __m256i Blend16(__m256i S, __m256i D, __m256i W, __m256i V) {
  const __m256i Six = _mm256_set1_epi16(63), Five = _mm256_set1_epi16(31);
  __m256i R = Mix(W, V, _mm256_srli_epi16(S, 11), _mm256_srli_epi16(D, 11));
  __m256i G = Mix(W, V, _mm256_and_si256(_mm256_srli_epi16(S, 5), Six), _mm256_and_si256(_mm256_srli_epi16(D, 5), Six));
  __m256i B = Mix(W, V, _mm256_and_si256(S, Five), _mm256_and_si256(D, Five));
  return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(R, 11), _mm256_slli_epi16(G, 5)), B);
}

// Applies the rule to sixteen looked-up colours: Keep marks the words whose index was 0.
template <bool Keyed, bool Blended>
PRISM_AVX2 inline void Put16(uint16_t* D, __m256i Colour, __m256i Keep, __m256i W, __m256i V) {
  __m256i* Out = reinterpret_cast<__m256i*>(D);
  if (Blended || Keyed) {
    __m256i Old = _mm256_loadu_si256(Out);
    if (Blended) Colour = Blend16(Colour, Old, W, V);
    if (Keyed) Colour = _mm256_blendv_epi8(Colour, Old, Keep);
  }
  _mm256_storeu_si256(Out, Colour);
}

// The colour table is gathered as 32-bit words at 2-byte steps (the table's padding keeps the
// read at index 255 inside it) and the upper halves are masked off before packing.

PRISM_AVX2 inline __m256i Gather16(const uint16_t* C, __m128i Indices) {
  const __m256i Low = _mm256_set1_epi32(0xFFFF);
  const int* Base = reinterpret_cast<const int*>(C);
  __m256i A = _mm256_i32gather_epi32(Base, _mm256_cvtepu8_epi32(Indices), 2);
  __m256i B = _mm256_i32gather_epi32(Base, _mm256_cvtepu8_epi32(_mm_srli_si128(Indices, 8)), 2);
  __m256i Packed = _mm256_packus_epi32(_mm256_and_si256(A, Low), _mm256_and_si256(B, Low));
  return _mm256_permute4x64_epi64(Packed, 0xD8);
}

template <bool Keyed, bool Blended>
PRISM_AVX2 void GatherRows(const TBlitRows& B, const TPixelRule& Rule) {
  const uint32_t W = uint32_t(Rule.Opacity) + 1;
  const __m256i WV = _mm256_set1_epi16(int16_t(W)), VV = _mm256_set1_epi16(int16_t(257 - W));
  for (int32_t Y = 0; Y < B.Height; ++Y) {
    uint16_t* D = B.Dest + Y * B.DestPitch;
    const uint8_t* S = B.Source + Y * B.SourcePitch;
    int32_t I = 0;
    for (; I + 16 <= B.Width; I += 16) {
      __m128i Indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + I));
      __m256i Keep = _mm256_cmpeq_epi16(_mm256_cvtepu8_epi16(Indices), _mm256_setzero_si256());
      Put16<Keyed, Blended>(D + I, Gather16(Rule.Colors, Indices), Keep, WV, VV);
    }
    for (; I < B.Width; ++I) PlotPixel<Keyed, Blended>(D[I], S[I], Rule.Colors, W);
  }
}

}  // namespace

const TBlitKernelSet Avx2GatherKernels{
    "avx2-gather",
    HasAvx2,
    {{GatherRows<false, false>, GatherRows<false, true>}, {GatherRows<true, false>, GatherRows<true, true>}}};

#endif
