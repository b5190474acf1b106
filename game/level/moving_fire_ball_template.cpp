/*
 * Builds the fire ball on the root first, then adds the PlatformController that moves it.
 */
#include "game/level/moving_fire_ball_template.hpp"

#include "engine/core/game_object.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/level/platform_controller.hpp"

namespace game {

void BuildMovingFireBallTemplate(engine::GameObject& root) {
  FireBall::BuildTemplate(root);
  root.AddComponent<PlatformController>();
}

}  // namespace game
