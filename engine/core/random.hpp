#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator of a run: same seed, same sequence.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // Integer in [min, maxExclusive); answers min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
