#include "game/level/pit_water.hpp"

#include <algorithm>

#include "engine/render/draw_context.hpp"
#include "engine/render/quad.hpp"

namespace game {

namespace {
// The part of `area` from `bottom` to `top` (world units) on the screen.
engine::Quad OnScreen(const engine::CameraView& view, const engine::Rect& area, float bottom,
                      float top) {
  const engine::Vec2 topLeft = view.ToScreen({area.x, top});
  const engine::Vec2 bottomRight = view.ToScreen({area.x + area.width, bottom});
  return engine::Quad::FromRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                                bottomRight.y - topLeft.y);
}
}  // namespace

bool PitWater::WorldBounds(engine::Rect& out) const {
  if (area.width <= 0 || area.height <= 0) return false;
  out = area;
  return true;
}

void PitWater::Draw(engine::DrawContext& dc, const engine::CameraView& view) {
  const float top = area.y + area.height;
  const float line = std::max(area.y, top - surfaceThickness);
  // Only what the view shows of the deep part: a pit reaches well below the screen.
  const float bottom = std::max(area.y, view.WorldRect().y - 1);
  if (line > bottom) dc.FillQuad(OnScreen(view, area, bottom, line), water);
  dc.FillQuad(OnScreen(view, area, line, top), surface);
}

}  // namespace game
