#include "game/enemies/monster_tree_moving.hpp"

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
  auto type = types.Register<MonsterTreeMoving>("MonsterTreeMoving");
  type.Field("delayTime", &MonsterTreeMoving::delayTime);
  WaypointPath::RegisterFields(type);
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
  PlaceWaypoints(transform().position());
}

void MonsterTreeMoving::Update() {
  transform().Translate(CalculatePlatformMovement(static_cast<float>(time().time),
                                                  static_cast<float>(time().deltaTime),
                                                  transform().position()));
}

void MonsterTreeMoving::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                                   engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  PlaySoundFx(engine(), "ShootEnemy", kShotDownVolume);
  engine().Destroy(gameObject());
}

}  // namespace game
