#pragma once

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class SpriteAtlas;

// A picture: a rectangle of a texture, the pivot it turns and stands on, and how many of its
// pixels make one world unit.
struct Sprite {
  // The reference it was found by ("Art/Hud#Coin"); empty for sprites made in code.
  std::string path;
  std::shared_ptr<Texture> texture;
  Rect rect;               // pixels of the texture; x, y is the top-left corner
  Vec2 pivot{0.5f, 0.5f};  // fraction of the rect, measured from its bottom-left corner
  float pixelsPerUnit = 128;
  // The atlas it is part of (none for a whole picture), and its own pixels cut out of the
  // atlas once it is drawn at the atlas's own size (see SpriteAtlas::CutPieces).
  std::weak_ptr<const SpriteAtlas> atlas;
  std::shared_ptr<Texture> piece;

  // Width and height in world units.
  Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Width and height in pixels: the native size of an interface image.
  Vec2 pixelSize() const { return {rect.width, rect.height}; }

  // The whole texture (rect null) or a part of it, pivot at the centre unless told.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                        const Rect* rect = nullptr, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 128);
};

}  // namespace engine
