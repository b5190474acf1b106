#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class ICanTakeDamage;

// What every shot shares, the player's and the enemies': who fired it, where it flies, and the
// sorting of what its trigger meets into the handlers below. A shot reacts only to colliders
// on the layers of LayerCollision, passes through dead monsters and through its owner, and
// damages at most one thing.
class BaseProjectile : public engine::Component {
 public:
  float speed = 0;                           // units per second
  std::uint32_t LayerCollision = 0;          // layers the shot reacts to
  engine::Handle<engine::GameObject> owner;  // who fired it
  engine::Vec2 direction{1, 0};              // unit flight direction
  engine::Vec2 initialVelocity{};            // extra velocity factor; only x is used
  bool hasTakeDamage = false;                // the shot has already damaged something

  static void RegisterType(engine::TypeRegistry& types);

  // Turns the shot so that its right points along `direction`, keeps the three values and
  // calls OnInitialized. Called by the weapon that spawns it.
  void Initialize(engine::GameObject* owner, engine::Vec2 direction, engine::Vec2 initialVelocity);

  // Called at the end of Initialize. Does nothing here.
  virtual void OnInitialized() {}
  // Sorts what entered the trigger: not on LayerCollision -> OnNotCollideWith; a dead monster,
  // or anything once the shot has damaged something -> ignored; the owner -> OnCollideOwner;
  // something that can take damage (not a shot) -> OnCollideTakeDamage; the solid level and
  // other shots -> OnCollideOther; other trigger zones -> ignored.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // A collider on a layer the shot does not react to. Does nothing here.
  virtual void OnNotCollideWith(engine::Collider2D& /*other*/) {}
  // The shot touched whoever fired it. Does nothing here.
  virtual void OnCollideOwner() {}
  // The shot met `target`, which can take damage (hasTakeDamage is already set). Does nothing
  // here.
  virtual void OnCollideTakeDamage(engine::Collider2D& /*other*/, ICanTakeDamage& /*target*/) {}
  // The shot met level geometry or another shot. Does nothing here.
  virtual void OnCollideOther(engine::Collider2D& /*other*/) {}

 private:
  // A plain walker (a MonsterNormal) that has died lets shots through.
  static bool IsDeadMonster(const engine::GameObject& object);
};

}  // namespace game
