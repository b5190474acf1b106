/*
 * Creates the four daily widgets under the given panel, each from its own template and at a fixed
 * spot, by handing their paths to Place. The widget templates have to be available before this
 * runs.
 */
#include "game/rewards/daily_widgets_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/rewards/daily_award_video_widget.hpp"
#include "game/rewards/daily_challenge_widget.hpp"
#include "game/rewards/daily_check_in_widget.hpp"
#include "game/rewards/lucky_wheel_widget.hpp"

namespace game {

namespace {

constexpr float kSideX = 560;
constexpr float kUpperY = 90;
constexpr float kLowerY = -90;

engine::GameObject* Place(engine::GameObject& panel, const char* path, engine::Vec2 at,
                          bool shown = true) {
  engine::GameObject* widget = panel.engine().Instantiate(path, &panel.transform());
  // A missing template costs only its own widget; the others are still placed.
  if (!widget) {
    panel.engine().log().Error(std::string("world page: no widget template \"") + path + "\"");
    return nullptr;
  }
  engine::RectTransform::Of(*widget).SetAnchoredPosition(at);
  if (!shown) widget->SetActive(false);
  return widget;
}

}  // namespace

engine::GameObject* BuildDailyWidgetsTemplate(engine::GameObject& widgetPanel) {
  Place(widgetPanel, DailyCheckInWidget::kPath, {-kSideX, kUpperY});
  Place(widgetPanel, DailyChallengeWidget::kPath, {-kSideX, kLowerY});
  Place(widgetPanel, LuckyWheelWidget::kPath, {kSideX, kUpperY});
  // Null when the video widget's template is missing, so callers have to test the answer.
  return Place(widgetPanel, DailyAwardVideoWidget::kPath, {kSideX, kLowerY}, false);
}

}  // namespace game
