#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

// Draws a panel's exit as its animator plays it: while the animator is in `exitState`, the
// panel fades out through its canvas group and `target` slides by `offset` (interface units),
// eased, over one play of the state. The start panel's "play" is such an exit.
class PanelExitMotion : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Animator> animator;  // else the one on this object
  engine::Handle<engine::CanvasGroup> group;  // else the one on this object
  engine::Handle<engine::RectTransform> target;
  std::string exitState = "play";
  engine::Vec2 offset{0, 0};

  void Awake() override;
  void Update() override;

 private:
  engine::Vec2 start_{};
  bool started_ = false;
};

}  // namespace game
