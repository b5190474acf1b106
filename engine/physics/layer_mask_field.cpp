/*
 * Decodes a layer mask from a number, null, a numeric text or layer names. The forms are tried in
 * that order, and the names are combined into one set of bits.
 */
#include "engine/physics/layer_mask_field.hpp"

#include <cstdlib>

#include "engine/physics/physics_layers.hpp"

namespace engine {

bool FieldCodec<LayerMaskField>::Decode(const Value& v, LayerMaskField& out, const FieldContext&,
                                        std::string& error) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    // Keeps the low 32 bits, so -1 sets every layer.
    out.bits = static_cast<std::uint32_t>(v.get<long long>());
    return true;
  }
  if (v.is_number()) {
    out.bits = static_cast<std::uint32_t>(v.get<double>());
    return true;
  }
  if (v.is_null()) {
    out.bits = 0;
    return true;
  }
  if (!v.is_array() && !v.is_string()) {
    error = "expected a layer mask (a number or layer names)";
    return false;
  }
  if (v.is_string()) {
    // A number written as text is the bits themselves.
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be consumed: "12" is taken as bits, while "3;4" stops at the semicolon
    // and goes on to the name lookup.
    if (!s.empty() && end == s.c_str() + s.size()) {
      out.bits = static_cast<std::uint32_t>(n);
      return true;
    }
  }
  std::uint32_t bits = 0;
  for (const Value& item : codec_detail::SplitList(v)) {
    if (!item.is_string()) {
      error = "layer names must be texts";
      return false;
    }
    const int layer = LayerFromName(item.get<std::string>());
    if (layer < 0) {
      error = "no layer named \"" + item.get<std::string>() + "\"";
      return false;
    }
    bits |= LayerBit(layer);
  }
  // Written only after every name resolved, so a failed decode leaves the caller's mask as it was.
  out.bits = bits;
  return true;
}

}  // namespace engine
