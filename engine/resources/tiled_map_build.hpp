#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/tiled_collider_maker.hpp"
#include "engine/resources/tiled_field_setter.hpp"
#include "engine/resources/tiled_map_space.hpp"
#include "engine/resources/tiled_problems.hpp"
#include "engine/resources/tiled_property_reader.hpp"
#include "engine/resources/tiled_tile_art.hpp"
#include "engine/resources/tiled_tile_layer.hpp"
#include "engine/resources/tiled_tilesets.hpp"

namespace engine {

class Engine;
class GameObject;
class ResourceRoot;
class TypeRegistry;

// One load of one map, start to end: reads the map's header and tilesets, then, when the
// level's root is made, walks the layers (objects from templates, terrain, tile layers), sets
// the fields that name objects and gives the map's properties to the level's manager. See
// TiledMapLoader for the contract; this is how it is carried out.
class TiledMapBuild {
 public:
  TiledMapBuild(Engine& engine, const nlohmann::json& map, std::string_view file,
                const ResourceRoot* resources);

  // The root's name: the file's name without folder and extension ("1_1").
  const std::string& name() const { return name_; }
  TiledProblems& problems() { return problems_; }

  // The map's own numbers and its tilesets; false and `error` when the file is not an
  // orthogonal Tiled map.
  bool ReadHeader(std::string& error);
  // What the map holds, counted before anything is made.
  struct Survey {
    std::vector<std::string> classes;  // of the objects (tile objects take their tile's class)
    std::size_t objects = 0, colliders = 0, tiles = 0;
  };
  Survey Count() const;
  // Fills the level's root. Nothing here throws: a fault in a file is reported.
  void Build(GameObject& root);

 private:
  void Layers(const nlohmann::json& layers, TiledOffset offset, int depth);
  void ObjectLayer(const nlohmann::json& layer, TiledOffset offset, const std::string& where);
  // An object of a template (or an empty marker when it has no class).
  void Place(const nlohmann::json& json, TiledObject& object, TiledOffset offset);
  // The rectangle's size or the polygon's vertices go to the template's collider.
  void GiveShape(GameObject& o, const TiledObject& object, bool corner, const std::string& label);
  // A terrain object: a static collider.
  void Terrain(const nlohmann::json& json, const TiledObject& object, TiledOffset offset,
               const std::vector<TiledProperty>& layerProperties);
  // The map's properties set the fields of the level's manager, made from its template when
  // no object of the map is one.
  void ApplyMapProperties();
  // The class of a tile object without one of its own.
  std::string TileClass(const TiledObject& object) const;
  static bool IsCornerClass(std::string_view className);
  void CountLayers(const nlohmann::json& layers, int depth, Survey& out) const;

  Engine& engine_;
  TypeRegistry& types_;
  const nlohmann::json& map_;
  std::string file_, folder_, name_;
  const ResourceRoot* resources_;
  TiledProblems problems_;
  TiledMapSpace space_;
  TiledTilesets tilesets_;
  TiledTileArt tileArt_;
  TiledPropertyReader properties_;
  TiledFieldSetter fields_;
  TiledColliderMaker colliders_;
  TiledTileLayer tileLayers_;
  GameObject* root_ = nullptr;
};

}  // namespace engine
