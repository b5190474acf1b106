#pragma once

#include <box2d/b2_math.h>

#include "engine/core/math.hpp"

namespace engine {

// Between the engine's vectors and Box2D's. One world unit (one tile) is one Box2D metre.
inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace engine
