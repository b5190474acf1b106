#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/resource_resolver.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace engine {

class Log;

// Every sprite the game draws, found by reference and loaded once:
//   "Art/Hud#Coin"         the sprite "Coin" of the atlas "Art/Hud.json"
//   "Art/Backgrounds/Sky"  the whole picture "Art/Backgrounds/Sky.png", pivot at its centre
// A reference that cannot be served is logged once and answers null from then on.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(Log& log);

  void SetResolver(ResourceResolver resolver) { resolver_ = std::move(resolver); }
  const ResourceResolver& resolver() const { return resolver_; }

  std::shared_ptr<Sprite> Find(std::string_view reference);
  std::shared_ptr<SpriteAtlas> Atlas(std::string_view atlasPath);
  // A picture by resource path, with or without ".png".
  std::shared_ptr<Texture> Picture(std::string_view path);
  // Forgets everything loaded (the next Find loads again).
  void Clear();
  // Lets the pixels of atlases and pictures not drawn since frame `drawnBefore` go (they are
  // read again when next drawn); answers how many did.
  int ReleaseIdle(std::uint64_t drawnBefore);
  // The pixels of every atlas and picture loaded (logged at debug level by ReleaseIdle).
  Texture::Footprint footprint() const;

 private:
  void LogFootprint(int released) const;

  Log& log_;
  ResourceResolver resolver_;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> pictures_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
