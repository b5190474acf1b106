#include "game/flow/named_components.hpp"

#include <string>

#include "engine/core/engine.hpp"

namespace game {

engine::Component* NamedComponents::Find(engine::Engine& engine, std::string_view typeName) {
  const engine::TypeInfo* type = engine.types().Find(typeName);
  if (!type || !type->isComponent || !type->isInstance) return nullptr;
  for (engine::Component* c : engine.AllComponents()) {
    if (!c || !c->Token()->alive || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().IsBeingDestroyed()) continue;
    if (type->isInstance(*c)) return c;
  }
  return nullptr;
}

bool NamedComponents::Call(engine::Engine& engine, std::string_view typeName,
                           std::string_view operation, const std::vector<engine::Value>& args) {
  engine::Component* target = Find(engine, typeName);
  if (!target) return false;
  std::string error;
  if (!engine.types().Call(*target, operation, args, {}, error)) {
    engine.log().Print(engine::LogLevel::Error, typeName, ".", operation, ": ", error);
    return false;
  }
  return true;
}

}  // namespace game
