/*
 * Drives a fish that leaps once it is told to. Start works out the turn from attackdirection,
 * Attack applies it and starts the Leap coroutine, and Leap waits before it hands the body to
 * physics. The force is given in the body's own frame, so the turn alone decides where the fish
 * goes and has to come first. A hit pays the score and switches the colliders off but keeps the
 * object, which the respawn callback moves back and switches on again.
 */
#include "game/enemies/monster_fish_attack.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.9f, 0.5f};
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void MonsterFishAttack::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterFishAttack>("MonsterFishAttack")
      .Field("attackdirection", &MonsterFishAttack::attackdirection)
      .Field("attackForce", &MonsterFishAttack::attackForce)
      .Field("delayAttack", &MonsterFishAttack::delayAttack)
      .Field("deadFx", &MonsterFishAttack::deadFx)
      .Field("scoreToAdd", &MonsterFishAttack::scoreToAdd)
      .Field("deadSound", &MonsterFishAttack::deadSound)
      .Field("deadSoundVolume", &MonsterFishAttack::deadSoundVolume)
      .Field("attackSound", &MonsterFishAttack::attackSound)
      .Field("attackSoundVolume", &MonsterFishAttack::attackSoundVolume)
      .Field("oldPosition", &MonsterFishAttack::oldPosition)
      .Field("rotation", &MonsterFishAttack::rotation)
      .Field("rig", &MonsterFishAttack::rig)
      .Op("Attack", &MonsterFishAttack::Attack);
}

// Waits kinematic at the water's edge; its zone (a MonsterDetectPlayer placed by the level)
// makes it leap.
void MonsterFishAttack::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Enemies"));
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  kit::TriggerBox(root, kBodySize);
  root.AddComponent<GiveDamageToPlayer>();
  root.AddComponent<MonsterFishAttack>();
  enemy_kit::MonsterPicture(root, "fish_attack", "move");
}

// Takes the angle from the dot product: (0, 1) gives a cosine of 0 and so -90, (1, 0) gives -180.
// A zero direction has no angle and gives 0.
float MonsterFishAttack::AttackRotation(engine::Vec2 direction) {
  const engine::Vec2 left{-1, 0};
  const float lengths = std::sqrt(direction.SqrLength() * left.SqrLength());
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos returns NaN; the clamp prevents that.
  const float cosine =
      std::clamp((direction.x * left.x + direction.y * left.y) / lengths, -1.0f, 1.0f);
  return -(std::acos(cosine) * kRadToDeg);
}

void MonsterFishAttack::Start() {
  rig = GetComponent<engine::Rigidbody2D>();
  oldPosition = transform().position();
  rotation = AttackRotation(attackdirection);
  // Adds to the level's possible total whether or not the fish is ever killed; the score itself is
  // paid in TakeDamage.
  if (GameManager::Instance) GameManager::Instance->currentGameTotalScores += scoreToAdd;
}

void MonsterFishAttack::Attack() {
  // Added to the present rotation, so each call turns the fish further.
  transform().SetRotation(transform().rotation() + rotation);
  StartCoroutine(Leap());
}

engine::Routine MonsterFishAttack::Leap() {
  co_await engine::WaitForSeconds(delayAttack);
  PlaySoundFx(engine(), attackSound, attackSoundVolume);
  if (engine::Rigidbody2D* body = rig.Get()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Local left after the turn: at -90 degrees it points straight up, which matches an
    // attackdirection of (0, 1).
    body->AddRelativeForce({-attackForce, 0});
  }
}

// Reaches box and circle colliders on this object only; another shape or a child's collider would
// stay as it is.
void MonsterFishAttack::SetCollidersEnabled(bool enabled) {
  for (auto* box : gameObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(enabled);
  for (auto* circle : gameObject().GetComponents<engine::CircleCollider2D>())
    circle->SetEnabled(enabled);
}

void MonsterFishAttack::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                                   engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  const engine::Vec3 at = transform().position();
  if (GameManager* manager = GameManager::Instance) manager->PayScore(scoreToAdd, {at.x, at.y});
  SpawnEffectAt(engine(), deadFx, {at.x, at.y});
  // Stops the leap, so a dynamic body falls straight down from here. With the colliders off, no
  // further contact can pay the score again.
  if (engine::Rigidbody2D* body = rig.Get()) body->SetVelocity({0, 0});
  SetCollidersEnabled(false);
}

void MonsterFishAttack::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                        GamePlayer& /*player*/) {
  transform().SetPosition(oldPosition);
  transform().SetRotation(0);
  gameObject().SetActive(true);
  SetCollidersEnabled(true);
}

}  // namespace game
