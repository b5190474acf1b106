#include "game/level/spawn_item_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/level/booster.hpp"
#include "game/level/gold.hpp"
#include "game/level/health.hpp"
#include "game/level/player_bullet.hpp"
#include "game/level/spawn_item.hpp"

namespace game {

namespace {

constexpr engine::Vec2 kBodySize{0.4f, 0.4f};

// Boosters and health are thrown up and to the right, and stay (SpawnItem's own throw is the
// golds' and bullets': nearly straight up, gone after 5 s).
constexpr engine::Vec2 kKeptMinForce{1.5f, 6};
constexpr engine::Vec2 kKeptMaxForce{2.5f, 7};
constexpr float kKept = 0;

// A small solid body so that it lands on the level, and the item's throw.
SpawnItem& Thrown(engine::GameObject& o) {
  o.AddComponent<engine::Rigidbody2D>();
  o.AddComponent<engine::BoxCollider2D>().SetSize(kBodySize);
  return o.AddComponent<SpawnItem>();
}

void KeepUntilTaken(SpawnItem& item) {
  item.minForce = kKeptMinForce;
  item.maxForce = kKeptMaxForce;
  item.timeToLive = kKept;
}

void BuildSpawnBooster(engine::GameObject& root, BoosterType type) {
  Booster::BuildTemplate(root);
  auto& booster = *root.GetComponent<Booster>();
  booster.boosterType = type;
  booster.isRespawnCheckPoint = false;
  KeepUntilTaken(Thrown(root));
}

}  // namespace

void BuildSpawnGoldTemplate(engine::GameObject& root) {
  Gold::BuildTemplate(root);
  root.GetComponent<Gold>()->isRespawnCheckPoint = false;
  Thrown(root);
}

void BuildSpawnPlayerBulletTemplate(engine::GameObject& root) {
  PlayerBullet::BuildTemplate(root);
  root.GetComponent<PlayerBullet>()->isRespawnCheckPoint = false;
  Thrown(root);
}

void BuildSpawnHealthTemplate(engine::GameObject& root) {
  Health::BuildTemplate(root);
  root.GetComponent<Health>()->isRespawnCheckPoint = false;
  KeepUntilTaken(Thrown(root));
}

void BuildSpawnShieldTemplate(engine::GameObject& root) {
  BuildSpawnBooster(root, BoosterType::Shield);
}

void BuildSpawnRunShoesTemplate(engine::GameObject& root) {
  BuildSpawnBooster(root, BoosterType::RunShoes);
}

void BuildSpawnMagneticTemplate(engine::GameObject& root) {
  BuildSpawnBooster(root, BoosterType::Magnetic);
}

}  // namespace game
