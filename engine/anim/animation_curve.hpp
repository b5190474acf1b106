#pragma once

#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace engine {

// A value over time given by keys: linear between neighbouring keys, held flat before the
// first key and after the last. The reward flight builds its x and y paths from these.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    bool operator==(const Key&) const = default;
  };

  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (a later key at an equal time wins).
  explicit AnimationCurve(std::vector<Key> keys);

  // Inserts a key in time order and answers its index; a key at the same time is replaced.
  int AddKey(float time, float value);
  void Clear() { keys_.clear(); }

  // 0 with no keys, the only value with one key.
  float Evaluate(float time) const;

  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Key> keys_;  // sorted by time, no two at the same time
};

// Curves in data files and the driver: [[time, value], ...].
template <>
struct FieldCodec<AnimationCurve> {
  static constexpr const char* kind = "curve";
  static Value Encode(const AnimationCurve& curve);
  static bool Decode(const Value& v, AnimationCurve& out, const FieldContext& ctx,
                     std::string& error);
};

}  // namespace engine
