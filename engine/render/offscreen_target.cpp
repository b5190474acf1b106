/*
 * Sets up a software renderer over a 32-bit surface, either its own memory or a rectangle of
 * another surface's pixels. A constructor that fails leaves the reason in error_ and no renderer.
 * Reading a pixel and saving a PNG work on the surface directly, without the renderer.
 */
#include "engine/render/offscreen_target.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/render/pixel_ops.hpp"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
  // Sizes below 1 are raised to 1.
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_FillRect(surface_.get(), nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) error_ = SDL_GetError();
}

OffscreenTarget::OffscreenTarget(SDL_Surface* host, SDL_Rect area) {
  SDL_Rect bounds{0, 0, host ? host->w : 0, host ? host->h : 0};
  // The intersection also clips `area` to the host, so the pointer below starts inside its pixels;
  // an empty overlap counts as a failure.
  if (!host || !host->pixels || !pixel_ops::IsArgbLayout(host->format) ||
      !SDL_IntersectRect(&area, &bounds, &area)) {
    error_ = "the host surface cannot be drawn on as ARGB8888";
    return;
  }
  // Four bytes per pixel: with a pitch of 400, area (10, 2) starts at byte 2 * 400 + 10 * 4 = 840.
  // Keeping the host's pitch makes each row step over the pixels outside the area.
  auto* first = static_cast<std::uint8_t*>(host->pixels) + area.y * host->pitch + area.x * 4;
  surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(first, area.w, area.h, 32, host->pitch,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) error_ = SDL_GetError();
}

OffscreenTarget::~OffscreenTarget() {
  ReleaseLifeToken();
  // The renderer draws into the surface, so it goes first.
  renderer_.reset();
}

void OffscreenTarget::Present() {
  if (renderer_) SDL_RenderPresent(renderer_.get());
}

std::uint32_t OffscreenTarget::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Rows are stepped in bytes, since the pitch may exceed the width times four.
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (!surface_) {
    if (error) *error = "no frame to save";
    return false;
  }
  if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
