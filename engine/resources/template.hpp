#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// An object template (a prefab): the name of the object it makes and the code that gives a
// freshly made object its components and children. Builders live with the game's content.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
