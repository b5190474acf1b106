#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "game/player/player_template_paths.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The player's gun. A fire command spends a bullet of GameManager::totalBullets at once and
// the shot leaves firePoint fireDelay seconds later, towards where the player faces (or
// backwards with inverseDirection); at most one command per fireRate seconds is taken.
class ProjectileAttack : public engine::Component {
 public:
  engine::Handle<engine::GameObject> firePoint;  // where shots appear (the object when unset)
  // The shot; its object carries a BaseProjectile.
  engine::TemplateRef projectile{PlayerTemplatePaths::kBullet};
  float fireDelay = 0.1f;         // seconds from the command to the shot
  float fireRate = 0.3f;          // least seconds between two commands
  bool inverseDirection = false;  // shoot backwards
  float nextFire = 0;             // game time before which no command is taken

  static void RegisterType(engine::TypeRegistry& types);

  // There is a bullet and the fire rate allows a shot now.
  bool CanFire() const;
  // Spends a bullet and starts the delayed shot; false (nothing spent) when CanFire is false.
  bool Fire();

 private:
  void Shoot();
};

}  // namespace game
