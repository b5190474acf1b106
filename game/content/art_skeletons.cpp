/*
 * Converts frame-by-frame animation files into skeleton data, so that sprite art can be played as
 * a skeleton. Skeleton checks its cache, reads the file, passes its animations through Convert and
 * gives the result to SkeletonData::Parse. Convert turns each frame into a timed attachment key on
 * the single slot. Failures are cached as null, so a given request is logged once and not retried.
 */
#include "game/content/art_skeletons.hpp"

#include <optional>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"

namespace game {

using nlohmann::json;

ArtSkeletons::ArtSkeletons(engine::Engine& engine) : engine_(engine) {}

std::string ArtSkeletons::AnimFile(std::string_view object) {
  return "Art/Anim/" + std::string(object) + ".anim.json";
}

bool ArtSkeletons::Convert(const json& animations, std::string_view defaultAnimation, json& out,
                           std::string& error) {
  if (!animations.is_object() || animations.empty()) {
    error = "no animations";
    return false;
  }
  json list = json::array();
  std::string firstFrame;
  for (const auto& [name, animation] : animations.items()) {
    const std::string where = "animation \"" + name + "\"";
    if (!animation.is_object() || !animation.contains("frames") ||
        !animation["frames"].is_array() || animation["frames"].empty()) {
      error = where + ": no list of frames";
      return false;
    }
    // A missing "fps" counts as 10. Zero and negative rates are refused because the rate divides
    // the key times and the duration below.
    const json& fpsValue = animation.value("fps", json(10));
    if (!fpsValue.is_number() || fpsValue.get<double>() <= 0) {
      error = where + ": \"fps\" is not a positive number";
      return false;
    }
    const double fps = fpsValue.get<double>();
    const json& loop = animation.value("loop", json(false));
    if (!loop.is_boolean()) {
      error = where + ": \"loop\" is not true or false";
      return false;
    }
    json keys = json::array();
    const json& frames = animation["frames"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (!frames[i].is_string()) {
        error = where + ": frame " + std::to_string(i) + " is not a sprite reference";
        return false;
      }
      // Frame i starts at i / fps seconds. Four frames at 8 fps get keys at 0, 0.125, 0.25 and
      // 0.375 and a duration of 0.5, so the last frame is shown as long as the others.
      keys.push_back(json::array({static_cast<double>(i) / fps, frames[i]}));
    }
    // The slot's initial picture: the first frame of the default animation, or of the first
    // animation in key order when no default is named.
    if (firstFrame.empty() || name == defaultAnimation) firstFrame = frames[0].get<std::string>();
    json entry = {{"name", name},
                  {"duration", static_cast<double>(frames.size()) / fps},
                  {"slots", {{kSlot, {{"attachment", std::move(keys)}}}}}};
    if (loop.get<bool>())
      entry["loop"] = true;
    else
      entry["playTimes"] = 1;
    list.push_back(std::move(entry));
  }
  out = {{"bones", json::array({{{"name", "root"}}})},
         {"slots", json::array({{{"name", kSlot}, {"bone", "root"}, {"attachment", firstFrame}}})},
         {"animations", std::move(list)}};
  if (!defaultAnimation.empty()) {
    // Checked last, so `out` is already filled when this fails; use it only after a true result.
    if (!animations.contains(defaultAnimation)) {
      error = "no animation \"" + std::string(defaultAnimation) + "\" to start with";
      return false;
    }
    out["defaultAnimation"] = defaultAnimation;
  }
  return true;
}

std::shared_ptr<const engine::SkeletonData> ArtSkeletons::Skeleton(
    std::string_view object, std::string_view defaultAnimation) {
  // The default animation is part of the key because it is written into the skeleton. Asking for
  // the same object with another default makes a separate entry and reads the file again.
  std::string key(object);
  key += '|';
  key += defaultAnimation;
  if (auto it = skeletons_.find(key); it != skeletons_.end()) return it->second;

  const std::string file = AnimFile(object);
  std::string error;
  std::optional<engine::SkeletonData> parsed;
  const auto& root = engine_.ModuleOrCreate<engine::AnimationLibrary>().Root();
  if (auto text = root.ReadText(file, &error)) {
    const json data = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    json skeleton;
    try {
      // The key must be known to exist before data["animations"] is read: on a const json,
      // operator[] with a missing key is undefined behaviour.
      if (!data.is_object() || !data.contains("animations"))
        error = "not an animation file (no \"animations\" object)";
      else if (Convert(data["animations"], defaultAnimation, skeleton, error))
        parsed = engine::SkeletonData::Parse(skeleton, error);
    } catch (const json::exception& e) {
      error = e.what();
    }
  }
  std::shared_ptr<const engine::SkeletonData> result;
  if (parsed)
    result = std::make_shared<const engine::SkeletonData>(std::move(*parsed));
  else
    engine_.log().Error("art skeletons: " + file + ": " + error);
  skeletons_.emplace(std::move(key), result);
  return result;
}

}  // namespace game
