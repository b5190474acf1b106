#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// The HUD's components by name, with their fields and operations: GameUi, InGameBoosterButton,
// PlayerHealthBar, FloatingText and HoldButton.
void RegisterHudTypes(engine::TypeRegistry& types);

// The floating score text "Prefabs/Effects/FloatingText": a bold outlined label, gone 1.2 s after
// it appears (the game manager raises it 5 units in 1 s).
void RegisterHudTemplates(engine::Engine& engine);

}  // namespace game
