/*
 * Picks a heading and a speed once in Start, then Update moves the stone along them in a straight
 * line, so it does not home in on a player who has moved since. A boss that aims the stones
 * overrides the heading taken from the player's position.
 */
#include "game/enemies/chasing_stone.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/i_chasing_stone_aim.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.9f, 0.9f};
// Shorter offsets are not normalised, since dividing by a length near zero would blow the
// direction up.
constexpr float kTooClose = 0.00001f;

// The boss at the scene's root that aims the stones, if any.
const IChasingStoneAim* FindStoneAim(engine::Engine& engine) {
  // Only root objects are searched, so an aiming boss parented under another object is not found.
  // The first match wins.
  for (engine::GameObject* root : engine.RootObjects()) {
    if (root->IsBeingDestroyed()) continue;
    if (const auto* aim = root->GetComponent<IChasingStoneAim>()) return aim;
  }
  return nullptr;
}
}  // namespace

void ChasingStone::RegisterType(engine::TypeRegistry& types) {
  types.Register<ChasingStone>("ChasingStone")
      .Field("player", &ChasingStone::player)
      .Field("speedMin", &ChasingStone::speedMin)
      .Field("speedMax", &ChasingStone::speedMax)
      .Field("speed", &ChasingStone::speed)
      .Field("direction", &ChasingStone::direction);
}

void ChasingStone::BuildTemplate(engine::GameObject& root) {
  enemy_kit::HurtingBody(root, kBodySize);
  enemy_kit::MonsterPicture(root, "chasing_stone", "roll");
  root.AddComponent<ChasingStone>();
}

void ChasingStone::Start() {
  player = LevelPlayer();
  direction = {};
  if (GamePlayer* p = player.Get()) {
    const engine::Vec3 d = p->transform().position() - transform().position();
    // Depth is dropped so that a difference in z cannot shorten the stone's speed in the plane.
    const engine::Vec2 flat{d.x, d.y};
    const float length = flat.Length();
    // A player 3 units right and 4 up gives length 5 and direction (0.6, 0.8). When he is too
    // close the direction stays zero and the stone stands still, unless a boss aims it.
    if (length > kTooClose) direction = flat * (1 / length);
  }
  // Applied last, so the boss's direction wins even when there is no player. It is used as given:
  // a length other than 1 would scale the speed.
  if (const IChasingStoneAim* aim = FindStoneAim(engine()))
    direction = aim->ChasingStoneDirection();
  speed = engine().random().Range(speedMin, speedMax);
}

void ChasingStone::Update() {
  const float step = speed * time().deltaTime;
  transform().Translate({direction.x * step, direction.y * step, 0});
}

}  // namespace game
