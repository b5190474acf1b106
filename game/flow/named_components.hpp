#pragma once

#include <string_view>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

// Reaches the scene controllers, menus and managers that the run talks to only when they are
// there (the game scene's controller, the in-game menu): by the name their type is registered
// under, and their operations by name. Nothing happens when none is present; a name or an
// operation that is not registered at all is reported as a broken registry contract.
class NamedComponents {
 public:
  // The first live, active and enabled component whose registered type is `typeName` or
  // derives from it; null when there is none (or no type of that name is registered).
  static engine::Component* Find(engine::Engine& engine, std::string_view typeName);

  // Every live component of that type (or one derived from it); with `includeInactive` also
  // those on inactive objects and disabled ones.
  static std::vector<engine::Component*> FindAll(engine::Engine& engine, std::string_view typeName,
                                                 bool includeInactive = false);

  // Calls `operation` on Find(typeName), or the static operation of a class registered under
  // that name. False when there is neither; a failing call is logged, an unregistered type or
  // operation reported to the registry.
  static bool Call(engine::Engine& engine, std::string_view typeName, std::string_view operation,
                   const std::vector<engine::Value>& args = {});
};

}  // namespace game
