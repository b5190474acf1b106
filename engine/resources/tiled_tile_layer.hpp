#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/tile_layer_renderer.hpp"
#include "engine/resources/tiled_map_space.hpp"
#include "engine/resources/tiled_property_reader.hpp"

namespace engine {

class Engine;
class TiledColliderMaker;
class TiledProblems;
class TiledTileArt;
class TiledTilesets;
class Transform;
struct TiledTile;

// Makes one tile layer of a map (CSV data, whole or in chunks) in a single walk over its
// cells: the drawn tiles (a child named after the layer with a TileLayerRenderer, when the
// layer is visible and its tilesets can be drawn) and the colliders of the tiles whose
// tileset entry has collision shapes (neighbouring boxes of a row merged into one). One maker
// serves every tile layer of a map.
class TiledTileLayer {
 public:
  TiledTileLayer(Engine& engine, const TiledMapSpace& space, const TiledTilesets& tilesets,
                 const TiledTileArt& art, const TiledPropertyReader& properties,
                 TiledColliderMaker& colliders, TiledProblems& problems)
      : engine_(engine),
        space_(space),
        tilesets_(tilesets),
        art_(art),
        properties_(properties),
        colliders_(colliders),
        problems_(problems) {}

  // Layers are made in the map's order, the first the farthest back.
  void Make(const nlohmann::json& layer, TiledOffset offset, const std::string& where,
            Transform& root);

  // Tile layers draw just behind the level's objects (order 0 and up) and in front of the far
  // backdrops, the map's first layer farthest: orders -10, -9, ... (-1 for any beyond).
  static constexpr int kTileLayerOrder = -10;
  // A drawn layer spans at most this many cells (far beyond any level).
  static constexpr std::int64_t kMaxDrawnCells = 1 << 24;

 private:
  // A chunk (or the one data list) of the layer: top-left corner and width in tiles.
  struct Part {
    const nlohmann::json* data;
    std::int64_t x, y, width;
  };
  // A solid box of a tile, in map pixels (y down), before merging with its neighbours.
  struct Box {
    double left, top, right, bottom;
    std::string tag, layer;
  };
  // A polygon collision shape of a tile, placed.
  struct Polygon {
    Vec3 position;
    Value points;
    std::string tag, layer, label;
  };
  // The tag and layer of each collision shape of a tile.
  struct ShapeLabels {
    std::vector<std::string> tags, layers;
  };

  std::vector<Part> Parts(const nlohmann::json& layer, const std::string& where) const;
  const ShapeLabels& LabelsOf(const TiledTile& tile, const std::vector<TiledProperty>& layerProps,
                              const std::string& where);
  // The collision shapes of one tile drawn at (column, row), flipped as its gid says.
  void SolidTile(const TiledTile& tile, std::uint32_t gid, std::int64_t column, std::int64_t row,
                 TiledOffset offset, const ShapeLabels& labels, const std::string& where);
  void MakeDrawn(const nlohmann::json& layer, TiledOffset offset, const std::string& name,
                 const std::vector<TiledProperty>& layerProps, int index, Transform& root,
                 std::int64_t left, std::int64_t top, std::int64_t columns, std::int64_t rows,
                 std::vector<TileLayerRenderer::Cell> cells);
  void MakeColliders(const std::string& name, const std::string& where, Transform& root);
  // Tiled's "#RRGGBB" or "#AARRGGBB" multiplied into `color`; anything else leaves it.
  static void TintColor(const std::string& text, Color& color);

  Engine& engine_;
  const TiledMapSpace& space_;
  const TiledTilesets& tilesets_;
  const TiledTileArt& art_;
  const TiledPropertyReader& properties_;
  TiledColliderMaker& colliders_;
  TiledProblems& problems_;

  std::vector<Box> boxes_;
  std::vector<Polygon> polygons_;
  std::unordered_map<const TiledTile*, ShapeLabels> labels_;
  int layers_ = 0;                         // tile layers made so far
  std::set<std::uint32_t> reportedTiles_;  // tiles whose shapes were reported, once a map
};

}  // namespace engine
