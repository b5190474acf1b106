#include "game/player/base_projectile.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/enemies/monster_normal.hpp"

namespace game {

void BaseProjectile::RegisterType(engine::TypeRegistry& types) {
  using engine::LayerMaskField;
  types.Register<BaseProjectile>("BaseProjectile")
      .Field("speed", &BaseProjectile::speed)
      .Property<LayerMaskField>(
          "LayerCollision",
          [](const BaseProjectile& p) { return LayerMaskField{p.LayerCollision}; },
          [](BaseProjectile& p, LayerMaskField m) { p.LayerCollision = m.bits; })
      .Field("owner", &BaseProjectile::owner)
      .Field("direction", &BaseProjectile::direction)
      .Field("initialVelocity", &BaseProjectile::initialVelocity)
      .Field("hasTakeDamage", &BaseProjectile::hasTakeDamage);
}

void BaseProjectile::Initialize(engine::GameObject* shooter, engine::Vec2 flightDirection,
                                engine::Vec2 extraVelocity) {
  transform().SetRotation(std::atan2(flightDirection.y, flightDirection.x) * engine::kRad2Deg);
  owner = shooter;
  direction = flightDirection;
  initialVelocity = extraVelocity;
  OnInitialized();
  hasTakeDamage = false;
}

void BaseProjectile::OnTriggerEnter2D(engine::Collider2D& other) {
  // A shot that has ended already waits for the end of the frame to go; it does nothing more.
  if (gameObject().IsBeingDestroyed()) return;
  engine::GameObject& object = other.gameObject();

  if ((engine::LayerBit(other.layer()) & LayerCollision) == 0) {
    OnNotCollideWith(other);
    return;
  }
  if (hasTakeDamage || IsDeadMonster(object)) return;
  if (owner == &object) {
    OnCollideOwner();
    return;
  }
  if (ICanTakeDamage* target = object.GetComponent<ICanTakeDamage>()) {
    hasTakeDamage = true;
    if (!object.GetComponent<BaseProjectile>()) {
      OnCollideTakeDamage(other, *target);
      return;
    }
  }
  // What ends a shot is the solid level or another shot; the trigger zones that enemies carry
  // on their layer (wake-up zones, the head of a stomp) let it through.
  if (other.isTrigger() && !object.GetComponent<BaseProjectile>()) return;
  OnCollideOther(other);
}

bool BaseProjectile::IsDeadMonster(const engine::GameObject& object) {
  const MonsterNormal* monster = object.GetComponent<MonsterNormal>();
  return monster && monster->isDead;
}

}  // namespace game
