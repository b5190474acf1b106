/*
 * Builds a short-lived label and fills it in afterwards. BuildTemplate puts the text and the
 * component on one object, links them and schedules the object's destruction; SetText then reaches
 * the label through that link and does nothing once the label is gone.
 */
#include "game/hud/floating_text.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {
// The text lives as long as its rise (1 s), a little longer to fade.
constexpr float kFloatingTextSeconds = 1.2f;
constexpr engine::Vec2 kBox{200, 60};
constexpr int kFontSize = 34;
constexpr float kOutline = 2;
}  // namespace

void FloatingText::SetText(const std::string& text, engine::Color color) {
  engine::Text* label = floatingText.Get();
  if (!label) return;
  label->color = color;
  label->SetText(text);
}

void FloatingText::RegisterType(engine::TypeRegistry& types) {
  types.Register<FloatingText>("FloatingText")
      .Field("floatingText", &FloatingText::floatingText)
      .Op("SetText", &FloatingText::SetText);
}

void FloatingText::BuildTemplate(engine::GameObject& root) {
  engine::RectTransform::Of(root).sizeDelta = kBox;
  auto& label = root.AddComponent<engine::Text>();
  label.fontSize = kFontSize;
  label.fontStyle = engine::FontStyle::Bold;
  label.outlineWidth = kOutline;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Long text runs past the 200-unit box instead of wrapping.
  label.horizontalOverflow = engine::Text::Overflow::Overflow;
  label.raycastTarget = false;
  root.AddComponent<FloatingText>().floatingText = &label;
  // The 1.2 s count from the build, not from SetText, so a late SetText shortens the time its text
  // is visible.
  root.engine().Destroy(root, kFloatingTextSeconds);
}

}  // namespace game
