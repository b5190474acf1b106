/*
 * Walks a parsed map from its header down through nested layers to objects and tile data, and
 * collects readable complaints instead of stopping at the first one. ValidateMap builds a fresh
 * checker for each call, and Check drives it. The header is read first because the layer checks
 * compare ids and sizes with values kept from it. Sets of ids seen so far are shared by the whole
 * walk, so a clash is found even between layers in different groups.
 */
#include "engine/resources/validate_map.hpp"

#include <cstdint>
#include <set>
#include <string_view>

#include "engine/resources/tiled_object.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

class MapChecker {
 public:
  // Keeps a reference to the caller's list, which must therefore outlive the checker.
  explicit MapChecker(std::vector<std::string>& errors) : errors_(errors) {}

  void Check(const Json& map) {
    // Without an object there is nothing to look into, so this ends the check; the header faults
    // below are recorded and the walk goes on.
    if (!map.is_object()) return Fault("the map is not a JSON object");
    if (tiled::Text(map, "type") != "map") Fault("\"type\" is not \"map\"");
    if (tiled::Text(map, "orientation") != "orthogonal")
      Fault("\"orientation\" is not \"orthogonal\"");
    double size = 0;
    if (!tiled::Number(map, "tilewidth", size) || size <= 0)
      Fault("\"tilewidth\" is not a positive number");
    if (!tiled::Number(map, "tileheight", size) || size <= 0)
      Fault("\"tileheight\" is not a positive number");
    std::int64_t v = 0;
    if (!tiled::Integer(map, "width", v) || v < 0) Fault("\"width\" is not a whole number");
    if (!tiled::Integer(map, "height", v) || v < 0) Fault("\"height\" is not a whole number");
    // The contains test must come first: operator[] on a const JSON object must not be given a
    // missing key.
    infinite_ = map.contains("infinite") && map["infinite"] == true;
    tiled::Integer(map, "width", width_);
    tiled::Integer(map, "height", height_);
    if (!tiled::Integer(map, "nextobjectid", nextObjectId_) || nextObjectId_ < 1)
      Fault("\"nextobjectid\" is not a positive whole number");
    if (!tiled::Integer(map, "nextlayerid", nextLayerId_) || nextLayerId_ < 1)
      Fault("\"nextlayerid\" is not a positive whole number");
    Properties(map, "map");
    Tilesets(map);
    auto layers = map.find("layers");
    if (layers == map.end() || !layers->is_array()) return Fault("\"layers\" is not a list");
    Layers(*layers, 0);
  }

 private:
  // Returns void so that callers can record a fault and leave in one statement, "return
  // Fault(...)".
  void Fault(std::string text) { errors_.push_back(std::move(text)); }

  void Properties(const Json& owner, const std::string& where) {
    auto it = owner.find("properties");
    if (it == owner.end()) return;
    if (!it->is_array()) return Fault(where + ": \"properties\" is not a list");
    // Local to one owner: two layers may both have a property "speed", but one layer may not have
    // it twice.
    std::set<std::string> names;
    for (const Json& p : *it) {
      const std::string name = tiled::Text(p, "name");
      if (name.empty()) Fault(where + ": a property has no name");
      if (!p.is_object() || !p.contains("type") || !p.contains("value"))
        Fault(where + ": property \"" + name + "\" lacks its type or value");
      if (!name.empty() && !names.insert(name).second)
        Fault(where + ": property \"" + name + "\" is given twice");
    }
  }

  void Tilesets(const Json& map) {
    auto it = map.find("tilesets");
    if (it == map.end()) return;
    if (!it->is_array()) return Fault("\"tilesets\" is not a list");
    // Starting from 0 makes 1 the lowest first gid accepted.
    std::int64_t previous = 0;
    for (const Json& t : *it) {
      std::int64_t first = 0;
      if (!tiled::Integer(t, "firstgid", first) || first <= previous) {
        Fault("tileset \"" + tiled::Text(t, "name", tiled::Text(t, "source")) +
              "\": \"firstgid\" is missing or not above the previous tileset's");
        // A rejected tileset leaves `previous` alone: with first gids 1, 101, 50, 90, both 50 and
        // 90 are measured against 101 and reported.
        continue;
      }
      previous = first;
      if (!t.contains("source") && (!t.contains("tilewidth") || !t.contains("tileheight")))
        Fault("tileset \"" + tiled::Text(t, "name") + "\": neither a \"source\" nor tile sizes");
    }
  }

  void Layers(const Json& layers, int depth) {
    // Bounds the recursion. The map's own list has depth 0, so a list at depth 33 gets this one
    // fault and its layers are not visited.
    if (depth > 32) return Fault("group layers are nested too deeply");
    for (const Json& layer : layers) {
      if (!layer.is_object()) {
        Fault("a layer entry is not a JSON object");
        continue;
      }
      const std::string name = tiled::Text(layer, "name");
      const std::string where = "layer \"" + name + "\"";
      std::int64_t id = 0;
      if (!tiled::Integer(layer, "id", id) || id < 1)
        Fault(where + ": no positive \"id\"");
      else if (!layerIds_.insert(id).second)
        Fault(where + ": id " + std::to_string(id) + " is used twice");
      else if (nextLayerId_ > 0 && id >= nextLayerId_)
        Fault(where + ": id " + std::to_string(id) + " is not below \"nextlayerid\"");
      if (!layer.contains("name") || !layer["name"].is_string()) Fault(where + ": no \"name\"");
      double opacity = 0;
      if (!tiled::Number(layer, "opacity", opacity) || opacity < 0 || opacity > 1)
        Fault(where + ": no \"opacity\" between 0 and 1");
      if (!layer.contains("visible") || !layer["visible"].is_boolean())
        Fault(where + ": no \"visible\" flag");
      Properties(layer, where);
      const std::string type = tiled::Text(layer, "type");
      if (type == "objectgroup") {
        Objects(layer, where);
      } else if (type == "tilelayer") {
        TileData(layer, where);
      } else if (type == "group") {
        auto children = layer.find("layers");
        if (children == layer.end() || !children->is_array())
          Fault(where + ": a group without a \"layers\" list");
        else
          Layers(*children, depth + 1);
      } else if (type != "imagelayer") {
        Fault(where + ": unknown layer type \"" + type + "\"");
      }
    }
  }

  void Objects(const Json& layer, const std::string& where) {
    auto objects = layer.find("objects");
    if (objects == layer.end() || !objects->is_array())
      return Fault(where + ": an object layer without an \"objects\" list");
    for (const Json& o : *objects) {
      TiledObject object;
      std::string error;
      if (!TiledObject::Parse(o, object, error)) {
        Fault(where + ": " + error);
        // An object that fails to parse never enters the id set, so its id cannot cause a
        // duplicate report later.
        continue;
      }
      const std::string label = "object " + std::to_string(object.id);
      if (object.id < 1)
        Fault(label + ": the id is not positive");
      else if (!objectIds_.insert(object.id).second)
        Fault(label + ": the id is used twice");
      else if (nextObjectId_ > 0 && object.id >= nextObjectId_)
        Fault(label + ": the id is not below \"nextobjectid\"");
      Properties(o, label);
    }
  }

  void TileData(const Json& layer, const std::string& where) {
    // Chunked layers have no single width x height list to count, so their tiles are not checked.
    if (infinite_ || layer.contains("chunks")) return;
    auto data = layer.find("data");
    if (data == layer.end()) return Fault(where + ": a tile layer without \"data\"");
    if (!data->is_array())
      return Fault(where + ": tile data is not written as CSV (a list of gids)");
    std::int64_t w = 0, h = 0;
    // Counts against the layer's own size first: a 4 x 5 layer needs 20 gids. In a 5 x 4 map that
    // count is right, and the branch below reports the differing shape.
    if (!tiled::Integer(layer, "width", w) || !tiled::Integer(layer, "height", h) ||
        static_cast<std::int64_t>(data->size()) != w * h)
      Fault(where + ": the tile data does not hold width x height gids");
    else if (w != width_ || h != height_)
      Fault(where + ": the layer is not the size of the map");
  }

  std::vector<std::string>& errors_;
  std::int64_t nextObjectId_ = 0, nextLayerId_ = 0, width_ = 0, height_ = 0;
  bool infinite_ = false;
  std::set<std::int64_t> objectIds_, layerIds_;
};

}  // namespace

bool ValidateMap(const nlohmann::json& map, std::vector<std::string>& errors) {
  // The list may already hold entries from earlier calls, so the result depends on whether it
  // grew, not on whether it is empty.
  const std::size_t before = errors.size();
  MapChecker(errors).Check(map);
  return errors.size() == before;
}

}  // namespace engine
