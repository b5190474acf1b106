/*
 * Gives render tests the pieces they share: a quiet engine configuration, a temporary folder and
 * flat-coloured pictures built in memory, so that expected pixels can be written as plain
 * constants. A surface from SolidSurface or SplitSurface is moved into SpriteOf, which wraps it in
 * a texture and then a sprite. Surfaces and colour constants both use ARGB8888, so a constant can
 * be compared with a stored pixel directly.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sdl_deleter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace engine::testing {

inline EngineConfig QuietEngine() {
  EngineConfig c;
  c.logToStderr = false;
  c.fixedDeltaTime = 1.0f / 60.0f;
  return c;
}

// A folder that is removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bramblix-render-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so it needs a writable string. On failure it
    // returns null and path_ stays empty, which the destructor checks before removing anything.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

// ARGB colours as the offscreen surface stores them.
constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                        kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

inline SurfacePtr SolidSurface(int w, int h, std::uint32_t argb) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, argb);
  return s;
}

// Left half one colour, right half another.
inline SurfacePtr SplitSurface(int w, int h, std::uint32_t left, std::uint32_t right) {
  SurfacePtr s = SolidSurface(w, h, left);
  // An odd width gives the spare column to the right: 5 splits into 2 and 3.
  SDL_Rect r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s.get(), &r, right);
  return s;
}

inline std::shared_ptr<Sprite> SpriteOf(SurfacePtr surface, float pixelsPerUnit,
                                        Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite::Create(Texture::FromSurface(std::move(surface), "test"), nullptr, pivot,
                        pixelsPerUnit);
}

inline std::uint32_t Rgb(std::uint32_t argb) {
  return argb & 0x00FFFFFFu;
}

// True when the two colours differ by at most `tolerance` in each channel.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
  // Shifts 0, 8 and 16 visit blue, green and red; alpha is not compared.
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 255), cb = static_cast<int>((b >> shift) & 255);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

}  // namespace engine::testing
