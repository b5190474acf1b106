/*
 * Defines the font styles and, through EnumTraits, the text name that stands for each.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

template <>
struct EnumTraits<FontStyle> {
  // The size is fixed, so a new style needs both a pair and a larger count.
  static constexpr std::array<std::pair<std::string_view, FontStyle>, 4> members{{
      {"Normal", FontStyle::Normal},
      {"Bold", FontStyle::Bold},
      {"Italic", FontStyle::Italic},
      {"BoldAndItalic", FontStyle::BoldAndItalic},
  }};
};

}  // namespace engine
