/*
 * Keeps a sprite renderer in step with a skeleton's first pose, or with one fixed sprite when
 * there is no skeleton. Start gathers the parts and runs LateUpdate once; from then on LateUpdate
 * chooses the reference and Show turns it into a sprite.
 */
#include "game/content/skeleton_art_sprite.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

namespace {
// While there is no render module, look again this often (frames): a screenshot may add one.
constexpr std::uint64_t kRenderCheckFrames = 30;
}  // namespace

void SkeletonArtSprite::Start() {
  if (!skeleton) skeleton = GetComponent<engine::SkeletonAnimation>();
  renderer_ = GetComponent<engine::SpriteRenderer>();
  render_ = engine().Module<engine::RenderModule>();
  LateUpdate();
}

void SkeletonArtSprite::LateUpdate() {
  if (!render_) {
    if (time().frameCount % kRenderCheckFrames != 0) return;
    render_ = engine().Module<engine::RenderModule>();
    if (!render_) return;
  }
  engine::SpriteRenderer* renderer = renderer_.Get();
  if (!renderer) return;
  const engine::SkeletonAnimation* rig = skeleton.Get();
  // The renderer's colour is left alone on this path, so a tint set elsewhere stays.
  if (!rig) {
    Show(sprite);
    return;
  }
  const auto& poses = rig->Poses();
  if (poses.empty()) return;
  const auto& pose = poses.front();
  renderer->color = pose.color;
  Show(pose.attachment);
}

// Uses renderer_ and render_ unchecked; LateUpdate, its only caller, has tested both by then.
void SkeletonArtSprite::Show(std::string_view reference) {
  if (reference == shown_) return;
  shown_.assign(reference);
  renderer_->sprite = shown_.empty() ? nullptr : render_->sprites().Find(shown_);
}

}  // namespace game
