#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/render/font_style.hpp"
#include "engine/render/text_rasterizer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class Texture;

// A text in an interface rectangle, in a TTF font from assets/Fonts: size in interface units,
// colour, alignment in the rectangle, wrapping at its width (or running over), an outline, and
// rich-text tags. The pixels are made when the text, its look or the screen's scale changes and
// are kept otherwise; a change of alpha alone (a fade) only tints them.
class Text : public Graphic {
 public:
  enum class Overflow { Wrap = 0, Overflow = 1 };

  std::string font;  // a font of assets/Fonts by name; empty: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Overflow horizontalOverflow = Overflow::Wrap;
  bool supportRichText = true;
  float outlineWidth = 0;  // interface units; 0 for none
  Color outlineColor = Color::Black();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void DrawGraphic(DrawContext& dc, const UiDrawState& state) override;

  // How many times its pixels were made (tests and benchmarks watch it).
  std::uint64_t rasterCount() const { return rasterCount_; }
  // Pixel size of the text as last made (0, 0 before it was drawn).
  int renderedWidth() const;
  int renderedHeight() const;

 private:
  std::string text_;
  std::shared_ptr<Texture> pixels_;
  std::string madeText_;
  TextRasterizer::Style madeStyle_;
  bool made_ = false;
  std::uint64_t rasterCount_ = 0;
};

template <>
struct EnumTraits<Text::Overflow> {
  static constexpr std::array<std::pair<std::string_view, Text::Overflow>, 2> members{{
      {"Wrap", Text::Overflow::Wrap},
      {"Overflow", Text::Overflow::Overflow},
  }};
};

}  // namespace engine
