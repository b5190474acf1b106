/*
 * Runs a boss fight as a decision made each frame in Update, plus delayed calls that finish what
 * it started. Update looks for the player, walks, chooses a throw or a swing, then settles the
 * animation and applies gravity. The last animation played doubles as state: while it is the swing
 * or the throw, Update does nothing more until a delayed call plays idle again. Two flags gate the
 * rest: moving allows walking and swinging, and isSafeTime refuses hits, contacts and stomps.
 * Start has to record the unflipped scale before Update first turns the boss.
 */
#include "game/enemies/monkey_boss.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/material.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/boss_kit.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr const char* kWalk = "move";
constexpr const char* kIdle = "daiji";
constexpr const char* kSwing = "gongji";
constexpr const char* kThrow = "shot";
constexpr const char* kDeath = "death";

constexpr float kSightHeight = 0.5f;         // the sight rays leave this far above its feet
constexpr float kSwingTime = 0.5f;           // back to idle after a swing
constexpr float kRestMin = 1, kRestMax = 3;  // the rest after a swing, seconds
constexpr float kThrowTime = 2;              // back to idle after a throw
// Must stay below kThrowTime: once idle has replaced the throw animation, the delayed call that
// makes the stone gives up.
constexpr float kStoneLeaves = 1.4f;         // the stone leaves this far into the throw
constexpr float kSafeAfterStomp = 3;
constexpr float kSafeAfterBullet = 2;
constexpr float kSafeTint = 0.7f;  // green and blue dip by this much at the pulse's top
const engine::Vec2 kSwingPush{0, 3};
// The push of a body contact: its speeds at least and at most these.
constexpr float kPushSideMin = 10, kPushUpMin = 5, kPushMax = 15;

constexpr engine::Vec2 kBodySize{1.6f, 2.4f};  // its feet at the origin
constexpr float kBarHeight = 3.1f;
// A stomp on the monkey is worth more than on a monster: a fight of a few stomps.
constexpr float kStompDamage = 2;

// Takes a speed without its sign; the caller puts the direction back. With a minimum of 10, a
// speed of 3 becomes 10, 12 stays 12 and 20 becomes 15.
float ClampPush(float speed, float minimum) {
  return speed < minimum ? minimum : std::min(speed, kPushMax);
}
}  // namespace

void MonkeyBoss::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonkeyBoss>("MonkeyBoss")
      .Field("speed", &MonkeyBoss::speed)
      .Property<engine::LayerMaskField>(
          "playerLayer", [](const MonkeyBoss& b) { return engine::LayerMaskField{b.playerLayer}; },
          [](MonkeyBoss& b, engine::LayerMaskField m) { b.playerLayer = m.bits; })
      .Field("distanceDetectPlayer", &MonkeyBoss::distanceDetectPlayer)
      .Field("centerPoint", &MonkeyBoss::centerPoint)
      .Field("attackZone", &MonkeyBoss::attackZone)
      .Field("givePlayerDamage", &MonkeyBoss::givePlayerDamage)
      .Field("delayHit", &MonkeyBoss::delayHit)
      .Field("damageToPlayer", &MonkeyBoss::damageToPlayer)
      .Field("rateDamage", &MonkeyBoss::rateDamage)
      .Field("stoneBullet", &MonkeyBoss::stoneBullet)
      .Field("attackPoint", &MonkeyBoss::attackPoint)
      .Field("rateRangeAttacking", &MonkeyBoss::rateRangeAttacking)
      .Field("gravity", &MonkeyBoss::gravity)
      .Field("health", &MonkeyBoss::health)
      .Field("healthBar", &MonkeyBoss::healthBar)
      .Field("deadSound", &MonkeyBoss::deadSound)
      .Field("deadSoundVolume", &MonkeyBoss::deadSoundVolume)
      .Field("armatureRig", &MonkeyBoss::armatureRig)
      .Field("animator", &MonkeyBoss::animator)
      .Field("nextDamage", &MonkeyBoss::nextDamage)
      .Field("nextRangeDamage", &MonkeyBoss::nextRangeDamage)
      .Field("isSafeTime", &MonkeyBoss::isSafeTime)
      .Field("moving", &MonkeyBoss::moving)
      .Field("direction", &MonkeyBoss::direction)
      .Field("isDead", &MonkeyBoss::isDead)
      .Field("velocity", &MonkeyBoss::velocity)
      .Op("Play", &MonkeyBoss::Play)
      .Op("SetSafeTime", &MonkeyBoss::SetSafeTime);
}

// StompHead has to come before the Find below, which relies on a child named "KillOnHead" being
// there. The boss and its picture share one material, so tinting bossMaterial during safe time
// colours the sprite.
void MonkeyBoss::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Enemies"));
  kit::TriggerBox(root, kBodySize, {0, kBodySize.y / 2});
  root.AddComponent<MotionController>().collisionMask = engine::LayerMask({"Platform", "Wall"});
  enemy_kit::StompHead(root, kBodySize.y, kBodySize.x);
  root.transform().Find("KillOnHead")->gameObject().GetComponent<KillOnHead>()->damageOnHead =
      kStompDamage;
  auto material = std::make_shared<engine::Material>("BossMonkey");
  auto& boss = root.AddComponent<MonkeyBoss>();
  boss.playerLayer = engine::LayerMask({"Player"});
  boss.stoneBullet = {"ChasingStone"};
  boss.bossMaterial = material;
  boss.armatureRig = &kit::Picture(kit::Child(root, "Sprite"), "boss_monkey", kIdle,
                                   boss_kit::kBossSortingOrder, material);
  boss.healthBar = &boss_kit::HealthBar(root, kBarHeight);
}

void MonkeyBoss::Start() {
  if (bossMaterial) bossMaterial->color = engine::Color::White();
  rig = GetComponent<engine::Rigidbody2D>();
  if (!animator) animator = GetComponent<engine::Animator>();
  controller = GetComponent<MotionController>();
  // Taken once, before any turn: FaceAndBar later gets this value for left and its negative for
  // right, so the art's own scale is kept.
  direction = transform().localScale().x;
  boss_kit::FillBar(healthBar.Get(), health);
}

std::string MonkeyBoss::LastAnimation() const {
  const engine::SkeletonAnimation* s = armatureRig.Get();
  return s ? s->LastAnimationName() : std::string();
}

// Turns by the sign of the x scale. The bar gets the same scale as the boss: under a mirrored
// parent the two signs cancel (-1 * -1 = 1), so the bar itself does not flip.
void MonkeyBoss::FaceAndBar(float scaleX) {
  const engine::Vec3 own = transform().localScale();
  transform().SetLocalScale({scaleX, own.y, own.z});
  if (HealthBarEnemy* bar = healthBar.Get()) bar->transform().SetLocalScale({scaleX, own.y, own.z});
}

// Multiplying by the x scale mirrors the offset with the facing. For a boss at (10, 2) with the
// default centerPoint, scale 1 gives (8.8, 3.2) and scale -1 gives (11.2, 3.2).
engine::Vec2 MonkeyBoss::CenterPointWorld() const {
  const engine::Vec3 p = transform().position();
  return {p.x + centerPoint.x * transform().localScale().x, p.y + centerPoint.y};
}

engine::Vec2 MonkeyBoss::AttackPointWorld() const {
  const engine::Vec3 p = transform().position();
  return {p.x + attackPoint.x * transform().localScale().x, p.y + attackPoint.y};
}

bool MonkeyBoss::PlayerInZone() const {
  return engine().ModuleOrCreate<engine::PhysicsWorld>().OverlapCircle(
             CenterPointWorld(), attackZone, playerLayer) != nullptr;
}

void MonkeyBoss::Update() {
  if (isDead) return;
  const GamePlayer* player = LevelPlayer();
  if (player && player->isFinish) return;
  const float dt = static_cast<float>(time().deltaTime);
  const float now = static_cast<float>(time().time);

  // A triangle wave with a period of one second: at a fraction of 0.25 t is 0.5 and green is 0.65,
  // at 0.5 t is 1 and green is 0.3, and at 0 it is back to full.
  if (isSafeTime && bossMaterial) {
    const float frac = now - std::floor(now);
    const float t = 1 - std::fabs(2 * frac - 1);
    bossMaterial->color = {1, 1 - kSafeTint * t, 1, 1};
  }
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  std::string last = LastAnimation();
  // The delayed idle in Melee or Throw is what ends this state; without it the boss would stay
  // here for good. Sight, walking, attacks and gravity all wait meanwhile.
  if (last == kSwing || last == kThrow) return;

  if (moving) {
    auto& physics = engine().ModuleOrCreate<engine::PhysicsWorld>();
    const engine::Vec3 p = transform().position();
    const engine::Vec2 eye{p.x, p.y + kSightHeight};
    // The right ray is cast only when the left one misses, so hit ends up false only if both miss.
    // While the boss rests neither is cast and hit keeps its last result, which lets a throw start
    // during a rest.
    hit = physics.Raycast(eye, {-1, 0}, distanceDetectPlayer, playerLayer);
    if (hit) {
      transform().Translate({-speed * dt, 0, 0});
      FaceAndBar(direction);
    } else {
      hit = physics.Raycast(eye, {1, 0}, distanceDetectPlayer, playerLayer);
      if (hit) {
        FaceAndBar(-direction);
        transform().Translate({speed * dt, 0, 0});
      }
    }
  }

  // What to do: a throw when it may, else a swing at a player within reach.
  const bool mayThrow = now > nextDamage + rateDamage &&
                        now > nextRangeDamage + rateRangeAttacking && last == kIdle &&
                        static_cast<bool>(hit);
  // The throw is tested first, so it wins over a swing when both are possible. It needs idle as
  // the animation seen at the top of this frame, so a boss already walking does not throw. After a
  // throw at 12 s the next has to wait until past 17 s with the default rate.
  if (mayThrow) {
    nextRangeDamage = now;
    Throw();
  } else if (moving && PlayerInZone()) {
    Melee();
    // Clears moving at once, so walking below comes out false and no second swing starts until the
    // rest is over.
    IdlePause(kRestMin, kRestMax);
  }

  const bool walking = moving && static_cast<bool>(hit);
  if (skeleton) {
    // Read again because Throw or Melee may have changed it; playing walk or idle over a fresh
    // attack would cancel it. Playing only on a change keeps the loop from restarting every frame.
    last = LastAnimation();
    if (last != kSwing && last != kThrow) {
      const char* wanted = walking ? kWalk : kIdle;
      if (last != wanted) skeleton->Play(wanted, -1);
    }
  } else if (engine::Animator* a = animator.Get()) {
    a->SetBool("walk", walking);
  }
  // A swing or a throw may have started just now: the boss stands still for it.
  last = LastAnimation();
  if (last == kSwing || last == kThrow) return;

  velocity.y -= gravity * dt;
  if (MotionController* c = controller.Get()) c->Move(velocity * dt, false);
}

void MonkeyBoss::Melee() {
  if (engine::SkeletonAnimation* s = armatureRig.Get()) {
    // The dead check keeps this late call from replacing the death animation with idle.
    Invoke(kSwingTime, [this] {
      engine::SkeletonAnimation* rig = armatureRig.Get();
      if (!isDead && rig) rig->Play(kIdle, -1);
    });
    if (s->LastAnimationName() != kSwing) s->Play(kSwing, 1);
  } else if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("attack");
  }
  // The zone is tested again when the blow lands, so a player who leaves it within delayHit
  // seconds is not hurt.
  Invoke(delayHit, [this] {
    if (isDead || !PlayerInZone()) return;
    GamePlayer* player = LevelPlayer();
    if (!player) return;
    const engine::Vec3 at = player->transform().position();
    player->TakeDamage(givePlayerDamage, kSwingPush, &gameObject(), {at.x, at.y});
  });
}

void MonkeyBoss::IdlePause(float min, float max) {
  moving = false;
  Invoke(engine().random().Range(min, max), [this] { moving = true; });
}

// Starts the animation now and leaves two delayed calls: the stone at 1.4 s and the return to idle
// at 2 s. The caller has already stamped nextRangeDamage, so the rate limit holds even if no stone
// appears.
void MonkeyBoss::Throw() {
  if (isDead) return;
  engine::SkeletonAnimation* s = armatureRig.Get();
  if (!s) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("attack");
    return;
  }
  Invoke(kThrowTime, [this] {
    engine::SkeletonAnimation* rig = armatureRig.Get();
    if (!isDead && rig) rig->Play(kIdle, -1);
  });
  Invoke(kStoneLeaves, [this] {
    // Dying in the meantime replaces the throw animation, so a dead boss releases no stone.
    if (LastAnimation() != kThrow) return;
    if (stoneBullet.empty()) return;
    if (engine::GameObject* stone = engine().Instantiate(stoneBullet.path)) {
      const engine::Vec2 at = AttackPointWorld();
      stone->transform().SetPosition({at.x, at.y, 0});
    } else {
      log().Error(gameObject().name() + ": no stone template \"" + stoneBullet.path + "\"");
    }
  });
  if (s->LastAnimationName() != kThrow) s->Play(kThrow, 1);
}

void MonkeyBoss::Play() {
  moving = true;
}

void MonkeyBoss::SetSafeTime(float seconds) {
  // A second call neither extends nor restarts the time. Otherwise two timers would run, and the
  // first to fire would cut the later one short.
  if (isSafeTime) return;
  isSafeTime = true;
  Invoke(seconds, [this] {
    isSafeTime = false;
    if (bossMaterial) bossMaterial->color = engine::Color::White();
  });
}

void MonkeyBoss::TakeDamage(float damage, engine::Vec2 /*force*/, engine::GameObject* instigator,
                            engine::Vec2 /*hitPoint*/) {
  // Tested before safe time is set below, so the hit that starts the safe time still counts. A hit
  // whose instigator is the player's own object, as KillOnHead passes it, gets the stomp's time;
  // other instigators that are not player bullets give none.
  if (isDead || isSafeTime) return;
  const GamePlayer* player = LevelPlayer();
  if (instigator && player && instigator == &player->gameObject())
    SetSafeTime(kSafeAfterStomp);
  else if (boss_kit::IsPlayerBullet(instigator))
    SetSafeTime(kSafeAfterBullet);

  engine::SkeletonAnimation* s = armatureRig.Get();
  if (!s)
    if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
  health -= damage;
  // From here on Update, Contact and the delayed swing stop at isDead, and this method refuses
  // further hits, so the death steps below run once.
  isDead = health <= 0;
  boss_kit::ShowHealth(healthBar.Get(), health);
  if (!isDead) return;

  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  if (s) {
    if (s->LastAnimationName() != kDeath) s->Play(kDeath, 1);
  } else if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("die");
    a->SetBool("isDead", true);
  }
  boss_kit::HideBar(healthBar.Get());
  boss_kit::DisableBodyColliders(gameObject());
  // A kinematic body is not pulled by gravity, so with its colliders off the boss does not drop
  // out of the level.
  if (engine::Rigidbody2D* body = rig.Get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  if (GameManager* gm = GameManager::Instance) gm->GameFinish();
}

void MonkeyBoss::OnTriggerEnter2D(engine::Collider2D& other) {
  Contact(other);
}
void MonkeyBoss::OnTriggerStay2D(engine::Collider2D& other) {
  Contact(other);
}

// Shared by enter and stay, so a player who keeps touching the boss is pushed again each time
// rateDamage has passed.
void MonkeyBoss::Contact(engine::Collider2D& other) {
  GamePlayer* player = PlayerOfCollider(other);
  if (!player || !player->isPlaying || isSafeTime || isDead) return;
  const float now = static_cast<float>(time().time);
  if (now < nextDamage + rateDamage) return;
  if (engine::Transform* head = transform().Find("KillOnHead")) {
    const KillOnHead* stomp = head->gameObject().GetComponent<KillOnHead>();
    // The stomp trigger and the body can touch the player together; a stomp within the last
    // rateDamage seconds keeps him from also being pushed for it.
    if (stomp && now - stomp->killOnHeadTime < rateDamage) {
      log().Info("kill on head");
      return;
    }
  }
  // Also holds back a throw, since Update waits rateDamage after this time too.
  nextDamage = now;

  const engine::Vec3 own = transform().position();
  const engine::Vec3 at = player->transform().position();
  const engine::Vec3 v = player->velocity;
  // Sideways the push points away from the boss, upwards it reverses his motion. A player on the
  // right moving at (12, -3) gets (12, 5).
  player->SetForce({engine::Sign(at.x - own.x) * ClampPush(std::fabs(v.x), kPushSideMin),
                    -engine::Sign(v.y) * ClampPush(std::fabs(v.y), kPushUpMin)});
  if (damageToPlayer != 0)
    player->TakeDamage(static_cast<float>(damageToPlayer), {0, 0}, &gameObject(), {at.x, at.y});
}

// The same two conditions under which TakeDamage refuses a hit, so a stomp that could not hurt
// gives no bounce either.
bool MonkeyBoss::IgnoresStomps() const {
  return isSafeTime || isDead;
}

// A positive scale means facing left, as in CenterPointWorld.
engine::Vec2 MonkeyBoss::ChasingStoneDirection() const {
  return transform().localScale().x > 0 ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
}

}  // namespace game
