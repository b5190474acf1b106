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

  // How big a map may be. A level is a few hundred objects on a few thousand tiles, a crowded
  // one about 2,500 objects; the object budget is where a level still plays a frame in 3 ms
  // (every object is updated each frame, near the camera or not). A file past a limit would
  // take the game down (memory, a load of minutes, frames of tens of milliseconds).
  struct Budget {
    std::size_t fileBytes = 16u << 20;  // the file as read
    std::size_t objects = 5'000;        // objects of the object layers, terrain included
    std::size_t colliders = 200'000;    // terrain objects and solid tiles
    std::size_t tiles = 4'000'000;      // drawn cells of the tile layers
    int depth = 100;                    // JSON nesting (a map nests about ten deep)
  };
  Budget budget;
};

}  // namespace engine
