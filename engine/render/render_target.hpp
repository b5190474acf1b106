#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace engine {

// Where a frame is drawn: a window's renderer or an offscreen surface. Textures are uploaded
// to each target the first time they are drawn on it; the target's life token tells them
// whether the renderer (which frees its textures itself) is still there.
class RenderTarget {
 public:
  RenderTarget() = default;
  virtual ~RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  virtual SDL_Renderer* renderer() const = 0;
  // The game's part of the target, in renderer pixels (a window letterboxes; offscreen is all).
  virtual SDL_Rect viewport() const = 0;
  // The memory the renderer draws into when it draws in software, else null. Sprites are then
  // blitted straight onto it, which SDL does several times faster than its renderer can.
  virtual SDL_Surface* surface() const = 0;
  // Called before a frame is drawn: clears what lies outside the viewport.
  virtual void BeginFrame() {}
  // Where the frame is drawn, after BeginFrame: this target, or the one it composes its frames
  // in (a window without a GPU draws through an offscreen target over its own pixels).
  virtual RenderTarget& drawTarget() { return *this; }
  // Shows the frame (a window) or leaves it in memory (offscreen).
  virtual void Present() = 0;

  bool isSoftware() const { return surface() != nullptr; }
  // Alive exactly as long as the renderer.
  const std::shared_ptr<const int>& lifeToken() const { return token_; }

 protected:
  // Derived targets call this first in their destructor, before the renderer goes.
  void ReleaseLifeToken() { token_.reset(); }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace engine
