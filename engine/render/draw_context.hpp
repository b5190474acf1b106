#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/quad.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class RenderTarget;

// Draws one frame onto a render target. On a software target, pictures that land unturned
// (stretched, tinted or not) are composed straight onto its surface by the game's own blitter,
// which gives the bits SDL's software renderer would, several times faster and without a copy
// of each picture for the renderer; turned pictures, lines and the odd clipped stretch go
// through the SDL renderer. On a GPU target everything goes through the renderer. Coordinates are
// pixels of the game screen (the target's viewport), origin at the top left.
class DrawContext {
 public:
  // `frame` is noted on every picture drawn (see Texture::NoteDrawn).
  explicit DrawContext(RenderTarget& target, std::uint64_t frame = 0);
  // Draws nothing: lists each picture a frame would draw, and the scale it would draw it at,
  // in `art`, so that their pixels can be read and prepared beforehand (Texture::PrepareAll).
  DrawContext(RenderTarget& target, std::vector<Texture::Preparation>& art);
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
  // Draws an unturned picture straight onto the software target's surface; false when the
  // renderer must draw it.
  bool BlitOnSurface(const Texture& picture, const SDL_Rect& src, const SDL_Rect& dst,
                     SDL_Color tint, bool mirror);
  void UseSurface();
  void ApplyClip();
  // The clear of the software surface waits for the first drawing: a picture that covers the
  // whole screen unblended makes it needless.
  void ClearNow();

  RenderTarget& target_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  SDL_Rect viewport_{};
  std::vector<SDL_Rect> clips_;
  bool rendererPending_ = false;
  bool clearPending_ = false;
  std::uint32_t clearPixel_ = 0;
  std::uint64_t frame_ = 0;
  std::vector<Texture::Preparation>* listing_ = nullptr;
};

}  // namespace engine
