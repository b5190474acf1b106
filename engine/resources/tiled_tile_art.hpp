#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class ResourceRoot;

// Where the tiles of a map's tilesets are drawn from: the tileset picture (a resource path)
// and each tile's rectangle in it, from the tileset's columns, margin and spacing. Tilesets of
// separate images per tile are not drawn.
class TiledTileArt {
 public:
  // Reads the map's "tilesets" list (external .tsj files through `resources`). Tilesets that
  // cannot be drawn are reported in `problems` and left out.
  void Load(const nlohmann::json& tilesets, std::string_view mapFolder,
            const ResourceRoot* resources, std::vector<std::string>& problems);

  // The picture (index into images()) and pixel rectangle of a gid's tile (flip flags masked);
  // false for gid 0 or a tile no loaded tileset draws.
  bool Find(std::uint32_t gid, std::uint16_t& image, Rect& source) const;
  const std::vector<std::string>& images() const { return images_; }
  // The pixel width of the first drawable tileset's tiles (0 when there is none).
  double tileWidth() const { return sets_.empty() ? 0 : sets_.front().tileWidth; }

 private:
  struct Set {
    std::uint32_t firstGid = 0, tileCount = 0, columns = 0;
    double tileWidth = 0, tileHeight = 0, margin = 0, spacing = 0;
    std::uint16_t image = 0;
  };
  std::vector<Set> sets_;  // by ascending first gid
  std::vector<std::string> images_;
};

}  // namespace engine
