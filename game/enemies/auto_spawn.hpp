#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A monster spawner: after a random delay in [timeMin, timeMax] it makes one of its templates
// at its own position, again and again until it has made maxItemsSpawned (0: one per Play())
// or the level is no longer being played. Spawned walkers run at twice their speed, at most 4,
// and walk off ledges. Each is named after the spawner and its number ("Spawner#2").
class AutoSpawn : public engine::Component {
 public:
  std::vector<engine::TemplateRef> spawnObjects{{"MonsterNormal"}};
  int maxItemsSpawned = 6;
  int counter = 0;
  bool autoSpawn = true;  // start at the first activation
  float timeMin = 2;
  float timeMax = 4;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  // Starts a spawning run.
  void Play();

 private:
  engine::Routine SpawnRoutine(float delay);
  void SpawnOne();
};

}  // namespace game
