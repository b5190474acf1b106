#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json_limits.hpp"
#include "engine/resources/tiled_object.hpp"

namespace engine {

class ResourceRoot;

// What a map needs to know of one tile of its tilesets: its class and properties, the size it
// is drawn at, and the collision shapes drawn on it in Tiled's collision editor.
struct TiledTile {
  std::string className;
  const nlohmann::json* properties = nullptr;
  double width = 0, height = 0;     // pixels
  std::vector<TiledObject> shapes;  // in the tile's pixels, y down from its top-left corner
};

// The tilesets of one map, embedded or external (.tsj next to the map, inside the resource
// root), looked up by gid.
class TiledTilesets {
 public:
  // Reads the map's "tilesets" list. A tileset that cannot be read is reported in `problems`
  // and left out: its tiles then have no shapes, the rest of the map still loads.
  void Load(const nlohmann::json& tilesets, std::string_view mapFolder,
            const ResourceRoot* resources, std::vector<std::string>& problems);

  // An external tileset is a small file, nested a few levels deep.
  static constexpr JsonLimits kTilesetLimits{4u << 20, 64};

  // The tile of a gid (flip flags are masked here); null for gid 0, a tile of no tileset, or
  // a tile that its tileset says nothing about.
  const TiledTile* Find(std::uint32_t gid) const;
  // The size tiles of the gid's tileset are drawn at (for tiles with no entry of their own).
  bool TileSize(std::uint32_t gid, double& width, double& height) const;

 private:
  struct Set {
    std::uint32_t firstGid = 0;
    std::uint32_t tileCount = 0;  // 0 when the tileset does not say
    double tileWidth = 0, tileHeight = 0;
    std::unordered_map<std::uint32_t, TiledTile> tiles;
  };
  const Set* SetOf(std::uint32_t tile) const;
  bool ReadSet(const nlohmann::json& json, Set& set, std::string& error) const;

  std::vector<Set> sets_;                                  // by ascending first gid
  std::vector<std::unique_ptr<nlohmann::json>> external_;  // kept: tiles point into them
};

}  // namespace engine
