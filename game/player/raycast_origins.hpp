#pragma once

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace game {

// The four corners of a moved body's collider, pulled in by the skin width, in world
// coordinates: where the motion controller's rays start.
struct RaycastOrigins {
  engine::Vec2 topLeft{};
  engine::Vec2 topRight{};
  engine::Vec2 bottomLeft{};
  engine::Vec2 bottomRight{};
};

}  // namespace game

// Shown to the automation driver and the debug inspector as {"topLeft": [x, y], ...}.
template <>
struct engine::FieldCodec<game::RaycastOrigins> {
  static constexpr const char* kind = "struct";
  static Value Encode(const game::RaycastOrigins& o);
  static bool Decode(const Value& v, game::RaycastOrigins& out, const FieldContext& ctx,
                     std::string& error);
};
