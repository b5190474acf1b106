#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A picture in an interface rectangle; without a sprite, a plain rectangle of its colour
// (panels, the darkened backdrop of dialogs). Filled images show only `fillAmount` of the
// picture, cut from the fill origin (left or bottom 0, right or top 1): progress and health
// bars. A grey material greys the picture (locked buttons).
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool preserveAspect = false;

  void SetFillAmount(float amount);
  // The rectangle takes the sprite's size in pixels (interface art is drawn at the reference
  // screen's size).
  void SetNativeSize();

  void DrawGraphic(DrawContext& dc, const UiDrawState& state) override;
};

template <>
struct EnumTraits<Image::Type> {
  static constexpr std::array<std::pair<std::string_view, Image::Type>, 2> members{{
      {"Simple", Image::Type::Simple},
      {"Filled", Image::Type::Filled},
  }};
};
template <>
struct EnumTraits<Image::FillMethod> {
  static constexpr std::array<std::pair<std::string_view, Image::FillMethod>, 2> members{{
      {"Horizontal", Image::FillMethod::Horizontal},
      {"Vertical", Image::FillMethod::Vertical},
  }};
};

}  // namespace engine
