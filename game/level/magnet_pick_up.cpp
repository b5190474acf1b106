/*
 * Carries a pick-up from lying to flying to taken and back. LateUpdate starts and continues the
 * magnet flight, Fly moves it, and both a finished flight and a touch end in the subclass's Take.
 * BeginTake and EndTake are the two halves meant to enclose the subclass's reward, with
 * isCollected keeping it from being paid twice. A respawn undoes all of this.
 */
#include "game/level/magnet_pick_up.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"

namespace game {

void MagnetPickUp::Awake() {
  // An animator that is already assigned is kept.
  if (!animator) animator = GetComponent<engine::Animator>();
}

void MagnetPickUp::Start() {
  const engine::Vec3 p = transform().position();
  const engine::Vec3 s = transform().localScale();
  startPosition = {p.x, p.y};
  startScale = {s.x, s.y};
  // Counted here and not on respawn, so a pick-up that lies again does not raise the attainable
  // total a second time.
  if (GameManager* gm = GameManager::Instance) gm->currentGameTotalScores += scoreToAdd;
}

void MagnetPickUp::LateUpdate() {
  if (isCollected) return;
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  const GamePlayer* player = CurrentPlayer();
  if (!player) return;
  const float dt = time().deltaTime;
  if (player->isPlaying && player->magnetMode) {
    if (isAbsorb) {
      Fly(*player, dt);
    } else {
      const engine::Vec2 here = transform().position().xy();
      if (engine::Vec2::Distance(here, player->transform().position().xy()) <
          GameConfig::magneticRange) {
        // Only the flight clock restarts; currentVelocity keeps the speed of an earlier flight.
        lifeTime = 0;
        isAbsorb = true;
        Fly(*player, dt);
      }
    }
  } else if (isAbsorb) {
    // Without the magnet a flight goes on, but none can start.
    Fly(*player, dt);
  }
}

void MagnetPickUp::Fly(const GamePlayer& player, float dt) {
  lifeTime += dt;
  if (lifeTime > maxLifeTime) {
    Take();
    return;
  }
  // With the defaults, 10 rises to 50 in (50 - 10) / 5 = 8 seconds. At dt 0.02 the first step is
  // 10.1 * 0.02 = 0.202 units.
  if (currentVelocity < maxVelocity) currentVelocity += dt * acceleratedVeocity;
  const engine::Vec3 here = transform().position();
  const engine::Vec2 target = player.transform().position().xy();
  const engine::Vec2 toTarget = target - here.xy();
  const float distance = toTarget.Length();
  const float step = currentVelocity * dt;
  // Landing on the target when it is within one step prevents overshooting, and also avoids
  // dividing by a zero distance.
  const engine::Vec2 next = distance <= step ? target : here.xy() + toTarget * (step / distance);
  transform().SetPosition({next.x, next.y, here.z});
  if (engine::Vec2::Distance(next, target) < kReachDistance) Take();
}

void MagnetPickUp::OnTriggerEnter2D(engine::Collider2D& other) {
  if (PlayerOf(other)) Take();
}

// A touch and the end of a flight can both ask for the same pick-up; the second gets false.
bool MagnetPickUp::BeginTake() {
  isAbsorb = false;
  if (isCollected) return false;
  isCollected = true;
  return true;
}

void MagnetPickUp::EndTake() {
  if (animator) animator->SetTrigger("collected");
  // Leaves at most one hide pending.
  engine().delayedCalls().Kill(hideCall_);
  hideCall_ = Invoke(kHideDelay, [this] { gameObject().SetActive(false); });
}

void MagnetPickUp::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                   GamePlayer& /*player*/) {
  if (!isRespawnCheckPoint) return;
  // A take just before the return must not hide the pick-up once it lies again.
  engine().delayedCalls().Kill(hideCall_);
  // Zero means no hide is pending, as at the start.
  hideCall_ = 0;
  isAbsorb = false;
  isCollected = false;
  // Only x and y were recorded, so z returns as 0.
  transform().SetPosition({startPosition.x, startPosition.y, 0});
  const engine::Vec3 scale = transform().localScale();
  transform().SetLocalScale({startScale.x, startScale.y, scale.z});
  // Still showing its collect animation: back to its first look (a hidden one starts over
  // by itself when shown).
  if (gameObject().activeSelf() && animator && animator->HasState("idle")) animator->Play("idle");
  gameObject().SetActive(true);
}

// Lists the same fields under the same name as RegisterLevelObjectTypes; keep both lists alike.
void MagnetPickUp::RegisterType(engine::TypeRegistry& types) {
  types.Register<MagnetPickUp>("MagnetPickUp")
      .Field("scoreToAdd", &MagnetPickUp::scoreToAdd)
      .Field("startPosition", &MagnetPickUp::startPosition)
      .Field("startScale", &MagnetPickUp::startScale)
      .Field("isRespawnCheckPoint", &MagnetPickUp::isRespawnCheckPoint)
      .Field("isAbsorb", &MagnetPickUp::isAbsorb)
      .Field("isCollected", &MagnetPickUp::isCollected)
      .Field("lifeTime", &MagnetPickUp::lifeTime)
      .Field("maxLifeTime", &MagnetPickUp::maxLifeTime)
      .Field("currentVelocity", &MagnetPickUp::currentVelocity)
      .Field("acceleratedVeocity", &MagnetPickUp::acceleratedVeocity)
      .Field("maxVelocity", &MagnetPickUp::maxVelocity)
      .Field("animator", &MagnetPickUp::animator);
}

}  // namespace game
