/*
 * Runs a boss that throws stones on a random timer and dies once its health is used up. Play()
 * readies the arena and calls Attack(), which starts a throw at once and schedules the next
 * Attack(), so the fight is a chain of delayed calls rather than a per-frame update. Without a
 * frame animator, Attack() also times ThrowStone() and the return to idle itself. TakeDamage()
 * sets isDead, the flag that every later step of the chain checks before acting.
 */
#include "game/enemies/stone_boss.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/core/game_state.hpp"
#include "game/enemies/boss_kit.hpp"
#include "game/enemies/boss_stone_bullet_template.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
constexpr const char* kIdle = "daiji";
constexpr const char* kThrow = "shot";
constexpr const char* kDeath = "death";
constexpr double kBackToIdle = 0.6;  // after the start of a throw

constexpr engine::Vec2 kBodySize{1.5f, 2.3f};  // its feet at the origin
constexpr float kBarHeight = 2.8f;
}  // namespace

// The strings are the names by which data and by-name calls reach these members, so renaming one
// breaks whatever refers to it, even if the C++ member keeps its name.
void StoneBoss::RegisterType(engine::TypeRegistry& types) {
  types.Register<StoneBoss>("StoneBoss")
      .Field("health", &StoneBoss::health)
      .Field("damagePerHit", &StoneBoss::damagePerHit)
      .Field("healthBar", &StoneBoss::healthBar)
      .Field("stoneBullet", &StoneBoss::stoneBullet)
      .Field("attackPoint", &StoneBoss::attackPoint)
      .Field("minAttackTime", &StoneBoss::minAttackTime)
      .Field("maxAttackTime", &StoneBoss::maxAttackTime)
      .Field("arenaWidth", &StoneBoss::arenaWidth)
      .Field("deadSound", &StoneBoss::deadSound)
      .Field("deadSoundVolume", &StoneBoss::deadSoundVolume)
      .Field("isDead", &StoneBoss::isDead)
      .Field("animator", &StoneBoss::animator)
      .Field("armatureRig", &StoneBoss::armatureRig)
      .Field("throwMoment", &StoneBoss::throwMoment)
      .Op("Play", &StoneBoss::Play)
      .Op("ThrowStone", &StoneBoss::ThrowStone);
}

void StoneBoss::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Enemies"));
  // The box is centred half its height up, at y = 1.15 for a height of 2.3, which puts its lower
  // edge at the origin.
  kit::TriggerBox(root, kBodySize, {0, kBodySize.y / 2});
  enemy_kit::StompHead(root, kBodySize.y, kBodySize.x);
  auto& boss = root.AddComponent<StoneBoss>();
  boss.stoneBullet = {kBossStoneBulletTemplate};
  boss.armatureRig =
      &kit::Picture(kit::Child(root, "Sprite"), "boss_stone", kIdle, boss_kit::kBossSortingOrder);
  boss.healthBar = &boss_kit::HealthBar(root, kBarHeight);
}

void StoneBoss::Start() {
  rig = GetComponent<engine::Rigidbody2D>();
  if (!animator) animator = GetComponent<engine::Animator>();
  boss_kit::FillBar(healthBar.Get(), health);
}

void StoneBoss::Play() {
  // The manager, the level and its border may each be absent; that step is then skipped and the
  // attacks still start.
  if (GameManager* gm = GameManager::Instance) gm->leftScreenMove = false;
  if (LevelManager* level = LevelManager::Instance) {
    if (engine::GameObject* border = level->leftBorder.Get()) {
      // Only x changes with the boss: at x = 100 with arenaWidth 13 the border goes to 87 and
      // keeps its own y.
      const engine::Vec3 b = border->transform().position();
      border->transform().SetPosition({transform().position().x - arenaWidth, b.y, 0});
    }
  }
  Attack(engine().random().Range(minAttackTime, maxAttackTime));
}

// `delay` is the wait until the next attack, not until this one: the throw begins right away.
void StoneBoss::Attack(float delay) {
  if (isDead) return;
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("attack");
  } else if (engine::SkeletonAnimation* s = armatureRig.Get()) {
    s->Play(kThrow, 1);
    // The boss may die between the start of the throw and this moment, so isDead is read again
    // when the call runs.
    Invoke(throwMoment, [this] {
      if (!isDead) ThrowStone();
    });
    Invoke(kBackToIdle, [this] {
      // This local `rig` is the skeleton and hides the member of that name, the rigid body. Idle
      // comes back only if the throw is still the last animation, so a later one is not cut short.
      engine::SkeletonAnimation* rig = armatureRig.Get();
      if (!isDead && rig && rig->LastAnimationName() == kThrow) rig->Play(kIdle, -1);
    });
  }
  // The chain goes on only if the game is being played when the wait ends. Otherwise nothing is
  // scheduled again, and it takes a new Play() to resume the attacks.
  Invoke(delay, [this] {
    if (GameManager::Instance && GameManager::Instance->gameState == GameState::Playing)
      Attack(engine().random().Range(minAttackTime, maxAttackTime));
  });
}

void StoneBoss::ThrowStone() {
  if (stoneBullet.empty()) return;
  engine::GameObject* stone = engine().Instantiate(stoneBullet.path);
  if (!stone) {
    log().Error(gameObject().name() + ": no stone template \"" + stoneBullet.path + "\"");
    return;
  }
  const engine::Vec3 p = transform().position();
  // Scaling x by the boss's own x scale mirrors the throw with its facing: for a boss at x = 20,
  // an offset of -1.1 gives 18.9 at scale 1 and 21.1 at scale -1. The height is not scaled.
  stone->transform().SetPosition(
      {p.x + attackPoint.x * transform().localScale().x, p.y + attackPoint.y, 0});
}

void StoneBoss::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                           engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  // Hits after death stop here, so the death steps and GameFinish() run once.
  if (isDead) return;
  health -= damagePerHit;
  isDead = health <= 0;
  boss_kit::ShowHealth(healthBar.Get(), health);
  if (!isDead) return;
  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  if (engine::Animator* a = animator.Get())
    a->SetTrigger("dead");
  else if (engine::SkeletonAnimation* s = armatureRig.Get())
    s->Play(kDeath, 1);
  boss_kit::HideBar(healthBar.Get());
  boss_kit::DisableBodyColliders(gameObject());
  if (engine::Rigidbody2D* body = rig.Get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  if (GameManager* gm = GameManager::Instance) gm->GameFinish();
}

}  // namespace game
