#include "engine/render/texture.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/render_target.hpp"

namespace engine {

Texture::Texture(SurfacePtr surface, std::string name)
    : name_(std::move(name)), surface_(std::move(surface)) {
  Rescan();
}

Texture::~Texture() {
  FreeUploads();
}

std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = pixel_ops::ConvertedToArgb(surface.get());
    if (!surface) return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(std::move(surface), std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string name,
                                       std::string* error) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    if (error) *error = "cannot read image " + file.string() + ": " + IMG_GetError();
    return nullptr;
  }
  auto texture = FromSurface(std::move(loaded), std::move(name));
  if (!texture && error) *error = "cannot convert image " + file.string() + ": " + SDL_GetError();
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(Color color, int width, int height) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  SDL_FillRect(s.get(), nullptr,
               SDL_MapRGBA(s->format, pixel_ops::ToByte(color.r), pixel_ops::ToByte(color.g),
                           pixel_ops::ToByte(color.b), pixel_ops::ToByte(color.a)));
  return FromSurface(std::move(s), "solid");
}

void Texture::Replace(SurfacePtr surface) {
  if (!surface) return;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = pixel_ops::ConvertedToArgb(surface.get());
    if (!surface) return;
  }
  surface_ = std::move(surface);
  ++version_;
  Rescan();
  FreeUploads();
  variants_.clear();
}

void Texture::Rescan() {
  opaque_ = pixel_ops::IsOpaque(surface_.get());
  SDL_SetSurfaceBlendMode(surface_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Texture::FreeUploads() {
  for (Upload& u : uploads_)
    if (!u.token.expired()) SDL_DestroyTexture(u.texture);  // else its renderer freed it
  uploads_.clear();
}

float Texture::QuantiseScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) return 1;
  const float q = std::round(std::clamp(scale, 1.0f / 64, 8.0f) * 256.0f) / 256.0f;
  return q;
}

const Texture& Texture::Variant(float scale, bool flipX, bool grey) const {
  const VariantKey key{static_cast<int>(std::lround(QuantiseScale(scale) * 256)), flipX, grey};
  if (key == VariantKey{}) return *this;
  ++useCounter_;
  for (VariantEntry& v : variants_) {
    if (v.key == key && v.sourceVersion == version_) {
      v.lastUse = useCounter_;
      return *v.texture;
    }
  }
  // Made from this original: scaled first, then greyed, then mirrored.
  const float s = key.scale256 / 256.0f;
  SurfacePtr pixels;
  if (key.scale256 != 256) {
    pixels =
        pixel_ops::Scaled(surface_.get(), std::max(1, static_cast<int>(std::lround(width() * s))),
                          std::max(1, static_cast<int>(std::lround(height() * s))));
  } else {
    pixels = pixel_ops::ConvertedToArgb(surface_.get());
  }
  if (pixels && grey) pixels = pixel_ops::Greyed(pixels.get());
  if (pixels && flipX) pixels = pixel_ops::MirroredX(pixels.get());
  if (!pixels) return *this;  // out of memory: draw the original rather than nothing

  auto made = std::unique_ptr<Texture>(new Texture(std::move(pixels), name_));
  made->scaleFromOriginal_ = static_cast<float>(made->width()) / static_cast<float>(width());
  made->flippedX_ = flipX;
  std::erase_if(variants_, [&](const VariantEntry& v) { return v.sourceVersion != version_; });
  if (variants_.size() >= kMaxVariants) {
    auto oldest =
        std::min_element(variants_.begin(), variants_.end(),
                         [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    variants_.erase(oldest);
  }
  variants_.push_back(VariantEntry{key, version_, useCounter_, std::move(made)});
  return *variants_.back().texture;
}

SDL_Texture* Texture::TextureFor(const RenderTarget& target) const {
  const int* id = target.lifeToken().get();
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->token.expired()) {
      it = uploads_.erase(it);  // its renderer is gone and took the texture with it
      continue;
    }
    if (it->tokenId == id) {
      if (it->version == version_) return it->texture;
      SDL_DestroyTexture(it->texture);
      uploads_.erase(it);
      break;
    }
    ++it;
  }
  SDL_Texture* made = SDL_CreateTextureFromSurface(target.renderer(), surface_.get());
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!target.isSoftware()) SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  uploads_.push_back(Upload{target.lifeToken(), id, made, version_});
  return made;
}

const pixel_ops::AlphaRuns* Texture::alphaRuns() const {
  if (opaque_) return nullptr;
  if (!runs_ || runsVersion_ != version_) {
    runs_ = std::make_unique<pixel_ops::AlphaRuns>(pixel_ops::FindAlphaRuns(surface_.get()));
    runsVersion_ = version_;
  }
  return runs_.get();
}

}  // namespace engine
