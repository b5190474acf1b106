/*
 * Draws a text by rasterizing it to a texture once and reusing that while the text and style stay
 * equal. DrawGraphic builds the style in screen pixels from the fields and the canvas scale,
 * compares it with the last one made, and then places the texture in the rectangle. Because the
 * comparison happens on each draw that gets that far, the public fields can be changed directly
 * without marking anything dirty.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

int Text::renderedWidth() const {
  return pixels_ ? pixels_->width() : 0;
}
int Text::renderedHeight() const {
  return pixels_ ? pixels_->height() : 0;
}

void Text::DrawGraphic(DrawContext& dc, const UiDrawState& state) {
  if (text_.empty()) return;
  const Color c = EffectiveColor(state.alpha);
  if (c.a <= 0) return;
  const Vec2 box = rectTransform().size();
  TextRasterizer::Style style;
  style.font = font;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * state.canvasScale)));
  style.fontStyle = fontStyle;
  // Colours are in the pixels at full alpha; alpha is applied when drawing.
  style.color = Color{c.r, c.g, c.b, 1};
  style.outline = outlineWidth > 0
                      ? std::max(1, static_cast<int>(std::lround(outlineWidth * state.canvasScale)))
                      : 0;
  style.outlineColor = Color{outlineColor.r, outlineColor.g, outlineColor.b, 1};
  // At least 1 when wrapping, because 0 is what the style carries for text that runs over.
  style.wrapWidth = horizontalOverflow == Overflow::Wrap
                        ? std::max(1, static_cast<int>(std::lround(box.x * state.canvasScale)))
                        : 0;
  const float column = AnchorColumn(alignment);
  style.align = column < 0.25f   ? TextRasterizer::Align::Left
                : column > 0.75f ? TextRasterizer::Align::Right
                                 : TextRasterizer::Align::Center;
  style.richText = supportRichText;
  // made_ is set even when Render returns no surface, so such a text is not tried again until its
  // string or style changes.
  if (!made_ || madeText_ != text_ || !(madeStyle_ == style)) {
    SurfacePtr surface = state.render->textRasterizer().Render(text_, style);
    if (surface && pixels_)
      pixels_->Replace(std::move(surface));
    else
      pixels_ = surface ? Texture::FromSurface(std::move(surface), "text") : nullptr;
    madeText_ = text_;
    madeStyle_ = style;
    made_ = true;
    ++rasterCount_;
  }
  // The size check also guards the divisions by the box below.
  if (!pixels_ || box.x <= 0 || box.y <= 0) return;
  // Placed in the rectangle by its alignment, in fractions of the rectangle, so that a turned
  // or scaled element carries its text along.
  const float boxW = box.x * state.canvasScale, boxH = box.y * state.canvasScale;
  const float fw = static_cast<float>(pixels_->width()) / boxW;
  const float fh = static_cast<float>(pixels_->height()) / boxH;
  // 50 pixels in a box of 200 give fw 0.25, so right alignment starts at 0.75. Text wider than the
  // box gets a negative start: 300 centred in 200 starts at -0.25 and overhangs both sides
  // equally.
  const float u0 = (1 - fw) * column;
  const float v0 = (1 - fh) * AnchorRow(alignment);
  Quad quad = ScreenQuad(state.screenHeight).Sub(u0, v0, u0 + fw, v0 + fh);
  // Whole pixels, so that an unscaled text is blitted as it was made.
  const Vec2 shift{std::round(quad.p[0].x) - quad.p[0].x, std::round(quad.p[0].y) - quad.p[0].y};
  for (Vec2& p : quad.p) p += shift;
  const float w = static_cast<float>(pixels_->width()), h = static_cast<float>(pixels_->height());
  dc.DrawPicture(*pixels_, Rect{0, 0, w, h}, 1, false, quad, Color{1, 1, 1, c.a});
}

}  // namespace engine
