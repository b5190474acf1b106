#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/routine.hpp"

namespace game {

// A monster spawner: after a random delay in [timeMin, timeMax] it makes one of its templates
// at its own position, again and again until it has made maxItemsSpawned (0: one per Play())
// or the level is no longer being played. Spawned walkers run at twice their speed, at most 4,
// and walk off ledges. Each is named after the spawner and its number ("Spawner#2").
class AutoSpawn : public engine::Component {
 public:
  std::vector<engine::TemplateRef> spawnObjects;
  int maxItemsSpawned = 6;
  int counter = 0;
  bool autoSpawn = false;  // start at the first activation
  float timeMin = 0;
  float timeMax = 0;

  void Start() override;
  // Starts a spawning run.
  void Play();

 private:
  engine::Routine SpawnRoutine(float delay);
  void SpawnOne();
};

}  // namespace game
