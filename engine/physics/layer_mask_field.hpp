#pragma once

#include <cstdint>
#include <string>

#include "engine/core/field_codec.hpp"

namespace engine {

// A layer mask as level files and templates write it: a number (the bits), a list of layer
// names (["Platform", "Wall"]) or the same names in one text ("Platform;Wall"). Components keep
// plain std::uint32_t masks and register them through this type:
//   .Property<LayerMaskField>("collisionMask", get, set)
struct LayerMaskField {
  std::uint32_t bits = 0;
};

template <>
struct FieldCodec<LayerMaskField> {
  static constexpr const char* kind = "layermask";
  static Value Encode(LayerMaskField v) { return v.bits; }
  static bool Decode(const Value& v, LayerMaskField& out, const FieldContext& ctx,
                     std::string& error);
};

}  // namespace engine
