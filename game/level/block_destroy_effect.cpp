#include "game/level/block_destroy_effect.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

void BlockDestroyEffect::Start() {
  if (engine::Transform* parent = transform().parent();
      parent && parent->gameObject().GetComponent<BlockDestroyEffect>())
    transform().SetParent(parent->parent(), /*worldPositionStays=*/true);

  body_ = GetComponent<engine::Rigidbody2D>();
  sprite_ = GetComponent<engine::SpriteRenderer>();
  box_ = GetComponent<engine::BoxCollider2D>();
  if (sprite_) color_ = sprite_->color;
  if (body_) body_->SetVelocity({0, forceMax.y});
  Invoke(kThrowDelay, [this] {
    if (!body_) return;
    const float x = engine().random().Range(forceMin.x, forceMax.x);
    body_->SetVelocity({x, body_->velocity().y});
  });
  Invoke(kSpinDelay, [this] {
    if (box_) box_->SetEnabled(false);
    if (body_)
      body_->AddTorque(static_cast<float>(engine().random().Range(kMinTorque, kMaxTorque)));
  });
}

void BlockDestroyEffect::Update() {
  const float dt = time().deltaTime;
  timeToLive -= dt;
  delayToCollision -= dt;
  if (delayToCollision <= 0 && box_ && !box_->enabled()) box_->SetEnabled(true);
  if (timeToLive > 0) return;
  alpha += (0 - alpha) * kFadeRate;
  if (sprite_) sprite_->color = {color_.r, color_.g, color_.b, alpha};
  if (alpha < kGoneAlpha) engine().Destroy(gameObject());
}

}  // namespace game
