/*
 * Flies a boss through a cycle of patrol, dive and retreat, driven by the flags attack and backup,
 * which Update reads. Until Play is called it drifts between random points; Play arms a random
 * timer that sets attack, the dive ends in BackUp, and reaching the retreat point arms the timer
 * again. A hit also sends it into retreat. Start has to fill PointBackUps first, since patrol and
 * retreat both draw from it. Once isDead is set, Update stops steering and physics moves the body.
 */
#include "game/enemies/sky_boss.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/boss_kit.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr float kArrived = 0.1f;        // closer than this to a target is there
constexpr float kPatrolFactor = 0.5f;   // of speedFly
constexpr float kRetreatFactor = 2;     // of speedFly
const engine::Vec2 kDeathKick{0, 200};  // the force that throws it up as it dies
constexpr float kGoneAfterDeath = 3;
const engine::Vec3 kFacingLeft{1, 1, 1};
const engine::Vec3 kFacingRight{-1, 1, 1};

constexpr engine::Vec2 kBodySize{1.8f, 1.6f};  // centred on its origin
constexpr float kBarHeight = 1.6f;
// A stomp on the sky boss is worth more than on a monster.
constexpr float kStompDamage = 2;
}  // namespace

void SkyBoss::RegisterType(engine::TypeRegistry& types) {
  types.Register<SkyBoss>("SkyBoss")
      .Field("speedFly", &SkyBoss::speedFly)
      .Field("speedAttack", &SkyBoss::speedAttack)
      .Field("attackMin", &SkyBoss::attackMin)
      .Field("attackMax", &SkyBoss::attackMax)
      .Field("localPointBackUps", &SkyBoss::localPointBackUps)
      .Field("PointBackUps", &SkyBoss::PointBackUps)
      .Field("damageToPlayer", &SkyBoss::damageToPlayer)
      .Field("rateDamage", &SkyBoss::rateDamage)
      .Field("health", &SkyBoss::health)
      .Field("healthBar", &SkyBoss::healthBar)
      .Field("deadSound", &SkyBoss::deadSound)
      .Field("deadSoundVolume", &SkyBoss::deadSoundVolume)
      .Field("attackSound", &SkyBoss::attackSound)
      .Field("attackSoundVolume", &SkyBoss::attackSoundVolume)
      .Field("armatureRig", &SkyBoss::armatureRig)
      .Field("animator", &SkyBoss::animator)
      .Field("pointBackUp", &SkyBoss::pointBackUp)
      .Field("currentPatrolPoint", &SkyBoss::currentPatrolPoint)
      .Field("attack", &SkyBoss::attack)
      .Field("backup", &SkyBoss::backup)
      .Field("oldPos", &SkyBoss::oldPos)
      .Field("currentPos", &SkyBoss::currentPos)
      .Field("isDead", &SkyBoss::isDead)
      .Field("nextDamage", &SkyBoss::nextDamage)
      .Op("Play", &SkyBoss::Play)
      .Op("BackUp", &SkyBoss::BackUp);
}

void SkyBoss::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Enemies"));
  // Kinematic while it flies; at its death the body falls.
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  body.SetFreezeRotation(true);
  kit::TriggerBox(root, kBodySize);
  enemy_kit::StompHead(root, kBodySize.y / 2, kBodySize.x);
  root.transform().Find("KillOnHead")->gameObject().GetComponent<KillOnHead>()->damageOnHead =
      kStompDamage;
  auto& boss = root.AddComponent<SkyBoss>();
  boss.armatureRig =
      &kit::Picture(kit::Child(root, "Sprite"), "boss_sky", "move", boss_kit::kBossSortingOrder);
  boss.healthBar = &boss_kit::HealthBar(root, kBarHeight);
}

void SkyBoss::Start() {
  const engine::Vec3 start = transform().position();
  // Rebuilt from the offsets at the start, so points set beforehand are dropped. From a start at
  // (10, 5) the offset (-3, 2) gives (7, 7) in the world.
  PointBackUps.clear();
  for (engine::Vec2 offset : localPointBackUps)
    PointBackUps.push_back({start.x + offset.x, start.y + offset.y});
  if (PointBackUps.empty()) {
    log().Error(gameObject().name() + ": no back-up points; it stays where it starts");
    PointBackUps.push_back({start.x, start.y});
  }
  currentPatrolPoint = RandomBackUpPoint();
  rig = GetComponent<engine::Rigidbody2D>();
  if (!animator) animator = GetComponent<engine::Animator>();
  boss_kit::FillBar(healthBar.Get(), health);
  oldPos = currentPos = start.x;
}

engine::Vec2 SkyBoss::RandomBackUpPoint() {
  const int n = static_cast<int>(PointBackUps.size());
  if (n == 0) return transform().position().xy();
  return PointBackUps[static_cast<std::size_t>(engine().random().Range(0, n))];
}

void SkyBoss::Play() {
  StartDiveTimer();
}

void SkyBoss::StartDiveTimer() {
  // The flag alone starts the dive: Update picks it up on its next run, ahead of backup and
  // patrol.
  Invoke(engine().random().Range(attackMin, attackMax), [this] {
    attack = true;
    if (!attackSound.empty()) PlaySoundFx(engine(), attackSound, attackSoundVolume);
  });
}

// Moves one step and tells whether it has arrived. A step that reaches the target lands on it,
// which prevents overshoot and keeps the division away from a zero distance. With a distance of 2
// and a step of 0.5 it goes a quarter of the way; 1.5 is left, more than kArrived, so the answer
// is false.
bool SkyBoss::FlyTowards(engine::Vec2 target, float step) {
  const engine::Vec2 p = transform().position().xy();
  const engine::Vec2 to = target - p;
  const float distance = to.Length();
  const engine::Vec2 next = distance <= step || distance <= 0 ? target : p + to * (step / distance);
  transform().SetPosition({next.x, next.y, 0});
  return engine::Vec2::Distance(next, target) < kArrived;
}

void SkyBoss::Update() {
  if (isDead) return;
  const float dt = static_cast<float>(time().deltaTime);
  GamePlayer* player = LevelPlayer();
  // While there is no player, or isPlaying is false, attack stays set and it retreats or patrols;
  // it dives once the player is back, unless a hit has cleared the flag.
  if (attack && player && player->isPlaying) {
    if (FlyTowards(player->transform().position().xy(), speedAttack * dt)) BackUp();
  } else if (backup) {
    // Retreat runs at 2 * speedFly against 0.5 * speedFly on patrol, four times as fast.
    if (FlyTowards(pointBackUp, kRetreatFactor * speedFly * dt)) {
      backup = false;
      StartDiveTimer();
    }
  } else if (FlyTowards(currentPatrolPoint, kPatrolFactor * speedFly * dt)) {
    currentPatrolPoint = RandomBackUpPoint();
  }

  currentPos = transform().position().x;
  HealthBarEnemy* bar = healthBar.Get();
  // Facing follows the x travelled since the last frame; a purely vertical move leaves it as it
  // was.
  if (currentPos < oldPos) {
    transform().SetLocalScale(kFacingLeft);
    // The bar gets the same scale as the boss it hangs on, so the two mirrorings cancel (-1 * -1 =
    // 1) and it reads the same way round.
    if (bar) bar->transform().SetLocalScale(kFacingLeft);
  } else if (currentPos > oldPos) {
    transform().SetLocalScale(kFacingRight);
    if (bar) bar->transform().SetLocalScale(kFacingRight);
  }
  oldPos = currentPos;
}

void SkyBoss::BackUp() {
  attack = false;
  backup = true;
  pointBackUp = RandomBackUpPoint();
}

void SkyBoss::TakeDamage(float damage, engine::Vec2 /*force*/, engine::GameObject* /*instigator*/,
                         engine::Vec2 /*hitPoint*/) {
  // Death is handled once: later hits can't replay the sound or call GameFinish again.
  if (isDead) return;
  health -= damage;
  isDead = health <= 0;
  boss_kit::ShowHealth(healthBar.Get(), health);
  if (isDead) {
    PlaySoundFx(engine(), deadSound, deadSoundVolume);
    if (engine::SkeletonAnimation* s = armatureRig.Get())
      s->Stop();
    else if (engine::Animator* a = animator.Get())
      a->SetTrigger("dead");
    boss_kit::HideBar(healthBar.Get());
    boss_kit::DisableBodyColliders(gameObject());
    if (engine::Rigidbody2D* body = rig.Get()) {
      // Made dynamic before the kick, as a kinematic body doesn't respond to forces.
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
      body->AddForce(kDeathKick);
    }
    Invoke(kGoneAfterDeath, [this] { gameObject().SetActive(false); });
    if (GameManager* gm = GameManager::Instance) gm->GameFinish();
  }
  BackUp();
}

void SkyBoss::OnTriggerEnter2D(engine::Collider2D& other) {
  Contact(other);
}
void SkyBoss::OnTriggerStay2D(engine::Collider2D& other) {
  Contact(other);
}

// Entry and stay both end here, so damage is limited by time and not by the number of events.
// nextDamage holds when the last contact counted: at 5 with rateDamage 1, the next can count from
// 6.
void SkyBoss::Contact(engine::Collider2D& other) {
  GamePlayer* player = PlayerOfCollider(other);
  if (!player || !player->isPlaying || isDead) return;
  const float now = static_cast<float>(time().time);
  if (now < nextDamage + rateDamage) return;
  // A player who has just stomped the head may touch the body too and is spared for rateDamage
  // seconds. nextDamage isn't moved, so a player still in contact is tested again at the next
  // event.
  if (engine::Transform* head = transform().Find("KillOnHead")) {
    const KillOnHead* stomp = head->gameObject().GetComponent<KillOnHead>();
    if (stomp && now - stomp->killOnHeadTime < rateDamage) {
      log().Info("kill on head");
      return;
    }
  }
  nextDamage = now;
  if (damageToPlayer != 0) {
    const engine::Vec3 at = player->transform().position();
    player->TakeDamage(static_cast<float>(damageToPlayer), {0, 0}, &gameObject(), {at.x, at.y});
  }
}

}  // namespace game
