#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class RenderModule;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Shows the current frame of a skeleton made from frame art (ArtSkeletons) on the
// SpriteRenderer of its object: the attachment of the skeleton's first slot, tinted by that
// slot's colour (the ghost trail fades skeletons through it); without a skeleton, the fixed
// `sprite` ("Art/Player#player/dead"). Sprites are looked up only while drawing is on (the
// engine has a render module) and only when the frame changes.
class SkeletonArtSprite : public engine::Component {
 public:
  engine::Handle<engine::SkeletonAnimation> skeleton;  // the same object's when unset
  std::string sprite;                                  // shown when there is no skeleton

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::SpriteRenderer> renderer_;
  engine::RenderModule* render_ = nullptr;
  void Show(std::string_view reference);

  std::string shown_;
};

}  // namespace game
