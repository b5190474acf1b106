/*
 * Watches for riders with short upward rays and takes the platform away some time after the first
 * one is found. Update rebuilds passengerMovement each time it runs; the first non-empty result
 * sets hasDisappear, starts the animation and schedules the call that hides the object. The
 * respawn callback undoes all of this, which works because the object is deactivated and not
 * destroyed. hasDisappear and vanish_ tie the two paths together.
 */
#include "game/level/disappear_platform_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/level/moving_platform_art.hpp"

namespace game {

namespace {
constexpr float kRiderReach = 0.075f;  // how far above its top a rider is felt
constexpr float kLastCrumble = 0.5f;   // the crumbling's end, after appearTime
constexpr int kPlatformOrder = 4;
}  // namespace

void DisappearPlatformController::RegisterType(engine::TypeRegistry& types) {
  // passengerMask is held as plain bits, so it is registered through a getter and a setter that
  // convert it to and from LayerMaskField.
  types.Register<DisappearPlatformController>("DisappearPlatformController")
      .Property<engine::LayerMaskField>(
          "passengerMask",
          [](const DisappearPlatformController& p) {
            return engine::LayerMaskField{p.passengerMask};
          },
          [](DisappearPlatformController& p, engine::LayerMaskField m) {
            p.passengerMask = m.bits;
          })
      .Field("appearTime", &DisappearPlatformController::appearTime)
      .Field("isRespawnCheckPoint", &DisappearPlatformController::isRespawnCheckPoint)
      .Field("hasDisappear", &DisappearPlatformController::hasDisappear)
      .Field("startPosition", &DisappearPlatformController::startPosition);
}

void DisappearPlatformController::BuildTemplate(engine::GameObject& root) {
  BuildMovingPlatformBody(root, kShortPlankSize, {});
  auto& animator = kit::Animate(root, LevelArt::Plain(root.engine(), "platform_vanish"));
  kit::AnimatedSprite(root, kPlatformOrder, &animator);
  auto& platform = root.AddComponent<DisappearPlatformController>();
  platform.passengerMask = PassengerLayers();
  // The number of rays follows the plank's width; a change of plank size has to reach this call as
  // well as the body above.
  platform.verticalRayCount = RayCountAcross(kShortPlankSize.x);
}

void DisappearPlatformController::Start() {
  RaycastController::Start();
  platformAnimator = GetComponent<engine::Animator>();
  startPosition = transform().position();
}

void DisappearPlatformController::Update() {
  // The rays below start from these corners, so they are refreshed before any is cast.
  UpdateRaycastOrigins();
  passengerMovement.clear();
  for (int i = 0; i < verticalRayCount; ++i) {
    engine::Vec2 origin = raycastOrigins.topLeft;
    origin.x += verticalRaySpacing * static_cast<float>(i);
    const engine::RaycastHit2D hit = physics().Raycast(origin, {0, 1}, kRiderReach, passengerMask);
    if (hit && hit.distance != 0) passengerMovement.push_back(&hit.collider->transform());
  }
  // hasDisappear stays set while the platform crumbles and after it has gone, so further riders
  // neither restart the animation nor schedule a second end.
  if (passengerMovement.empty() || hasDisappear) return;

  hasDisappear = true;
  if (engine::Animator* animator = platformAnimator.Get()) animator->Play("Disappear");
  // With the default appearTime of 3 the platform goes 3.5 seconds after the first contact. The id
  // is kept so that a respawn can cancel the call.
  vanish_ = engine().delayedCalls().After(
      appearTime + kLastCrumble,
      [this] {
        if (engine::Animator* animator = platformAnimator.Get()) animator->Play("Idle");
        gameObject().SetActive(false);
      },
      Token());
}

void DisappearPlatformController::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                                  GamePlayer& /*player*/) {
  if (!isRespawnCheckPoint) return;
  // A respawn may come while the platform is still crumbling; without this the pending call would
  // hide the restored platform.
  engine().delayedCalls().Kill(vanish_);
  hasDisappear = false;
  gameObject().SetActive(true);
  if (engine::Animator* animator = platformAnimator.Get()) animator->Play("Idle");
}

}  // namespace game
