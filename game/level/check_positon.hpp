#pragma once

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class Log;
class TypeRegistry;
}  // namespace engine

namespace game {

// A level-design aid: in debug mode, an object that is off the half-unit grid says so in the log
// when it first becomes active.
class CheckPositon : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr float kGrid = 0.5f;

  // Logs three errors when the object's x or y is not a multiple of 0.5: its name, "===>" and
  // its position; "x===>" and x; "y===>" and y. True when it was on the grid.
  static bool CheckGrid(const engine::GameObject& object, engine::Log& log);

  void Start() override;
};

}  // namespace game
