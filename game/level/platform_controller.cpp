/*
 * Moves a platform along its waypoint route together with its riders. Update asks the route for
 * this frame's displacement, measured from the platform's current position, and hands it to Carry.
 * Start places the waypoints in the world, so it has to run before the first route step.
 */
#include "game/level/platform_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/moving_platform_art.hpp"

namespace game {

namespace {
constexpr engine::Vec3 kUpsideDown{1, -1, 1};
constexpr engine::Vec3 kUpright{1, 1, 1};
}  // namespace

void PlatformController::RegisterType(engine::TypeRegistry& types) {
  auto type = types.Register<PlatformController>("PlatformController");
  type.Property<engine::LayerMaskField>(
          "passengerMask",
          [](const PlatformController& p) { return engine::LayerMaskField{p.passengerMask}; },
          [](PlatformController& p, engine::LayerMaskField m) { p.passengerMask = m.bits; })
      .Property<engine::LayerMaskField>(
          "collisionMask",
          [](const PlatformController& p) { return engine::LayerMaskField{p.collisionMask}; },
          [](PlatformController& p, engine::LayerMaskField m) { p.collisionMask = m.bits; })
      .Field("horizontalRayCount", &PlatformController::horizontalRayCount)
      .Field("verticalRayCount", &PlatformController::verticalRayCount)
      .Field("startDelay", &PlatformController::startDelay)
      .Field("fireBall", &PlatformController::fireBall);
  // The route's fields belong to the WaypointPath base, so its helper adds them to this type's
  // registration.
  WaypointPath::RegisterFields(type);
}

void PlatformController::BuildTemplate(engine::GameObject& root) {
  BuildMovingPlatformBody(root, kWoodPlankSize, "Art/Items#platform/wood_3");
  auto& platform = root.AddComponent<PlatformController>();
  platform.passengerMask = PassengerLayers();
  platform.verticalRayCount = RayCountAcross(kWoodPlankSize.x);
}

// The local waypoints are offsets from the position held at this moment; moving the object later
// does not shift the route.
void PlatformController::Start() {
  RaycastController::Start();
  PlaceWaypoints(transform().position());
  // Replaces whatever the registered field held. Without a FireBall on this object, Update leaves
  // the scale alone.
  fireBall = GetComponent<FireBall>();
}

void PlatformController::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  // The frame that uses up the delay still returns. With a delay of 0.05 and frames of 0.02 the
  // value goes 0.03, 0.01, -0.01, and the fourth frame is the first to move.
  if (startDelay > 0) {
    startDelay -= dt;
    return;
  }
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;

  UpdateRaycastOrigins();
  const engine::Vec3 position = transform().position();
  bool arrived = false;
  engine::Vec3 arrivedAt{};
  const engine::Vec3 velocity = CalculatePlatformMovement(static_cast<float>(time().time), dt,
                                                          position, &arrived, &arrivedAt);
  // `position` is from before this frame's move, so the test tells whether the last step went up.
  // Arriving at y 3 from 2.9 turns the ball upside down, arriving at 0 from 0.1 sets it upright;
  // an equal height counts as up.
  if (arrived && fireBall)
    transform().SetLocalScale(arrivedAt.y >= position.y ? kUpsideDown : kUpright);
  Carry(velocity);
}

}  // namespace game
