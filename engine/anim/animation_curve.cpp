/*
 * Keeps a curve as a sorted list of keys and finds values by binary search. The constructor and
 * the decoder both insert through AddKey, which maintains the strict time order that Evaluate
 * relies on.
 */
#include "engine/anim/animation_curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) {
  for (const Key& k : keys) AddKey(k.time, k.value);
}

// With keys at 0 and 2, adding time 1 inserts at index 1, while adding time 2 overwrites the value
// at index 1.
int AnimationCurve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time) {
    it->value = value;
  } else {
    it = keys_.insert(it, Key{time, value});
  }
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN must leave here: it compares false with every key, so the search below would return end()
  // and be dereferenced.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; its predecessor exists because time > front.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // Never zero, since no two keys share a time. For keys (0, 0) and (2, 10), time 0.5 gives 0 + 10
  // * (0.5 / 2) = 2.5.
  const float span = b.time - a.time;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

Value FieldCodec<AnimationCurve>::Encode(const AnimationCurve& curve) {
  Value out = Value::array();
  for (const auto& k : curve.keys()) out.push_back(Value::array({k.time, k.value}));
  return out;
}

bool FieldCodec<AnimationCurve>::Decode(const Value& v, AnimationCurve& out, const FieldContext&,
                                        std::string& error) {
  if (!v.is_array()) return error = "expected a curve: [[time, value], ...]", false;
  // Filled apart from `out`, so a bad key halfway through leaves the caller's curve untouched. An
  // empty array is valid and gives a curve without keys.
  AnimationCurve curve;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Value& key = v[i];
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      error = "curve key " + std::to_string(i) + " is not [time, value]";
      return false;
    }
    const float t = key[0].get<float>();
    const float value = key[1].get<float>();
    // Tested after narrowing to float, so a number that became infinite there is refused too.
    if (!std::isfinite(t) || !std::isfinite(value)) {
      error = "curve key " + std::to_string(i) + " is not a finite number";
      return false;
    }
    curve.AddKey(t, value);
  }
  out = std::move(curve);
  return true;
}

}  // namespace engine
