/*
 * Scrolls up to three background layers by the followed object's horizontal distance from where it
 * stood at Start. Each update passes the whole distance and not the step since the last frame, so
 * updates skipped during a pause leave no error in it.
 */
#include "game/screens/back_ground_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/game_background_controller.hpp"

namespace game {

void BackGroundController::Start() {
  // A target that is already set wins. With no main camera either, target stays empty and Update
  // does nothing.
  if (!target) {
    if (engine::Camera* camera = engine::Camera::main(engine())) target = &camera->gameObject();
  }
  if (target) startPosX = target->transform().position().x;
}

void BackGroundController::Update() {
  if (!target) return;
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  // Signed distance: from a start at 10, a target at 14 gives 4 and one at 7 gives -3.
  const float d = target->transform().position().x - startPosX;
  if (Background) GameBackgroundController::Scroll(*Background, d, speedBG);
  if (Midground) GameBackgroundController::Scroll(*Midground, d, speedMG);
  if (Forceground) GameBackgroundController::Scroll(*Forceground, d, speedFG);
}

void BackGroundController::RegisterType(engine::TypeRegistry& types) {
  types.Register<BackGroundController>("BackGroundController")
      .Field("Background", &BackGroundController::Background)
      .Field("speedBG", &BackGroundController::speedBG)
      .Field("Midground", &BackGroundController::Midground)
      .Field("speedMG", &BackGroundController::speedMG)
      .Field("Forceground", &BackGroundController::Forceground)
      .Field("speedFG", &BackGroundController::speedFG)
      .Field("target", &BackGroundController::target)
      .Field("startPosX", &BackGroundController::startPosX);
}

}  // namespace game
