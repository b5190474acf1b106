#pragma once

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/player/base_projectile.hpp"

namespace engine {
class TypeRegistry;
}

namespace game {

// The straight shot: flies along its direction at its speed until its time runs out, hurts
// the first thing that can take damage and ends there with the hit sound, or ends with the miss
// sound on level geometry and on other shots. It can itself be shot down. It stops in the air
// (and does not age) while the game is paused, and ignores the level except through its trigger.
class ProjectileNormal : public BaseProjectile, public ICanTakeDamage {
 public:
  int damage = 1;
  engine::TemplateRef destroyEffect;  // spawned where the shot ends
  int scoreToGivePlayer = 0;          // paid when the player's shot destroys this one
  float timeToLive = 2;               // seconds before the shot ends by itself
  bool canBreakBlock = false;         // read by blocks: this shot breaks them
  std::string hitSound;
  std::string missSound;
  float hitSoundVolume = 0.5f;
  float missSoundVolume = 0.5f;
  engine::Vec2 pushForce{};  // push handed to the target

  static void RegisterType(engine::TypeRegistry& types);

  void Update() override;

  // Hurts the target with the shot's damage and push, plays the hit sound and ends the shot.
  void OnCollideTakeDamage(engine::Collider2D& other, ICanTakeDamage& target) override;
  // Plays the miss sound and ends the shot.
  void OnCollideOther(engine::Collider2D& other) override;
  // Something shot this shot down: the player's shots earn scoreToGivePlayer (shown in yellow
  // where it was); then the miss sound and the end.
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  // Spawns destroyEffect where the shot is and removes the shot.
  void DestroyProjectile();
};

}  // namespace game
