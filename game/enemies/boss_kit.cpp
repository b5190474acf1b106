#include "game/enemies/boss_kit.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/player/player_template_paths.hpp"

namespace game::boss_kit {

namespace {
// The fill's sprite starts at its left end (pivot 0): at the frame's inner left edge.
constexpr engine::Vec2 kFillOffset{-0.93f, 0};

// The object name a copy of the player's shot template gets: its name after the last '/' and
// "(Clone)", as the engine names every copy.
std::string PlayerBulletName() {
  const std::string path = PlayerTemplatePaths::kBullet;
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
}
}  // namespace

HealthBarEnemy& HealthBar(engine::GameObject& boss, float height) {
  engine::GameObject& bar = kit::Child(boss, "HealthBar", {0, height});
  kit::Sprite(bar, "Art/Bosses#boss_bar/bg", kBarSortingOrder);
  engine::GameObject& fill = kit::Child(bar, "Fill", kFillOffset);
  kit::Sprite(fill, "Art/Bosses#boss_bar/fill", kBarSortingOrder + 1);
  auto& health = bar.AddComponent<HealthBarEnemy>();
  health.forceGroundSprite = &fill;
  return health;
}

void FillBar(HealthBarEnemy* bar, float health) {
  if (!bar) return;
  bar->maxHealth = health;
  bar->currentHealth = health;
}

void ShowHealth(HealthBarEnemy* bar, float health) {
  if (bar) bar->currentHealth = health;
}

void HideBar(HealthBarEnemy* bar) {
  if (bar) bar->gameObject().SetActive(false);
}

void DisableBodyColliders(engine::GameObject& boss) {
  for (auto* box : boss.GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
  for (auto* circle : boss.GetComponents<engine::CircleCollider2D>()) circle->SetEnabled(false);
}

bool IsPlayerBullet(const engine::GameObject* instigator) {
  static const std::string kName = PlayerBulletName();
  return instigator && instigator->name() == kName;
}

}  // namespace game::boss_kit
