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

  // Rows [from, to) of the game screen.
  struct RowRange {
    int from = 0;
    int to = 0;
  };
  // Between these two, pictures are not drawn: each one that would replace every pixel it
  // lands on (a fully opaque part, untinted, composed straight onto the software surface) adds
  // the screen rectangle it would cover to `out`.
  void BeginCover(std::vector<SDL_Rect>& out) { cover_ = &out; }
  void EndCover() { cover_ = nullptr; }
  // Rows that what is drawn later covers whole with opaque pixels: pictures composed onto the
  // surface leave them out (the rest of each picture is drawn to the same bits). Null or empty:
  // none. The list must stay alive while set.
  void SetHiddenRows(const std::vector<RowRange>* rows) { hidden_ = rows; }
  // Whether hiding rows saves anything: a software target, drawn for real.
  bool CanLeaveOut() const { return software() && !listing_; }
  // The rows of a screen `width` pixels wide that `rects` cover whole, in order.
  static std::vector<RowRange> RowsCoveredWhole(const std::vector<SDL_Rect>& rects, int width);

 private:
  void UseRenderer() { rendererPending_ = true; }
  // Draws an unturned picture straight onto the software target's surface; false when the
  // renderer must draw it.
  bool BlitOnSurface(const Texture& picture, const SDL_Rect& src, const SDL_Rect& dst,
                     SDL_Color tint, bool mirror);
  // Where on the screen a picture copied from `src` onto `dst` may draw, in `area`: Surface when
  // the software blitter draws it, Renderer when the renderer must (a stretch the clip cuts),
  // Nothing when the clip leaves nothing of it.
  enum class Fit { Nothing, Surface, Renderer };
  Fit FitOnSurface(const SDL_Rect& src, const SDL_Rect& dst, SDL_Rect& area) const;
  // In cover mode: notes where the picture would replace every pixel.
  void NoteCover(const Texture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint);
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
  std::vector<SDL_Rect>* cover_ = nullptr;
  const std::vector<RowRange>* hidden_ = nullptr;
};

}  // namespace engine
