#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace engine {

class TiledProblems;

// One custom property of an object, a layer, a tile or the map.
struct TiledProperty {
  std::string name;
  std::string type;  // "bool", "int", "float", "string", "color", "object", "file", "class"
  Value value;
};

// Reads the "properties" lists of a map: an unset colour is left out (the field keeps its
// default), a file is turned from a path relative to the map into a resource path (refused
// when it leaves the resource root), and a property without name or value is reported.
class TiledPropertyReader {
 public:
  TiledPropertyReader(std::string mapFolder, TiledProblems& problems)
      : folder_(std::move(mapFolder)), problems_(problems) {}

  // The "properties" of `owner` (none when it has no such member).
  std::vector<TiledProperty> Of(const nlohmann::json& owner, const std::string& where) const;
  // A "properties" list itself.
  std::vector<TiledProperty> List(const nlohmann::json& list, const std::string& where) const;

  // Later properties replace earlier ones of the same name.
  static void Merge(std::vector<TiledProperty>& base, std::vector<TiledProperty> over);
  // The text property `name` of `first`, else of `second`, else `fallback`.
  static std::string Text(const std::vector<TiledProperty>& first,
                          const std::vector<TiledProperty>& second, std::string_view name,
                          std::string_view fallback);

 private:
  std::string folder_;
  TiledProblems& problems_;
};

}  // namespace engine
