#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/engine_module.hpp"

namespace engine {
class Engine;
}

namespace game {

// The frame animators of the art. The art tools write one file per object,
// Art/Anim/<object>.anim.json: {"animations": {name: {"frames": [...], "fps", "loop"}}}. A
// template adds how the game drives it (its "wiring"): the animator's parameters, default
// state, transitions and events, written as animator data whose states name the file's
// animations and leave out their frames:
//
//   {"parameters": [{"name": "collected", "type": "trigger"}], "defaultState": "idle",
//    "states": [{"name": "idle", "transitions": [{"to": "collected",
//                                                "conditions": [{"parameter": "collected"}]}]},
//               {"name": "collected"}]}
//
// A state takes frames, fps and loop from the animation of its name, or of its "animation"
// ("gold/collected": another object's), unless it gives its own "frames". Without "states" every
// animation of the file becomes a state. Each object and wiring is read once per engine. The
// level objects' animators are not wired here: the art tools write them, merged, as data files
// beside the animations (ControllerFile).
class ArtAnimations : public engine::EngineModule {
 public:
  explicit ArtAnimations(engine::Engine& engine);

  // The animator data of `object` wired by `wiring` (cached under `wiringName`); null, with
  // one log line naming the file and the fault, when the file or the wiring is broken.
  std::shared_ptr<const engine::AnimatorController> Controller(std::string_view object,
                                                               std::string_view wiringName,
                                                               const nlohmann::json& wiring);
  // Every animation of `object` as a state, "idle" (when there is one) first.
  std::shared_ptr<const engine::AnimatorController> Controller(std::string_view object);

  // The resource path of an object's animation file.
  static std::string AnimFile(std::string_view object);
  // The resource path of the animator the art tools wrote for an object (its wiring merged
  // with its animations, read by the engine's animation library).
  static std::string ControllerFile(std::string_view object);

  // Merges an animation file and a wiring into animator data; false and `error` on a fault.
  static bool Merge(const nlohmann::json& animations, const nlohmann::json& wiring,
                    const std::function<const nlohmann::json*(std::string_view object)>& other,
                    nlohmann::json& out, std::string& error);

 private:
  const nlohmann::json* Animations(std::string_view object);

  engine::Engine& engine_;
  // The "animations" of each file read (null: it failed and was reported).
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> files_;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> wired_;
};

}  // namespace game
