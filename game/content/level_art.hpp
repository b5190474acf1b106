#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AnimatorController;
class Engine;
}  // namespace engine

namespace game {

// The frame animators of the level objects: the animators the art tools write beside the
// animations (Art/Anim/<object>.controller.json, from art/items.py), wired to the triggers and
// bools the level code sets. Each answers null (logged once) when the art is missing, and the
// object then simply shows nothing.
struct LevelArt {
  // "idle" looping; trigger "collected" plays "collected" once (golds, bullet pick-ups).
  static std::shared_ptr<const engine::AnimatorController> PickUp(engine::Engine& engine,
                                                                  std::string_view object);
  // "idle"; trigger "headHit" plays "headHit" once and goes back; bool "haveIdleAni" (blocks).
  static std::shared_ptr<const engine::AnimatorController> Block(engine::Engine& engine,
                                                                 std::string_view object);
  // "idle"; trigger "push" plays "push" once and goes back (springs).
  static std::shared_ptr<const engine::AnimatorController> Spring(engine::Engine& engine);
  // "idle"; trigger "fire" plays "fire", whose end calls Stopped(), and goes back (flames).
  static std::shared_ptr<const engine::AnimatorController> Flame(engine::Engine& engine);
  // The furled banner "idle", then "kaimen" and "show" played by name (the finish flag).
  static std::shared_ptr<const engine::AnimatorController> Flag(engine::Engine& engine);
  // Every animation of the object, its first one (or "idle") playing (effects, loops).
  static std::shared_ptr<const engine::AnimatorController> Plain(engine::Engine& engine,
                                                                 std::string_view object);
};

}  // namespace game
