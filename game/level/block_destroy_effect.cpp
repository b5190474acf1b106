/*
 * Plays the debris of a broken block: four pieces thrown up and apart that then fade away, each
 * run by its own component. BuildTemplate makes one root piece with three children, and Start
 * frees the children so that every piece lives alone. Two delayed calls then throw and spin the
 * piece, while Update counts down its life, fades it and destroys it.
 */
#include "game/level/block_destroy_effect.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/template_kit.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

namespace {
// Each piece shows its quarter of the block and is a small box of its own.
constexpr engine::Vec2 kPieceSize{0.3f, 0.3f};

// The pieces after the first (the template's root, the upper left quarter): where they sit and
// how hard they are thrown.
struct Piece {
  // The two forces are used as velocities, not as physical forces: x is drawn at random between
  // them, and the y of forceMax is the first upward speed.
  engine::Vec2 at, forceMin, forceMax;
};
constexpr engine::Vec2 kFirstForceMin{-3.5f, 0};
constexpr engine::Vec2 kFirstForceMax{-1.5f, 9};
constexpr Piece kOtherPieces[] = {{{0.3f, 0}, {1.5f, 0}, {3.5f, 9}},
                                  {{0, -0.3f}, {-2.5f, 0}, {-0.5f, 6}},
                                  {{0.3f, -0.3f}, {0.5f, 0}, {2.5f, 6}}};

void BuildPiece(engine::GameObject& o, int piece, engine::Vec2 forceMin, engine::Vec2 forceMax) {
  o.SetLayer(engine::LayerFromName("Effects"));
  o.AddComponent<engine::Rigidbody2D>();
  o.AddComponent<engine::BoxCollider2D>().SetSize(kPieceSize);
  kit::AnimatedSprite(o, kEffectOrder, nullptr,
                      "Art/Items#block_debris/piece_" + std::to_string(piece));
  auto& effect = o.AddComponent<BlockDestroyEffect>();
  effect.forceMin = forceMin;
  effect.forceMax = forceMax;
}
}  // namespace

void BlockDestroyEffect::Start() {
  // A child piece moves up to the root's parent without changing its place in the world. Left
  // under the root, it would be carried along by that piece's motion and destroyed with it.
  if (engine::Transform* parent = transform().parent();
      parent && parent->gameObject().GetComponent<BlockDestroyEffect>())
    transform().SetParent(parent->parent(), /*worldPositionStays=*/true);

  body_ = GetComponent<engine::Rigidbody2D>();
  sprite_ = GetComponent<engine::SpriteRenderer>();
  box_ = GetComponent<engine::BoxCollider2D>();
  // The fade changes alpha alone, so the sprite's own red, green and blue are kept from here.
  if (sprite_) color_ = sprite_->color;
  // The piece first goes straight up, at 9 for the upper two and 6 for the lower two; the sideways
  // part follows after kThrowDelay.
  if (body_) body_->SetVelocity({0, forceMax.y});
  Invoke(kThrowDelay, [this] {
    if (!body_) return;
    const float x = engine().random().Range(forceMin.x, forceMax.x);
    // The vertical speed is read at this moment, so the sideways throw does not disturb the rise
    // or fall under way.
    body_->SetVelocity({x, body_->velocity().y});
  });
  Invoke(kSpinDelay, [this] {
    // The box goes off here, and Update turns it on again once delayToCollision has run out.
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
  // Each frame removes the share kFadeRate of what is left, so alpha shrinks ever more slowly
  // towards 0. The kGoneAlpha limit is what ends the piece.
  alpha += (0 - alpha) * kFadeRate;
  if (sprite_) sprite_->color = {color_.r, color_.g, color_.b, alpha};
  if (alpha < kGoneAlpha) engine().Destroy(gameObject());
}

void BlockDestroyEffect::RegisterType(engine::TypeRegistry& types) {
  types.Register<BlockDestroyEffect>("BlockDestroyEffect")
      .Field("forceMin", &BlockDestroyEffect::forceMin)
      .Field("forceMax", &BlockDestroyEffect::forceMax)
      .Field("timeToLive", &BlockDestroyEffect::timeToLive)
      .Field("alpha", &BlockDestroyEffect::alpha)
      .Field("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::BuildTemplate(engine::GameObject& root) {
  BuildPiece(root, 0, kFirstForceMin, kFirstForceMax);
  // The root is piece 0 and the others take 1 to 3 in the order of kOtherPieces. Reordering that
  // table would put a picture in another quarter's place.
  int piece = 1;
  for (const Piece& p : kOtherPieces)
    BuildPiece(kit::Child(root, "Piece", p.at), piece++, p.forceMin, p.forceMax);
}

}  // namespace game
