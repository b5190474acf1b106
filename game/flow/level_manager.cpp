#include "game/flow/level_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "game/flow/check_point.hpp"

namespace game {

LevelManager* LevelManager::Instance = nullptr;

void LevelManager::Awake() {
  Instance = this;
  currentTimer = saveTimerCheckPoint = totalTimer;

  checkPoints.clear();
  std::vector<CheckPoint*> found = engine().FindObjectsOfType<CheckPoint>();
  std::stable_sort(found.begin(), found.end(), [](const CheckPoint* a, const CheckPoint* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  for (CheckPoint* c : found) checkPoints.emplace_back(c);
  currentCheckPointIndex = checkPoints.empty() ? -1 : 0;
}

void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
