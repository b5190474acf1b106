#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace engine {

class Engine;

// A background scene load. Progress climbs to 0.9 and waits there while activation is held
// back; once allowed, the scene is switched at the end of a frame and the load is done.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  std::function<void(Engine&)> build;  // creates the scene's objects
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, int buildIndex, std::function<void(Engine&)> build);
  const SceneInfo* Find(std::string_view name) const;
  const SceneInfo* Find(int buildIndex) const;

  // Switch at the end of this frame. Unknown scenes are logged and ignored.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Switches at once; for start-up, before the first frame.
  bool LoadSceneNow(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }
  int activeSceneId() const { return activeId_; }
  bool HasPendingLoad() const { return pending_.has_value() || !async_.empty(); }

  // Called by the engine at the end of every frame.
  void ProcessPending();

 private:
  void Switch(const SceneInfo& scene);
  struct Async {
    const SceneInfo* scene;
    std::shared_ptr<AsyncOperation> op;
  };

  Engine& engine_;
  std::deque<SceneInfo> scenes_;  // deque: pointers to entries stay valid
  std::optional<const SceneInfo*> pending_;
  std::vector<Async> async_;
  std::string activeName_;
  int activeIndex_ = -1;
  int activeId_ = 1;  // 0 is the scene of objects kept across loads
};

}  // namespace engine
