#include "game/enemies/health_bar_enemy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void HealthBarEnemy::RegisterType(engine::TypeRegistry& types) {
  types.Register<HealthBarEnemy>("HealthBarEnemy")
      .Field("forceGroundSprite", &HealthBarEnemy::forceGroundSprite)
      .Field("maxHealth", &HealthBarEnemy::maxHealth)
      .Field("currentHealth", &HealthBarEnemy::currentHealth);
}

void HealthBarEnemy::Update() {
  engine::GameObject* bar = forceGroundSprite.Get();
  if (!bar) return;
  // A bar with no maximum shows empty rather than dividing by zero.
  const float fill = maxHealth > 0 ? currentHealth / maxHealth : 0.0f;
  bar->transform().SetLocalScale({fill, 1, 1});
}

}  // namespace game
