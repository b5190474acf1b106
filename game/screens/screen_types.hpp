#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The level map's carousel, page grid and level buttons, by name for level data and the
// driver.
void RegisterScreenTypes(engine::TypeRegistry& types);

}  // namespace game
