/*
 * Converts the four corners to and from an object keyed by corner name, with decoding that accepts
 * a partial object and is all or nothing.
 */
#include "game/player/raycast_origins.hpp"

namespace engine {

Value FieldCodec<game::RaycastOrigins>::Encode(const game::RaycastOrigins& o) {
  return Value{{"topLeft", FieldCodec<Vec2>::Encode(o.topLeft)},
               {"topRight", FieldCodec<Vec2>::Encode(o.topRight)},
               {"bottomLeft", FieldCodec<Vec2>::Encode(o.bottomLeft)},
               {"bottomRight", FieldCodec<Vec2>::Encode(o.bottomRight)}};
}

bool FieldCodec<game::RaycastOrigins>::Decode(const Value& v, game::RaycastOrigins& out,
                                              const FieldContext& ctx, std::string& error) {
  if (!v.is_object()) return error = "expected an object of four corners", false;
  // Work on a copy: {"topLeft": [1, 2]} replaces one corner and keeps the other three, while a bad
  // corner leaves the target untouched. Keys other than the four names are ignored.
  game::RaycastOrigins read = out;
  const std::pair<const char*, Vec2*> corners[] = {{"topLeft", &read.topLeft},
                                                   {"topRight", &read.topRight},
                                                   {"bottomLeft", &read.bottomLeft},
                                                   {"bottomRight", &read.bottomRight}};
  for (const auto& [name, corner] : corners) {
    if (!v.contains(name)) continue;
    if (!FieldCodec<Vec2>::Decode(v.at(name), *corner, ctx, error)) {
      // The prefix tells the caller which corner failed.
      error = std::string(name) + ": " + error;
      return false;
    }
  }
  out = read;
  return true;
}

}  // namespace engine
