#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/render_target.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine {

// A frame in memory: an ARGB8888 surface, drawn by the game's software blitter and, for what
// that does not draw, SDL's software renderer. Needs no video subsystem, so headless runs, tests
// and screenshots use it; a window without a GPU draws through one laid over its own pixels.
class OffscreenTarget : public RenderTarget {
 public:
  OffscreenTarget(int width, int height);
  // A frame drawn straight into `area` of `host`'s pixels (a window's surface), which hold
  // 32-bit pixels laid out as ARGB8888 or XRGB8888 and outlive this target (see
  // pixel_ops::IsArgbLayout; ok() is false for another layout).
  OffscreenTarget(SDL_Surface* host, SDL_Rect area);
  ~OffscreenTarget() override;

  // False when SDL could not make the surface or renderer (error() says why).
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

  SDL_Renderer* renderer() const override { return renderer_.get(); }
  SDL_Rect viewport() const override { return SDL_Rect{0, 0, width(), height()}; }
  SDL_Surface* surface() const override { return surface_.get(); }
  void Present() override;

  // The pixel at (x, y) from the top left as 0xAARRGGBB (0 outside).
  std::uint32_t PixelAt(int x, int y) const;
  // Writes the frame as a PNG; false and `error` when it cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string* error) const;

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::string error_;
};

}  // namespace engine
