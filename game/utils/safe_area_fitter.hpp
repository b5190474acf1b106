#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Editor settings kept on older interface panels; nothing in the game reads them (the margins
// come from SafeAreaPositioner).
class SafeAreaFitter : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float drag = 0;
  engine::Vec2 offset{};
  bool isLandscape = true;
};

}  // namespace game
