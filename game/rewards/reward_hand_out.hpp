#pragma once

#include <functional>
#include <memory>

#include "game/core/booster_type.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class BaseScene;
class RewardClaim;

// How the daily features hand out one reward: through the reward dialog (EarnItemDialog) on the
// scene they were opened on, which shows the item, flies it to its counter and credits it, once,
// even when it goes with its scene first; with no scene to show it in, credited at once.
class RewardHandOut {
 public:
  // Credits at once: Coin to the balance, Lives as seconds of unlimited lives, any other kind
  // to its booster stock. An amount of 0 or less credits nothing.
  static void Credit(engine::Engine& engine, BoosterType kind, int amount);

  // Shows `amount` of `kind` in the reward dialog on `scene` (null: none), which credits it.
  // `onClosed` (when given) runs when that dialog closes; when the reward is credited at once
  // instead, it runs at once.
  static void Show(engine::Engine& engine, BaseScene* scene, BoosterType kind, int amount,
                   std::function<void()> onClosed = {});
  // The same for a reward claimed earlier (written down from then on, so a game stopped in
  // between pays it at its next start).
  static void Show(engine::Engine& engine, BaseScene* scene, std::shared_ptr<RewardClaim> claim,
                   std::function<void()> onClosed = {});
};

}  // namespace game
