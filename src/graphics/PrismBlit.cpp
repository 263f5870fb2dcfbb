#include "graphics/PrismBlit.h"

#include "graphics/PrismBlitKernels.h"

#include <array>
#include <cstring>

namespace {

// ---- portable kernels: no branch on the pixel values ----

using RowKernel = void (*)(uint16_t*, const uint8_t*, int32_t, const uint16_t*, uint32_t);

void OpaqueRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t) {
  int32_t I = 0;
  for (; I + 4 <= N; I += 4) {
    uint32_t Four;
    std::memcpy(&Four, S + I, 4);
    uint64_t Words = uint64_t(C[Four & 255]) | uint64_t(C[(Four >> 8) & 255]) << 16 |
                     uint64_t(C[(Four >> 16) & 255]) << 32 | uint64_t(C[Four >> 24]) << 48;
    std::memcpy(D + I, &Words, 8);
  }
  for (; I < N; ++I) D[I] = C[S[I]];
}

void KeyedRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t) {
  for (int32_t I = 0; I < N; ++I) {
    uint16_t Keep = uint16_t(-uint16_t(S[I] == 0));
    D[I] = uint16_t((C[S[I]] & ~Keep) | (D[I] & Keep));
  }
}

void BlendRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t W) {
  for (int32_t I = 0; I < N; ++I) D[I] = Blend565(C[S[I]], D[I], W);
}

void KeyedBlendRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t W) {
  for (int32_t I = 0; I < N; ++I) {
    uint16_t Keep = uint16_t(-uint16_t(S[I] == 0));
    D[I] = uint16_t((Blend565(C[S[I]], D[I], W) & ~Keep) | (D[I] & Keep));
  }
}

template <RowKernel Row>
void EachRow(const TBlitRows& B, const TPixelRule& Rule) {
  const uint32_t W = uint32_t(Rule.Opacity) + 1;
  for (int32_t Y = 0; Y < B.Height; ++Y) Row(B.Dest + Y * B.DestPitch, B.Source + Y * B.SourcePitch, B.Width, Rule.Colors, W);
}

bool Always() { return true; }

}  // namespace

const TBlitKernelSet PortableKernels{
    "portable", Always, {{EachRow<OpaqueRow>, EachRow<BlendRow>}, {EachRow<KeyedRow>, EachRow<KeyedBlendRow>}}};

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Best first, as measured: byte permutes, then gathers, then the portable loads.
constexpr std::array<const TBlitKernelSet*, 3> AllSets{&Avx512VbmiKernels, &Avx2GatherKernels, &PortableKernels};
#else
constexpr std::array<const TBlitKernelSet*, 1> AllSets{&PortableKernels};
#endif

// The sets this processor runs, in the order of AllSets: the first is the automatic choice.
struct TAvailable {
  std::array<const char*, AllSets.size()> Names{};
  std::array<const TBlitKernelSet*, AllSets.size()> Sets{};
  size_t Count = 0;

  TAvailable() {
    for (const TBlitKernelSet* Set : AllSets)
      if (Set->Runs()) {
        Names[Count] = Set->Name;
        Sets[Count++] = Set;
      }
  }
};

// Found on first use, so that a draw made while other globals are being built still works.
const TAvailable& Available() {
  static const TAvailable Sets;
  return Sets;
}

// The set in use; found on the first draw, changed only by UseBlitKernel.
const TBlitKernelSet* ActiveSet = nullptr;

const TBlitKernelSet& Active() {
  if (!ActiveSet) ActiveSet = Available().Sets[0];
  return *ActiveSet;
}

}  // namespace

void BlitRows(const TBlitRows& Rows, const TPixelRule& Rule) {
  if (Rows.Width <= 0 || Rows.Height <= 0) return;
  Active().Kernel[Rule.Keyed][Rule.Opacity < 255](Rows, Rule);
}

std::span<const char* const> BlitKernels() {
  const TAvailable& A = Available();
  return {A.Names.data(), A.Count};
}

bool UseBlitKernel(std::string_view Name) {
  const TAvailable& A = Available();
  if (Name.empty()) {
    ActiveSet = A.Sets[0];
    return true;
  }
  for (size_t I = 0; I < A.Count; ++I)
    if (Name == A.Names[I]) {
      ActiveSet = A.Sets[I];
      return true;
    }
  return false;
}

const char* BlitKernelName() { return Active().Name; }
