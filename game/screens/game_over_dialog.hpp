#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// A result panel of the game scene: the world hearts going down by one. Each time it shows it
// first counts one heart more than there are, and a second later the real number with its
// buttons, or the game-over notice when no heart is left.
class GameOverDialog : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr double kCountDownDelay = 1;

  // Editor values.
  engine::Handle<engine::Text> livesText;  // two digits
  engine::Handle<engine::GameObject> nextBtn;
  engine::Handle<engine::GameObject> buttonsPanel;
  engine::Handle<engine::GameObject> gameOverPanel;

  // The hearts shown.
  int lives = 0;

  // Hides the next button after the last level of a world.
  void Awake() override;
  // Shows the hearts one more than there are, and the real number a second later.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowRealNumber();

  engine::DelayedCallId countDown_ = 0;
};

}  // namespace game
