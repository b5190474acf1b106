/*
 * Draws a grid of tiles whose top-left corner is the object's position, with rows running down.
 * SetGrid stores the cells and works out how far oversized tiles reach past their own cell. The
 * pictures then come from SetTextures or, by path, from LoadImages, and both make the diagonally
 * flipped copies that Draw needs. SetGrid drops the pictures, so SetTextures has to follow it.
 */
#include "engine/render/tile_layer_renderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/quad.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sdl_deleter.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

// The picture mirrored about its top-left to bottom-right diagonal (Tiled's diagonal flip),
// made once: drawing it needs no turned quad, which software rendering handles poorly.
std::shared_ptr<Texture> Transposed(const Texture& t) {
  // The pixel at column 5 of row 2 lands at column 2 of row 5, so width and height trade places.
  // Pitch counts bytes, hence the byte pointers.
  SDL_Surface* from = t.surface();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, from->h, from->w, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_LockSurface(from);
  for (int y = 0; y < from->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * from->pitch);
    for (int x = 0; x < from->w; ++x)
      *reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                 static_cast<std::ptrdiff_t>(x) * out->pitch +
                                 static_cast<std::ptrdiff_t>(y) * 4) = row[x];
  }
  SDL_UnlockSurface(from);
  return Texture::FromSurface(std::move(out), t.name() + " (turned)");
}

// Turns a cell position into an index from 0 to `hi`. Both bounds are tested as floats first,
// since converting a float that doesn't fit an int is undefined.
int Clamp(float v, int hi) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

}  // namespace

void TileLayerRenderer::SetGrid(int columns, int rows, std::vector<Cell> cells, Vec2 cellSize,
                                float pixelsPerUnit, std::vector<std::string> images) {
  // The product is taken in size_t so that large grids can't overflow int. On a mismatch the grid
  // becomes empty, and Draw and WorldBounds return early.
  const bool fits =
      columns > 0 && rows > 0 &&
      cells.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  columns_ = fits ? columns : 0;
  rows_ = fits ? rows : 0;
  cells_ = fits ? std::move(cells) : std::vector<Cell>{};
  // Both values are divisors later, so anything not positive falls back to 1.
  cellSize_ = cellSize.x > 0 && cellSize.y > 0 ? cellSize : Vec2{1, 1};
  pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  images_ = std::move(images);
  textures_.clear();
  imagesLoaded_ = false;
  reachRight_ = reachUp_ = 0;
  for (const Cell& c : cells_) {
    const float w = c.source.width / pixelsPerUnit_ / cellSize_.x;
    const float h = c.source.height / pixelsPerUnit_ / cellSize_.y;
    // Extra cells covered beyond the tile's own: 32x48 texels at 16 per unit on 1x1 cells gives 1
    // to the right and 2 up. The small subtraction keeps rounding noise from adding a cell to an
    // exact fit.
    reachRight_ = std::max(reachRight_, static_cast<int>(std::ceil(w - 1e-4f)) - 1);
    reachUp_ = std::max(reachUp_, static_cast<int>(std::ceil(h - 1e-4f)) - 1);
  }
  reachRight_ = std::clamp(reachRight_, 0, 64);
  reachUp_ = std::clamp(reachUp_, 0, 64);
}

void TileLayerRenderer::SetTextures(std::vector<std::shared_ptr<Texture>> textures) {
  textures_ = std::move(textures);
  imagesLoaded_ = true;
  PrepareTurned();
}

// Fills turned_ with the same indices as textures_, transposing a whole picture once however many
// cells flip it. Entries no cell needs stay null.
void TileLayerRenderer::PrepareTurned() {
  turned_.assign(textures_.size(), nullptr);
  for (const Cell& c : cells_)
    if ((c.flip & kFlipD) && c.image < textures_.size() && textures_[c.image] && !turned_[c.image])
      turned_[c.image] = Transposed(*textures_[c.image]);
}

void TileLayerRenderer::OnEnable() {
  Renderer::OnEnable();
  if (!imagesLoaded_) LoadImages();
}

void TileLayerRenderer::LoadImages() {
  imagesLoaded_ = true;
  textures_.clear();
  SpriteLibrary& sprites = render().sprites();
  // One entry per path, in order, because cells refer to pictures by index.
  for (const std::string& path : images_) textures_.push_back(sprites.Picture(path));
  PrepareTurned();
}

bool TileLayerRenderer::WorldBounds(Rect& out) const {
  if (cells_.empty()) return false;
  const Vec2 o = transform().position().xy();
  const float w = static_cast<float>(columns_ + reachRight_) * cellSize_.x;
  const float h = static_cast<float>(rows_ + reachUp_) * cellSize_.y;
  // The rect starts at the grid's bottom edge. With the position at y 10, 5 rows of height 1 and a
  // reach of 1, it spans y 5 to 11.
  out = Rect{o.x, o.y - static_cast<float>(rows_) * cellSize_.y, w, h};
  return true;
}

void TileLayerRenderer::Draw(DrawContext& dc, const CameraView& view) {
  if (cells_.empty()) return;
  // Catches a SetGrid made after OnEnable.
  if (!imagesLoaded_) LoadImages();
  const Vec2 o = transform().position().xy();
  const Rect seen = view.WorldRect();
  // The cells whose tiles may show: a tile reaches up and right of its cell when larger.
  const int c0 =
      Clamp(std::floor((seen.x - o.x) / cellSize_.x) - static_cast<float>(reachRight_), columns_);
  // The end is exclusive. With the origin at 0, unit cells, a reach of 1 and a view from x 2.5 to
  // 6.5, columns 1 to 6 are drawn.
  const int c1 = Clamp(std::ceil((seen.x + seen.width - o.x) / cellSize_.x), columns_);
  const int r0 = Clamp(std::floor((o.y - seen.y - seen.height) / cellSize_.y), rows_);
  const int r1 =
      Clamp(std::ceil((o.y - seen.y) / cellSize_.y) + static_cast<float>(reachUp_), rows_);
  if (c0 >= c1 || r0 >= r1) return;
  const float ppu = view.pixelsPerUnit();
  // Prepared for the screen's pixels per unit at the reference camera size, as sprites are.
  const float prep = view.preparedPixelsPerUnit / pixelsPerUnit_;
  // Sets the size on screen, while `prep` is only passed on as the prepared scale.
  const float pixelsPerTexel = ppu / pixelsPerUnit_;
  for (int r = r0; r < r1; ++r) {
    const Cell* row = &cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_)];
    const float bottom = o.y - static_cast<float>(r + 1) * cellSize_.y;
    for (int c = c0; c < c1; ++c) {
      const Cell& cell = row[c];
      if (cell.source.width <= 0 || cell.source.height <= 0 || cell.image >= textures_.size())
        continue;
      const bool turned = cell.flip & kFlipD;
      const Texture* texture = (turned ? turned_ : textures_)[cell.image].get();
      if (!texture) continue;
      const Vec2 bl = view.ToScreen({o.x + static_cast<float>(c) * cellSize_.x, bottom});
      const float w = cell.source.width * pixelsPerTexel;
      const float h = cell.source.height * pixelsPerTexel;
      // Tiles stand on the bottom left of their cell, and screen y grows downwards, so a taller
      // one extends up.
      const float left = bl.x, top = bl.y - h;
      // Tiled swaps the axes first (the turned picture), then mirrors.
      const Rect& s = cell.source;
      // A part at (32, 0) sized 16x24 lies at (0, 32) sized 24x16 in the transposed picture.
      const Rect source = turned ? Rect{s.y, s.x, s.height, s.width} : s;
      // Mirroring swaps the quad's ends and leaves the source part alone.
      const float x0 = cell.flip & kFlipH ? left + w : left,
                  x1 = cell.flip & kFlipH ? left : left + w;
      const float y0 = cell.flip & kFlipV ? top + h : top, y1 = cell.flip & kFlipV ? top : top + h;
      const Quad quad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
      dc.DrawPicture(*texture, source, prep, false, quad, color);
    }
  }
}

}  // namespace engine
