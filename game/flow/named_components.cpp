/*
 * Finds live components by registered type name and runs their operations by name, so callers need
 * not include the target's class. Both searches walk the engine's component list and rely on the
 * registered type's isInstance test. Call checks the registry first, then uses Find, and turns to
 * a static operation only for a type not registered as a component.
 */
#include "game/flow/named_components.hpp"

#include <string>

#include "engine/core/engine.hpp"

namespace game {

engine::Component* NamedComponents::Find(engine::Engine& engine, std::string_view typeName) {
  const engine::TypeInfo* type = engine.types().Find(typeName);
  // A class of static operations also ends here with null, which is how Call gets to its static
  // branch.
  if (!type || !type->isComponent || !type->isInstance) return nullptr;
  for (engine::Component* c : engine.AllComponents()) {
    if (!c || !c->Token()->alive || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().IsBeingDestroyed()) continue;
    if (type->isInstance(*c)) return c;
  }
  return nullptr;
}

std::vector<engine::Component*> NamedComponents::FindAll(engine::Engine& engine,
                                                         std::string_view typeName,
                                                         bool includeInactive) {
  std::vector<engine::Component*> out;
  const engine::TypeInfo* type = engine.types().Find(typeName);
  if (!type || !type->isComponent || !type->isInstance) return out;
  for (engine::Component* c : engine.AllComponents()) {
    // Liveness is tested before anything else is asked of the component. Objects being destroyed
    // are left out even with `includeInactive`.
    if (!c || !c->Token()->alive || c->gameObject().IsBeingDestroyed()) continue;
    if (!includeInactive && !c->isActiveAndEnabled()) continue;
    if (type->isInstance(*c)) out.push_back(c);
  }
  return out;
}

bool NamedComponents::Call(engine::Engine& engine, std::string_view typeName,
                           std::string_view operation, const std::vector<engine::Value>& args) {
  std::string error;
  // A name or an operation that is not registered is a mistake in the game, whether or not
  // such a component is there now.
  const engine::TypeInfo* type = engine.types().Find(typeName);
  // Checked before looking for an instance, so a misspelt name is reported even in a scene where
  // the component would be absent anyway.
  if (!type) {
    engine.types().ReportContractError("no type is registered as " + std::string(typeName) +
                                       " (called for " + std::string(operation) + ")");
    return false;
  }
  if (!engine.types().FindOperation(*type, operation)) {
    engine.types().ReportContractError(std::string(typeName) + " has no operation \"" +
                                       std::string(operation) + "\"");
    return false;
  }
  engine::Component* target = Find(engine, typeName);
  // A registered component type without an active instance is an ordinary miss: the result is
  // false and nothing is logged.
  if (!target) {
    // A class of static operations (no object) answers by the same name.
    if (type->isComponent) return false;
    const engine::OperationInfo* op = engine.types().FindOperation(*type, operation);
    // With no object to call on, the error text is the only sign of failure.
    op->call(nullptr, args, {}, error);
    if (error.empty()) return true;
    engine.log().Print(engine::LogLevel::Error, typeName, ".", operation, ": ", error);
    return false;
  }
  if (!engine.types().Call(*target, operation, args, {}, error)) {
    engine.log().Print(engine::LogLevel::Error, typeName, ".", operation, ": ", error);
    return false;
  }
  return true;
}

}  // namespace game
