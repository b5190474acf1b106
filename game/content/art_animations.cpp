/*
 * Turns an object's animation file and a wiring into a shared AnimatorController. Controller
 * checks its cache first; on a miss Animations reads the file, Merge copies frames and timing into
 * the wired states, and AnimatorController::Parse builds the result. Merge calls back into
 * Animations when a state borrows from another object, so one controller can load several files.
 * Both caches also keep failures, as null, so a broken file or wiring is logged once and not tried
 * again.
 */
#include "game/content/art_animations.hpp"

#include <functional>
#include <optional>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"

namespace game {

using nlohmann::json;

namespace {

// Fills one wired state from an animation entry of an art file.
bool FillState(json& state, const json& animation, const std::string& where, std::string& error) {
  if (!animation.is_object() || !animation.contains("frames") || !animation["frames"].is_array()) {
    error = where + ": the animation has no list of frames";
    return false;
  }
  // Values already in the state win: a state with "fps" 6 on an animation with "fps" 12 keeps 6. A
  // value that neither side gives stays absent for the parser to deal with.
  if (!state.contains("frames")) state["frames"] = animation["frames"];
  if (!state.contains("fps") && animation.contains("fps")) state["fps"] = animation["fps"];
  if (!state.contains("loop") && animation.contains("loop")) state["loop"] = animation["loop"];
  return true;
}

}  // namespace

ArtAnimations::ArtAnimations(engine::Engine& engine) : engine_(engine) {}

std::string ArtAnimations::AnimFile(std::string_view object) {
  return "Art/Anim/" + std::string(object) + ".anim.json";
}

std::string ArtAnimations::ControllerFile(std::string_view object) {
  return "Art/Anim/" + std::string(object) + ".controller.json";
}

bool ArtAnimations::Merge(const json& animations, const json& wiring,
                          const std::function<const json*(std::string_view)>& other, json& out,
                          std::string& error) {
  if (!animations.is_object() || animations.empty()) {
    error = "no animations";
    return false;
  }
  if (!wiring.is_object()) {
    error = "the wiring is not an object";
    return false;
  }
  // The caller's wiring stays untouched. After a later fault `out` is left partly filled, so it is
  // usable only when the result is true.
  out = wiring;
  if (!out.contains("states")) {
    json states = json::array();
    // A json object iterates in key order, so "collected", "idle", "run" would put "collected"
    // first; "idle" is therefore added ahead of the loop, which skips it.
    if (animations.contains("idle")) states.push_back({{"name", "idle"}});
    for (const auto& [name, _] : animations.items())
      if (name != "idle") states.push_back({{"name", name}});
    out["states"] = std::move(states);
  }
  if (!out["states"].is_array()) {
    error = "the wiring's \"states\" is not a list";
    return false;
  }
  for (json& state : out["states"]) {
    if (!state.is_object() || !state.contains("name") || !state["name"].is_string()) {
      error = "a wired state has no name";
      return false;
    }
    const std::string name = state["name"].get<std::string>();
    const std::string where = "state \"" + name + "\"";
    std::string source = name;
    const json* file = &animations;
    if (auto it = state.find("animation"); it != state.end()) {
      if (!it->is_string()) return error = where + ": \"animation\" is not a text", false;
      // Copied before the erase below, which destroys the string that `it` points to.
      const std::string ref = it->get<std::string>();
      state.erase("animation");
      // Split at the first slash: "gold/collected" asks `other` for "gold" and then looks up
      // "collected" there, while "collected" alone names an animation of this same file.
      if (const auto slash = ref.find('/'); slash != std::string::npos) {
        file = other ? other(std::string_view(ref).substr(0, slash)) : nullptr;
        source = ref.substr(slash + 1);
        if (!file) return error = where + ": no animations of \"" + ref + "\"", false;
      } else {
        source = ref;
      }
    }
    // Such a state takes no fps or loop from the file either. A reference to another object was
    // already resolved above, so an unknown object fails even here.
    if (state.contains("frames")) continue;  // frames of its own
    auto animation = file->find(source);
    if (animation == file->end()) return error = where + ": no animation \"" + source + "\"", false;
    if (!FillState(state, *animation, where, error)) return false;
  }
  return true;
}

const json* ArtAnimations::Animations(std::string_view object) {
  if (auto it = files_.find(object); it != files_.end()) return it->second.get();
  const std::string file = AnimFile(object);
  std::unique_ptr<json> animations;
  std::string error;
  const auto& root = engine_.ModuleOrCreate<engine::AnimationLibrary>().Root();
  if (auto text = root.ReadText(file, &error)) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the error branch.
    auto parsed = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object() && parsed.contains("animations") && parsed["animations"].is_object())
      animations = std::make_unique<json>(std::move(parsed["animations"]));
    else
      error = file + ": not an animation file (no \"animations\" object)";
  }
  if (!animations) engine_.log().Error("art animations: " + error);
  const json* result = animations.get();
  // The json sits behind a unique_ptr and entries are not erased here, so a pointer handed out
  // stays valid while Merge loads further files.
  files_.emplace(std::string(object), std::move(animations));
  return result;
}

std::shared_ptr<const engine::AnimatorController> ArtAnimations::Controller(
    std::string_view object, std::string_view wiringName, const json& wiring) {
  // The key holds the wiring's name, not its content: a second wiring under the same name gets the
  // first one's controller.
  std::string key(object);
  key += '|';
  key += wiringName;
  if (auto it = wired_.find(key); it != wired_.end()) return it->second;

  std::shared_ptr<const engine::AnimatorController> result;
  // Null needs no message here, because Animations has already logged the reason.
  if (const json* animations = Animations(object)) {
    json data;
    std::string error;
    std::optional<engine::AnimatorController> parsed;
    // A value of the wrong type in the data can make the json library throw; caught here, it
    // becomes an ordinary logged failure.
    try {
      if (Merge(
              *animations, wiring, [this](std::string_view o) { return Animations(o); }, data,
              error))
        parsed = engine::AnimatorController::Parse(data, error);
    } catch (const json::exception& e) {
      error = e.what();
    }
    if (parsed)
      result = std::make_shared<const engine::AnimatorController>(std::move(*parsed));
    else
      engine_.log().Error("art animations: " + AnimFile(object) + " (" + std::string(wiringName) +
                          "): " + error);
  }
  wired_.emplace(std::move(key), result);
  return result;
}

std::shared_ptr<const engine::AnimatorController> ArtAnimations::Controller(
    std::string_view object) {
  return Controller(object, "", json::object());
}

}  // namespace game
