#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One object of a Tiled map (or a collision shape of a tileset tile), as Tiled 1.8 writes it:
// pixel coordinates with y pointing down, rotation in degrees clockwise about (x, y).
struct TiledObject {
  enum class Shape { Point, Rectangle, Ellipse, Polygon, Polyline, Tile, Text };

  struct Point {
    double x = 0, y = 0;
  };

  std::int64_t id = 0;
  std::string name;
  std::string className;  // "type" (Tiled 1.8), else "class" (later versions)
  Shape shape = Shape::Rectangle;
  double x = 0, y = 0, width = 0, height = 0, rotation = 0;
  std::vector<Point> points;                   // polygon and polyline vertices, relative to (x, y)
  std::uint32_t gid = 0;                       // tile objects, flip flags included
  const nlohmann::json* properties = nullptr;  // the "properties" array, when there is one

  // Reads one object; false and `error` when it is not an object Tiled could have written.
  // Numbers are read as doubles, whether written with a decimal point or not.
  static bool Parse(const nlohmann::json& json, TiledObject& out, std::string& error);
};

// The top bits of a gid say how the tile is flipped; the rest is the tile.
struct TiledGid {
  static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
  static constexpr std::uint32_t kFlipVertical = 0x40000000u;
  static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
  static constexpr std::uint32_t kRotatedHex = 0x10000000u;
  static constexpr std::uint32_t kFlags =
      kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotatedHex;

  static constexpr std::uint32_t Tile(std::uint32_t gid) { return gid & ~kFlags; }
  static constexpr bool FlippedH(std::uint32_t gid) { return (gid & kFlipHorizontal) != 0; }
  static constexpr bool FlippedV(std::uint32_t gid) { return (gid & kFlipVertical) != 0; }
  static constexpr bool FlippedD(std::uint32_t gid) { return (gid & kFlipDiagonal) != 0; }
};

namespace tiled {
// A number member read as a double; false when absent or not a finite number.
bool Number(const nlohmann::json& object, std::string_view key, double& out);
// A whole number member (Tiled may write 3 or 3.0); false when absent, fractional or huge.
bool Integer(const nlohmann::json& object, std::string_view key, std::int64_t& out);
// A bool member that is present and true.
bool Flag(const nlohmann::json& object, std::string_view key);
// A text member, or `fallback` when absent or not text.
std::string Text(const nlohmann::json& object, std::string_view key, std::string fallback = {});
}  // namespace tiled

}  // namespace engine
