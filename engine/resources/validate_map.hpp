#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// Checks that a map is written as Tiled 1.8 writes it, so that the editor opens it unchanged and
// the loader reads it as designed: an orthogonal "map" with positive tile sizes, every layer
// with a unique id below "nextlayerid", a name, a known type, "opacity" and "visible", every
// object with a unique id below "nextobjectid" and a position, tile data matching the layer
// size, tilesets with rising first gids, and properties with a name, a type and a value.
// Appends one line per fault to `errors`; true when there is none. Key order is not checked
// (the loader does not care); the level tools write sorted keys.
bool ValidateMap(const nlohmann::json& map, std::vector<std::string>& errors);

}  // namespace engine
