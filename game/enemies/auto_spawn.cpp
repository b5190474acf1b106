/*
 * Spawns templates from a timed routine. Play() draws the first delay and starts SpawnRoutine,
 * which waits, calls SpawnOne, raises the shared counter and then either ends or draws a new
 * delay. The counter limits the run and also numbers the objects made.
 */
#include "game/enemies/auto_spawn.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/game_state.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void AutoSpawn::RegisterType(engine::TypeRegistry& types) {
  types.Register<AutoSpawn>("AutoSpawn")
      .Field("spawnObjects", &AutoSpawn::spawnObjects)
      .Field("maxItemsSpawned", &AutoSpawn::maxItemsSpawned)
      .Field("counter", &AutoSpawn::counter)
      .Field("autoSpawn", &AutoSpawn::autoSpawn)
      .Field("timeMin", &AutoSpawn::timeMin)
      .Field("timeMax", &AutoSpawn::timeMax)
      .Op("Play", &AutoSpawn::Play);
}

void AutoSpawn::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<AutoSpawn>();
}

namespace {
constexpr float kSpawnedSpeedCap = 4;
}

void AutoSpawn::Start() {
  if (autoSpawn) Play();
  counter = 0;
}

// Does not reset counter: after a full run of 6, another Play() makes number 7 and ends at the
// limit test.
void AutoSpawn::Play() {
  StartCoroutine(SpawnRoutine(engine().random().Range(timeMin, timeMax)));
}

engine::Routine AutoSpawn::SpawnRoutine(float delay) {
  for (;;) {
    co_await engine::WaitForSeconds(delay);
    SpawnOne();
    ++counter;
    const bool playing =
        GameManager::Instance && GameManager::Instance->gameState == GameState::Playing;
    // Tested after the spawn, so a run makes at least one attempt even when the limit is 0 or play
    // has stopped during the wait.
    if (maxItemsSpawned < 1 || counter >= maxItemsSpawned || !playing) co_return;
    delay = engine().random().Range(timeMin, timeMax);
  }
}

void AutoSpawn::SpawnOne() {
  PlaySoundFx(engine(), "SpawnItem", 1);
  if (spawnObjects.empty()) {
    log().Error("AutoSpawn \"" + gameObject().name() + "\" has no template to spawn");
    return;
  }
  // The size is passed as the upper bound, so this relies on the integer Range excluding it.
  const int index = engine().random().Range(0, static_cast<int>(spawnObjects.size()));
  const engine::Vec3 at = transform().position();
  engine::GameObject* made = SpawnEffectAt(engine(), spawnObjects[index], {at.x, at.y});
  if (!made) return;
  // Numbered after the spawner, so that each one can be told apart (in the log, by the driver).
  made->SetName(gameObject().name() + "#" + std::to_string(counter + 1));
  if (auto* enemy = made->GetComponent<BaseEnemy>()) {
    enemy->ignoreCheckGroundAhead = true;
    // A walker of speed 1.5 gets 3; the default 3 would double to 6 and is held at 4.
    enemy->moveSpeed = std::min(2 * enemy->moveSpeed, kSpawnedSpeedCap);
  }
}

}  // namespace game
