#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Text;
}

namespace game {

// The score or hit number that rises from where it was earned ("Prefabs/Effects/FloatingText";
// the game manager spawns it, moves it and calls SetText).
class FloatingText : public engine::Component {
 public:
  engine::Handle<engine::Text> floatingText;

  // The colour first, then the text.
  void SetText(const std::string& text, engine::Color color);
};

}  // namespace game
