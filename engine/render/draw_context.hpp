#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/quad.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class RenderTarget;

// Draws one frame onto a render target. Pictures that land unturned, untinted and at the
// size they were prepared at are blitted straight onto a software target's surface (run-length
// encoded, several times faster than SDL's software renderer); everything else goes through the
// SDL renderer. Coordinates are pixels of the game screen (the target's viewport), origin at
// the top left.
class DrawContext {
 public:
  explicit DrawContext(RenderTarget& target);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  int width() const { return viewport_.w; }
  int height() const { return viewport_.h; }
  bool software() const { return surface_ != nullptr; }

  void Clear(Color color);
  // The part `source` (pixels of `original`) of a picture onto `quad`, drawn from the variant
  // of `original` prepared at `prepScale` (its pixels per screen pixel) and in greys if asked.
  void DrawPicture(const Texture& original, const Rect& source, float prepScale, bool grey,
                   const Quad& quad, Color tint);
  void FillQuad(const Quad& quad, Color color);
  // Triangles (lines); positions in game screen pixels.
  void DrawTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

  // Later drawing stays inside `rect` (intersected with the clip already set) until PopClip.
  void PushClip(const SDL_Rect& rect);
  void PopClip();
  const SDL_Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

  // Executes what the renderer has queued.
  void Flush();

 private:
  void UseRenderer() { rendererPending_ = true; }
  void UseSurface();
  void ApplyClip();

  RenderTarget& target_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  SDL_Rect viewport_{};
  std::vector<SDL_Rect> clips_;
  bool rendererPending_ = false;
};

}  // namespace engine
