#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// One piece of a broken block, a physics body: it jumps up (forceMax.y), is thrown sideways
// 0.1 s later (forceMin.x .. forceMax.x), starts to spin without touching anything at 0.2 s,
// collides again once delayToCollision has run out, and after timeToLive fades away and goes.
// Pieces made as children of another piece (a burst of several in one template) move out to
// stand beside it when they wake, so each flies on its own.
class BlockDestroyEffect : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  // Four pieces from the block's quarters, two thrown left and two right, the upper ones higher.
  // The first piece is the template's root (at the block's centre), the others its children.
  static void BuildTemplate(engine::GameObject& root);
  static constexpr const char* kPath = "Prefabs/Effects/BlockDestroyEffect";

  static constexpr double kThrowDelay = 0.1;
  static constexpr double kSpinDelay = 0.2;
  static constexpr int kMinTorque = 100;
  static constexpr int kMaxTorque = 500;  // exclusive
  static constexpr float kFadeRate = 0.05f;
  static constexpr float kGoneAlpha = 0.05f;

  engine::Vec2 forceMin{};
  engine::Vec2 forceMax{};
  float timeToLive = 2;
  float alpha = 1;
  float delayToCollision = 0.3f;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Rigidbody2D> body_;
  engine::Handle<engine::BoxCollider2D> box_;
  engine::Handle<engine::SpriteRenderer> sprite_;
  engine::Color color_{};
};

}  // namespace game
