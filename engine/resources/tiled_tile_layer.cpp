/*
 * Turns the cells of a tile layer into one drawn grid object and a set of colliders. Make splits
 * the layer into parts, measures the grid that spans them, then walks every part once, filling
 * drawn cells and letting SolidTile collect boxes and polygons. MakeDrawn and MakeColliders then
 * create the objects from what was collected. The collected shapes and cached labels belong to one
 * layer and are cleared for the next, while the layer count and the set of reported tiles carry on
 * across layers.
 */
#include "engine/resources/tiled_tile_layer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/tiled_collider_maker.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/tiled_problems.hpp"
#include "engine/resources/tiled_tile_art.hpp"
#include "engine/resources/tiled_tilesets.hpp"

namespace engine {

namespace {
// The largest 32-bit value, flip flags included. A double holds it exactly, and a number within it
// can be cast to uint32_t with a defined result.
constexpr double kMaxGid = 4294967295.0;
}  // namespace

// The parts returned point into `layer`, so it must stay alive and unchanged while they are used.
// A part that fails a check is reported and left out, and the others are kept.
std::vector<TiledTileLayer::Part> TiledTileLayer::Parts(const nlohmann::json& layer,
                                                        const std::string& where) const {
  std::vector<Part> parts;
  auto add = [&](const nlohmann::json& data, std::int64_t x, std::int64_t y, std::int64_t width) {
    if (!data.is_array() || width <= 0) {
      problems_.Report(where, "its tile data is not a list with a width");
      return;
    }
    // Rounds up so that a last, incomplete row counts: 10 cells at width 4 give (10 + 3) / 4 = 3
    // rows.
    const auto rows = static_cast<std::int64_t>(
        (data.size() + static_cast<std::size_t>(width) - 1) / static_cast<std::size_t>(width));
    const auto far = [](std::int64_t v) {
      return std::fabs(static_cast<double>(v)) > TiledMapSpace::kMaxWorldUnits;
    };
    // The order matters: the sums are formed only after each number alone has been held within
    // kMaxWorldUnits.
    if (far(x) || far(y) || far(width) || far(rows) || far(x + width) || far(y + rows)) {
      problems_.Report(where, "tiles lie too far out of the map");
      return;
    }
    parts.push_back({&data, x, y, width});
  };
  // When a layer has "chunks", its "data" is not looked at.
  if (auto chunks = layer.find("chunks"); chunks != layer.end()) {
    if (!chunks->is_array()) {
      problems_.Report(where, "its \"chunks\" is not a list");
      return parts;
    }
    for (const nlohmann::json& chunk : *chunks) {
      std::int64_t x = 0, y = 0, width = 0;
      if (!chunk.is_object() || !tiled::Integer(chunk, "x", x) || !tiled::Integer(chunk, "y", y) ||
          !tiled::Integer(chunk, "width", width) || !chunk.contains("data")) {
        problems_.Report(where, "a chunk has no position, width or data");
        continue;
      }
      add(*chunk.find("data"), x, y, width);
    }
  } else if (auto data = layer.find("data"); data != layer.end()) {
    std::int64_t width = 0;
    tiled::Integer(layer, "width", width);
    add(*data, 0, 0, width);
  }
  return parts;
}

void TiledTileLayer::Make(const nlohmann::json& layer, TiledOffset offset, const std::string& where,
                          Transform& root) {
  const std::string encoding = tiled::Text(layer, "encoding", "csv");
  if (encoding != "csv" || layer.contains("compression")) {
    problems_.Report(where, "only CSV tile data can be read (this layer is " +
                                TiledQuoted(encoding) +
                                "); set the map's tile layer format to CSV in Tiled");
    return;
  }
  // Taken once the format is accepted, so a refused layer uses no number but a hidden or empty one
  // does. MakeDrawn derives the default sorting order from it.
  const int index = layers_++;
  const std::vector<TiledProperty> layerProps = properties_.Of(layer, where);
  const std::string name = tiled::Text(layer, "name", "Tiles");
  const std::vector<Part> parts = Parts(layer, where);
  boxes_.clear();
  polygons_.clear();
  // Cached labels include the layer's own tag and layer as fallbacks, so those of an earlier layer
  // would be wrong here.
  labels_.clear();

  // The drawn grid spans every part: its top-left corner and size in tiles.
  bool drawn = true;
  // Hiding a layer stops its drawing only; its colliders are still made.
  if (auto v = layer.find("visible"); v != layer.end() && v->is_boolean() && !v->get<bool>())
    drawn = false;
  std::int64_t left = 0, top = 0, columns = 0, rows = 0;
  if (!parts.empty()) {
    // Starts from the first part rather than from 0, so the grid does not stretch to the map's
    // origin. Parts 16 wide at x = -16 and x = 0 give left -16, right 16 and 32 columns.
    left = parts[0].x, top = parts[0].y;
    std::int64_t right = left, bottom = top;
    for (const Part& p : parts) {
      const auto partRows =
          static_cast<std::int64_t>((p.data->size() + static_cast<std::size_t>(p.width) - 1) /
                                    static_cast<std::size_t>(p.width));
      left = std::min(left, p.x), top = std::min(top, p.y);
      right = std::max(right, p.x + p.width), bottom = std::max(bottom, p.y + partRows);
    }
    columns = right - left, rows = bottom - top;
  }
  // Dividing the limit avoids multiplying two large numbers, and the test of rows before it keeps
  // the divisor above zero. With 4096 rows, at most 4096 columns are drawn. A grid over the limit
  // still gets its colliders.
  if (columns <= 0 || rows <= 0 || columns > kMaxDrawnCells / rows) drawn = false;
  std::vector<TileLayerRenderer::Cell> cells;
  if (drawn) cells.resize(static_cast<std::size_t>(columns * rows));
  bool anyDrawn = false;

  for (const Part& p : parts) {
    for (std::size_t i = 0; i < p.data->size(); ++i) {
      const nlohmann::json& value = (*p.data)[i];
      // Checked before the cast below, which is undefined for a double outside the range of
      // uint32_t. The break ends this part only: cells already read from it are kept, and the next
      // part is still walked.
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > kMaxGid) {
        problems_.Report(where, "its tile data holds something that is not a gid");
        break;
      }
      const auto gid = static_cast<std::uint32_t>(value.get<double>());
      if (TiledGid::Tile(gid) == 0) continue;
      const auto at = static_cast<std::int64_t>(i);
      // Cells are listed row by row. In a part of width 4 at (-4, 2), i = 9 is column -4 + 1 = -3
      // and row 2 + 2 = 4.
      const std::int64_t column = p.x + at % p.width, row = p.y + at / p.width;
      if (drawn) {
        TileLayerRenderer::Cell cell;
        if (art_.Find(gid, cell.image, cell.source)) {
          cell.flip =
              static_cast<std::uint8_t>((TiledGid::FlippedH(gid) ? TileLayerRenderer::kFlipH : 0) |
                                        (TiledGid::FlippedV(gid) ? TileLayerRenderer::kFlipV : 0) |
                                        (TiledGid::FlippedD(gid) ? TileLayerRenderer::kFlipD : 0));
          // Subtracting left and top makes the index start at 0 even when chunks lie at negative
          // positions. Where parts overlap, the later drawable tile replaces the earlier one,
          // though the colliders of both are made.
          cells[static_cast<std::size_t>((row - top) * columns + (column - left))] = cell;
          anyDrawn = true;
        }
      }
      // Looked up apart from the drawing, so a tile that cannot be drawn can still be solid.
      const TiledTile* tile = tilesets_.Find(gid);
      if (tile && !tile->shapes.empty())
        SolidTile(*tile, gid, column, row, offset, LabelsOf(*tile, layerProps, where), where);
    }
  }

  // The drawn layer comes first under the root, then the polygons, then the merged boxes.
  if (drawn && anyDrawn)
    MakeDrawn(layer, offset, name, layerProps, index, root, left, top, columns, rows,
              std::move(cells));
  MakeColliders(name, where, root);
}

// Resolves the labels of a tile once per layer, however many cells use it. Entry s of both lists
// belongs to tile.shapes[s], an order SolidTile relies on. The reference stays valid as more tiles
// are added, since unordered_map does not move its elements.
const TiledTileLayer::ShapeLabels& TiledTileLayer::LabelsOf(
    const TiledTile& tile, const std::vector<TiledProperty>& layerProps, const std::string& where) {
  auto [it, fresh] = labels_.try_emplace(&tile);
  if (!fresh) return it->second;
  std::vector<TiledProperty> tileProps;
  if (tile.properties) tileProps = properties_.List(*tile.properties, where);
  for (const TiledObject& shape : tile.shapes) {
    std::vector<TiledProperty> shapeProps;
    if (shape.properties) shapeProps = properties_.List(*shape.properties, where);
    // The layer's property, or the built-in default when it has none, is the fallback for the
    // lookup in the shape's and the tile's properties.
    auto pick = [&](const char* key, std::string_view fallback) {
      return TiledPropertyReader::Text(shapeProps, tileProps, key,
                                       TiledPropertyReader::Text(layerProps, {}, key, fallback));
    };
    it->second.tags.push_back(pick("tag", TiledMapLoader::kDefaultTag));
    it->second.layers.push_back(pick("layer", TiledMapLoader::kDefaultLayer));
  }
  return it->second;
}

void TiledTileLayer::SolidTile(const TiledTile& tile, std::uint32_t gid, std::int64_t column,
                               std::int64_t row, TiledOffset offset, const ShapeLabels& labels,
                               const std::string& where) {
  const bool diagonal = TiledGid::FlippedD(gid);
  // A diagonal flip swaps the axes, so a 16 by 32 tile covers 32 by 16.
  const double w = diagonal ? tile.height : tile.width;
  const double h = diagonal ? tile.width : tile.height;
  // Tiles are drawn from the bottom-left corner of their cell.
  const double left = static_cast<double>(column) * space_.tileWidth() + offset.x;
  // Tiles taller than the grid rise above their cell: in row 2 of a 16-pixel grid, a tile 32 high
  // starts at 3 * 16 - 32 = 16 and ends at 48, the bottom of that row.
  const double top = static_cast<double>(row + 1) * space_.tileHeight() - h + offset.y;
  // The diagonal swap must come first, because w and h are already the swapped sizes. For a 16 by
  // 32 tile flipped diagonally and horizontally, (4, 10) becomes (10, 4) and then (32 - 10, 4) =
  // (22, 4).
  auto flip = [&](double x, double y) -> std::pair<double, double> {
    if (diagonal) std::swap(x, y);
    if (TiledGid::FlippedH(gid)) x = w - x;
    if (TiledGid::FlippedV(gid)) y = h - y;
    return {x, y};
  };
  const std::uint32_t id = TiledGid::Tile(gid);
  for (std::size_t s = 0; s < tile.shapes.size(); ++s) {
    const TiledObject& shape = tile.shapes[s];
    if (!space_.InRange(shape)) {
      // The set is keyed by gid without flags and shared with the report on shape kinds below, so
      // a tile is reported once, whichever problem is met first.
      if (reportedTiles_.insert(id).second)
        problems_.Report(where, "tile " + std::to_string(id) +
                                    ": a collision shape lies too far out of its tile");
      continue;
    }
    const std::string& tag = labels.tags[s];
    const std::string& layer = labels.layers[s];
    if (shape.shape == TiledObject::Shape::Rectangle) {
      const auto [x0, y0] = flip(shape.x, shape.y);
      // A flip can turn the corners round, so the minimum and maximum put left before right and
      // top before bottom again, as the merging expects.
      const auto [x1, y1] = flip(shape.x + shape.width, shape.y + shape.height);
      boxes_.push_back({left + std::min(x0, x1), top + std::min(y0, y1), left + std::max(x0, x1),
                        top + std::max(y0, y1), tag, layer});
    } else if (shape.shape == TiledObject::Shape::Polygon) {
      // Vertices are stored relative to the shape's origin, so both are flipped and then
      // subtracted. In a tile 16 wide flipped horizontally, origin 4 goes to 12 and a vertex at +3
      // goes to 9, giving -3.
      const auto [ox, oy] = flip(shape.x, shape.y);
      std::vector<TiledObject::Point> points;
      for (const auto& p : shape.points) {
        const auto [vx, vy] = flip(shape.x + p.x, shape.y + p.y);
        points.push_back({vx - ox, vy - oy});
      }
      // Polygons are never merged, so they are converted to world units at once; boxes stay in map
      // pixels until MakeColliders has joined them.
      polygons_.push_back({space_.World(left + ox, top + oy), space_.Vertices(points), tag, layer,
                           where + " tile " + std::to_string(id)});
    } else if (reportedTiles_.insert(id).second) {
      problems_.Report(where, "tile " + std::to_string(id) +
                                  ": only rectangle and polygon collision shapes make colliders");
    }
  }
}

void TiledTileLayer::MakeDrawn(const nlohmann::json& layer, TiledOffset offset,
                               const std::string& name,
                               const std::vector<TiledProperty>& layerProps, int index,
                               Transform& root, std::int64_t left, std::int64_t top,
                               std::int64_t columns, std::int64_t rows,
                               std::vector<TileLayerRenderer::Cell> cells) {
  GameObject& o = engine_.CreateGameObject(name, &root);
  // The object sits at the grid's top-left corner, which matches the cells having been indexed
  // from left and top.
  o.transform().SetLocalPosition(
      space_.World(offset.x + static_cast<double>(left) * space_.tileWidth(),
                   offset.y + static_cast<double>(top) * space_.tileHeight()));
  auto& renderer = o.AddComponent<TileLayerRenderer>();
  renderer.SetGrid(static_cast<int>(columns), static_cast<int>(rows), std::move(cells), {1, 1},
                   static_cast<float>(space_.tileWidth()), art_.images());
  double opacity = 1;
  if (tiled::Number(layer, "opacity", opacity))
    renderer.color.a = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
  // Has to follow the opacity, which assigns the alpha, while the tint multiplies it: opacity 0.5
  // with a tint alpha of 128 gives about 0.25.
  TintColor(tiled::Text(layer, "tintcolor"), renderer.color);
  // Index 0 gives -10 and index 9 gives -1; index 12 would give 2 and is held at -1. A
  // "sortingOrder" property on the layer replaces this below.
  renderer.sortingOrder = std::min(kTileLayerOrder + index, -1);
  for (const TiledProperty& p : layerProps) {
    if (p.name == "sortingOrder" && p.value.is_number())
      renderer.sortingOrder = static_cast<int>(std::clamp(p.value.get<double>(), -1e9, 1e9));
    else if (p.name == "sortingLayer" && p.value.is_string())
      renderer.sortingLayerName = p.value.get<std::string>();
  }
}

// Neighbouring boxes of a row with the same height, tag and layer become one box: fewer
// colliders, and no seams for a character to catch on.
void TiledTileLayer::MakeColliders(const std::string& name, const std::string& where,
                                   Transform& root) {
  for (const Polygon& p : polygons_)
    colliders_.Make(root, name, p.position, "PolygonCollider2D", "points", p.points, p.tag, p.layer,
                    p.label);
  // Sorting by tag, layer, top and bottom before left puts boxes that may merge side by side, from
  // left to right, so one pass is enough.
  std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) {
    return std::tie(a.tag, a.layer, a.top, a.bottom, a.left) <
           std::tie(b.tag, b.layer, b.top, b.bottom, b.left);
  });
  constexpr double kTouching = 1e-6;
  for (std::size_t i = 0; i < boxes_.size();) {
    Box merged = boxes_[i++];
    // Rows must match exactly, while a gap of up to kTouching between neighbours is bridged. Boxes
    // spanning 0-16, 16-32 and 48-64 become 0-32 and 48-64.
    while (i < boxes_.size() && boxes_[i].tag == merged.tag && boxes_[i].layer == merged.layer &&
           boxes_[i].top == merged.top && boxes_[i].bottom == merged.bottom &&
           boxes_[i].left <= merged.right + kTouching) {
      // The maximum matters when a box lies inside the one before it: 0-40 followed by 16-32 must
      // stay 40 wide.
      merged.right = std::max(merged.right, boxes_[i].right);
      ++i;
    }
    // The collider is placed by its centre: a merged box from (0, 0) to (32, 16) goes to (16, 8)
    // in map pixels with size 32 by 16.
    colliders_.Make(
        root, name,
        space_.World((merged.left + merged.right) / 2, (merged.top + merged.bottom) / 2),
        "BoxCollider2D", "size",
        space_.Size(merged.right - merged.left, merged.bottom - merged.top), merged.tag,
        merged.layer, where);
  }
  boxes_.clear();
  polygons_.clear();
}

void TiledTileLayer::TintColor(const std::string& text, Color& color) {
  if (text.size() != 7 && text.size() != 9) return;
  if (text[0] != '#') return;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
  // Parsing stops at the first character that is not a hex digit, so the end is compared as well;
  // "#12xy56" is refused and the colour is left as it was.
  if (ec != std::errc() || end != text.data() + text.size()) return;
  // The alpha byte comes first in the long form: "#80FF0000" multiplies alpha by 128 / 255, keeps
  // red and sets green and blue to 0. The short form leaves alpha alone.
  const float a = text.size() == 9 ? static_cast<float>((v >> 24) & 255) / 255 : 1;
  color.r *= static_cast<float>((v >> 16) & 255) / 255;
  color.g *= static_cast<float>((v >> 8) & 255) / 255;
  color.b *= static_cast<float>(v & 255) / 255;
  color.a *= a;
}

}  // namespace engine
