/*
 * Lowers a platform under its riders and raises it again once it is empty. Each unpaused frame
 * starts from a downward step, searches for riders with it, and then settles on sinking, resting,
 * rising or staying put. Steps are per frame and are not scaled by elapsed time.
 */
#include "game/level/sink_platform_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/moving_platform_art.hpp"

namespace game {

namespace {
// The downward rays reach a little further than the step, so a rider is still found on a
// platform that sank away from its feet last frame.
constexpr float kRiderReach = 0.075f;
// The ground probe starts just under the platform's underside.
constexpr float kGroundProbeDrop = 0.03f;
}  // namespace

void SinkPlatformController::RegisterType(engine::TypeRegistry& types) {
  types.Register<SinkPlatformController>("SinkPlatformController")
      .Property<engine::LayerMaskField>(
          "passengerMask",
          [](const SinkPlatformController& p) { return engine::LayerMaskField{p.passengerMask}; },
          [](SinkPlatformController& p, engine::LayerMaskField m) { p.passengerMask = m.bits; })
      .Property<engine::LayerMaskField>(
          "collisionMask",
          [](const SinkPlatformController& p) { return engine::LayerMaskField{p.collisionMask}; },
          [](SinkPlatformController& p, engine::LayerMaskField m) { p.collisionMask = m.bits; })
      .Field("speed", &SinkPlatformController::speed)
      .Field("startPosition", &SinkPlatformController::startPosition);
}

void SinkPlatformController::BuildTemplate(engine::GameObject& root) {
  BuildMovingPlatformBody(root, kShortPlankSize, "Art/Items#platform/sink_2");
  auto& platform = root.AddComponent<SinkPlatformController>();
  platform.passengerMask = PassengerLayers();
  platform.verticalRayCount = RayCountAcross(kShortPlankSize.x);
  // These are the layers RestsOnGround probes, so they decide what can stop a sink.
  platform.collisionMask = engine::LayerMask({"Platform", "Wall"});
}

void SinkPlatformController::Start() {
  RaycastController::Start();
  // Overwrites any loaded value; this height is where the rise ends.
  startPosition = transform().position();
}

// Casts rays downwards, spread along the underside from its left end and shifted by the step. The
// first ray that hits gives the answer: a collider tagged "Through" does not count as ground. No
// hit means nothing stops the sink.
bool SinkPlatformController::RestsOnGround(engine::Vec3 step) {
  const float rayLength = std::fabs(step.y) + skinWidth;
  for (int i = 0; i < verticalRayCount; ++i) {
    engine::Vec2 origin = raycastOrigins.bottomLeft;
    origin.x += verticalRaySpacing * static_cast<float>(i) + step.x;
    origin.y -= kGroundProbeDrop;
    const engine::RaycastHit2D hit = physics().Raycast(origin, {0, -1}, rayLength, collisionMask);
    if (hit) return !hit.collider->gameObject().CompareTag("Through");
  }
  return false;
}

void SinkPlatformController::Update() {
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  UpdateRaycastOrigins();
  // The step is assumed before it is known whether anyone rides, because the rider search needs a
  // movement to work with.
  engine::Vec3 velocity{0, -kSinkStep, 0};
  CalculatePassengerMovement(velocity, kRiderReach);
  if (!passengerMovement.empty()) {
    if (RestsOnGround(velocity)) velocity.y = 0;
  } else if (transform().position().y < startPosition.y) {
    // With the defaults both steps are 0.05, so ten frames of sinking take about ten frames to
    // undo.
    velocity = {0, speed, 0};
  } else {
    return;
  }
  // Riders are handled once on each side of the platform's own move. The flag tells the two passes
  // apart, so Translate has to stay between them.
  MovePassengers(true);
  transform().Translate(velocity);
  MovePassengers(false);
}

}  // namespace game
