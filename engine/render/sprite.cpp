/*
 * Makes a sprite straight from a texture, with no atlas or path, filling in what the caller leaves
 * out.
 */
#include "engine/render/sprite.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect* rect,
                                       Vec2 pivot, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move below, which empties `texture`.
  sprite->rect = rect ? *rect
                      : Rect{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  sprite->pivot = pivot;
  // worldSize divides by this, so zero or less is replaced: at 128 a rect 256 pixels wide is 2
  // units.
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 128;
  return sprite;
}

}  // namespace engine
