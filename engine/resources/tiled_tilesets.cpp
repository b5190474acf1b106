/*
 * Reads a map's tilesets, embedded or from separate JSON files, into sets sorted by first gid, and
 * looks up a tile's shapes, properties and size by gid. Load finds the JSON of each entry and
 * passes it to ReadSet, which fills one set or refuses it whole. Find and TileSize both go through
 * SetOf, whose search needs the order that Load leaves. Tile properties are pointers into the
 * JSON, so the map document must outlive this object, while external documents are kept in
 * external_.
 */
#include "engine/resources/tiled_tilesets.hpp"

#include <algorithm>
#include <utility>

#include "engine/resources/resource_root.hpp"

namespace engine {

namespace {
// No tile image comes near this; larger sizes are a broken file.
constexpr double kMaxTilePixels = 65536;

std::string Quoted(std::string_view s) {
  std::string out;  // built by appending: g++ 12 -O3 misreads "\"" + s + "\"" (-Wrestrict)
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}
}  // namespace

// Returns false at the first problem, possibly with `set` half filled; Load then drops the set and
// reports `error` under the tileset's label. The tiles keep pointers into `json`, so the caller
// must keep that document alive.
bool TiledTilesets::ReadSet(const nlohmann::json& json, Set& set, std::string& error) const {
  if (!json.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  if (!tiled::Number(json, "tilewidth", set.tileWidth) ||
      !tiled::Number(json, "tileheight", set.tileHeight) || set.tileWidth <= 0 ||
      set.tileHeight <= 0 || set.tileWidth > kMaxTilePixels || set.tileHeight > kMaxTilePixels) {
    error = "it has no sensible \"tilewidth\" and \"tileheight\"";
    return false;
  }
  std::int64_t count = 0;
  // A missing or unusable count is no error: it stays 0, and SetOf then applies no upper end.
  if (tiled::Integer(json, "tilecount", count) && count > 0 && count < 0x10000000)
    set.tileCount = static_cast<std::uint32_t>(count);
  auto tiles = json.find("tiles");
  if (tiles == json.end()) return true;
  if (!tiles->is_array()) {
    error = "its \"tiles\" is not a list";
    return false;
  }
  for (const auto& entry : *tiles) {
    // Ids count from 0 within the tileset, so 0 is valid here, unlike gid 0, which stands for an
    // empty cell.
    std::int64_t id = -1;
    if (!tiled::Integer(entry, "id", id) || id < 0 || id >= 0x10000000) {
      error = "a tile has no valid \"id\"";
      return false;
    }
    TiledTile tile;
    tile.className = tiled::Text(entry, "type");
    if (tile.className.empty()) tile.className = tiled::Text(entry, "class");
    tile.width = set.tileWidth;
    tile.height = set.tileHeight;
    // Tiles of an image collection are drawn at their own image's size.
    double w = 0, h = 0;
    // Width and height are replaced independently, so an entry giving just one of them keeps the
    // tileset's value for the other.
    if (tiled::Number(entry, "imagewidth", w) && w > 0 && w <= kMaxTilePixels) tile.width = w;
    if (tiled::Number(entry, "imageheight", h) && h > 0 && h <= kMaxTilePixels) tile.height = h;
    if (auto props = entry.find("properties"); props != entry.end() && props->is_array())
      tile.properties = &*props;
    if (auto group = entry.find("objectgroup"); group != entry.end() && group->is_object()) {
      if (auto objects = group->find("objects"); objects != group->end() && objects->is_array()) {
        for (const auto& o : *objects) {
          TiledObject shape;
          std::string shapeError;
          // One unreadable shape refuses the entire tileset, not just its tile.
          if (!TiledObject::Parse(o, shape, shapeError)) {
            error = "tile " + std::to_string(id) + ": " + shapeError;
            return false;
          }
          tile.shapes.push_back(std::move(shape));
        }
      }
    }
    // If an id is listed twice, the later entry replaces the earlier one.
    set.tiles.insert_or_assign(static_cast<std::uint32_t>(id), std::move(tile));
  }
  return true;
}

void TiledTilesets::Load(const nlohmann::json& tilesets, std::string_view mapFolder,
                         const ResourceRoot* resources, std::vector<std::string>& problems) {
  if (!tilesets.is_array()) {
    // A map with a null "tilesets" is accepted silently; any other value that is not a list is
    // reported.
    if (!tilesets.is_null()) problems.push_back("map: \"tilesets\" is not a list");
    return;
  }
  for (const auto& entry : tilesets) {
    std::int64_t firstGid = 0;
    if (!tiled::Integer(entry, "firstgid", firstGid) || firstGid <= 0 || firstGid >= 0x10000000) {
      problems.push_back("map: a tileset has no valid \"firstgid\"");
      continue;
    }
    Set set;
    set.firstGid = static_cast<std::uint32_t>(firstGid);
    const nlohmann::json* json = &entry;
    std::string label =
        "tileset " + Quoted(tiled::Text(entry, "name", "#" + std::to_string(firstGid)));
    if (auto source = entry.find("source"); source != entry.end()) {
      label = "tileset " + Quoted(source->is_string() ? source->get<std::string>() : "?");
      if (!source->is_string()) {
        problems.push_back(label + ": \"source\" is not a text");
        continue;
      }
      // get_ref throws on a value of another type, so the text check above has to come first.
      const std::string& relative = source->get_ref<const std::string&>();
      if (relative.ends_with(".tsx")) {
        problems.push_back(label + ": only JSON tilesets (.tsj) can be read; export it as JSON");
        continue;
      }
      std::string error;
      auto path = ResourceRoot::JoinRelative(mapFolder, relative, &error);
      if (!path) {
        problems.push_back(label + ": " + error);
        continue;
      }
      if (!resources) {
        problems.push_back(label + ": no resource root to read external tilesets from");
        continue;
      }
      auto text = resources->ReadText(*path, &error);
      if (!text) {
        problems.push_back(label + ": " + error);
        continue;
      }
      std::string why;
      auto read = kTilesetLimits.Parse(*text, why);
      if (!read) {
        problems.push_back(label + ": the tileset file is refused: " + why);
        continue;
      }
      // The document gets its own heap allocation, so its address stays the same when external_
      // grows. `json` and the tiles' properties point into it. It is kept even if ReadSet then
      // refuses the tileset.
      auto parsed = std::make_unique<nlohmann::json>(std::move(*read));
      json = parsed.get();
      external_.push_back(std::move(parsed));
    }
    std::string error;
    if (!ReadSet(*json, set, error)) {
      problems.push_back(label + ": " + error);
      continue;
    }
    sets_.push_back(std::move(set));
  }
  std::sort(sets_.begin(), sets_.end(),
            [](const Set& a, const Set& b) { return a.firstGid < b.firstGid; });
}

// Expects a gid with its flip flags already masked; a flag left in would make the number larger
// than any first gid and pick the last set.
const TiledTilesets::Set* TiledTilesets::SetOf(std::uint32_t tile) const {
  if (tile == 0) return nullptr;
  // The tileset with the largest first gid not above the tile.
  auto it = std::upper_bound(sets_.begin(), sets_.end(), tile,
                             [](std::uint32_t t, const Set& s) { return t < s.firstGid; });
  if (it == sets_.begin()) return nullptr;
  const Set& set = *std::prev(it);
  // Catches gaps between sets: with 10 tiles from gid 1 and the next set at 100, tile 50 has index
  // 49 and belongs to neither.
  if (set.tileCount && tile - set.firstGid >= set.tileCount) return nullptr;
  return &set;
}

const TiledTile* TiledTilesets::Find(std::uint32_t gid) const {
  const std::uint32_t tile = TiledGid::Tile(gid);
  const Set* set = SetOf(tile);
  if (!set) return nullptr;
  // Entries are keyed by the id within the tileset: with first gid 101, tile 105 is id 4. Null
  // here can also mean a plain tile that has no entry. The pointer returned is owned by this
  // object.
  auto it = set->tiles.find(tile - set->firstGid);
  return it == set->tiles.end() ? nullptr : &it->second;
}

// The tile's own entry comes first, as its image may have its own size; otherwise the tileset's
// common size is used. On false, width and height are left untouched.
bool TiledTilesets::TileSize(std::uint32_t gid, double& width, double& height) const {
  const std::uint32_t tile = TiledGid::Tile(gid);
  if (const TiledTile* t = Find(tile)) {
    width = t->width;
    height = t->height;
    return true;
  }
  const Set* set = SetOf(tile);
  if (!set) return false;
  width = set->tileWidth;
  height = set->tileHeight;
  return true;
}

}  // namespace engine
