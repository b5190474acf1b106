#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
class RenderModule;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

// Shows the current frame of a skeleton made from frame art (ArtSkeletons) on the interface
// Image of its object, at the frame's own size (trimmed frames share their pivot), tinted by
// the slot's colour: the win dialog's stars. An empty frame hides the picture. Sprites are
// looked up only while drawing is on and only when the frame changes.
class SkeletonArtImage : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::SkeletonAnimation> skeleton;  // the same object's when unset

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(std::string_view reference);

  engine::Handle<engine::Image> image_;
  engine::RenderModule* render_ = nullptr;
  std::string shown_;
};

}  // namespace game
