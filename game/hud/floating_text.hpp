#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The score or hit number that rises from where it was earned ("Prefabs/Effects/FloatingText";
// the game manager spawns it, moves it and calls SetText).
class FloatingText : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  // "Prefabs/Effects/FloatingText" (kPath): a bold outlined label, gone 1.2 s after it appears
  // (the game manager raises it 5 units in 1 s).
  static void BuildTemplate(engine::GameObject& root);
  static constexpr const char* kPath = "Prefabs/Effects/FloatingText";

  engine::Handle<engine::Text> floatingText;

  // The colour first, then the text.
  void SetText(const std::string& text, engine::Color color);
};

}  // namespace game
