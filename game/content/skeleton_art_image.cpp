/*
 * Copies the first pose of a skeleton onto an interface image after each frame's updates. Start
 * finds the skeleton, image and render module, then LateUpdate passes the pose's colour and
 * attachment on, with Show doing the sprite work when the attachment differs from the last one.
 */
#include "game/content/skeleton_art_image.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"

namespace game {

namespace {
// While there is no render module, look again this often (frames): a screenshot may add one.
constexpr std::uint64_t kRenderCheckFrames = 30;
}  // namespace

void SkeletonArtImage::Start() {
  if (!skeleton) skeleton = GetComponent<engine::SkeletonAnimation>();
  image_ = GetComponent<engine::Image>();
  render_ = engine().Module<engine::RenderModule>();
  // Shows the first frame at once instead of waiting for the next late update.
  LateUpdate();
}

void SkeletonArtImage::LateUpdate() {
  if (!render_) {
    if (time().frameCount % kRenderCheckFrames != 0) return;
    render_ = engine().Module<engine::RenderModule>();
    if (!render_) return;
  }
  engine::Image* image = image_.Get();
  const engine::SkeletonAnimation* rig = skeleton.Get();
  if (!image || !rig) return;
  const auto& poses = rig->Poses();
  if (poses.empty()) return;
  // Set on every pass, since the colour can change while the frame stays the same.
  image->color = poses.front().color;
  Show(poses.front().attachment);
}

void SkeletonArtImage::Show(std::string_view reference) {
  if (reference == shown_) return;
  // Remembered before the lookup, so a reference that finds no sprite is not searched for again
  // until it changes.
  shown_.assign(reference);
  engine::Image& image = *image_;
  image.sprite = shown_.empty() ? nullptr : render_->sprites().Find(shown_);
  image.SetEnabled(image.sprite != nullptr);
  if (image.sprite) image.SetNativeSize();
}

void SkeletonArtImage::RegisterType(engine::TypeRegistry& types) {
  types.Register<SkeletonArtImage>("SkeletonArtImage")
      .Field("skeleton", &SkeletonArtImage::skeleton);
}

}  // namespace game
