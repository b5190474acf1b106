/*
 * Assembles the picture button, label and red dot of a daily widget under a given root and returns
 * access to them. The dot is not hidden here, so showing or hiding it is left to the caller.
 */
#include "game/rewards/daily_widget_look.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {

constexpr engine::Vec2 kLabelBox{190, 44};
constexpr float kLabelY = -70;
// The 30-unit dot centered at 40 ends at 55, the edge of the 110-unit button.
constexpr engine::Vec2 kRedDotAt{40, 40};

}  // namespace

DailyWidgetLook DailyWidgetLook::Build(engine::GameObject& root, const std::string& art,
                                       const std::string& label) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = {kSize, kSize};
  DailyWidgetLook look;
  engine::Image& picture = ui.Sized("Button", root, "Art/Ui#ui/widget_" + art, {kSize, kSize});
  look.button = &picture.gameObject().AddComponent<engine::Button>();
  engine::Text& text = ui.Caption("Label", root, label, kLabelSize, kLabelBox, {0, kLabelY});
  // Label and dot take no taps, which leaves the picture as the part to press.
  text.raycastTarget = false;
  look.label = &text;
  engine::Image& dot = ui.Sized("RedDot", root, "Art/Ui#ui/red_dot", {30, 30}, kRedDotAt);
  dot.raycastTarget = false;
  look.redDot = &dot.gameObject();
  return look;
}

}  // namespace game
