/*
 * Turns a parsed Tiled JSON map into objects under one root. ReadHeader() must succeed first: it
 * sets up the coordinate space and the tilesets, and checks the "layers" list that Build() then
 * uses unchecked. Build() walks the layers depth first, sending tile layers to their own maker and
 * map objects to Place() or Terrain(), then sets the waiting references and the map's own
 * properties. A fault in one layer or object is reported and the walk goes on with the next.
 * Count() walks the same JSON without making anything.
 */
#include "engine/resources/tiled_map_build.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/tiled_map_loader.hpp"

namespace engine {

namespace {

// "maps/world/one.json" gives "maps/world"; a file without a slash gives an empty folder.
std::string FolderOf(std::string_view file) {
  const auto slash = file.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(file.substr(0, slash));
}

// "maps/one.two.json" gives "one.two". A dot in first place is part of the name, so ".json" stays
// whole.
std::string NameOf(std::string_view file) {
  const auto slash = file.rfind('/');
  const std::string last(slash == std::string_view::npos ? file : file.substr(slash + 1));
  const auto dot = last.rfind('.');
  return dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// file_ must therefore be declared before problems_, and the helpers after the members they are
// given.
TiledMapBuild::TiledMapBuild(Engine& engine, const nlohmann::json& map, std::string_view file,
                             const ResourceRoot* resources)
    : engine_(engine),
      types_(engine.types()),
      map_(map),
      file_(file),
      folder_(FolderOf(file)),
      name_(NameOf(file)),
      resources_(resources),
      problems_(file_),
      properties_(folder_, problems_),
      fields_(engine, problems_),
      colliders_(engine, fields_, problems_),
      tileLayers_(engine, space_, tilesets_, tileArt_, properties_, colliders_, problems_) {}

bool TiledMapBuild::ReadHeader(std::string& error) {
  // The comma operator stores the message first and then returns false; the other checks here use
  // the same form.
  if (!map_.is_object()) return error = "the file is not a JSON object", false;
  // A missing "type" is accepted; a different one is refused.
  if (auto type = map_.find("type"); type != map_.end() && *type != "map")
    return error = "its \"type\" is not \"map\"", false;
  const std::string orientation = tiled::Text(map_, "orientation", "orthogonal");
  if (orientation != "orthogonal")
    return error = "only orthogonal maps can be loaded, this one is " + TiledQuoted(orientation),
           false;
  double tileWidth = 0, tileHeight = 0, rows = 0;
  if (!tiled::Number(map_, "tilewidth", tileWidth) ||
      !tiled::Number(map_, "tileheight", tileHeight) || tileWidth <= 0 || tileHeight <= 0)
    return error = "it has no positive \"tilewidth\" and \"tileheight\"", false;
  // Zero rows are allowed. The limits on rows and tile size also bound the product that gives the
  // map's pixel height below.
  if (!tiled::Number(map_, "height", rows) || rows < 0 || rows > TiledMapSpace::kMaxWorldUnits)
    return error = "it has no sensible \"height\"", false;
  if (tileWidth > TiledMapSpace::kMaxWorldUnits || tileHeight > TiledMapSpace::kMaxWorldUnits)
    return error = "its tiles are too large", false;
  auto layers = map_.find("layers");
  if (layers == map_.end() || !layers->is_array())
    return error = "it has no \"layers\" list", false;
  // The last argument is the map's height in pixels: 20 rows of 32 pixel tiles give 640.
  space_ = TiledMapSpace(tileWidth, tileHeight, rows * tileHeight);
  if (auto sets = map_.find("tilesets"); sets != map_.end()) {
    // Tileset problems are reported but do not fail the header, so a map with a faulty tileset is
    // still built.
    std::vector<std::string> problems;
    tilesets_.Load(*sets, folder_, resources_, problems);
    tileArt_.Load(*sets, folder_, resources_, problems);
    for (auto& p : problems) problems_.ReportInFile(p);
  }
  return true;
}

void TiledMapBuild::Build(GameObject& root) {
  root_ = &root;
  root.SetName(name_);
  // Nothing below may throw through the engine's Instantiate; a fault in a file is reported.
  try {
    // The order matters. A property may name an object from a later layer, so references wait
    // until the layers are done. The map's properties come last because their manager may be one
    // of the map's objects, and because they are set at once, without waiting.
    Layers(*map_.find("layers"), TiledOffset{}, 0);
    fields_.SetPending();
    ApplyMapProperties();
  } catch (const std::exception& e) {
    // Objects made before the exception stay under the root; the steps after it are not run.
    problems_.Report("map", std::string("loading stopped: ") + e.what());
  }
}

// Layers ----------------------------------------------------------------------------------------

void TiledMapBuild::Layers(const nlohmann::json& layers, TiledOffset offset, int depth) {
  if (!layers.is_array()) {
    problems_.Report("map", "a group's \"layers\" is not a list");
    return;
  }
  for (const nlohmann::json& layer : layers) {
    if (!layer.is_object()) {
      problems_.Report("map", "a layer entry is not a JSON object");
      continue;
    }
    const std::string type = tiled::Text(layer, "type");
    const std::string where = "layer " + TiledQuoted(tiled::Text(layer, "name"));
    // Offsets add up through nested groups: a group moved by 32 holding a layer moved by 16 puts
    // that layer's contents at 48. The copy keeps one layer's offset from reaching its siblings.
    TiledOffset inner = offset;
    double dx = 0, dy = 0;
    if (tiled::Number(layer, "offsetx", dx)) inner.x += dx;
    if (tiled::Number(layer, "offsety", dy)) inner.y += dy;
    if (type == "group") {
      // The map's own layers have depth 0. The limit bounds the recursion, and CountLayers() stops
      // at the same depth so that both walks see the same groups.
      if (depth >= TiledMapLoader::kMaxGroupDepth) {
        problems_.Report(where, "groups are nested too deeply");
        continue;
      }
      auto children = layer.find("layers");
      if (children != layer.end()) Layers(*children, inner, depth + 1);
    } else if (type == "objectgroup") {
      ObjectLayer(layer, inner, where);
    } else if (type == "tilelayer") {
      tileLayers_.Make(layer, inner, where, root_->transform());
    } else if (type != "imagelayer") {
      problems_.Report(where, "unknown layer type " + TiledQuoted(type));
    }
  }
}

void TiledMapBuild::ObjectLayer(const nlohmann::json& layer, TiledOffset offset,
                                const std::string& where) {
  auto objects = layer.find("objects");
  if (objects == layer.end()) return;
  if (!objects->is_array()) {
    problems_.Report(where, "its \"objects\" is not a list");
    return;
  }
  const std::string layerName = tiled::Text(layer, "name");
  const bool terrainLayer = layerName == TiledMapLoader::kTerrainLayer ||
                            tiled::Text(layer, "class") == TiledMapLoader::kTerrainLayer;
  // Read once for the layer and passed to its terrain objects, which take their tag and physics
  // layer from it as well as from their own properties.
  const std::vector<TiledProperty> layerProperties = properties_.Of(layer, where);
  for (const nlohmann::json& json : *objects) {
    TiledObject object;
    std::string error;
    if (!TiledObject::Parse(json, object, error)) {
      std::int64_t id = 0;
      // An object that fails to parse may still have a readable id; without one the report names
      // the layer.
      problems_.Report(tiled::Integer(json, "id", id) ? TiledObjectLabel(id) : where, error);
      continue;
    }
    if (!space_.InRange(object)) {
      problems_.Report(TiledObjectLabel(object.id),
                       "the object lies too far out of the map; it is left out");
      continue;
    }
    if (json.contains("template")) {
      problems_.Report(TiledObjectLabel(object.id),
                       "Tiled object templates cannot be loaded; detach the template in Tiled");
      continue;
    }
    // The ground class makes terrain in an ordinary layer too; in a terrain layer the object's
    // class does not matter.
    if (terrainLayer || object.className == TiledMapLoader::kGroundClass)
      Terrain(json, object, offset, layerProperties);
    else
      Place(json, object, offset);
  }
}

// Objects made from templates -------------------------------------------------------------------

bool TiledMapBuild::IsCornerClass(std::string_view className) {
  for (std::string_view c : TiledMapLoader::kCornerClasses)
    if (c == className) return true;
  return false;
}

// Fills in what the object leaves open from its tile, finds the template for its class, and makes
// the object under the root. The object is changed on the way, so the later steps see the
// completed class and size.
void TiledMapBuild::Place(const nlohmann::json& json, TiledObject& object, TiledOffset offset) {
  const std::string label = TiledObjectLabel(object.id);
  std::vector<TiledProperty> properties;
  if (object.shape == TiledObject::Shape::Tile) {
    const TiledTile* tile = tilesets_.Find(object.gid);
    // A tile object takes its tile's class and properties unless it sets its own.
    if (tile) {
      if (object.className.empty()) object.className = tile->className;
      if (tile->properties) properties = properties_.List(*tile->properties, label);
    }
    // A tile object without a usable size takes the size of its tile, which GiveShape() later
    // gives to a box collider.
    if (object.width <= 0 || object.height <= 0)
      tilesets_.TileSize(object.gid, object.width, object.height);
  }
  TiledPropertyReader::Merge(properties, properties_.Of(json, label));

  const Template* t =
      object.className.empty() ? nullptr : engine_.templates().Find(object.className);
  if (!object.className.empty() && !t) {
    problems_.Report(label,
                     "unknown class " + TiledQuoted(object.className) + "; the object is left out");
    return;
  }
  const bool corner = IsCornerClass(object.className);
  // Shared by both ways of making the object. It captures locals by reference, so it must run
  // before this method returns.
  auto configure = [&](GameObject& o) {
    o.SetName(!object.name.empty() ? object.name : t ? t->name : "Object");
    const auto [px, py] = space_.AnchorPixels(object, corner, offset);
    Vec3 position = space_.World(px, py);
    // The map gives a flat position, so the depth set by the template is kept.
    position.z = o.transform().localPosition().z;
    o.transform().SetLocalPosition(position);
    // Tiled's angles run clockwise in degrees, hence the subtraction: a template turned by 10 and
    // an object turned by 30 end at -20.
    if (object.rotation != 0)
      o.transform().SetLocalRotation(o.transform().localRotation() -
                                     static_cast<float>(object.rotation));
    if (object.shape == TiledObject::Shape::Tile) {
      Vec3 scale = o.transform().localScale();
      // Negating keeps the template's scale: 2 becomes -2, and a template that is already mirrored
      // turns back.
      if (TiledGid::FlippedH(object.gid)) scale.x = -scale.x;
      if (TiledGid::FlippedV(object.gid)) scale.y = -scale.y;
      o.transform().SetLocalScale(scale);
    }
    // The drawn shape goes first, so an explicit property such as "size" overrides it.
    GiveShape(o, object, corner, label);
    fields_.Apply(o, properties, label);
  };
  GameObject* made = nullptr;
  if (t) {
    made = &engine_.Instantiate(*t, &root_->transform(), configure);
  } else {
    // No class: an empty marker (a waypoint, a target other objects name).
    made = &engine_.CreateGameObject("Object", &root_->transform());
    configure(*made);
  }
  // The id is recorded after the properties were applied. An object that refers to itself still
  // resolves, since such fields wait for SetPending().
  fields_.Remember(object.id, *made, label);
}

// Copies the drawn shape into matching components. An object without a matching collider keeps its
// template's shape, and nothing is reported. An ellipse or text counts as its bounding rectangle.
void TiledMapBuild::GiveShape(GameObject& o, const TiledObject& object, bool corner,
                              const std::string& label) {
  switch (object.shape) {
    case TiledObject::Shape::Rectangle:
    case TiledObject::Shape::Ellipse:
    case TiledObject::Shape::Text:
    case TiledObject::Shape::Tile: {
      const Value size = space_.Size(object.width, object.height);
      if (corner) {
        // The rectangle itself is the object's data (the level's bounds, its left wall).
        for (const auto& c : o.components()) {
          const TypeInfo* type = types_.TypeOf(*c);
          if (!type || !types_.FindField(*type, "size")) continue;
          fields_.SetOn(*c, "size", size, label);
          // The object stands at a corner rather than at the centre, so the box is shifted by half
          // its size: a 64 by 32 pixel rectangle gets the offset of 32 by 16 pixels.
          if (fields_.IsA(*c, "BoxCollider2D") && types_.FindField(*type, "offset"))
            fields_.SetOn(*c, "offset", space_.Size(object.width / 2, object.height / 2), label);
        }
      } else if (Component* box = fields_.ComponentOf(o, "BoxCollider2D")) {
        fields_.SetOn(*box, "size", size, label);
      }
      break;
    }
    case TiledObject::Shape::Polygon:
      if (Component* polygon = fields_.ComponentOf(o, "PolygonCollider2D"))
        fields_.SetOn(*polygon, "points", space_.Vertices(object.points), label);
      break;
    case TiledObject::Shape::Polyline:
      if (Component* edge = fields_.ComponentOf(o, "EdgeCollider2D"))
        fields_.SetOn(*edge, "points", space_.Vertices(object.points), label);
      break;
    case TiledObject::Shape::Point:
      break;
  }
}

// Terrain ---------------------------------------------------------------------------------------

void TiledMapBuild::Terrain(const nlohmann::json& json, const TiledObject& object,
                            TiledOffset offset, const std::vector<TiledProperty>& layerProperties) {
  const std::string label = TiledObjectLabel(object.id);
  std::vector<TiledProperty> properties = properties_.Of(json, label);
  const std::string tag =
      TiledPropertyReader::Text(properties, layerProperties, "tag", TiledMapLoader::kDefaultTag);
  const std::string layer = TiledPropertyReader::Text(properties, layerProperties, "layer",
                                                      TiledMapLoader::kDefaultLayer);
  // These two are used up here. Left in the list, Apply() would look for component fields with
  // those names.
  std::erase_if(properties,
                [](const TiledProperty& p) { return p.name == "tag" || p.name == "layer"; });

  const char* colliderType = nullptr;
  Value data;
  const char* field = nullptr;
  switch (object.shape) {
    case TiledObject::Shape::Rectangle:
      colliderType = "BoxCollider2D", field = "size",
      data = space_.Size(object.width, object.height);
      break;
    case TiledObject::Shape::Polygon:
      colliderType = "PolygonCollider2D", field = "points", data = space_.Vertices(object.points);
      break;
    case TiledObject::Shape::Polyline:
      colliderType = "EdgeCollider2D", field = "points", data = space_.Vertices(object.points);
      break;
    default:
      problems_.Report(
          label, "terrain must be a rectangle, a polygon or a polyline; the object is left out");
      return;
  }
  const auto [px, py] = space_.AnchorPixels(object, false, offset);
  GameObject* o =
      colliders_.Make(root_->transform(),
                      object.name.empty() ? std::string(TiledMapLoader::kGroundClass) : object.name,
                      space_.World(px, py), colliderType, field, data, tag, layer, label);
  // The collider maker has already reported the missing type. The object is not remembered, so
  // references to its id find nothing.
  if (!o) return;
  // Assigned outright, unlike in Place(), because there is no template rotation to add to.
  if (object.rotation != 0) o->transform().SetLocalRotation(-static_cast<float>(object.rotation));
  fields_.Apply(*o, properties, label);
  fields_.Remember(object.id, *o, label);
}

// The map's properties --------------------------------------------------------------------------

void TiledMapBuild::ApplyMapProperties() {
  std::vector<TiledProperty> properties = properties_.Of(map_, "map");
  const std::string managerClass = TiledPropertyReader::Text(properties, {}, "managerClass",
                                                             TiledMapLoader::kDefaultManagerClass);
  // This property picks the class and is not a field of it, so it must not reach the loop below.
  std::erase_if(properties, [](const TiledProperty& p) { return p.name == "managerClass"; });
  Component* manager = nullptr;
  // With an unregistered class IsA() would be false for every component, so the search is skipped.
  // The first match wins.
  if (types_.Find(managerClass)) {
    for (Component* c : root_->GetComponentsInChildren<Component>(true)) {
      if (fields_.IsA(*c, managerClass)) {
        manager = c;
        break;
      }
    }
  }
  // A map needs no manager object of its own: the manager's template makes one at the level's
  // origin, and the map's properties set it up as they would a placed one.
  if (!manager) {
    // This comes before the check for empty properties, so a map without any still gets its
    // manager.
    if (const Template* t = engine_.templates().Find(managerClass)) {
      GameObject& made =
          engine_.Instantiate(*t, &root_->transform(), [&t](GameObject& o) { o.SetName(t->name); });
      // Looks at the new object itself and not its children; a template without the component
      // there leaves the manager null.
      manager = fields_.ComponentOf(made, managerClass);
    }
  }
  if (properties.empty()) return;
  if (!manager) {
    problems_.Report("map", "the map's properties are for a " + TiledQuoted(managerClass) +
                                " and no object of the map has one; they are skipped");
    return;
  }
  for (const TiledProperty& p : properties) {
    std::string error;
    if (!fields_.TrySet(*manager, p.name, p.value, error))
      problems_.Report("map", "property " + TiledQuoted(p.name) + ": " + error);
  }
}

// What the map holds ----------------------------------------------------------------------------

std::string TiledMapBuild::TileClass(const TiledObject& object) const {
  const TiledTile* tile = tilesets_.Find(object.gid);
  return tile ? tile->className : std::string();
}

// Relies on the tilesets and the coordinate space set by ReadHeader(). Makes no objects and
// reports nothing, so it can run without Build().
TiledMapBuild::Survey TiledMapBuild::Count() const {
  Survey out;
  if (auto layers = map_.find("layers"); layers != map_.end()) CountLayers(*layers, 0, out);
  return out;
}

void TiledMapBuild::CountLayers(const nlohmann::json& layers, int depth, Survey& out) const {
  if (!layers.is_array()) return;
  for (const nlohmann::json& layer : layers) {
    if (!layer.is_object()) continue;
    const std::string type = tiled::Text(layer, "type");
    if (type == "group" && depth < TiledMapLoader::kMaxGroupDepth) {
      if (auto children = layer.find("layers"); children != layer.end())
        CountLayers(*children, depth + 1, out);
    } else if (type == "tilelayer") {
      auto cells = [&](const nlohmann::json& data) {
        if (!data.is_array()) return;
        for (const nlohmann::json& cell : data) {
          if (!cell.is_number_unsigned()) continue;
          const auto gid = cell.get<std::uint64_t>();
          // The range is checked before narrowing, or 0x100000005 would be counted as tile 5. Flip
          // flags sit in the high bits, so 0x80000005 is tile 5 mirrored, and a tile number of 0
          // is an empty cell.
          if (gid > 0xFFFFFFFFu || TiledGid::Tile(static_cast<std::uint32_t>(gid)) == 0) continue;
          ++out.tiles;
          const TiledTile* tile = tilesets_.Find(static_cast<std::uint32_t>(gid));
          if (tile && !tile->shapes.empty()) ++out.colliders;
        }
      };
      // Infinite maps store their cells in chunks, finite ones in a single "data" list. Data
      // stored as an encoded string is not an array and adds nothing to the count.
      if (auto chunks = layer.find("chunks"); chunks != layer.end() && chunks->is_array()) {
        for (const nlohmann::json& chunk : *chunks)
          if (chunk.is_object())
            if (auto data = chunk.find("data"); data != chunk.end()) cells(*data);
      } else if (auto data = layer.find("data"); data != layer.end()) {
        cells(*data);
      }
    } else if (type == "objectgroup") {
      auto objects = layer.find("objects");
      if (objects == layer.end() || !objects->is_array()) continue;
      const bool terrainLayer = tiled::Text(layer, "name") == TiledMapLoader::kTerrainLayer ||
                                tiled::Text(layer, "class") == TiledMapLoader::kTerrainLayer;
      // Counts all entries in the list, including those skipped below for failing to parse or
      // lying out of range.
      out.objects += objects->size();
      for (const nlohmann::json& json : *objects) {
        TiledObject object;
        std::string error;
        if (!TiledObject::Parse(json, object, error) || !space_.InRange(object)) continue;
        // As in Place(), a tile object without a class of its own goes by its tile's class.
        if (object.className.empty() && object.shape == TiledObject::Shape::Tile)
          object.className = TileClass(object);
        if (terrainLayer || object.className == TiledMapLoader::kGroundClass) ++out.colliders;
        // Adds one entry per object, so a class used five times is listed five times. The name is
        // moved out last because the collider test above still reads it.
        if (!object.className.empty()) out.classes.push_back(std::move(object.className));
      }
    }
  }
}

}  // namespace engine
