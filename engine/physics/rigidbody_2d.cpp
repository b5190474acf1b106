/*
 * Holds an object's motion settings and velocities and mirrors them into a Box2D body while the
 * component is enabled. body_ is set from OnEnable to OnDisable: in that span velocity getters and
 * setters work on the live body, outside it on the component's own fields. OnEnable hands stored
 * velocities and waiting pushes to the body, and OnDisable copies the velocities back. Type, mass
 * and fixed rotation go through the body's RefreshDynamics, while gravity scale and damping are
 * set on the Box2D body directly.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  // Reached only by a value outside the three names, such as a number cast to the enum; that body
  // stays still.
  return b2_staticBody;
}
// SetMass clamps to this, which keeps zero out of the division by mass_ in AddForce.
constexpr float kMinMass = 0.0001f;
}  // namespace

b2Body* Rigidbody2D::LiveBody() const {
  return body_ ? body_->body() : nullptr;
}

// Needs body_ to be set. A change through SetType or SetFixedRotation makes Box2D recompute the
// mass from the fixtures, so mass_, which is not applied here, has to be put on the body
// afterwards.
void Rigidbody2D::ApplySettings() {
  b2Body* b = body_->body();
  b->SetType(ToB2(bodyType_));
  b->SetGravityScale(gravityScale_);
  b->SetLinearDamping(drag_);
  b->SetAngularDamping(angularDrag_);
  b->SetFixedRotation(freezeRotation_);
}

// Box2D ignores velocities given to a static body and forces given to any but a dynamic one, so
// what is set here counts only if the body has its type by then.
void Rigidbody2D::OnEnable() {
  world_ = &engine().ModuleOrCreate<PhysicsWorld>();
  body_ = &world_->AcquireBody(gameObject());
  body_->SetRigidbody(this);
  b2Body* b = body_->body();
  b->SetLinearVelocity(engine::ToB2(velocity_));
  b->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  b->SetAwake(true);
  if (pendingForce_ != Vec2{} || pendingTorque_ != 0) {
    b->ApplyForceToCenter(engine::ToB2(pendingForce_), true);
    b->ApplyTorque(pendingTorque_, true);
    // Cleared once handed over, or the next enabling would push again. Forces (1, 0) and (2, 0)
    // added while disabled arrive as one force of (3, 0).
    pendingForce_ = {};
    pendingTorque_ = 0;
  }
}

// The velocities are read before ReleaseBody, after which the body may no longer be used. body_ is
// cleared first, so a call back into this component during the release finds no live body, and a
// second OnDisable returns at once.
void Rigidbody2D::OnDisable() {
  if (!body_) return;
  b2Body* b = body_->body();
  velocity_ = FromB2(b->GetLinearVelocity());
  angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
  PhysicsBody* body = body_;
  body_ = nullptr;
  body->SetRigidbody(nullptr);
  world_->ReleaseBody(*body);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (body_) {
    body_->RefreshDynamics();
    // A sleeping body is not simulated, so one that has just become dynamic must be awake to start
    // falling.
    body_->body()->SetAwake(true);
  }
}

Vec2 Rigidbody2D::velocity() const {
  const b2Body* b = LiveBody();
  return b ? FromB2(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (b2Body* b = LiveBody()) b->SetLinearVelocity(engine::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  const b2Body* b = LiveBody();
  return b ? b->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = LiveBody()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* b = LiveBody()) {
    b->SetGravityScale(scale);
    // Changing the scale does not wake a body in Box2D; a sleeping one would go on resting under
    // the old gravity.
    b->SetAwake(true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (body_) body_->RefreshDynamics();
}

void Rigidbody2D::SetMass(float mass) {
  // NaN and infinity become 1, while 0 or -5 becomes 0.0001.
  mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
  if (body_) body_->RefreshDynamics();
}

void Rigidbody2D::SetDrag(float drag) {
  // A negative damping would add speed instead of taking it away, so it becomes 0.
  drag_ = std::max(drag, 0.0f);
  if (b2Body* b = LiveBody()) b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (b2Body* b = LiveBody()) b->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  // A dirty body is synchronised before it is read, so this getter, though const, can start a sync
  // of the world.
  if (body_->dirty()) world_->SyncTransforms();
  return FromB2(body_->body()->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().rotation();
  if (body_->dirty()) world_->SyncTransforms();
  // Box2D does not wrap its angle: a body that has spun two and a half turns can report 900.
  return body_->body()->GetAngle() * kRad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = LiveBody();
  if (!b) {
    // An impulse needs only the mass, so without a body it becomes velocity at once: (6, 0) at
    // mass 2 adds (3, 0). A force also needs the length of a step and waits for OnEnable.
    if (mode == ForceMode2D::Impulse)
      velocity_ += force / mass_;
    else
      pendingForce_ += force;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
  else
    b->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 relativeForce, ForceMode2D mode) {
  if (!body_) {
    AddForce(transform().TransformDirection(relativeForce), mode);
    return;
  }
  // The body must face the way its object faces now (it may have just been turned).
  if (body_->dirty()) world_->SyncTransforms();
  // GetWorldVector only rotates: for a body at 90 degrees, (1, 0) becomes (0, 1).
  AddForce(FromB2(body_->body()->GetWorldVector(engine::ToB2(relativeForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = LiveBody();
  if (!b) {
    // Without a body there is no centre of mass to measure from, so the point is dropped and no
    // turning results.
    AddForce(force, mode);
    return;
  }
  // The torque comes from the point's offset to the centre of mass, which an outdated pose would
  // get wrong.
  if (body_->dirty()) world_->SyncTransforms();
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
  else
    b->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = LiveBody();
  if (!b) {
    // Only a lasting torque is kept for later; turning an angular impulse into spin takes the
    // moment of inertia, which only a body has.
    if (mode == ForceMode2D::Force) pendingTorque_ += torque;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
  const b2Body* b = LiveBody();
  return b && !b->IsAwake();
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and gathered forces of a body put to sleep, so waking it does
  // not resume the old motion.
  if (b2Body* b = LiveBody()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = LiveBody()) b->SetAwake(true);
}

}  // namespace engine
