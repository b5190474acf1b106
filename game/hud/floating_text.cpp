#include "game/hud/floating_text.hpp"

#include "engine/ui/text.hpp"

namespace game {

void FloatingText::SetText(const std::string& text, engine::Color color) {
  engine::Text* label = floatingText.Get();
  if (!label) return;
  label->color = color;
  label->SetText(text);
}

}  // namespace game
