/*
 * Keeps a SpriteRenderer showing the sprite that an animator's current frame or a fixed reference
 * names. LateUpdate picks the reference each frame, and Show looks it up only when it differs from
 * the last one.
 */
#include "game/content/art_sprite.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

namespace {
// While there is no render module, look again this often (frames): a screenshot may add one.
constexpr std::uint64_t kRenderCheckFrames = 30;
}  // namespace

void ArtSprite::SetSprite(std::string reference) {
  sprite = std::move(reference);
}

void ArtSprite::Start() {
  renderer_ = GetComponent<engine::SpriteRenderer>();
  render_ = engine().Module<engine::RenderModule>();
  LateUpdate();
}

void ArtSprite::LateUpdate() {
  if (!render_) {
    if (time().frameCount % kRenderCheckFrames != 0) return;
    render_ = engine().Module<engine::RenderModule>();
    if (!render_) return;
  }
  // A disabled renderer leaves shown_ alone, so the right frame is picked up once it is enabled
  // again.
  if (!renderer_ || !renderer_->enabled()) return;
  if (const engine::Animator* a = animator.Get()) {
    const std::string_view frame = a->CurrentSpriteName();
    if (frame.empty()) return;
    if (!replaceFrom.empty()) {
      // Only the first match is replaced; a reference without one is shown unchanged.
      if (const auto at = frame.find(replaceFrom); at != std::string_view::npos) {
        swapped_.assign(frame.substr(0, at));
        swapped_ += replaceWith;
        swapped_ += frame.substr(at + replaceFrom.size());
        Show(swapped_);
        return;
      }
    }
    Show(frame);
  } else if (!sprite.empty()) {
    Show(sprite);
  }
}

void ArtSprite::Show(std::string_view reference) {
  // Whatever Find returned is kept until the reference changes, so a failed lookup is not repeated
  // every frame.
  if (reference == shown_) return;
  shown_.assign(reference);
  renderer_->sprite = render_->sprites().Find(reference);
}

void ArtSprite::RegisterType(engine::TypeRegistry& types) {
  types.Register<ArtSprite>("ArtSprite")
      .Field("sprite", &ArtSprite::sprite)
      .Field("animator", &ArtSprite::animator)
      .Field("replaceFrom", &ArtSprite::replaceFrom)
      .Field("replaceWith", &ArtSprite::replaceWith);
}

}  // namespace game
