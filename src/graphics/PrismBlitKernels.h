// The kernel sets behind BlitRows, one per instruction family, and what each needs of the
// processor. Only the blit units include this.
#pragma once

#include "graphics/PrismBlit.h"

using TBlitKernel = void (*)(const TBlitRows&, const TPixelRule&);

struct TBlitKernelSet {
  const char* Name;
  bool (*Runs)();                 // whether this processor has the instructions
  TBlitKernel Kernel[2][2];       // [keyed][blended]
};

extern const TBlitKernelSet PortableKernels;
#if defined(__x86_64__) || defined(__i386__)
// Looks colours up with 32-bit gathers.
extern const TBlitKernelSet Avx2GatherKernels;
// Looks colours up in the byte planes with two-table byte permutes, 64 pixels at a time, and
// finishes rows with masked loads and stores.
extern const TBlitKernelSet Avx512VbmiKernels;
#endif
