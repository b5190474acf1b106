/*
 * Answers requests for animator and skeleton data by path: a request first looks in the map for
 * its type, and only on a miss goes through ReadJson and that type's Parse. Whatever comes out,
 * null included, is stored under the path, so the next request for it ends at the map. Results are
 * shared pointers to const data, which lets many components hold the same object. SetResourceRoot
 * and Add change what later requests find, and leave alone the data that components already hold.
 */
#include "engine/anim/animation_library.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"

namespace engine {

AnimationLibrary::AnimationLibrary(Engine& engine) : engine_(engine) {}

// Only the null entries are dropped. Data that did load stays cached, even if the new root holds
// another file under the same path.
void AnimationLibrary::SetResourceRoot(const ResourceRoot* root) {
  root_ = root;
  // Files that failed under the old root may be found under the new one.
  std::erase_if(controllers_, [](const auto& e) { return !e.second; });
  std::erase_if(skeletons_, [](const auto& e) { return !e.second; });
}

const ResourceRoot& AnimationLibrary::Root() const {
  // The choice is made again on each call, so a platform module that gains its resources later is
  // picked up by the next read.
  if (root_) return *root_;
  if (const auto* platform = engine_.Module<PlatformServices>(); platform && platform->resources)
    return *platform->resources;
  return fallback_;
}

std::optional<nlohmann::json> AnimationLibrary::ReadJson(std::string_view resourcePath,
                                                         std::string& file) {
  std::string error;
  const ResourceRoot& root = Root();
  // The resource path stands in as the name until Resolve supplies the real one. Callers use
  // `file` in their own messages when Parse refuses the content.
  file = std::string(resourcePath);
  std::optional<std::string> text;
  if (root.Resolve(resourcePath, &file, &error)) text = root.ReadText(file, &error);
  if (!text) {
    engine_.log().Print(LogLevel::Error, "animation data: ", error);
    return std::nullopt;
  }
  // With exceptions off, malformed text comes back as a discarded value, which takes the same
  // log-and-nullopt way out as a file that can't be read.
  auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    engine_.log().Print(LogLevel::Error, "animation data ", file, ": not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(
    std::string_view resourcePath) {
  if (auto it = controllers_.find(resourcePath); it != controllers_.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  std::string file;
  if (auto json = ReadJson(resourcePath, file)) {
    std::string error;
    std::optional<AnimatorController> parsed;
    // Parse reports format errors through `error`, but the JSON library can still throw from an
    // accessor. Catching it here turns that into an ordinary failed load with the library's text
    // as the reason.
    try {
      parsed = AnimatorController::Parse(*json, error);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    }
    if (parsed)
      result = std::make_shared<const AnimatorController>(std::move(*parsed));
    else
      engine_.log().Print(LogLevel::Error, "animator ", file, ": ", error);
  }
  // Stored on failure too: the null entry makes the next request return at the find above, without
  // reading or logging again.
  controllers_.emplace(std::string(resourcePath), result);
  return result;
}

std::shared_ptr<const SkeletonData> AnimationLibrary::Skeleton(std::string_view resourcePath) {
  if (auto it = skeletons_.find(resourcePath); it != skeletons_.end()) return it->second;
  std::shared_ptr<const SkeletonData> result;
  std::string file;
  if (auto json = ReadJson(resourcePath, file)) {
    std::string error;
    std::optional<SkeletonData> parsed;
    try {
      parsed = SkeletonData::Parse(*json, error);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    }
    if (parsed)
      result = std::make_shared<const SkeletonData>(std::move(*parsed));
    else
      engine_.log().Print(LogLevel::Error, "skeleton ", file, ": ", error);
  }
  skeletons_.emplace(std::string(resourcePath), result);
  return result;
}

void AnimationLibrary::Add(std::string resourcePath,
                           std::shared_ptr<const AnimatorController> controller) {
  // Assignment replaces an existing entry, whether loaded data or a remembered failure, where
  // emplace would have kept it.
  controllers_[std::move(resourcePath)] = std::move(controller);
}

void AnimationLibrary::Add(std::string resourcePath, std::shared_ptr<const SkeletonData> skeleton) {
  skeletons_[std::move(resourcePath)] = std::move(skeleton);
}

}  // namespace engine
