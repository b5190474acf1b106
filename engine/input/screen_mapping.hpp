#pragma once

#include "engine/core/math.hpp"

namespace engine {

// How window coordinates (SDL's points) become game screen pixels: scaled to the drawable's
// pixels (high-DPI) and shifted by the letterbox.
struct ScreenMapping {
  float scaleX = 1, scaleY = 1;                  // drawable pixels per window point
  float offsetX = 0, offsetY = 0;                // the game screen's corner in drawable pixels
  float windowWidth = 1280, windowHeight = 720;  // in points

  Vec2 FromWindow(float x, float y) const { return {x * scaleX - offsetX, y * scaleY - offsetY}; }
  // Touch positions come as fractions of the window.
  Vec2 FromNormalized(float nx, float ny) const {
    return FromWindow(nx * windowWidth, ny * windowHeight);
  }
};

}  // namespace engine
