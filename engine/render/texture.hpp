#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/pixel_ops.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine {

class RenderTarget;

// Pixels the game can draw, kept in memory as ARGB8888. Each render target gets its own
// upload the first time the texture is drawn there. Variants (scaled to the screen's pixels,
// mirrored, in greys) are made once, when first asked for, and kept: no frame rescales art.
class Texture {
 public:
  // Takes the pixels, converting them to ARGB8888 when they are in another format.
  static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string name);
  // A PNG (or any format SDL_image reads); null and `error` when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string name,
                                       std::string* error);
  // One colour everywhere (the plain white texture of full-screen fades).
  static std::shared_ptr<Texture> Solid(Color color, int width = 1, int height = 1);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  SDL_Surface* surface() const { return surface_.get(); }
  // True when every pixel is fully opaque: drawn without blending.
  bool opaque() const { return opaque_; }
  // Changes with every Replace; uploads and variants made before are renewed on next use.
  std::uint32_t version() const { return version_; }
  // New pixels (a text that changed).
  void Replace(SurfacePtr surface);

  // This texture scaled by `scale` (rounded to 1/256), mirrored left to right, and/or in
  // greys. The answer is this texture itself when nothing changes. The reference stays valid
  // until the next call of Variant on this texture.
  const Texture& Variant(float scale, bool flipX, bool grey) const;
  // The scale of this texture relative to the one it is a variant of (1 for an original).
  float scaleFromOriginal() const { return scaleFromOriginal_; }
  bool flippedX() const { return flippedX_; }

  // The upload of this texture for `target`, made on first use. Null if SDL refuses.
  SDL_Texture* TextureFor(const RenderTarget& target) const;

  // Where the picture is clear, solid or see-through, for the software blitter; null for an
  // opaque one. Found on first use and kept.
  const pixel_ops::AlphaRuns* alphaRuns() const;

  // The scale factor a variant is made at for `scale` (rounded; 1 when close to 1).
  static float QuantiseScale(float scale);

 private:
  Texture(SurfacePtr surface, std::string name);

  struct Upload {
    std::weak_ptr<const int> token;
    const int* tokenId = nullptr;
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
  };
  struct VariantKey {
    int scale256 = 256;
    bool flipX = false;
    bool grey = false;
    bool operator==(const VariantKey&) const = default;
  };
  struct VariantEntry {
    VariantKey key;
    std::uint32_t sourceVersion = 0;
    std::uint64_t lastUse = 0;
    std::unique_ptr<Texture> texture;
  };
  static constexpr std::size_t kMaxVariants = 8;

  void FreeUploads();
  void Rescan();

  std::string name_;
  SurfacePtr surface_;
  bool opaque_ = false;
  std::uint32_t version_ = 1;
  float scaleFromOriginal_ = 1;
  bool flippedX_ = false;
  mutable std::vector<Upload> uploads_;
  mutable std::vector<VariantEntry> variants_;
  mutable std::uint64_t useCounter_ = 0;
  mutable std::unique_ptr<pixel_ops::AlphaRuns> runs_;
  mutable std::uint32_t runsVersion_ = 0;
};

}  // namespace engine
