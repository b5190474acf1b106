/*
 * Serves sprites, atlases and pictures by string key, loading each on first request and answering
 * from a map afterwards. Find splits a reference at '#' and goes through Atlas or, without one,
 * through Picture; both ask resolver_ for the file and then record the result in their map or the
 * key in failed_. Atlas keys, picture keys and whole sprite references all share failed_.
 * ReleaseIdle drops pixels but keeps the map entries, so sprites already handed out remain the
 * ones Find answers.
 */
#include "engine/render/sprite_library.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

// SetResolver replaces this default without touching the maps or failed_, so keys already seen
// reach a new resolver only after Clear.
SpriteLibrary::SpriteLibrary(Log& log)
    : log_(log), resolver_(FolderResolver(DefaultAssetsFolder())) {}

void SpriteLibrary::Clear() {
  atlases_.clear();
  pictures_.clear();
  failed_.clear();
}

int SpriteLibrary::ReleaseIdle(std::uint64_t drawnBefore) {
  int released = 0;
  for (auto& [path, atlas] : atlases_) {
    released += atlas->ReleaseIdlePieces(drawnBefore);
    if (atlas->texture() && atlas->texture()->ReleaseIfIdle(drawnBefore)) ++released;
  }
  for (auto& [path, sprite] : pictures_)
    if (sprite->texture && sprite->texture->ReleaseIfIdle(drawnBefore)) ++released;
  // The check comes first because LogFootprint walks every atlas and picture again to add up their
  // pixels.
  if (log_.Enabled(LogLevel::Debug)) LogFootprint(released);
  return released;
}

Texture::Footprint SpriteLibrary::footprint() const {
  Texture::Footprint sum;
  for (const auto& [path, atlas] : atlases_) sum += atlas->footprint();
  for (const auto& [path, sprite] : pictures_)
    if (sprite->texture) sum += sprite->texture->footprint();
  return sum;
}

void SpriteLibrary::LogFootprint(int released) const {
  constexpr double kMegabyte = 1 << 20;
  // Rounds to a tenth: 1,600,000 bytes are 1.526 MB and print as 1.5.
  auto mb = [](std::size_t bytes) {
    return std::round(static_cast<double>(bytes) / kMegabyte * 10) / 10;
  };
  if (log_.Enabled(LogLevel::Trace)) {
    auto one = [&](const std::string& path, const Texture::Footprint& f) {
      if (f.total() > 0)
        log_.Print(LogLevel::Trace, "art ", path, ": ", mb(f.total()), " MB (full ", mb(f.full),
                   ", variants ", mb(f.variants), ", stretched ", mb(f.stretched), ", uploads ",
                   mb(f.uploads), ", pieces ", mb(f.pieces), ")");
    };
    for (const auto& [path, atlas] : atlases_) one(path, atlas->footprint());
    for (const auto& [path, sprite] : pictures_)
      if (sprite->texture) one(path, sprite->texture->footprint());
  }
  const Texture::Footprint f = footprint();
  log_.Print(LogLevel::Debug, "art in memory: ", mb(f.total()), " MB (full ", mb(f.full),
             ", variants ", mb(f.variants), ", stretched ", mb(f.stretched), ", uploads ",
             mb(f.uploads), ", pieces ", mb(f.pieces), "); ", released, " let go");
}

std::shared_ptr<SpriteAtlas> SpriteLibrary::Atlas(std::string_view atlasPath) {
  if (auto it = atlases_.find(atlasPath); it != atlases_.end()) return it->second;
  const std::string key(atlasPath);
  if (failed_.contains(key)) return nullptr;
  std::string error;
  std::shared_ptr<SpriteAtlas> atlas;
  // With no resolver set the file is nullopt and error stays empty, so the key still ends in
  // failed_ like a missing file.
  if (auto file = resolver_ ? resolver_(key + ".json", &error) : std::nullopt) {
    std::vector<std::string> warnings;
    atlas = SpriteAtlas::Load(*file, key, &error, &warnings);
    for (const auto& w : warnings) log_.Warn(w);
  }
  if (!atlas) {
    log_.Error("sprite atlas " + key + " not loaded: " + error);
    failed_.insert(key);
    return nullptr;
  }
  atlases_.emplace(key, atlas);
  return atlas;
}

std::shared_ptr<Texture> SpriteLibrary::Picture(std::string_view path) {
  std::string key(path);
  // "Sky" and "Sky.png" must become one key, or the same picture would be loaded twice.
  if (key.ends_with(".png")) key.resize(key.size() - 4);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second->texture;
  if (failed_.contains(key)) return nullptr;
  std::string error;
  std::shared_ptr<Texture> texture;
  if (auto file = resolver_ ? resolver_(key + ".png", &error) : std::nullopt)
    texture = Texture::Load(*file, key, &error);
  if (!texture) {
    log_.Error("picture " + key + " not loaded: " + error);
    failed_.insert(key);
    return nullptr;
  }
  auto sprite = Sprite::Create(texture);
  sprite->path = key;
  pictures_.emplace(key, std::move(sprite));
  return texture;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(std::string_view reference) {
  if (reference.empty()) return nullptr;
  // "Art/Hud#Coin" has its '#' at 7: characters 0 to 6 name the atlas, those from 8 on the sprite.
  const auto hash = reference.find('#');
  if (hash == std::string_view::npos) {
    if (!Picture(reference)) return nullptr;
    std::string key(reference);
    if (key.ends_with(".png")) key.resize(key.size() - 4);
    // A non-null Picture means the entry exists, so the iterator can be used unchecked, provided
    // the key is shortened here exactly as Picture does it.
    return pictures_.find(key)->second;
  }
  auto atlas = Atlas(reference.substr(0, hash));
  if (!atlas) return nullptr;
  auto sprite = atlas->Find(reference.substr(hash + 1));
  if (!sprite) {
    const std::string key(reference);
    // The atlas is searched on each call; failed_ only keeps the message from repeating.
    if (!failed_.contains(key)) {
      log_.Error("sprite " + key + " not found in its atlas");
      failed_.insert(key);
    }
  }
  return sprite;
}

}  // namespace engine
