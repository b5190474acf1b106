#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/utils/interface_pieces.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The look the level map's daily buttons share: a round picture button
// ("Art/Ui#ui/widget_" + art), its label under it and the red dot at its corner.
struct DailyWidgetLook {
  static constexpr float kSize = 110;
  static constexpr int kLabelSize = 30;

  engine::Button* button = nullptr;
  engine::Handle<engine::Text> label;
  engine::Handle<engine::GameObject> redDot;

  static DailyWidgetLook Build(engine::GameObject& root, const std::string& art,
                               const std::string& label);
};

}  // namespace game
