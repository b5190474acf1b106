/*
 * Moves each layer by setting the x of its texture offset from the distance the target has covered
 * along x since Start. Start settles the target and the reference position, then Update measures
 * the distance and hands it through Scroll to OffsetFor. Offsets come from the whole distance, not
 * from added steps, so rounding does not pile up over a long level.
 */
#include "game/screens/game_background_controller.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

float GameBackgroundController::OffsetFor(float distance, float speed) {
  // Distance 5 at speed 0.25 gives 1.25 and so 0.25; distance -5 gives -0.25.
  return std::fmod(distance * speed, 1.0f);
}

void GameBackgroundController::Scroll(engine::SpriteRenderer& layer, float distance, float speed) {
  engine::Material& material = layer.material();
  material.mainTextureOffset = {OffsetFor(distance, speed), material.mainTextureOffset.y};
}

void GameBackgroundController::Start() {
  // A target already set is kept. With neither a target nor a main camera, Update does nothing.
  if (!target) {
    if (engine::Camera* camera = engine::Camera::main(engine())) target = &camera->gameObject();
  }
  if (target) startPosX = target->transform().position().x;
}

void GameBackgroundController::Update() {
  if (!target) return;
  // After a pause the layers take the offset for the target's position at that time, since
  // startPosX is unchanged.
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  const float d = target->transform().position().x - startPosX;
  if (background) Scroll(*background, d, speedBackground);
  if (midground) Scroll(*midground, d, speedMidground);
  if (foreground) Scroll(*foreground, d, speedForeground);
  if (top) Scroll(*top, d, speedTop);
}

void GameBackgroundController::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameBackgroundController>("GameBackgroundController")
      .Field("background", &GameBackgroundController::background)
      .Field("midground", &GameBackgroundController::midground)
      .Field("foreground", &GameBackgroundController::foreground)
      .Field("top", &GameBackgroundController::top)
      .Field("speedBackground", &GameBackgroundController::speedBackground)
      .Field("speedMidground", &GameBackgroundController::speedMidground)
      .Field("speedForeground", &GameBackgroundController::speedForeground)
      .Field("speedTop", &GameBackgroundController::speedTop)
      .Field("target", &GameBackgroundController::target)
      .Field("startPosX", &GameBackgroundController::startPosX);
}

}  // namespace game
