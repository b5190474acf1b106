#pragma once

#include "engine/core/component.hpp"
#include "engine/core/delayed_calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class Animator;
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;

// What a gold and a bullet pick-up share: taken when the player touches it, and while the
// player's magnet works, it flies to him once he comes within the magnet's range, faster and
// faster, and is taken when it reaches him (or where it is, after maxLifeTime). A flight that
// has started goes on when the magnet runs out or the player dies, and ignores walls. It adds
// its score to the level's attainable score when it first becomes active, and lies again at its
// start when the player comes back at its check point (unless isRespawnCheckPoint is off).
//
// Lying -> flying -> collected (the 0.3 s "collected" animation) -> hidden; reset -> lying.
class MagnetPickUp : public engine::Component, public IPlayerRespawnListener {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Seconds the collect animation plays before the pick-up hides.
  static constexpr double kHideDelay = 0.3;
  // Closer than this to the player's position, a flying pick-up is taken.
  static constexpr float kReachDistance = 0.1f;

  int scoreToAdd = 50;
  engine::Vec2 startPosition{};
  engine::Vec2 startScale{1, 1};
  bool isRespawnCheckPoint = true;
  bool isAbsorb = false;         // flying to the player
  bool isCollected = false;      // already taken
  float lifeTime = 0;            // seconds spent flying
  float maxLifeTime = 8;         // longest flight; then it is taken where it is
  float currentVelocity = 10;    // flight speed, units/s (kept across flights)
  float acceleratedVeocity = 5;  // flight acceleration, units/s²
  float maxVelocity = 50;        // speed cap
  engine::Handle<engine::Animator> animator;

  // Takes the animator of its object.
  void Awake() override;
  // Records where it lies and adds its score to the level's attainable score.
  void Start() override;
  // After every update: the magnet flight (not while the game is paused).
  void LateUpdate() override;
  // The player touched it: taken.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Lies again at its start, shown, not flying and not taken.
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

 protected:
  // Takes the pick-up: Gold::CollectedCoin, PlayerBullet::CollectBullet.
  virtual void Take() = 0;
  // The first half of a take: stops the flight; false when it was taken already (nothing more
  // happens), else marks it taken.
  bool BeginTake();
  // The second half: the "collected" animation, and the pick-up hides 0.3 s later.
  void EndTake();

 private:
  // One step of the flight towards the player.
  void Fly(const GamePlayer& player, float dt);

  engine::DelayedCallId hideCall_ = 0;
};

}  // namespace game
