#include "game/content/level_art.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "game/content/art_animations.hpp"

namespace game {

namespace {

using nlohmann::json;

// A state that plays once on `trigger` from the default state and goes back at its end.
json OneShotWiring(const char* idle, const char* shot, const char* trigger) {
  return {
      {"parameters", json::array({{{"name", trigger}, {"type", "trigger"}}})},
      {"defaultState", idle},
      {"states",
       json::array(
           {{{"name", idle},
             {"transitions",
              json::array(
                  {{{"to", shot}, {"conditions", json::array({{{"parameter", trigger}}})}}})}},
            {{"name", shot}, {"transitions", json::array({{{"to", idle}, {"exitTime", 1}}})}}})}};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> LevelArt::PickUp(engine::Engine& engine,
                                                                   std::string_view object) {
  // The collected state holds its last frame: the pick-up hides 0.3 s later.
  json wiring = OneShotWiring("idle", "collected", "collected");
  wiring["states"][1].erase("transitions");
  return engine.ModuleOrCreate<ArtAnimations>().Controller(object, "pick-up", wiring);
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Block(engine::Engine& engine,
                                                                  std::string_view object) {
  json wiring = OneShotWiring("idle", "headHit", "headHit");
  wiring["parameters"].push_back({{"name", "haveIdleAni"}, {"type", "bool"}, {"default", true}});
  return engine.ModuleOrCreate<ArtAnimations>().Controller(object, "block", wiring);
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Spring(engine::Engine& engine) {
  return engine.ModuleOrCreate<ArtAnimations>().Controller("spring", "spring",
                                                           OneShotWiring("idle", "push", "push"));
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Flame(engine::Engine& engine) {
  json wiring = OneShotWiring("idle", "fire", "fire");
  // The jet's 10 frames at 12 fps: Stopped() as the last one ends.
  wiring["states"][1]["events"] =
      json::array({{{"time", 10.0 / 12.0 - 0.01}, {"name", "Stopped"}}});
  return engine.ModuleOrCreate<ArtAnimations>().Controller("flame", "flame", wiring);
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Flag(engine::Engine& engine) {
  json wiring = {{"defaultState", "idle"},
                 {"states", json::array({{{"name", "idle"},
                                          {"frames", json::array({"Art/Items#flag/kaimen_00"})},
                                          {"fps", 1},
                                          {"loop", true}},
                                         {{"name", "kaimen"}},
                                         {{"name", "show"}}})}};
  return engine.ModuleOrCreate<ArtAnimations>().Controller("flag", "flag", wiring);
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Plain(engine::Engine& engine,
                                                                  std::string_view object) {
  return engine.ModuleOrCreate<ArtAnimations>().Controller(object);
}

}  // namespace game
