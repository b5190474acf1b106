#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Camera;
class DrawContext;
class RenderModule;

// What the main camera shows this frame, and how world points land on the screen.
struct CameraView {
  Vec2 center{};
  float orthographicSize = 5;
  int screenWidth = 1280;
  int screenHeight = 720;
  // Screen pixels per world unit that art is prepared at (the reference camera size's).
  float preparedPixelsPerUnit = 72;

  float pixelsPerUnit() const { return static_cast<float>(screenHeight) / (2 * orthographicSize); }
  // Screen pixels with the origin at the top left (as drawing wants them).
  Vec2 ToScreen(Vec2 world) const {
    const float ppu = pixelsPerUnit();
    return {(world.x - center.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            static_cast<float>(screenHeight) * 0.5f - (world.y - center.y) * ppu};
  }
  Rect WorldRect() const {
    const float halfH = orthographicSize;
    const float halfW = halfH * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return {center.x - halfW, center.y - halfH, 2 * halfW, 2 * halfH};
  }
};

// Something drawn in the world: sorted by sorting layer, then order in the layer, then depth
// (farther z first), then by when it was enabled. Registered with the render module while
// enabled and active.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The world rectangle it covers now; false when it has nothing to draw.
  virtual bool WorldBounds(Rect& out) const = 0;
  virtual void Draw(DrawContext& dc, const CameraView& view) = 0;
  // Whether it may cover much of the screen with opaque pixels (a tile layer's ground): what
  // it covers whole is then left out of what is drawn before it.
  virtual bool MayCoverOpaque() const { return false; }

  // Seen by a camera at the last frame's check (OnBecameVisible / OnBecameInvisible).
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RenderModule& render() const;

 private:
  friend class RenderModule;
  bool visible_ = false;
  std::uint64_t sequence_ = 0;
  int cachedLayerOrder_ = 0;
  std::uint32_t cachedLayerVersion_ = 0;
  std::string cachedLayerName_;
};

}  // namespace engine
