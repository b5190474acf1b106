#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/tiled_map_rules.hpp"

namespace engine {

class Engine;
class GameObject;
class ResourceRoot;
class Transform;

// Makes a level from a Tiled map (.tmj, as Tiled 1.8 writes it): one root object named after
// the file ("1_1") holding an object per map object, the terrain colliders and the colliders of
// solid tiles.
//
// The level file contract, in short:
// - 1 world unit = 1 tile; the map's bottom edge is y = 0 and +y is up. Points sit at their
//   point, rectangles (and ellipses) at their centre, polygons and polylines at their origin
//   with their vertices relative to it, tile objects at the centre of the drawn tile.
// - An object's class ("type", else "class") names a template of engine.templates(); its
//   Tiled name, when set, names the object (else the template's name stands). A rectangle
//   gives its size to the template's "BoxCollider2D" ("size"), a polygon its vertices to the
//   "PolygonCollider2D" ("points"), a polyline to the "EdgeCollider2D" ("points").
// - Custom properties set registered fields: on the first component that has the field, or
//   on the named one with "Component.field". Object properties (a Tiled id) and every field
//   holding objects or lists are set once every object of the map exists.
// - Objects of a layer named "Terrain" and objects of class "Ground" are static colliders:
//   rectangles become boxes, polygons become polygons, with `tag` (default "Ground") and
//   `layer` (default "Platform") properties. Tiles whose tileset entry has collision shapes
//   become colliders too (tag and layer from the shape, the tile, the layer, else defaults);
//   neighbouring box shapes in a row are merged into one box.
// - "MapBounds" and "LeftBorder" objects sit at the bottom-left corner of their rectangle and
//   get its size through every "size" field their template has.
// - Map properties set fields of the component named by the map property `managerClass`
//   (default "LevelManager") found on any object of the map; when no object has one, the
//   template of that name makes it (at the level's origin).
// Every field is in place before the first Awake of any object of the map: a level's
// components see the whole level, configured, when they wake.
//
// Problems are reported with file, object id and reason (each logged as an error and joined,
// one a line, into `error`): an unknown class skips that object, an unknown or unsettable field
// skips that property, the rest of the map still loads. A file that cannot be read, does not
// parse as a map or breaks one of its rules gives null, and `error` says why.
class TiledMapLoader {
 public:
  // `resources` reads map files and external tilesets; it may be null for LoadMap with
  // embedded tilesets only.
  explicit TiledMapLoader(const ResourceRoot* resources, TiledMapRules rules = {})
      : resources_(resources), rules_(std::move(rules)) {}

  // Loads the map at a resource path ("Levels/World2/2_15" or ".../2_15.tmj") under `parent`.
  GameObject* Load(Engine& engine, std::string_view resourcePath, Transform* parent,
                   std::string* error) const;
  // Loads a map already read; `file` is its resource path with the extension, which names the
  // root, places relative tilesets and prefixes the problems.
  GameObject* LoadMap(Engine& engine, const nlohmann::json& map, std::string_view file,
                      Transform* parent, std::string* error) const;

  // Classes placed by the bottom-left corner of their rectangle.
  static constexpr std::string_view kCornerClasses[] = {"MapBounds", "LeftBorder"};
  static constexpr std::string_view kTerrainLayer = "Terrain";
  static constexpr std::string_view kGroundClass = "Ground";
  static constexpr std::string_view kDefaultTag = "Ground";
  static constexpr std::string_view kDefaultLayer = "Platform";
  static constexpr std::string_view kDefaultManagerClass = "LevelManager";
  // Group layers nested deeper than this are refused (a hostile file must not exhaust the stack).
  static constexpr int kMaxGroupDepth = 32;

 private:
  const ResourceRoot* resources_;
  TiledMapRules rules_;
};

}  // namespace engine
