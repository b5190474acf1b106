/*
 * Gives a drawable element its screen corners and the final colour it is drawn with.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Of(gameObject());
}

// World y runs upwards and picture y downwards, so y is flipped: on a 720-pixel screen, world 700
// becomes 20. Starting from corner 1 keeps the upper-left corner first.
Quad Graphic::ScreenQuad(int screenHeight) const {
  Vec3 c[4];
  rectTransform().GetWorldCorners(c);
  const float h = static_cast<float>(screenHeight);
  // World corners run lower-left, upper-left, upper-right, lower-right.
  return Quad{
      {{c[1].x, h - c[1].y}, {c[2].x, h - c[2].y}, {c[3].x, h - c[3].y}, {c[0].x, h - c[0].y}}};
}

// Factors multiply, alpha included: a tint alpha of 0.5 in a group at 0.5 leaves a quarter.
Color Graphic::EffectiveColor(float groupAlpha) const {
  Color c{color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
          color.a * stateTint_.a * groupAlpha};
  if (material) {
    c.r *= material->color.r, c.g *= material->color.g, c.b *= material->color.b;
    c.a *= material->color.a;
  }
  return c;
}

}  // namespace engine
