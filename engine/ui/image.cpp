/*
 * Draws a sprite, or a plain rectangle when there is none, into the element's screen quad. The
 * part to show is worked out first as fractions u0..u1 and v0..v1; the quad is then narrowed for
 * the sprite's aspect, and the same fractions cut both the sprite's pixels and the quad. A
 * half-filled bar is therefore cropped, not squeezed.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = rectTransform();
  rt.SetSizeWithCurrentAnchors(0, sprite->rect.width);
  rt.SetSizeWithCurrentAnchors(1, sprite->rect.height);
}

void Image::DrawGraphic(DrawContext& dc, const UiDrawState& state) {
  const Color c = EffectiveColor(state.alpha);
  if (c.a <= 0) return;
  Quad quad = ScreenQuad(state.screenHeight);
  const bool filled = type == Type::Filled;
  // Clamped again because fillAmount is a public field and can be set without SetFillAmount.
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (filled && fill <= 0) return;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // the part shown, in picture fractions (v down)
  if (filled && fill < 1) {
    const bool fromFarEnd = fillOrigin == 1;  // right, or top
    if (fillMethod == FillMethod::Horizontal) {
      if (fromFarEnd)
        u0 = 1 - fill;
      else
        u1 = fill;
    } else {
      // v runs downwards, so filling from the bottom keeps the high end: a fill of 0.25 shows v
      // 0.75 to 1.
      if (fromFarEnd)
        v1 = fill;
      else
        v0 = 1 - fill;
    }
  }
  if (!sprite || !sprite->texture) {
    dc.FillQuad(quad.Sub(u0, v0, u1, v1), c);
    return;
  }
  if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0) {
    const Vec2 box = rectTransform().size();
    const float want = sprite->rect.width / sprite->rect.height;
    if (box.x > 0 && box.y > 0) {
      const float have = box.x / box.y;
      // A 200x100 box with a square sprite has 2 against 1, so w is 0.5 and the picture takes the
      // middle half, 0.25 to 0.75.
      if (have > want) {
        const float w = want / have;
        quad = quad.Sub(0.5f - w / 2, 0, 0.5f + w / 2, 1);
      } else {
        const float h = have / want;
        quad = quad.Sub(0, 0.5f - h / 2, 1, 0.5f + h / 2);
      }
    }
  }
  const Rect& r = sprite->rect;
  Rect part{r.x + u0 * r.width, r.y + v0 * r.height, (u1 - u0) * r.width, (v1 - v0) * r.height};
  const Quad drawn = quad.Sub(u0, v0, u1, v1);
  const Texture* picture = sprite->texture.get();
  // Drawn at the atlas's own size and upright: from the sprite's own pixels, the same ones, so
  // that the atlas need not stay in memory whole for the few pictures a screen shows.
  if (Texture::QuantiseScale(state.canvasScale) == 1 && drawn.AxisAligned()) {
    // If no piece can be had, the picture is drawn from the whole texture.
    if (!sprite->piece)
      if (auto atlas = sprite->atlas.lock()) atlas->CutPieces(*sprite);
    if (sprite->piece) {
      picture = sprite->piece.get();
      part.x -= r.x;
      part.y -= r.y;
    }
  }
  dc.DrawPicture(*picture, part, state.canvasScale, material && material->grey(), drawn, c);
}

}  // namespace engine
