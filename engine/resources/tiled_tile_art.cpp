/*
 * Builds a table of drawable tilesets from a map's JSON and answers, for a gid, which picture and
 * which pixel rectangle it is drawn from. Load fills the table and the list of picture paths, then
 * sorts the table by first gid. Find searches that table by halving, so it depends on the sort
 * that ends Load. Pictures are handled purely as resource paths; no image is opened here.
 */
#include "engine/resources/tiled_tile_art.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_object.hpp"
#include "engine/resources/tiled_tilesets.hpp"

namespace engine {

namespace {
constexpr double kMaxPixels = 65536;
}  // namespace

void TiledTileArt::Load(const nlohmann::json& tilesets, std::string_view mapFolder,
                        const ResourceRoot* resources, std::vector<std::string>& problems) {
  if (!tilesets.is_array()) return;  // the tilesets' own reading reports it
  for (const auto& entry : tilesets) {
    std::int64_t firstGid = 0;
    // Tiled keeps the top four bits of a gid for flags, so a first gid must stay below 2^28; the
    // later cast to 32 bits then loses nothing.
    if (!entry.is_object() || !tiled::Integer(entry, "firstgid", firstGid) || firstGid <= 0 ||
        firstGid >= 0x10000000)
      continue;
    nlohmann::json external;
    // Points at the map's own entry or at `external`, which is declared outside the branch so that
    // it outlives the reads below.
    const nlohmann::json* json = &entry;
    std::string folder(mapFolder);
    if (auto source = entry.find("source"); source != entry.end()) {
      // Unreadable external tilesets are reported when their tiles are read; here they just
      // draw nothing.
      if (!source->is_string() || !resources) continue;
      std::string ignored;
      auto path = ResourceRoot::JoinRelative(mapFolder, source->get<std::string>(), &ignored);
      if (!path || !path->ends_with(".tsj")) continue;
      auto text = resources->ReadText(*path, &ignored);
      if (!text) continue;
      auto read = TiledTilesets::kTilesetLimits.Parse(*text, ignored);
      if (!read || !read->is_object()) continue;
      external = std::move(*read);
      json = &external;
      // A tileset's image path is relative to the tileset's own file: "maps/sets/a.tsj" gives the
      // folder "maps/sets", and "a.tsj" gives an empty one.
      const auto slash = path->rfind('/');
      folder = slash == std::string::npos ? "" : path->substr(0, slash);
    }
    const std::string name = tiled::Text(*json, "name", "#" + std::to_string(firstGid));
    const std::string image = tiled::Text(*json, "image");
    if (image.empty()) continue;  // collision shapes only, or one image per tile: not drawn
    Set set;
    set.firstGid = static_cast<std::uint32_t>(firstGid);
    std::int64_t columns = 0, count = 0;
    // Find divides by the column count, so a zero must be refused here.
    if (!tiled::Number(*json, "tilewidth", set.tileWidth) ||
        !tiled::Number(*json, "tileheight", set.tileHeight) || set.tileWidth <= 0 ||
        set.tileHeight <= 0 || set.tileWidth > kMaxPixels || set.tileHeight > kMaxPixels ||
        !tiled::Integer(*json, "columns", columns) || columns <= 0 || columns > 65536) {
      problems.push_back("tileset \"" + name + "\": no sensible tile size and columns to draw");
      continue;
    }
    set.columns = static_cast<std::uint32_t>(columns);
    // A count that is absent or out of range leaves tileCount at 0, which Find takes as no upper
    // end.
    if (tiled::Integer(*json, "tilecount", count) && count > 0 && count < 0x10000000)
      set.tileCount = static_cast<std::uint32_t>(count);
    tiled::Number(*json, "margin", set.margin);
    tiled::Number(*json, "spacing", set.spacing);
    set.margin = std::clamp(set.margin, 0.0, kMaxPixels);
    set.spacing = std::clamp(set.spacing, 0.0, kMaxPixels);
    std::string error;
    auto picture = ResourceRoot::JoinRelative(folder, image, &error);
    if (!picture) {
      problems.push_back("tileset \"" + name + "\": image: " + error);
      continue;
    }
    // Tilesets cut from the same picture share one index, so each path is listed once.
    auto known = std::find(images_.begin(), images_.end(), *picture);
    if (known == images_.end()) {
      // Indexes are 16 bits wide; a tileset that would need a new picture beyond 65535 of them is
      // left out.
      if (images_.size() >= 0xFFFF) continue;
      images_.push_back(*picture);
      known = std::prev(images_.end());
    }
    set.image = static_cast<std::uint16_t>(known - images_.begin());
    sets_.push_back(set);
  }
  std::sort(sets_.begin(), sets_.end(),
            [](const Set& a, const Set& b) { return a.firstGid < b.firstGid; });
}

bool TiledTileArt::Find(std::uint32_t gid, std::uint16_t& image, Rect& source) const {
  const std::uint32_t tile = TiledGid::Tile(gid);
  if (tile == 0) return false;
  // Finds the first set that starts after the tile; the one before it is the candidate. With first
  // gids 1 and 101, tile 100 falls to the first set with index 99.
  auto it = std::upper_bound(sets_.begin(), sets_.end(), tile,
                             [](std::uint32_t t, const Set& s) { return t < s.firstGid; });
  if (it == sets_.begin()) return false;
  const Set& set = *std::prev(it);
  const std::uint32_t index = tile - set.firstGid;
  if (set.tileCount && index >= set.tileCount) return false;
  // With 5 columns, 16-pixel tiles, margin 1 and spacing 2, index 13 is column 3, row 2, so its
  // rectangle starts at x = 1 + 3 * 18 = 55 and y = 1 + 2 * 18 = 37.
  const double column = index % set.columns, row = index / set.columns;
  image = set.image;
  source = Rect{static_cast<float>(set.margin + column * (set.tileWidth + set.spacing)),
                static_cast<float>(set.margin + row * (set.tileHeight + set.spacing)),
                static_cast<float>(set.tileWidth), static_cast<float>(set.tileHeight)};
  return true;
}

}  // namespace engine
