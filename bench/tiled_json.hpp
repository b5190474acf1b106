#pragma once

// Pieces of a Tiled map file (JSON), for benchmarks that write the levels they load.

#include <nlohmann/json.hpp>

#include <utility>

namespace bench_support {

using Json = nlohmann::json;

// A custom property of an object or of the map.
inline Json Property(const char* name, const char* type, Json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// An object of class `type` at (x, y) in pixels, `w` x `h` (a shape such as a polygon gives
// its outline beside it).
inline Json Object(int id, const char* type, double x, double y, double w, double h) {
  return {{"id", id},   {"name", ""},  {"type", type},  {"x", x},         {"y", y},
          {"width", w}, {"height", h}, {"rotation", 0}, {"visible", true}};
}

// A point object of class `type` at (x, y) in pixels.
inline Json Point(int id, const char* type, double x, double y) {
  Json o = Object(id, type, x, y, 0, 0);
  o["point"] = true;
  return o;
}

// An object layer holding `objects`.
inline Json ObjectLayer(int id, const char* name, Json objects) {
  return Json{{"id", id},
              {"name", name},
              {"type", "objectgroup"},
              {"draworder", "topdown"},
              {"opacity", 1},
              {"visible", true},
              {"x", 0},
              {"y", 0},
              {"objects", std::move(objects)}};
}

// An orthogonal map of `width` x `height` tiles of `tile` pixels with no tilesets.
inline Json Map(int width, int height, double tile, int nextObjectId, Json properties,
                Json layers) {
  return {{"type", "map"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"infinite", false},
          {"width", width},
          {"height", height},
          {"tilewidth", tile},
          {"tileheight", tile},
          {"nextlayerid", static_cast<int>(layers.size()) + 1},
          {"nextobjectid", nextObjectId},
          {"properties", std::move(properties)},
          {"tilesets", Json::array()},
          {"layers", std::move(layers)}};
}

}  // namespace bench_support
