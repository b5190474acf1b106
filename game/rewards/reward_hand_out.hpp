#pragma once

#include <functional>

#include "game/core/booster_type.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class BaseScene;

// How the daily features hand out one reward: through the reward dialog on the scene, which
// shows the item, flies it to its counter and credits it; and, when there is no scene to show
// it in or the reward dialog cannot be made, credited at once all the same.
class RewardHandOut {
 public:
  static constexpr const char* kEarnItemDialog = "Prefabs/Dialogs/EarnItemDialog";
  // The reward dialogs darken the screen less than the others.
  static constexpr float kRewardDialogAlpha = 100;

  // Credits at once: Coin to the balance, Lives as seconds of unlimited lives, any other kind
  // to its booster stock. An amount of 0 or less credits nothing.
  static void Credit(engine::Engine& engine, BoosterType kind, int amount);

  // Shows `amount` of `kind` in the reward dialog on `scene` (null: none), which credits it.
  // `onClosed` (when given) runs when that dialog closes; when the reward is credited at once
  // instead, it runs at once.
  static void Show(engine::Engine& engine, BaseScene* scene, BoosterType kind, int amount,
                   std::function<void()> onClosed = {});
};

}  // namespace game
