#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace engine {

// One texture atlas: a PNG and the data file that names its sprites.
//
//   {"image": "Hud.png", "pixelsPerUnit": 128,
//    "sprites": {"Coin": {"x": 0, "y": 0, "w": 64, "h": 64, "pivotX": 0.5, "pivotY": 0}}}
//
// "image" is relative to the data file's folder and may not leave it. x, y are the sprite's
// top-left pixel in the image (as image editors show them); pivotX/pivotY are fractions of
// the sprite measured from its bottom-left corner (0.5, 0: standing on its bottom centre) and
// default to the centre. pixelsPerUnit defaults to 128, the game's art scale.
class SpriteAtlas {
 public:
  // Null and `error` when the data file or its image cannot be used; sprites that are wrong
  // on their own (a rectangle outside the image) are left out and listed in `warnings`.
  static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& dataFile,
                                           std::string atlasPath, std::string* error,
                                           std::vector<std::string>* warnings = nullptr);

  const std::string& path() const { return path_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  std::shared_ptr<Sprite> Find(std::string_view name) const;

  // An interface draws its sprites at the atlas's own size: each sprite in use gets its own
  // pixels (Sprite::piece) and the atlas's full size is kept only packed. Cuts `wanted`'s piece
  // and, unless the atlas is also drawn scaled, the pieces of every sprite held outside the atlas
  // (the images of pages not shown yet), then packs the full size; a dialog opened later gets
  // its pieces from the packed copy at once. Does nothing unless the full size is in memory,
  // whole or packed (no file is read here).
  void CutPieces(const Sprite& wanted) const;
  // Lets the pieces go that are no longer held outside the atlas and not drawn since frame
  // `drawnBefore`; answers how many. The atlas counts as drawn when its pieces were.
  int ReleaseIdlePieces(std::uint64_t drawnBefore) const;
  // The atlas's pixels in memory, its pieces' included.
  Texture::Footprint footprint() const;
  const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& sprites() const {
    return sprites_;
  }

 private:
  std::string path_;
  std::shared_ptr<Texture> texture_;
  float pixelsPerUnit_ = 128;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
