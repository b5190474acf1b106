#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A scene change set up in the editor (a dialog's or a scene's way out): the target scene, the
// fade's length and its colour.
class SceneTransition : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  std::string scene;
  float duration = 1;
  engine::Color color = engine::Color::Black();

  // Transition::LoadLevel(scene, duration, color).
  void PerformTransition();
};

}  // namespace game
