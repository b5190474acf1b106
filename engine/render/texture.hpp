#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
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
//
// A PNG is read when its pixels are first needed (a headless run that draws nothing never
// decodes its art), and once a variant is made from it the full-size pixels are let go: an atlas
// is kept once, at the screen's scale. Should the full size be needed again it is read again,
// and then kept.
class Texture {
 public:
  // Takes the pixels, converting them to ARGB8888 when they are in another format.
  static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string name);
  // A PNG (or any format SDL_image reads); null and `error` when it cannot be read. A PNG's
  // header and end are checked now, its pixels decoded on first use.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string name,
                                       std::string* error);
  // One colour everywhere (the plain white texture of full-screen fades).
  static std::shared_ptr<Texture> Solid(Color color, int width = 1, int height = 1);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, decoded now if they are not in memory.
  SDL_Surface* surface() const;
  // True when every pixel is fully opaque: drawn without blending.
  bool opaque() const;
  // Whether the full-size pixels are in memory now, and why they could not be read when a
  // picture that read fine at first was decoded (it is then drawn clear).
  bool pixelsLoaded() const { return surface_ != nullptr; }
  const std::string& decodeError() const { return decodeError_; }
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

  // The part `src` of this texture stretched to `width` x `height` (mirrored if asked), as the
  // software blitter samples it, for a small picture drawn at another size again and again (an
  // item a pixel off its prepared size, an icon shrunk): drawing it at its own size with the
  // stretched draw's rule gives the same pixels at a fraction of the cost. Made when the same
  // stretch is asked for the second time and kept while in use; null before that, and for big
  // ones. The pointer stays valid until the next call of Stretched on this texture.
  const Texture* Stretched(const SDL_Rect& src, int width, int height, bool mirror) const;

  // The upload of this texture for `target`, made on first use. Null if SDL refuses.
  SDL_Texture* TextureFor(const RenderTarget& target) const;

  // Where the picture is clear, solid or see-through, for the software blitter; null for an
  // opaque one. Found on first use and kept.
  const pixel_ops::AlphaRuns* alphaRuns() const;
  // True when every pixel of the part `src` is fully opaque (what a tile's part is, is kept).
  bool RegionOpaque(const SDL_Rect& src) const;

  // The part `rect` of this picture as a picture of its own, its pixels copied now from the
  // full size or its packed copy (no file is read: null when neither is in memory, or outside
  // the picture), drawn by the same rules as the whole (blended if the whole is). An atlas drawn
  // at its own size need keep only the sprites shown.
  std::shared_ptr<Texture> Cut(const SDL_Rect& rect) const;
  // Keeps the full size only packed (runs of equal pixels, a fraction of the size for interface
  // art), from which parts are cut at once and the whole unpacked when wanted again, instead of
  // reading the file. Variants stay. Only for pictures read from a file; true when it did.
  bool Pack();
  bool packed() const { return !packed_.empty(); }
  bool hasVariants() const { return !variants_.empty(); }

  // Frames drawn: a picture read from a file and not drawn for a long while lets its pixels
  // and variants go (read again when next drawn). True when it let something go.
  void NoteDrawn(std::uint64_t frame) const { lastDrawn_ = frame; }
  std::uint64_t lastDrawn() const { return lastDrawn_; }
  bool ReleaseIfIdle(std::uint64_t drawnBefore);

  // Bytes of pixels this texture holds now: its full size (with its scan), its variants, its
  // stretched copies and its uploads (a software renderer's are copies in memory too); an
  // atlas's count adds the pieces cut out of it (SpriteAtlas::footprint).
  struct Footprint {
    std::size_t full = 0, variants = 0, stretched = 0, uploads = 0, pieces = 0;
    std::size_t total() const { return full + variants + stretched + uploads + pieces; }
    Footprint& operator+=(const Footprint& other);
  };
  Footprint footprint() const;

  // The scale factor a variant is made at for `scale` (rounded; 1 when close to 1).
  static float QuantiseScale(float scale);

  // A picture about to be drawn from its variant at `scale` (in greys or not).
  struct Preparation {
    const Texture* texture = nullptr;
    float scale = 1;
    bool grey = false;
  };
  // Whether drawing the variant would first read the file or make pixels.
  bool NeedsPreparing(float scale, bool grey) const;
  // Reads, scales and scans now what drawing these would, several textures at once on up to
  // `threads` threads (each texture on one of them). The textures must not be used elsewhere
  // meanwhile; it returns when all are ready.
  static void PrepareAll(const std::vector<Preparation>& art, int threads);

 private:
  Texture(SurfacePtr surface, std::string name);
  Texture(std::string name, std::filesystem::path file, int width, int height)
      : name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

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
  struct StretchKey {
    int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
    bool mirror = false;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchEntry {
    StretchKey key;
    std::uint32_t sourceVersion = 0;
    std::uint64_t lastUse = 0;
    std::unique_ptr<Texture> texture;  // null: asked for once so far
    std::size_t bytes() const;
  };

  // The variant at `key`'s scale that `key` is the greyed and/or mirrored copy of, if made.
  const Texture* ScaledOnly(const VariantKey& key) const;
  // Keeps `pixels` as the variant `key`, letting the least recently used go past kMaxVariants.
  const Texture& Keep(const VariantKey& key, SurfacePtr pixels) const;
  void FreeUploads();
  void ClearStretched() const;
  void TrimStretched(const Texture* keep) const;
  void Rescan() const;
  void Decode() const;
  // Pixels x0 .. x0 + width of row y of the packed full size, into `out`.
  void Unpack(int y, int x0, int width, std::uint32_t* out) const;

  std::string name_;
  std::filesystem::path file_;  // where the pixels are read again from (empty: kept in memory)
  int width_ = 0, height_ = 0;
  mutable SurfacePtr surface_;
  mutable bool opaque_ = false;
  mutable bool scanned_ = false;
  mutable int decodes_ = 0;
  mutable std::uint64_t lastDrawn_ = 0;  // reading the file again keeps the pixels from then on
  mutable std::string decodeError_;
  std::uint32_t version_ = 1;
  float scaleFromOriginal_ = 1;
  bool flippedX_ = false;
  bool greyed_ = false;
  mutable std::vector<Upload> uploads_;
  mutable std::vector<VariantEntry> variants_;
  mutable std::vector<StretchEntry> stretched_;
  mutable std::size_t stretchedBytes_ = 0;
  mutable std::uint64_t stretchCounter_ = 0;
  mutable std::size_t lastStretched_ = 0;
  mutable std::uint64_t useCounter_ = 0;
  mutable std::unique_ptr<pixel_ops::AlphaRuns> runs_;
  // The packed full size: per row, words of (count << 1 | repeated) followed by one pixel for a
  // run of equal ones or `count` pixels; packedRows_ holds where each row starts.
  std::vector<std::uint32_t> packed_;
  std::vector<std::uint32_t> packedRows_;
  mutable std::uint32_t runsVersion_ = 0;
  mutable std::unordered_map<std::uint64_t, bool> opaqueParts_;  // by packed part
  mutable std::uint32_t opaquePartsVersion_ = 0;
};

}  // namespace engine
