/*
 * Turns a fire command into a delayed shot: Fire asks CanFire, moves nextFire on, takes a bullet
 * from the shared GameManager and schedules Shoot. Position and facing are read when Shoot runs,
 * so turning during the delay turns the shot.
 */
#include "game/player/projectile_attack.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/base_projectile.hpp"

namespace game {

void ProjectileAttack::RegisterType(engine::TypeRegistry& types) {
  types.Register<ProjectileAttack>("ProjectileAttack")
      .Field("firePoint", &ProjectileAttack::firePoint)
      .Field("projectile", &ProjectileAttack::projectile)
      .Field("fireDelay", &ProjectileAttack::fireDelay)
      .Field("fireRate", &ProjectileAttack::fireRate)
      .Field("inverseDirection", &ProjectileAttack::inverseDirection)
      .Field("nextFire", &ProjectileAttack::nextFire)
      .Op("CanFire", &ProjectileAttack::CanFire)
      .Op("Fire", &ProjectileAttack::Fire);
}

bool ProjectileAttack::CanFire() const {
  const GameManager* gm = GameManager::Instance;
  // The comparison is strict: a command taken at 10.0 with fireRate 0.3 blocks others up to about
  // 10.3.
  return gm && gm->totalBullets > 0 && time().time > static_cast<double>(nextFire);
}

bool ProjectileAttack::Fire() {
  if (!CanFire()) return false;
  nextFire = static_cast<float>(time().time) + fireRate;
  // Paid before the delay, so two commands cannot count on the same last bullet.
  GameManager::Instance->totalBullets -= 1;
  Invoke(fireDelay, [this] { Shoot(); });
  return true;
}

void ProjectileAttack::Shoot() {
  // A horizontal scale of zero or below counts as facing left.
  engine::Vec2 direction{transform().localScale().x > 0 ? 1.0f : -1.0f, 0};
  if (inverseDirection) direction = -direction;
  const engine::Vec3 at = firePoint ? firePoint->transform().position() : transform().position();

  engine::GameObject* shot = engine().Instantiate(projectile.path);
  if (!shot) return;  // the engine has logged the missing template
  shot->transform().SetPosition(at);
  shot->transform().SetRotation(0);
  if (BaseProjectile* p = shot->GetComponent<BaseProjectile>()) {
    p->Initialize(&gameObject(), direction, {0, 0});
  } else {
    log().Print(engine::LogLevel::Error, "projectile attack: the template ", projectile.path,
                " has no projectile");
    engine().Destroy(*shot);
  }
}

}  // namespace game
