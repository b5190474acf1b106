#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/font_style.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

// How an immediate label is drawn (the frame-rate display): sizes in screen pixels.
struct LabelStyle {
  std::string font;  // empty: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
  // Space kept free inside the rectangle: left, right, top, bottom.
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool operator==(const LabelStyle&) const = default;
};

}  // namespace engine
