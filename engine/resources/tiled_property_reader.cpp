/*
 * Reads "properties" lists into TiledProperty values and looks them up by name. A faulty entry is
 * reported and skipped while the rest of its list is still read. Of finds an owner's list and
 * leaves the reading to List; Merge and Text then settle which of two lists decides.
 */
#include "engine/resources/tiled_property_reader.hpp"

#include <algorithm>
#include <utility>

#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_object.hpp"
#include "engine/resources/tiled_problems.hpp"

namespace engine {

// An owner without "properties" gives an empty result and no report, since the member is optional.
std::vector<TiledProperty> TiledPropertyReader::Of(const nlohmann::json& owner,
                                                   const std::string& where) const {
  if (!owner.is_object()) return {};
  auto it = owner.find("properties");
  if (it == owner.end()) return {};
  return List(*it, where);
}

std::vector<TiledProperty> TiledPropertyReader::List(const nlohmann::json& list,
                                                     const std::string& where) const {
  std::vector<TiledProperty> out;
  if (!list.is_array()) {
    problems_.Report(where, "\"properties\" is not a list");
    return out;
  }
  for (const nlohmann::json& entry : list) {
    const std::string name = tiled::Text(entry, "name");
    // This check also makes it valid to dereference find("value") below.
    if (name.empty() || !entry.contains("value")) {
      problems_.Report(where, "a property has no name or no value");
      continue;
    }
    TiledProperty p{name, tiled::Text(entry, "type", "string"), *entry.find("value")};
    // Tiled writes an unset colour as "": the field keeps its default.
    if (p.type == "color" && p.value == "") continue;
    // An empty file value skips the path join and is passed on as "".
    if (p.type == "file" && p.value.is_string() && !p.value.get_ref<const std::string&>().empty()) {
      // Tiled writes files relative to the map; fields take resource paths.
      std::string error;
      auto path = ResourceRoot::JoinRelative(folder_, p.value.get<std::string>(), &error);
      if (!path) {
        problems_.Report(where, "property " + TiledQuoted(name) + ": " + error);
        continue;
      }
      p.value = *path;
    }
    out.push_back(std::move(p));
  }
  return out;
}

// A replaced property keeps its place in `base`, and a new one goes to the end. The search runs
// afresh for each entry, so if `over` repeats a name, its last value wins.
void TiledPropertyReader::Merge(std::vector<TiledProperty>& base, std::vector<TiledProperty> over) {
  for (TiledProperty& p : over) {
    auto it = std::find_if(base.begin(), base.end(),
                           [&](const TiledProperty& b) { return b.name == p.name; });
    if (it != base.end())
      *it = std::move(p);
    else
      base.push_back(std::move(p));
  }
}

std::string TiledPropertyReader::Text(const std::vector<TiledProperty>& first,
                                      const std::vector<TiledProperty>& second,
                                      std::string_view name, std::string_view fallback) {
  // A property of the right name whose value isn't text is passed over and the search goes on,
  // into `second` if need be. An empty string does count as found and hides the fallback.
  for (const auto* list : {&first, &second})
    for (const TiledProperty& p : *list)
      if (p.name == name && p.value.is_string()) return p.value.get<std::string>();
  return std::string(fallback);
}

}  // namespace engine
