#include "engine/resources/tiled_map_loader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/render/tile_layer_renderer.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/tiled_object.hpp"
#include "engine/resources/tiled_tile_art.hpp"
#include "engine/resources/tiled_tilesets.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view s) {
  std::string out;  // built by appending: g++ 12 -O3 misreads "\"" + s + "\"" (-Wrestrict)
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// One custom property of an object, a layer, a tile or the map.
struct Property {
  std::string name;
  std::string type;  // "bool", "int", "float", "string", "color", "object", "file", "class"
  Value value;
};

// A field that names objects, set once every object of the map exists.
struct PendingField {
  Handle<GameObject> object;
  std::string where;
  std::string field;
  Value value;
};

// A solid box of a tile layer, in map pixels (y down), before merging with its neighbours.
struct TileBox {
  double left, top, right, bottom;
  std::string tag, layer;
};

struct Offset {
  double x = 0, y = 0;
};

// Tile layers draw just behind the level's objects (order 0 and up) and in front of the far
// backdrops, the map's first layer farthest: orders -10, -9, ... (-1 for any beyond).
constexpr int kTileLayerOrder = -10;

// Farther than this from the map's corner nothing is placed: a level is a few hundred units.
constexpr double kMaxWorldUnits = 1e6;

std::string ObjectLabel(std::int64_t id) {
  return "object " + std::to_string(id);
}

// Everything one load needs; lives for the call.
class MapBuild {
 public:
  MapBuild(Engine& engine, const Json& map, std::string_view file, const ResourceRoot* resources)
      : engine_(engine), types_(engine.types()), map_(map), file_(file), resources_(resources) {
    const auto slash = file_.rfind('/');
    folder_ = slash == std::string::npos ? "" : file_.substr(0, slash);
    const std::string last = slash == std::string::npos ? file_ : file_.substr(slash + 1);
    const auto dot = last.rfind('.');
    name_ = dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
    context_.resolveObject = [this](const Value& v) { return ResolveObject(v); };
  }

  const std::string& name() const { return name_; }
  const std::vector<std::string>& problems() const { return problems_; }

  // The map's own numbers; false when the file is not an orthogonal Tiled map.
  bool ReadHeader(std::string& error) {
    if (!map_.is_object()) return error = "the file is not a JSON object", false;
    if (auto type = map_.find("type"); type != map_.end() && *type != "map")
      return error = "its \"type\" is not \"map\"", false;
    const std::string orientation = tiled::Text(map_, "orientation", "orthogonal");
    if (orientation != "orthogonal")
      return error = "only orthogonal maps can be loaded, this one is " + Quoted(orientation),
             false;
    if (!tiled::Number(map_, "tilewidth", tileWidth_) ||
        !tiled::Number(map_, "tileheight", tileHeight_) || tileWidth_ <= 0 || tileHeight_ <= 0)
      return error = "it has no positive \"tilewidth\" and \"tileheight\"", false;
    double rows = 0;
    if (!tiled::Number(map_, "height", rows) || rows < 0 || rows > kMaxWorldUnits)
      return error = "it has no sensible \"height\"", false;
    if (tileWidth_ > kMaxWorldUnits || tileHeight_ > kMaxWorldUnits)
      return error = "its tiles are too large", false;
    mapHeightPx_ = rows * tileHeight_;
    auto layers = map_.find("layers");
    if (layers == map_.end() || !layers->is_array())
      return error = "it has no \"layers\" list", false;
    return true;
  }

  void Build(GameObject& root) {
    root_ = &root;
    root.SetName(name_);
    // Nothing below may throw through the engine's Instantiate; a fault in a file is reported.
    try {
      if (auto sets = map_.find("tilesets"); sets != map_.end()) {
        std::vector<std::string> problems;
        tilesets_.Load(*sets, folder_, resources_, problems);
        tileArt_.Load(*sets, folder_, resources_, problems);
        for (auto& p : problems) problems_.push_back(file_ + ": " + p);
      }
      Layers(*map_.find("layers"), Offset{}, 0);
      SetPendingFields();
      ApplyMapProperties();
    } catch (const std::exception& e) {
      Report("map", std::string("loading stopped: ") + e.what());
    }
  }

 private:
  void Report(std::string_view where, std::string_view reason) {
    problems_.push_back(file_ + ": " + std::string(where) + ": " + std::string(reason));
  }

  // Whether an object lies where the world can hold it (a hostile or broken file may put it at
  // 1e300, which no float and no physics engine survives).
  bool InRange(const TiledObject& o) const {
    auto ok = [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxWorldUnits; };
    if (!ok(o.x / tileWidth_) || !ok(o.y / tileHeight_) || !ok(o.width / tileWidth_) ||
        !ok(o.height / tileHeight_) || !ok(o.rotation))
      return false;
    for (const auto& p : o.points)
      if (!ok(p.x / tileWidth_) || !ok(p.y / tileHeight_)) return false;
    return true;
  }

  // Map pixels (y down, from the top-left corner) to world units (y up, from the bottom edge).
  Vec3 World(double px, double py) const {
    return {static_cast<float>(px / tileWidth_),
            static_cast<float>((mapHeightPx_ - py) / tileHeight_), 0};
  }
  Value Size(double widthPx, double heightPx) const {
    return Value::array({widthPx / tileWidth_, heightPx / tileHeight_});
  }
  // Vertices relative to the object's origin, in world units with y up.
  Value Vertices(const std::vector<TiledObject::Point>& points) const {
    Value out = Value::array();
    for (const auto& p : points)
      out.push_back(Value::array({p.x / tileWidth_, -p.y / tileHeight_}));
    return out;
  }

  // Layers ------------------------------------------------------------------------------------

  void Layers(const Json& layers, Offset offset, int depth) {
    if (!layers.is_array()) {
      Report("map", "a group's \"layers\" is not a list");
      return;
    }
    for (const Json& layer : layers) {
      if (!layer.is_object()) {
        Report("map", "a layer entry is not a JSON object");
        continue;
      }
      const std::string type = tiled::Text(layer, "type");
      const std::string where = "layer " + Quoted(tiled::Text(layer, "name"));
      Offset inner = offset;
      double dx = 0, dy = 0;
      if (tiled::Number(layer, "offsetx", dx)) inner.x += dx;
      if (tiled::Number(layer, "offsety", dy)) inner.y += dy;
      if (type == "group") {
        if (depth >= TiledMapLoader::kMaxGroupDepth) {
          Report(where, "groups are nested too deeply");
          continue;
        }
        auto children = layer.find("layers");
        if (children != layer.end()) Layers(*children, inner, depth + 1);
      } else if (type == "objectgroup") {
        ObjectLayer(layer, inner, where);
      } else if (type == "tilelayer") {
        TileLayer(layer, inner, where);
      } else if (type != "imagelayer") {
        Report(where, "unknown layer type " + Quoted(type));
      }
    }
  }

  void ObjectLayer(const Json& layer, Offset offset, const std::string& where) {
    auto objects = layer.find("objects");
    if (objects == layer.end()) return;
    if (!objects->is_array()) {
      Report(where, "its \"objects\" is not a list");
      return;
    }
    const std::string layerName = tiled::Text(layer, "name");
    const bool terrainLayer = layerName == TiledMapLoader::kTerrainLayer ||
                              tiled::Text(layer, "class") == TiledMapLoader::kTerrainLayer;
    const std::vector<Property> layerProperties = ReadProperties(layer, where);
    for (const Json& json : *objects) {
      TiledObject object;
      std::string error;
      if (!TiledObject::Parse(json, object, error)) {
        std::int64_t id = 0;
        Report(tiled::Integer(json, "id", id) ? ObjectLabel(id) : where, error);
        continue;
      }
      if (!InRange(object)) {
        Report(ObjectLabel(object.id), "the object lies too far out of the map; it is left out");
        continue;
      }
      if (json.contains("template")) {
        Report(ObjectLabel(object.id),
               "Tiled object templates cannot be loaded; detach the template in Tiled");
        continue;
      }
      if (terrainLayer || object.className == TiledMapLoader::kGroundClass)
        Terrain(json, object, offset, layerProperties);
      else
        Place(json, object, offset);
    }
  }

  // Objects made from templates -----------------------------------------------------------------

  static bool IsCornerClass(std::string_view className) {
    for (std::string_view c : TiledMapLoader::kCornerClasses)
      if (c == className) return true;
    return false;
  }

  // Where the object sits, in map pixels: see the contract in the header.
  std::pair<double, double> AnchorPixels(const TiledObject& o, bool corner, Offset offset) const {
    double dx = 0, dy = 0;
    switch (o.shape) {
      case TiledObject::Shape::Rectangle:
      case TiledObject::Shape::Ellipse:
      case TiledObject::Shape::Text:
        dx = corner ? 0 : o.width / 2;
        dy = corner ? o.height : o.height / 2;
        break;
      case TiledObject::Shape::Tile:  // (x, y) is the bottom-left corner of the drawn tile
        dx = corner ? 0 : o.width / 2;
        dy = corner ? 0 : -o.height / 2;
        break;
      case TiledObject::Shape::Point:
      case TiledObject::Shape::Polygon:
      case TiledObject::Shape::Polyline:
        break;
    }
    // Tiled turns the object clockwise (on a y-down screen) about (x, y).
    const double radians = o.rotation * std::acos(-1.0) / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    return {o.x + dx * c - dy * s + offset.x, o.y + dx * s + dy * c + offset.y};
  }

  void Place(const Json& json, TiledObject& object, Offset offset) {
    const std::string label = ObjectLabel(object.id);
    std::vector<Property> properties;
    if (object.shape == TiledObject::Shape::Tile) {
      const TiledTile* tile = tilesets_.Find(object.gid);
      // A tile object takes its tile's class and properties unless it sets its own.
      if (tile) {
        if (object.className.empty()) object.className = tile->className;
        if (tile->properties) properties = ReadPropertyList(*tile->properties, label);
      }
      if (object.width <= 0 || object.height <= 0)
        tilesets_.TileSize(object.gid, object.width, object.height);
    }
    MergeProperties(properties, ReadProperties(json, label));

    const Template* t =
        object.className.empty() ? nullptr : engine_.templates().Find(object.className);
    if (!object.className.empty() && !t) {
      Report(label, "unknown class " + Quoted(object.className) + "; the object is left out");
      return;
    }
    const bool corner = IsCornerClass(object.className);
    auto configure = [&](GameObject& o) {
      o.SetName(!object.name.empty() ? object.name : t ? t->name : "Object");
      const auto [px, py] = AnchorPixels(object, corner, offset);
      Vec3 position = World(px, py);
      position.z = o.transform().localPosition().z;
      o.transform().SetLocalPosition(position);
      if (object.rotation != 0)
        o.transform().SetLocalRotation(o.transform().localRotation() -
                                       static_cast<float>(object.rotation));
      if (object.shape == TiledObject::Shape::Tile) {
        Vec3 scale = o.transform().localScale();
        if (TiledGid::FlippedH(object.gid)) scale.x = -scale.x;
        if (TiledGid::FlippedV(object.gid)) scale.y = -scale.y;
        o.transform().SetLocalScale(scale);
      }
      GiveShape(o, object, corner, label);
      ApplyProperties(o, properties, label);
    };
    GameObject* made = nullptr;
    if (t) {
      made = &engine_.Instantiate(*t, &root_->transform(), configure);
    } else {
      // No class: an empty marker (a waypoint, a target other objects name).
      made = &engine_.CreateGameObject("Object", &root_->transform());
      configure(*made);
    }
    Remember(object.id, *made, label);
  }

  // The rectangle's size or the polygon's vertices go to the template's collider.
  void GiveShape(GameObject& o, const TiledObject& object, bool corner, const std::string& label) {
    switch (object.shape) {
      case TiledObject::Shape::Rectangle:
      case TiledObject::Shape::Ellipse:
      case TiledObject::Shape::Text:
      case TiledObject::Shape::Tile: {
        const Value size = Size(object.width, object.height);
        if (corner) {
          // The rectangle itself is the object's data (the level's bounds, its left wall).
          for (const auto& c : o.components()) {
            const TypeInfo* type = types_.TypeOf(*c);
            if (!type || !types_.FindField(*type, "size")) continue;
            SetOn(*c, "size", size, label);
            if (IsA(*c, "BoxCollider2D") && types_.FindField(*type, "offset"))
              SetOn(*c, "offset", Size(object.width / 2, object.height / 2), label);
          }
        } else if (Component* box = ComponentOf(o, "BoxCollider2D")) {
          SetOn(*box, "size", size, label);
        }
        break;
      }
      case TiledObject::Shape::Polygon:
        if (Component* polygon = ComponentOf(o, "PolygonCollider2D"))
          SetOn(*polygon, "points", Vertices(object.points), label);
        break;
      case TiledObject::Shape::Polyline:
        if (Component* edge = ComponentOf(o, "EdgeCollider2D"))
          SetOn(*edge, "points", Vertices(object.points), label);
        break;
      case TiledObject::Shape::Point:
        break;
    }
  }

  void Remember(std::int64_t id, GameObject& o, const std::string& label) {
    made_.emplace_back(&o);
    if (!byId_.emplace(id, Handle<GameObject>(&o)).second)
      Report(label, "the id is used twice; references name the first object with it");
  }

  // Terrain ---------------------------------------------------------------------------------------

  void Terrain(const Json& json, const TiledObject& object, Offset offset,
               const std::vector<Property>& layerProperties) {
    const std::string label = ObjectLabel(object.id);
    std::vector<Property> properties = ReadProperties(json, label);
    const std::string tag =
        TextProperty(properties, layerProperties, "tag", TiledMapLoader::kDefaultTag);
    const std::string layer =
        TextProperty(properties, layerProperties, "layer", TiledMapLoader::kDefaultLayer);
    std::erase_if(properties,
                  [](const Property& p) { return p.name == "tag" || p.name == "layer"; });

    const char* colliderType = nullptr;
    Value data;
    const char* field = nullptr;
    switch (object.shape) {
      case TiledObject::Shape::Rectangle:
        colliderType = "BoxCollider2D", field = "size", data = Size(object.width, object.height);
        break;
      case TiledObject::Shape::Polygon:
        colliderType = "PolygonCollider2D", field = "points", data = Vertices(object.points);
        break;
      case TiledObject::Shape::Polyline:
        colliderType = "EdgeCollider2D", field = "points", data = Vertices(object.points);
        break;
      default:
        Report(label,
               "terrain must be a rectangle, a polygon or a polyline; the object is left out");
        return;
    }
    const auto [px, py] = AnchorPixels(object, false, offset);
    GameObject* o =
        MakeCollider(object.name.empty() ? std::string(TiledMapLoader::kGroundClass) : object.name,
                     World(px, py), colliderType, field, data, tag, layer, label);
    if (!o) return;
    if (object.rotation != 0) o->transform().SetLocalRotation(-static_cast<float>(object.rotation));
    ApplyProperties(*o, properties, label);
    Remember(object.id, *o, label);
  }

  // A new static collider object under the root; null (reported) when the collider type is not
  // registered.
  GameObject* MakeCollider(std::string name, Vec3 position, const char* colliderType,
                           const char* field, const Value& data, const std::string& tag,
                           const std::string& layer, const std::string& label) {
    const TypeInfo* type = types_.Find(colliderType);
    if (!type || !type->addTo) {
      if (missingColliders_.insert(colliderType).second)
        Report(label, std::string("no collider type ") + Quoted(colliderType) +
                          " is registered; terrain needing it is left out");
      return nullptr;
    }
    GameObject& o = engine_.CreateGameObject(std::move(name), &root_->transform());
    o.transform().SetLocalPosition(position);
    o.SetTag(tag);
    int index = LayerFromName(layer);
    if (index < 0) {
      Report(label, "unknown physics layer " + Quoted(layer) + "; \"" +
                        std::string(TiledMapLoader::kDefaultLayer) + "\" is used");
      index = LayerFromName(TiledMapLoader::kDefaultLayer);
    }
    o.SetLayer(index);
    Component& collider = type->addTo(o);
    SetOn(collider, field, data, label);
    return &o;
  }

  // Tile layers -----------------------------------------------------------------------------------

  void TileLayer(const Json& layer, Offset offset, const std::string& where) {
    const std::string encoding = tiled::Text(layer, "encoding", "csv");
    if (encoding != "csv" || layer.contains("compression")) {
      Report(where, "only CSV tile data can be read (this layer is " + Quoted(encoding) +
                        "); set the map's tile layer format to CSV in Tiled");
      return;
    }
    const std::vector<Property> layerProperties = ReadProperties(layer, where);
    const std::string layerName = tiled::Text(layer, "name", "Tiles");
    DrawnLayer(layer, offset, layerName, layerProperties);
    std::vector<TileBox> boxes;
    auto cells = [&](const Json& data, std::int64_t left, std::int64_t top, std::int64_t width) {
      if (!data.is_array() || width <= 0) {
        Report(where, "its tile data is not a list with a width");
        return;
      }
      for (std::size_t i = 0; i < data.size(); ++i) {
        const Json& cell = data[i];
        if (!cell.is_number() || cell.get<double>() < 0 || cell.get<double>() > 4294967295.0) {
          Report(where, "its tile data holds something that is not a gid");
          return;
        }
        const auto gid = static_cast<std::uint32_t>(cell.get<double>());
        if (TiledGid::Tile(gid) == 0) continue;
        const TiledTile* tile = tilesets_.Find(gid);
        if (!tile || tile->shapes.empty()) continue;
        const auto index = static_cast<std::int64_t>(i);
        const double column = static_cast<double>(left + index % width);
        const double row = static_cast<double>(top + index / width);
        if (std::fabs(column) > kMaxWorldUnits || std::fabs(row) > kMaxWorldUnits) {
          Report(where, "tiles lie too far out of the map");
          return;
        }
        SolidTile(*tile, gid, left + index % width, top + index / width, offset, layerProperties,
                  layerName, where, boxes);
      }
    };
    std::int64_t width = 0;
    if (auto chunks = layer.find("chunks"); chunks != layer.end()) {
      if (!chunks->is_array()) return Report(where, "its \"chunks\" is not a list");
      for (const Json& chunk : *chunks) {
        std::int64_t x = 0, y = 0;
        if (!chunk.is_object() || !tiled::Integer(chunk, "x", x) ||
            !tiled::Integer(chunk, "y", y) || !tiled::Integer(chunk, "width", width) ||
            !chunk.contains("data")) {
          Report(where, "a chunk has no position, width or data");
          continue;
        }
        cells(chunk["data"], x, y, width);
      }
    } else if (auto data = layer.find("data"); data != layer.end()) {
      tiled::Integer(layer, "width", width);
      cells(*data, 0, 0, width);
    }
    MergeAndMake(boxes, layerName, where);
  }

  // The drawn tiles of a visible layer: a child named after the layer with a TileLayerRenderer,
  // behind the level's objects in the map's layer order unless the layer's "sortingLayer" or
  // "sortingOrder" says otherwise. Faults in the data are reported by the collider pass.
  void DrawnLayer(const Json& layer, Offset offset, const std::string& layerName,
                  const std::vector<Property>& layerProperties) {
    const int index = tileLayers_++;
    if (auto v = layer.find("visible"); v != layer.end() && v->is_boolean() && !v->get<bool>())
      return;
    // Whole chunks (or the one data list) span the grid: top-left corner and size in tiles.
    struct Part {
      const Json* data;
      std::int64_t x, y, width;
    };
    std::vector<Part> parts;
    std::int64_t width = 0;
    if (auto chunks = layer.find("chunks"); chunks != layer.end() && chunks->is_array()) {
      for (const Json& chunk : *chunks) {
        std::int64_t x = 0, y = 0, w = 0;
        auto data = chunk.is_object() ? chunk.find("data") : chunk.end();
        if (chunk.is_object() && tiled::Integer(chunk, "x", x) && tiled::Integer(chunk, "y", y) &&
            tiled::Integer(chunk, "width", w) && w > 0 && data != chunk.end() && data->is_array())
          parts.push_back({&*data, x, y, w});
      }
    } else if (auto data = layer.find("data"); data != layer.end() && data->is_array() &&
                                               tiled::Integer(layer, "width", width) && width > 0) {
      parts.push_back({&*data, 0, 0, width});
    }
    if (parts.empty()) return;
    std::int64_t left = parts[0].x, top = parts[0].y, right = left, bottom = top;
    for (const Part& p : parts) {
      const auto rows =
          static_cast<std::int64_t>((p.data->size() + static_cast<std::size_t>(p.width) - 1) /
                                    static_cast<std::size_t>(p.width));
      left = std::min(left, p.x), top = std::min(top, p.y);
      right = std::max(right, p.x + p.width), bottom = std::max(bottom, p.y + rows);
    }
    constexpr std::int64_t kMaxCells = 1 << 24;  // far beyond any level; a broken file otherwise
    const std::int64_t columns = right - left, rows = bottom - top;
    if (columns <= 0 || rows <= 0 || columns > kMaxCells / rows ||
        std::fabs(static_cast<double>(left)) > kMaxWorldUnits ||
        std::fabs(static_cast<double>(top)) > kMaxWorldUnits)
      return;
    std::vector<TileLayerRenderer::Cell> cells(static_cast<std::size_t>(columns * rows));
    bool any = false;
    for (const Part& p : parts) {
      for (std::size_t i = 0; i < p.data->size(); ++i) {
        const Json& value = (*p.data)[i];
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 4294967295.0)
          continue;
        const auto gid = static_cast<std::uint32_t>(value.get<double>());
        TileLayerRenderer::Cell cell;
        if (!tileArt_.Find(gid, cell.image, cell.source)) continue;
        cell.flip =
            static_cast<std::uint8_t>((TiledGid::FlippedH(gid) ? TileLayerRenderer::kFlipH : 0) |
                                      (TiledGid::FlippedV(gid) ? TileLayerRenderer::kFlipV : 0) |
                                      (TiledGid::FlippedD(gid) ? TileLayerRenderer::kFlipD : 0));
        const auto at = static_cast<std::int64_t>(i);
        const std::int64_t column = p.x - left + at % p.width, row = p.y - top + at / p.width;
        cells[static_cast<std::size_t>(row * columns + column)] = cell;
        any = true;
      }
    }
    if (!any) return;
    GameObject& o = engine_.CreateGameObject(layerName, &root_->transform());
    o.transform().SetLocalPosition(World(offset.x + static_cast<double>(left) * tileWidth_,
                                         offset.y + static_cast<double>(top) * tileHeight_));
    auto& renderer = o.AddComponent<TileLayerRenderer>();
    renderer.SetGrid(static_cast<int>(columns), static_cast<int>(rows), std::move(cells), {1, 1},
                     static_cast<float>(tileWidth_), tileArt_.images());
    double opacity = 1;
    if (tiled::Number(layer, "opacity", opacity))
      renderer.color.a = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
    TintColor(tiled::Text(layer, "tintcolor"), renderer.color);
    renderer.sortingOrder = std::min(kTileLayerOrder + index, -1);
    for (const Property& p : layerProperties) {
      if (p.name == "sortingOrder" && p.value.is_number())
        renderer.sortingOrder = static_cast<int>(std::clamp(p.value.get<double>(), -1e9, 1e9));
      else if (p.name == "sortingLayer" && p.value.is_string())
        renderer.sortingLayerName = p.value.get<std::string>();
    }
  }

  // Tiled's "#RRGGBB" or "#AARRGGBB" multiplied into `color`; anything else leaves it.
  static void TintColor(const std::string& text, Color& color) {
    if (text.size() != 7 && text.size() != 9) return;
    if (text[0] != '#') return;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return;
    const float a = text.size() == 9 ? static_cast<float>((v >> 24) & 255) / 255 : 1;
    color.r *= static_cast<float>((v >> 16) & 255) / 255;
    color.g *= static_cast<float>((v >> 8) & 255) / 255;
    color.b *= static_cast<float>(v & 255) / 255;
    color.a *= a;
  }

  // The collision shapes of one tile drawn at (column, row), flipped as its gid says.
  void SolidTile(const TiledTile& tile, std::uint32_t gid, std::int64_t column, std::int64_t row,
                 Offset offset, const std::vector<Property>& layerProperties,
                 const std::string& name, const std::string& where, std::vector<TileBox>& boxes) {
    const bool diagonal = TiledGid::FlippedD(gid);
    const double w = diagonal ? tile.height : tile.width;
    const double h = diagonal ? tile.width : tile.height;
    // Tiles are drawn from the bottom-left corner of their cell.
    const double left = static_cast<double>(column) * tileWidth_ + offset.x;
    const double top = static_cast<double>(row + 1) * tileHeight_ - h + offset.y;
    auto flip = [&](double x, double y) -> std::pair<double, double> {
      if (diagonal) std::swap(x, y);
      if (TiledGid::FlippedH(gid)) x = w - x;
      if (TiledGid::FlippedV(gid)) y = h - y;
      return {x, y};
    };
    std::vector<Property> tileProperties;
    if (tile.properties) tileProperties = ReadPropertyList(*tile.properties, where);
    for (const TiledObject& shape : tile.shapes) {
      if (!InRange(shape)) {
        if (unsupportedTiles_.insert(TiledGid::Tile(gid)).second)
          Report(where, "tile " + std::to_string(TiledGid::Tile(gid)) +
                            ": a collision shape lies too far out of its tile");
        continue;
      }
      std::vector<Property> shapeProperties;
      if (shape.properties) shapeProperties = ReadPropertyList(*shape.properties, where);
      auto pick = [&](const char* name, std::string_view fallback) {
        return TextProperty(shapeProperties, tileProperties, name,
                            TextProperty(layerProperties, {}, name, fallback));
      };
      const std::string tag = pick("tag", TiledMapLoader::kDefaultTag);
      const std::string layer = pick("layer", TiledMapLoader::kDefaultLayer);
      if (shape.shape == TiledObject::Shape::Rectangle) {
        const auto [x0, y0] = flip(shape.x, shape.y);
        const auto [x1, y1] = flip(shape.x + shape.width, shape.y + shape.height);
        boxes.push_back({left + std::min(x0, x1), top + std::min(y0, y1), left + std::max(x0, x1),
                         top + std::max(y0, y1), tag, layer});
      } else if (shape.shape == TiledObject::Shape::Polygon) {
        const auto [ox, oy] = flip(shape.x, shape.y);
        std::vector<TiledObject::Point> points;
        for (const auto& p : shape.points) {
          const auto [vx, vy] = flip(shape.x + p.x, shape.y + p.y);
          points.push_back({vx - ox, vy - oy});
        }
        const std::string label = where + " tile " + std::to_string(TiledGid::Tile(gid));
        MakeCollider(name, World(left + ox, top + oy), "PolygonCollider2D", "points",
                     Vertices(points), tag, layer, label);
      } else if (unsupportedTiles_.insert(TiledGid::Tile(gid)).second) {
        Report(where, "tile " + std::to_string(TiledGid::Tile(gid)) +
                          ": only rectangle and polygon collision shapes make colliders");
      }
    }
  }

  // Neighbouring boxes of a row with the same height, tag and layer become one box: fewer
  // colliders, and no seams for a character to catch on.
  void MergeAndMake(std::vector<TileBox>& boxes, const std::string& name,
                    const std::string& where) {
    std::sort(boxes.begin(), boxes.end(), [](const TileBox& a, const TileBox& b) {
      return std::tie(a.tag, a.layer, a.top, a.bottom, a.left) <
             std::tie(b.tag, b.layer, b.top, b.bottom, b.left);
    });
    constexpr double kTouching = 1e-6;
    for (std::size_t i = 0; i < boxes.size();) {
      TileBox merged = boxes[i++];
      while (i < boxes.size() && boxes[i].tag == merged.tag && boxes[i].layer == merged.layer &&
             boxes[i].top == merged.top && boxes[i].bottom == merged.bottom &&
             boxes[i].left <= merged.right + kTouching) {
        merged.right = std::max(merged.right, boxes[i].right);
        ++i;
      }
      MakeCollider(name, World((merged.left + merged.right) / 2, (merged.top + merged.bottom) / 2),
                   "BoxCollider2D", "size",
                   Size(merged.right - merged.left, merged.bottom - merged.top), merged.tag,
                   merged.layer, where);
    }
  }

  // Properties ------------------------------------------------------------------------------------

  std::vector<Property> ReadProperties(const Json& owner, const std::string& where) {
    auto it = owner.find("properties");
    if (it == owner.end()) return {};
    return ReadPropertyList(*it, where);
  }

  std::vector<Property> ReadPropertyList(const Json& list, const std::string& where) {
    std::vector<Property> out;
    if (!list.is_array()) {
      Report(where, "\"properties\" is not a list");
      return out;
    }
    for (const Json& entry : list) {
      const std::string name = tiled::Text(entry, "name");
      if (name.empty() || !entry.contains("value")) {
        Report(where, "a property has no name or no value");
        continue;
      }
      Property p{name, tiled::Text(entry, "type", "string"), *entry.find("value")};
      // Tiled writes an unset colour as "": the field keeps its default.
      if (p.type == "color" && p.value == "") continue;
      if (p.type == "file" && p.value.is_string() &&
          !p.value.get_ref<const std::string&>().empty()) {
        // Tiled writes files relative to the map; fields take resource paths.
        std::string error;
        auto path = ResourceRoot::JoinRelative(folder_, p.value.get<std::string>(), &error);
        if (!path) {
          Report(where, "property " + Quoted(name) + ": " + error);
          continue;
        }
        p.value = *path;
      }
      out.push_back(std::move(p));
    }
    return out;
  }

  // Later properties replace earlier ones of the same name.
  static void MergeProperties(std::vector<Property>& base, std::vector<Property> over) {
    for (Property& p : over) {
      auto it = std::find_if(base.begin(), base.end(),
                             [&](const Property& b) { return b.name == p.name; });
      if (it != base.end())
        *it = std::move(p);
      else
        base.push_back(std::move(p));
    }
  }

  static std::string TextProperty(const std::vector<Property>& first,
                                  const std::vector<Property>& second, std::string_view name,
                                  std::string_view fallback) {
    for (const auto* list : {&first, &second})
      for (const Property& p : *list)
        if (p.name == name && p.value.is_string()) return p.value.get<std::string>();
    return std::string(fallback);
  }

  bool IsA(const Component& c, std::string_view typeName) const {
    const TypeInfo* wanted = types_.Find(typeName);
    return wanted && wanted->isInstance && wanted->isInstance(c);
  }

  Component* ComponentOf(const GameObject& o, std::string_view typeName) const {
    const TypeInfo* wanted = types_.Find(typeName);
    if (!wanted || !wanted->isInstance) return nullptr;
    for (const auto& c : o.components())
      if (wanted->isInstance(*c)) return c.get();
    return nullptr;
  }

  void SetOn(Component& c, std::string_view field, const Value& value, const std::string& label) {
    std::string error;
    if (!types_.SetField(c, field, value, context_, error)) Report(label, error);
  }

  // The field a property names, found as the registry's SetField finds it; null (and the reason)
  // when no component has it.
  const FieldInfo* TargetField(const GameObject& o, std::string_view field,
                               std::string& reason) const {
    const auto dot = field.find('.');
    const std::string_view componentName =
        dot == std::string_view::npos ? "" : field.substr(0, dot);
    const std::string_view fieldName =
        dot == std::string_view::npos ? field : field.substr(dot + 1);
    const TypeInfo* wanted = nullptr;
    if (!componentName.empty()) {
      wanted = types_.Find(componentName);
      if (!wanted) {
        reason = "unknown component " + Quoted(componentName) + " in property " + Quoted(field);
        return nullptr;
      }
    }
    for (const auto& c : o.components()) {
      const TypeInfo* type = types_.TypeOf(*c);
      if (!type) continue;
      if (wanted && (!wanted->isInstance || !wanted->isInstance(*c))) continue;
      if (const FieldInfo* f = types_.FindField(*type, fieldName)) return f;
    }
    reason = "unknown field " + Quoted(field) + " (no component of " + Quoted(o.name()) +
             (wanted ? " of type " + Quoted(componentName) : std::string()) + " has it)";
    return nullptr;
  }

  void ApplyProperties(GameObject& o, const std::vector<Property>& properties,
                       const std::string& label) {
    for (const Property& p : properties) {
      std::string reason;
      const FieldInfo* field = TargetField(o, p.name, reason);
      if (!field) {
        Report(label, reason + "; the property is skipped");
        continue;
      }
      const std::string_view kind = field->kind;
      if (p.type == "object" || kind == "object" || kind == "component" || kind == "list") {
        pending_.push_back({Handle<GameObject>(&o), label, p.name, p.value});
        continue;
      }
      std::string error;
      if (!types_.SetField(o, p.name, p.value, context_, error)) Report(label, error);
    }
  }

  // Second pass ---------------------------------------------------------------------------------

  GameObject* ResolveObject(const Value& v) const {
    std::optional<std::int64_t> id;
    if (v.is_number()) {
      const double d = v.get<double>();
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        id = static_cast<std::int64_t>(d);
    } else if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      std::int64_t parsed = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
      if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
        id = parsed;
      } else {
        // By name: an object of this map first, else one of the scene ("Canvas/GameUi").
        for (const auto& h : made_)
          if (h && h->name() == s) return h.Get();
        return engine_.Find(s, true);
      }
    }
    if (!id) return nullptr;
    auto it = byId_.find(*id);
    return it == byId_.end() ? nullptr : it->second.Get();
  }

  void SetPendingFields() {
    for (const PendingField& p : pending_) {
      if (!p.object) continue;
      std::string error;
      if (!types_.SetField(*p.object.Get(), p.field, p.value, context_, error))
        Report(p.where, error);
    }
    pending_.clear();
  }

  void ApplyMapProperties() {
    std::vector<Property> properties = ReadProperties(map_, "map");
    const std::string managerClass =
        TextProperty(properties, {}, "managerClass", TiledMapLoader::kDefaultManagerClass);
    std::erase_if(properties, [](const Property& p) { return p.name == "managerClass"; });
    if (properties.empty()) return;
    Component* manager = nullptr;
    if (types_.Find(managerClass)) {
      for (Component* c : root_->GetComponentsInChildren<Component>(true)) {
        if (IsA(*c, managerClass)) {
          manager = c;
          break;
        }
      }
    }
    if (!manager) {
      Report("map", "the map's properties are for a " + Quoted(managerClass) +
                        " and no object of the map has one; they are skipped");
      return;
    }
    for (const Property& p : properties) {
      std::string error;
      if (!types_.SetField(*manager, p.name, p.value, context_, error))
        Report("map", "property " + Quoted(p.name) + ": " + error);
    }
  }

  Engine& engine_;
  TypeRegistry& types_;
  const Json& map_;
  std::string file_, folder_, name_;
  const ResourceRoot* resources_;
  double tileWidth_ = 1, tileHeight_ = 1, mapHeightPx_ = 0;
  TiledTilesets tilesets_;
  TiledTileArt tileArt_;
  int tileLayers_ = 0;
  GameObject* root_ = nullptr;
  FieldContext context_;
  std::unordered_map<std::int64_t, Handle<GameObject>> byId_;
  std::vector<Handle<GameObject>> made_;
  std::vector<PendingField> pending_;
  std::vector<std::string> problems_;
  std::set<std::string> missingColliders_;
  std::set<std::uint32_t> unsupportedTiles_;
};

void Finish(Log& log, const std::vector<std::string>& problems, std::string* error) {
  std::string joined;
  for (const std::string& p : problems) {
    log.Error(p);
    if (!joined.empty()) joined += '\n';
    joined += p;
  }
  if (error) *error = std::move(joined);
}

}  // namespace

GameObject* TiledMapLoader::LoadMap(Engine& engine, const Json& map, std::string_view file,
                                    Transform* parent, std::string* error) const {
  MapBuild build(engine, map, file, resources_);
  std::string headerError;
  if (!build.ReadHeader(headerError)) {
    Finish(engine.log(), {std::string(file) + ": not a Tiled map: " + headerError}, error);
    return nullptr;
  }
  // Built as one template: every object of the map wakes only once the whole map is in place.
  const Template level{build.name(), [&build](GameObject& root) { build.Build(root); }};
  GameObject& root = engine.Instantiate(level, parent);
  Finish(engine.log(), build.problems(), error);
  return &root;
}

GameObject* TiledMapLoader::Load(Engine& engine, std::string_view resourcePath, Transform* parent,
                                 std::string* error) const {
  std::string file(resourcePath);
  if (!file.ends_with(".tmj")) file += ".tmj";
  if (!resources_) {
    Finish(engine.log(), {file + ": no resource root to load levels from"}, error);
    return nullptr;
  }
  std::string readError;
  auto text = resources_->ReadText(file, &readError);
  if (!text) {
    Finish(engine.log(), {file + ": cannot load the level: " + readError}, error);
    return nullptr;
  }
  Json map;
  try {
    map = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    Finish(engine.log(), {file + ": the file is not valid JSON: " + e.what()}, error);
    return nullptr;
  }
  return LoadMap(engine, map, file, parent, error);
}

}  // namespace engine
