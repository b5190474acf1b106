#include "game/enemies/monster_tree_moving.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{1, 1.6f};  // its roots at the origin
constexpr float kShotDownVolume = 0.5f;     // "ShootEnemy", shot down by the player
}  // namespace

void MonsterTreeMoving::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterTreeMoving>("MonsterTreeMoving")
      .Field("localWaypoints", &MonsterTreeMoving::localWaypoints)
      .Field("globalWaypoints", &MonsterTreeMoving::globalWaypoints)
      .Field("speed", &MonsterTreeMoving::speed)
      .Field("cyclic", &MonsterTreeMoving::cyclic)
      .Field("waitTime", &MonsterTreeMoving::waitTime)
      .Field("delayTime", &MonsterTreeMoving::delayTime)
      .Field("easeAmount", &MonsterTreeMoving::easeAmount)
      .Field("fromWaypointIndex", &MonsterTreeMoving::fromWaypointIndex)
      .Field("percentBetweenWaypoints", &MonsterTreeMoving::percentBetweenWaypoints)
      .Field("nextMoveTime", &MonsterTreeMoving::nextMoveTime);
}

void MonsterTreeMoving::BuildTemplate(engine::GameObject& root) {
  enemy_kit::HurtingBody(root, kBodySize, {0, kBodySize.y / 2});
  root.AddComponent<MonsterTreeMoving>();
  enemy_kit::MonsterPicture(root, "tree_moving", "move");
}

void MonsterTreeMoving::Awake() {
  gameObject().SetActive(false);
  // Owned by the object, not by this component, so that switching the object off keeps it.
  engine::GameObject* self = &gameObject();
  engine().delayedCalls().After(
      delayTime, [self] { self->SetActive(true); }, self->Token());
}

void MonsterTreeMoving::Start() {
  const engine::Vec3 at = transform().position();
  globalWaypoints.clear();
  for (const engine::Vec3& w : localWaypoints) globalWaypoints.push_back(w + at);
}

void MonsterTreeMoving::Update() {
  transform().Translate(CalculatePlatformMovement());
}

float MonsterTreeMoving::Ease(float x) const {
  const float a = easeAmount + 1;
  const float up = std::pow(x, a);
  return up / (up + std::pow(1 - x, a));
}

engine::Vec3 MonsterTreeMoving::CalculatePlatformMovement() {
  const float now = static_cast<float>(time().time);
  const int n = static_cast<int>(globalWaypoints.size());
  if (now < nextMoveTime || n < 2) return {};
  fromWaypointIndex %= n;
  const int to = (fromWaypointIndex + 1) % n;
  const engine::Vec3 from = globalWaypoints[fromWaypointIndex];
  const engine::Vec3 dest = globalWaypoints[to];
  const float length = engine::Vec3::Distance(from, dest);
  percentBetweenWaypoints =
      length > 0 ? percentBetweenWaypoints + time().deltaTime * speed / length : 1.0f;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const float eased = std::clamp(Ease(percentBetweenWaypoints), 0.0f, 1.0f);
  const engine::Vec3 next = from + (dest - from) * eased;
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    if (!cyclic && fromWaypointIndex >= n - 1) {
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = now + waitTime;
  }
  return next - transform().position();
}

void MonsterTreeMoving::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                                   engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  PlaySoundFx(engine(), "ShootEnemy", kShotDownVolume);
  engine().Destroy(gameObject());
}

}  // namespace game
