/*
 * Finds the animator for each sort of level object, by one of two routes. Most objects go through
 * Wired, which turns the object's name into a controller file path and asks the engine's
 * AnimationLibrary for it; Plain asks the ArtAnimations module instead. Either module is created
 * on first use, so callers need no set-up call.
 */
#include "game/content/level_art.hpp"

#include <string>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"
#include "game/content/art_animations.hpp"

namespace game {

namespace {

// The animator the art tools wrote for `object`, Art/Anim/<object>.controller.json.
std::shared_ptr<const engine::AnimatorController> Wired(engine::Engine& engine,
                                                        std::string_view object) {
  return engine.ModuleOrCreate<engine::AnimationLibrary>().Controller(
      ArtAnimations::ControllerFile(object));
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> LevelArt::PickUp(engine::Engine& engine,
                                                                   std::string_view object) {
  return Wired(engine, object);
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Block(engine::Engine& engine,
                                                                  std::string_view object) {
  return Wired(engine, object);
}

// Springs, flames and flags each have a single fixed art name, so the caller passes none.
std::shared_ptr<const engine::AnimatorController> LevelArt::Spring(engine::Engine& engine) {
  return Wired(engine, "spring");
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Flame(engine::Engine& engine) {
  return Wired(engine, "flame");
}

std::shared_ptr<const engine::AnimatorController> LevelArt::Flag(engine::Engine& engine) {
  return Wired(engine, "flag");
}

// Does not use Wired: the object's name goes straight to ArtAnimations, with no controller file
// path made here.
std::shared_ptr<const engine::AnimatorController> LevelArt::Plain(engine::Engine& engine,
                                                                  std::string_view object) {
  return engine.ModuleOrCreate<ArtAnimations>().Controller(object);
}

}  // namespace game
