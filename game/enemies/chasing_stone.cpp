#include "game/enemies/chasing_stone.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr float kTooClose = 0.00001f;

// The level's monkey boss, known here only by its registered type name.
const engine::GameObject* FindMonkeyBoss(engine::Engine& engine) {
  for (engine::GameObject* root : engine.RootObjects()) {
    if (root->IsBeingDestroyed()) continue;
    if (ComponentOfType(engine, *root, "MonkeyBoss")) return root;
  }
  return nullptr;
}
}  // namespace

void ChasingStone::Start() {
  player = LevelPlayer();
  direction = {};
  if (GamePlayer* p = player.Get()) {
    const engine::Vec3 d = p->transform().position() - transform().position();
    const engine::Vec2 flat{d.x, d.y};
    const float length = flat.Length();
    if (length > kTooClose) direction = flat * (1 / length);
  }
  if (const engine::GameObject* boss = FindMonkeyBoss(engine()))
    direction = boss->transform().localScale().x > 0 ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
  speed = engine().random().Range(speedMin, speedMax);
}

void ChasingStone::Update() {
  const float step = speed * time().deltaTime;
  transform().Translate({direction.x * step, direction.y * step, 0});
}

}  // namespace game
