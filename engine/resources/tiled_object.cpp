/*
 * Reads one Tiled object from JSON into a TiledObject, still in map pixels. The small readers in
 * `tiled` check a member's presence and type without throwing, and Parse builds on them, telling
 * required members, whose absence is an error, from optional ones, which keep their defaults.
 */
#include "engine/resources/tiled_object.hpp"

#include <cmath>

namespace engine {

namespace tiled {

// `out` is written only on success, so a caller can preset a default and ignore the result.
bool Number(const nlohmann::json& object, std::string_view key, double& out) {
  if (!object.is_object()) return false;
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool Integer(const nlohmann::json& object, std::string_view key, std::int64_t& out) {
  double v = 0;
  if (!Number(object, key, v)) return false;
  // Below 2^53, about 9.007e15, a double holds every whole number exactly, so within this bound
  // the cast neither rounds nor overflows. 3.0 passes as 3, and 3.5 fails.
  if (v != std::floor(v) || std::fabs(v) > 9.0e15) return false;
  out = static_cast<std::int64_t>(v);
  return true;
}

std::string Text(const nlohmann::json& object, std::string_view key, std::string fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

bool Flag(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return false;
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace tiled

bool TiledObject::Parse(const nlohmann::json& json, TiledObject& out, std::string& error) {
  if (!json.is_object()) {
    error = "an object entry is not a JSON object";
    return false;
  }
  // Clears whatever an earlier object left when the caller reuses `out`. After a later failure
  // `out` is only partly filled and shouldn't be used.
  out = TiledObject{};
  if (!tiled::Integer(json, "id", out.id)) {
    error = "the object has no whole-number \"id\"";
    return false;
  }
  out.name = tiled::Text(json, "name");
  out.className = tiled::Text(json, "type");
  if (out.className.empty()) out.className = tiled::Text(json, "class");
  if (!tiled::Number(json, "x", out.x) || !tiled::Number(json, "y", out.y)) {
    error = "the object has no numeric \"x\" and \"y\"";
    return false;
  }
  // The results are ignored on purpose: a missing or non-numeric member leaves the 0 set by the
  // reset above.
  tiled::Number(json, "width", out.width);
  tiled::Number(json, "height", out.height);
  tiled::Number(json, "rotation", out.rotation);
  if (out.width < 0 || out.height < 0) {
    error = "the object has a negative size";
    return false;
  }

  // Two points are enough for a polyline; the polygon branch asks for a third itself.
  auto readPoints = [&](const nlohmann::json& list) {
    if (!list.is_array() || list.size() < 2) {
      error = "the object's vertex list needs at least two points";
      return false;
    }
    out.points.reserve(list.size());
    for (const auto& p : list) {
      Point point;
      if (!tiled::Number(p, "x", point.x) || !tiled::Number(p, "y", point.y)) {
        error = "a vertex has no numeric \"x\" and \"y\"";
        return false;
      }
      out.points.push_back(point);
    }
    return true;
  };

  std::int64_t gid = 0;
  // The first matching branch decides the shape, so "polygon" wins over "polyline" and both over
  // "gid". An object with none of these markers is a rectangle.
  if (auto it = json.find("polygon"); it != json.end()) {
    out.shape = Shape::Polygon;
    if (!readPoints(*it)) return false;
    if (out.points.size() < 3) {
      error = "a polygon needs at least three vertices";
      return false;
    }
  } else if (auto line = json.find("polyline"); line != json.end()) {
    out.shape = Shape::Polyline;
    if (!readPoints(*line)) return false;
  } else if (tiled::Integer(json, "gid", gid)) {
    // A gid uses all 32 bits, flip flags included: tile 5 flipped horizontally is 0x80000005, or
    // 2147483653, too big for a signed 32-bit integer. It is therefore read as 64 bits and
    // narrowed after this check.
    if (gid < 0 || gid > 0xFFFFFFFFll) {
      error = "the object's \"gid\" is out of range";
      return false;
    }
    out.shape = Shape::Tile;
    out.gid = static_cast<std::uint32_t>(gid);
  } else if (tiled::Flag(json, "point")) {
    out.shape = Shape::Point;
  } else if (tiled::Flag(json, "ellipse")) {
    out.shape = Shape::Ellipse;
  } else if (json.contains("text")) {
    out.shape = Shape::Text;
  } else {
    out.shape = Shape::Rectangle;
  }

  if (auto it = json.find("properties"); it != json.end()) {
    if (!it->is_array()) {
      error = "the object's \"properties\" is not a list";
      return false;
    }
    // Points into `json` instead of copying, so the parsed map must outlive `out`.
    out.properties = &*it;
  }
  return true;
}

}  // namespace engine
