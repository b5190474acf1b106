#include "engine/core/random.hpp"

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Drawn by hand rather than with std::uniform_int_distribution, whose algorithm differs
  // between standard libraries: the same seed must give the same game everywhere.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t draw = (static_cast<std::uint64_t>(gen_()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::Range(float min, float max) {
  if (max < min) return min;
  const double unit = static_cast<double>(gen_()) / 4294967295.0;  // [0, 1] inclusive
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
