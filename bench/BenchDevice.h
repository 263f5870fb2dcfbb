// The platform the benchmarks run the game on: headless, with a clock that follows the frames,
// so that a frame's wait costs nothing and only the work is timed.
#pragma once

#include <memory>

#include "platform/Platform.h"

inline std::unique_ptr<Platform> FastHeadlessDevice() {
  PlatformOptions Options;
  Options.Headless = true;
  Options.FastClock = true;
  return MakeHeadlessPlatform(Options);
}
