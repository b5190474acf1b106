#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A flame jet: startDelay seconds after it wakes it bursts every fireRate seconds ("fire"); the
// first time during a burst that the player is in its flame he takes damageToPlayer (one hit a
// burst). The end of the fire animation calls Stopped().
class FlameFire : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  float fireRate = 3;
  float damageToPlayer = 50;
  float startDelay = 1;
  engine::Handle<engine::Animator> animator;
  bool isFiring = false;

  void Awake() override;
  void Start() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  // One burst: the "fire" animation, and the flame burns until it ends.
  void Fire();
  // The burst is over (the end of the fire animation).
  void Stopped();

 private:
  engine::Routine BurstCycle();
};

}  // namespace game
