/*
 * Reads a JSON description and its image into named sprites that share one texture, then lets
 * sprites get a small texture cut for them alone and lets those pieces be dropped again. A bad
 * header or image fails the whole load, while a bad sprite is skipped with a warning. The atlas
 * owns its sprites and they point back weakly, so there is no ownership cycle. Cutting and
 * releasing read a sprite's use count to learn whether it is held outside the atlas; the map's own
 * reference counts as one.
 */
#include "engine/render/sprite_atlas.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// A missing key is no error: the fallback is stored and the result is true. Only a value of
// another type fails. The comma expressions assign first and then give the result to return.
bool NumberOr(const nlohmann::json& j, const char* key, double fallback, double& out,
              std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return out = fallback, true;
  if (!it->is_number()) return error = std::string("\"") + key + "\" is not a number", false;
  out = it->get<double>();
  return true;
}

// The image may only name a file in or below the data file's folder.
bool ConfinedImagePath(const std::string& image, std::string& error) {
  const std::filesystem::path p(image);
  if (image.empty()) return error = "\"image\" is empty", false;
  if (p.is_absolute() || image.find('\\') != std::string::npos)
    return error = "\"image\" must be a path relative to the atlas", false;
  // Whole path parts are compared, so "a..b.png" passes and "../b.png" does not.
  for (const auto& part : p)
    if (part == "..") return error = "\"image\" may not leave the atlas folder", false;
  return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& dataFile,
                                               std::string atlasPath, std::string* error,
                                               std::vector<std::string>* warnings) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteAtlas> {
    if (error) *error = "atlas " + atlasPath + ": " + why;
    return nullptr;
  };
  std::ifstream in(dataFile, std::ios::binary);
  if (!in) return fail("cannot open " + dataFile.string());
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto image = j.find("image");
  if (image == j.end() || !image->is_string()) return fail("\"image\" is missing");
  std::string why;
  if (!ConfinedImagePath(image->get<std::string>(), why)) return fail(why);
  double ppu = 128;
  if (!NumberOr(j, "pixelsPerUnit", 128, ppu, why)) return fail(why);
  if (!(ppu > 0)) return fail("\"pixelsPerUnit\" must be positive");

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->path_ = std::move(atlasPath);
  atlas->pixelsPerUnit_ = static_cast<float>(ppu);
  std::string loadError;
  atlas->texture_ =
      Texture::Load(dataFile.parent_path() / image->get<std::string>(), atlas->path_, &loadError);
  if (!atlas->texture_) return fail(loadError);

  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) return fail("\"sprites\" is missing");
  const double imageW = atlas->texture_->width();
  const double imageH = atlas->texture_->height();
  for (const auto& [name, s] : sprites->items()) {
    // Captured by its own name: clang 14 (the fuzz targets' compiler) cannot capture a binding.
    auto skip = [&, &name = name](const std::string& reason) {
      if (warnings)
        warnings->push_back("atlas " + atlas->path_ + ", sprite " + name + ": " + reason);
    };
    if (!s.is_object()) {
      skip("not an object");
      continue;
    }
    double x = 0, y = 0, w = 0, h = 0, px = 0.5, py = 0.5;
    // A missing width or height becomes -1 and is caught by the size test below, while a missing
    // x, y or pivot takes a usable default.
    if (!NumberOr(s, "x", 0, x, why) || !NumberOr(s, "y", 0, y, why) ||
        !NumberOr(s, "w", -1, w, why) || !NumberOr(s, "h", -1, h, why) ||
        !NumberOr(s, "pivotX", 0.5, px, why) || !NumberOr(s, "pivotY", 0.5, py, why)) {
      skip(why);
      continue;
    }
    if (w <= 0 || h <= 0) {
      skip("\"w\" and \"h\" must be positive");
      continue;
    }
    // Touching the edge is allowed: in an image 256 wide, x 192 with w 64 ends at 256 and passes,
    // but x 193 is skipped.
    if (x < 0 || y < 0 || x + w > imageW || y + h > imageH) {
      skip("its rectangle lies outside the image");
      continue;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = atlas->path_ + "#" + name;
    sprite->texture = atlas->texture_;
    sprite->rect = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
    sprite->pivot = Vec2{static_cast<float>(px), static_cast<float>(py)};
    sprite->pixelsPerUnit = atlas->pixelsPerUnit_;
    sprite->atlas = atlas;
    atlas->sprites_.emplace(name, std::move(sprite));
  }
  return atlas;
}

// An unknown name gives null. The reference handed out raises the use count that CutPieces and
// ReleaseIdlePieces look at.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

namespace {

// The sprite's rectangle in whole pixels, or nothing when it has parts of pixels (it is then
// drawn from the atlas, where its rounding is the atlas's).
std::optional<SDL_Rect> WholePixels(const Rect& r) {
  // The casts drop any fraction and the comparison shows whether there was one: 12.5 becomes 12
  // and differs, 12 stays equal.
  const SDL_Rect whole{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                       static_cast<int>(r.height)};
  if (static_cast<float>(whole.x) != r.x || static_cast<float>(whole.y) != r.y ||
      static_cast<float>(whole.w) != r.width || static_cast<float>(whole.h) != r.height)
    return std::nullopt;
  return whole;
}

}  // namespace

// Needs pixels to cut from, loaded or packed, and otherwise does nothing. A sprite that already
// has a piece keeps it, so repeated calls cut nothing twice.
void SpriteAtlas::CutPieces(const Sprite& wanted) const {
  if (!texture_ || (!texture_->pixelsLoaded() && !texture_->packed())) return;
  auto cut = [&](Sprite& s) {
    if (s.piece) return;
    if (auto rect = WholePixels(s.rect)) s.piece = texture_->Cut(*rect);
  };
  // Without variants, sprites held outside the atlas (use count above 1) are cut along with the
  // wanted one, and the texture is packed afterwards. With variants, only the wanted sprite is cut
  // and the texture is not packed here.
  const bool onlyAtOwnSize = !texture_->hasVariants();
  for (const auto& [name, sprite] : sprites_)
    if (sprite.get() == &wanted || (onlyAtOwnSize && sprite.use_count() > 1)) cut(*sprite);
  if (onlyAtOwnSize) texture_->Pack();
}

// The shared texture is counted once; each piece adds its full total to `pieces`.
Texture::Footprint SpriteAtlas::footprint() const {
  Texture::Footprint f;
  if (texture_) f = texture_->footprint();
  for (const auto& [name, sprite] : sprites_)
    if (sprite->piece) f.pieces += sprite->piece->footprint().total();
  return f;
}

int SpriteAtlas::ReleaseIdlePieces(std::uint64_t drawnBefore) const {
  int released = 0;
  std::uint64_t lastDrawn = texture_ ? texture_->lastDrawn() : 0;
  for (const auto& [name, sprite] : sprites_)
    if (sprite->piece) lastDrawn = std::max(lastDrawn, sprite->piece->lastDrawn());
  // The texture is told the latest draw among itself and its pieces before the loop below drops
  // some of them along with their own record. If it was last drawn at 10 and two pieces at 30 and
  // 50, it is told 50.
  if (texture_) texture_->NoteDrawn(lastDrawn);
  for (const auto& [name, sprite] : sprites_) {
    // A use count of 1 means only the map holds the sprite. A piece last drawn at 40 is released
    // when drawnBefore is 41 and kept when it is 40.
    if (sprite->piece && sprite.use_count() == 1 && sprite->piece->lastDrawn() < drawnBefore) {
      sprite->piece.reset();
      ++released;
    }
  }
  return released;
}

}  // namespace engine
