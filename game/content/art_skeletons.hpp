#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_data.hpp"
#include "engine/core/engine_module.hpp"

namespace engine {
class Engine;
}

namespace game {

// The skeletal animations of characters drawn as frame art. The art tools write each
// object's frames to Art/Anim/<object>.anim.json ({"animations": {name: {"frames", "fps",
// "loop"}}}); here each file becomes a skeleton of one bone and one slot, "body", whose
// attachment steps through the frames, so that the character is played by animation name with
// a repeat count, reports its last animation and freezes at a progress like any skeleton. An
// animation that loops plays forever as authored, one that does not plays once. Each file is
// read once per engine.
class ArtSkeletons : public engine::EngineModule {
 public:
  // The slot that shows the frames.
  static constexpr const char* kSlot = "body";

  explicit ArtSkeletons(engine::Engine& engine);

  // The skeleton of `object`, its default animation `defaultAnimation` when it has one; null,
  // with one log line naming the file and the fault, when the file is missing or broken.
  std::shared_ptr<const engine::SkeletonData> Skeleton(std::string_view object,
                                                       std::string_view defaultAnimation = {});

  // The resource path of an object's animation file.
  static std::string AnimFile(std::string_view object);

  // The skeleton data for an animation file's "animations"; false and `error` on a fault.
  static bool Convert(const nlohmann::json& animations, std::string_view defaultAnimation,
                      nlohmann::json& out, std::string& error);

 private:
  engine::Engine& engine_;
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons_;
};

}  // namespace game
