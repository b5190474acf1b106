/*
 * Shows short messages by copying a prepared template, writing the text into the copy, placing its
 * panel at the top or bottom edge and scheduling its destruction. Nothing is kept between calls,
 * so toasts do not know of one another. BuildTemplate and ShowMessage are tied by child order
 * alone: one creates the nested objects, the other walks down to them by index.
 */
#include "game/utils/toast_message_utils.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {
// The toast draws over dialogs and under a scene change's fade.
constexpr int kToastSortingOrder = 1;
constexpr engine::Vec2 kPanelSize{604, 76};
constexpr int kTextSize = 26;
constexpr float kTextOutline = 1.5f;
}  // namespace

engine::GameObject* ToastMessageUtils::ShowMessage(engine::Engine& engine, const std::string& msg,
                                                   Position position, float duration) {
  const engine::Template* t = engine.templates().Find(kTemplatePath);
  if (!t) {
    engine.log().Print(engine::LogLevel::Error, "toast \"", msg, "\": no template ", kTemplatePath);
    return nullptr;
  }
  engine::GameObject& clone = engine.Instantiate(*t);
  // A missing link makes the rest of the walk null instead of failing. A copy without a Text is
  // logged, yet still gets its removal time, so it cannot stay on screen.
  engine::Transform* panel = clone.transform().GetChild(0);
  engine::Transform* holder = panel ? panel->GetChild(0) : nullptr;
  engine::Transform* label = holder ? holder->GetChild(0) : nullptr;
  engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
  if (text)
    text->SetText(msg);
  else
    engine.log().Print(engine::LogLevel::Error, kTemplatePath, " has no text where a toast's is");
  if (panel) SetPosition(engine::RectTransform::Of(panel->gameObject()), position);
  RemoveClone(clone, duration);
  return &clone;
}

engine::GameObject* ToastMessageUtils::ShowMessageLog(engine::Engine& engine,
                                                      const std::string& msg, Position position,
                                                      float duration) {
  // Null here means debug mode is off; a caller cannot tell it from a missing template.
  if (!GameManager::isDebugMode) return nullptr;
  return ShowMessage(engine, msg, position, duration);
}

void ToastMessageUtils::SetPosition(engine::RectTransform& rectTransform, Position position) {
  // Anchor height 0 is the lower edge and 1 the upper, so the offset changes sign to point
  // inwards: 100 up from the bottom, 100 down from the top.
  const float edge = position == bottom ? 0.0f : 1.0f;
  rectTransform.anchorMin = {0.5f, edge};
  rectTransform.anchorMax = {0.5f, edge};
  rectTransform.SetAnchoredPosition({0.5f, position == bottom ? kEdgeDistance : -kEdgeDistance});
}

void ToastMessageUtils::RemoveClone(engine::GameObject& clone, float duration) {
  // The call returns at once and the object goes later, so a pointer kept from ShowMessage must
  // not be used past the duration.
  clone.engine().Destroy(clone, duration);
}

void ToastMessageUtils::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  root.AddComponent<engine::Canvas>().sortingOrder = kToastSortingOrder;
  // Panel, Content and Message must each stay the first child of their parent, since ShowMessage
  // finds them with GetChild(0).
  engine::Image& panel = ui.Picture("Panel", root, "Art/Ui#ui/toast_bg", kPanelSize);
  panel.raycastTarget = false;  // a toast never takes the touch meant for what lies below
  engine::GameObject& holder = ui.Stretched("Content", panel.gameObject());
  engine::Text& text = ui.Label("Message", holder, "", kTextSize, {0, 0});
  engine::RectTransform::Of(text.gameObject()).Stretch();
  text.color = engine::Color::White();
  text.outlineWidth = kTextOutline;
  text.outlineColor = InterfacePieces::kOutline;
}

}  // namespace game
