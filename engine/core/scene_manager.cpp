/*
 * Keeps the registered scenes and carries out the switches between them. LoadScene and
 * LoadSceneAsync only record a request; ProcessPending acts on it later, so the code that asked
 * isn't torn down in the middle of its own call. LoadSceneNow skips that wait. All three paths end
 * in Switch, which unloads the old scene and builds the new one.
 */
#include "engine/core/scene_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

// Duplicates aren't rejected: Find returns the first match, so a later scene with the same name
// can't be reached by name.
void SceneManager::Register(std::string name, int buildIndex, std::function<void(Engine&)> build) {
  scenes_.push_back(SceneInfo{std::move(name), buildIndex, std::move(build)});
}

const SceneInfo* SceneManager::Find(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  const SceneInfo* s = Find(name);
  if (!s) {
    engine_.log().Print(LogLevel::Error, "no scene named \"", name, "\"");
    return false;
  }
  // A later request in the same frame replaces this one; a failed lookup leaves it standing.
  pending_ = s;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const SceneInfo* s = Find(buildIndex);
  if (!s) {
    engine_.log().Print(LogLevel::Error, "no scene with build index ", buildIndex);
    return false;
  }
  pending_ = s;
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  const SceneInfo* s = Find(name);
  if (!s) {
    engine_.log().Print(LogLevel::Error, "no scene named \"", name, "\"");
    return false;
  }
  Switch(*s);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneInfo* s = Find(name);
  if (!s) {
    engine_.log().Print(LogLevel::Error, "no scene named \"", name, "\"");
    // The caller gets a finished operation rather than null, so a wait on isDone ends at once;
    // progress stays 0.
    op->isDone = true;
    return op;
  }
  async_.push_back(Async{s, op});
  return op;
}

void SceneManager::ProcessPending() {
  // A background load climbs in three frames to 0.9, where it waits for activation.
  for (auto it = async_.begin(); it != async_.end();) {
    AsyncOperation& op = *it->op;
    // Progress reads 0.3, 0.6, 0.9 after three calls, so the switch comes on the fourth at the
    // earliest.
    if (op.progress < 0.9f) {
      op.progress = std::min(0.9f, op.progress + 0.3f);
      ++it;
    } else if (op.allowSceneActivation && !pending_) {
      const SceneInfo* scene = it->scene;
      // Holds the operation past the erase, which may drop the last other reference. Erasing
      // before Switch matters too, as the build function may queue loads and invalidate the
      // iterator.
      auto keep = it->op;
      it = async_.erase(it);
      Switch(*scene);
      keep->progress = 1;
      keep->isDone = true;
      return;  // one switch per frame
    } else {
      ++it;
    }
  }
  if (pending_) {
    const SceneInfo* scene = *pending_;
    // Cleared before Switch so that a load requested by the build function survives until the next
    // call.
    pending_.reset();
    async_.clear();  // a direct load replaces background ones
    Switch(*scene);
  }
}

void SceneManager::Switch(const SceneInfo& scene) {
  engine_.UnloadScene(activeId_);
  // The old id is unloaded before the number moves on, and name and index are set before build
  // runs, so build sees the new scene as active.
  ++activeId_;
  activeName_ = scene.name;
  activeIndex_ = scene.buildIndex;
  engine_.log().Print(LogLevel::Debug, "scene \"", scene.name, "\" loaded");
  if (scene.build) scene.build(engine_);
}

}  // namespace engine
