#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What a game asks of the maps it loads, checked before anything of a map is made: a map
// that breaks a rule is refused whole, with the rule it broke.
struct TiledMapRules {
  // Something a map must hold: an object of one of `classes` ("check point": {"CheckPoint"}).
  struct Requirement {
    std::string what;
    std::vector<std::string> classes;
  };
  std::vector<Requirement> required;
};

}  // namespace engine
