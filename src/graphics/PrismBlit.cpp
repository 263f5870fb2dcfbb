#include "graphics/PrismBlit.h"

#include "graphics/PrismBlitKernels.h"

#include <array>
#include <cstring>

namespace {

// ---- portable kernels: no branch on the pixel values ----

using RowKernel = void (*)(uint16_t*, const uint8_t*, int32_t, const uint16_t*, uint32_t);

void OpaqueRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t) {
  int32_t i = 0;
  for (; i + 4 <= N; i += 4) {
    uint32_t Four;
    std::memcpy(&Four, S + i, 4);
    uint64_t Words = uint64_t(C[Four & 255]) | uint64_t(C[(Four >> 8) & 255]) << 16 |
                     uint64_t(C[(Four >> 16) & 255]) << 32 | uint64_t(C[Four >> 24]) << 48;
    std::memcpy(D + i, &Words, 8);
  }
  for (; i < N; ++i) D[i] = C[S[i]];
}

void KeyedRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t) {
  for (int32_t i = 0; i < N; ++i) {
    uint16_t Keep = uint16_t(-uint16_t(S[i] == 0));
    D[i] = uint16_t((C[S[i]] & ~Keep) | (D[i] & Keep));
  }
}

void BlendRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t W) {
  for (int32_t i = 0; i < N; ++i) D[i] = Blend565(C[S[i]], D[i], W);
}

void KeyedBlendRow(uint16_t* D, const uint8_t* S, int32_t N, const uint16_t* C, uint32_t W) {
  for (int32_t i = 0; i < N; ++i) {
    uint16_t Keep = uint16_t(-uint16_t(S[i] == 0));
    D[i] = uint16_t((Blend565(C[S[i]], D[i], W) & ~Keep) | (D[i] & Keep));
  }
}

template <RowKernel Row>
void EachRow(const TBlitRows& B, const TPixelRule& Rule) {
  const uint32_t W = uint32_t(Rule.Opacity) + 1;
  for (int32_t y = 0; y < B.Height; ++y) Row(B.Dest + y * B.DestPitch, B.Source + y * B.SourcePitch, B.Width, Rule.Colors, W);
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
  for (size_t i = 0; i < A.Count; ++i)
    if (Name == A.Names[i]) {
      ActiveSet = A.Sets[i];
      return true;
    }
  return false;
}

const char* BlitKernelName() { return Active().Name; }
