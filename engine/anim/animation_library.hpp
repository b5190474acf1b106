#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/engine_module.hpp"
#include "engine/resources/resource_root.hpp"

namespace engine {

class Engine;

// Animation data files by resource path, read once and shared by every animator and skeleton
// that uses them. "Animations/Gold" names Animations/Gold.json under the resource root (mods
// before assets), which refuses paths that would leave it. A file that is missing or broken
// is reported once, with file and reason, and answers null (the component then shows nothing
// rather than failing).
class AnimationLibrary : public EngineModule {
 public:
  explicit AnimationLibrary(Engine& engine);

  // Files come from the root given here (tools, tests), else from the platform's
  // (PlatformServices::resources), else from "assets" under the working directory. Not owned.
  void SetResourceRoot(const ResourceRoot* root);
  const ResourceRoot& Root() const;

  std::shared_ptr<const AnimatorController> Controller(std::string_view resourcePath);
  std::shared_ptr<const SkeletonData> Skeleton(std::string_view resourcePath);
  // Data made in code (tools, tests), found under `resourcePath` before any file.
  void Add(std::string resourcePath, std::shared_ptr<const AnimatorController> controller);
  void Add(std::string resourcePath, std::shared_ptr<const SkeletonData> skeleton);

 private:
  std::optional<nlohmann::json> ReadJson(std::string_view resourcePath, std::string& file);

  Engine& engine_;
  const ResourceRoot* root_ = nullptr;
  ResourceRoot fallback_{"assets"};
  // Null entries remember files that failed, so they are reported once.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace engine
