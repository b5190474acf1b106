#pragma once

#include <initializer_list>
#include <span>

#include "engine/core/engine.hpp"
#include "engine/resources/object_kind.hpp"

namespace game::testing {

// Registers the types of every list, then their templates, as the game's set-up does.
inline void RegisterKinds(engine::Engine& engine,
                          std::initializer_list<std::span<const engine::ObjectKind>> lists) {
  for (auto kinds : lists) engine::RegisterKindTypes(engine, kinds);
  for (auto kinds : lists) engine::RegisterKindTemplates(engine, kinds);
}

}  // namespace game::testing
