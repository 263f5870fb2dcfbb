// The one random generator of a running game: seeded once from the clock, or from --seed so a
// scripted run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

class TRandom {
 public:
  explicit TRandom(uint64_t Seed = 0) : Engine_(Seed) {}
  void Seed(uint64_t Seed) { Engine_.seed(Seed); }
  // Uniform in 0..N-1; 0 when N is not positive.
  int32_t Next(int32_t N) {
    if (N <= 1) return 0;
    return int32_t(Engine_() % uint64_t(N));
  }

 private:
  std::mt19937_64 Engine_;
};
