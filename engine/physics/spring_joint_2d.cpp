/*
 * Ties an object's body to a fixed world point by a Box2D distance joint between that body and the
 * world's ground body. OnEnable acquires the body, measures the rest length if asked and calls
 * BodyChanged, which decides whether the joint is made, retuned or removed. Setters store their
 * values in fields, so they also work without a joint, and CreateJoint reads them later.
 */
#include "engine/physics/spring_joint_2d.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void SpringJoint2D::OnEnable() {
  world_ = &engine().ModuleOrCreate<PhysicsWorld>();
  body_ = &world_->AcquireBody(gameObject());
  body_->AddJoint(*this);
  // WorldAnchor reads the body's pose, so the pose must be current before the length is measured.
  if (body_->dirty()) world_->SyncTransforms();
  if (autoConfigureDistance_) distance_ = Vec2::Distance(WorldAnchor(), connectedAnchor_);
  BodyChanged();
}

void SpringJoint2D::OnDisable() {
  if (!body_) return;
  // The joint goes before the body is released: Box2D destroys a body's joints along with it,
  // which would leave joint_ dangling.
  DestroyJoint();
  PhysicsBody* body = body_;
  body_ = nullptr;
  body->RemoveJoint(*this);
  world_->ReleaseBody(*body);
}

b2Vec2 SpringJoint2D::LocalAnchor() const {
  const Vec2 scale = body_->scale();
  // Box2D bodies have no scale, so it is multiplied in here: anchor (0, 1) at scale 2 becomes (0,
  // 2).
  return {anchor_.x * scale.x, anchor_.y * scale.y};
}

Vec2 SpringJoint2D::WorldAnchor() const {
  return FromB2(body_->body()->GetWorldPoint(LocalAnchor()));
}

void SpringJoint2D::BodyChanged() {
  // Lets the setters call this while the component is disabled.
  if (!body_) return;
  const bool dynamic = body_->body()->GetType() == b2_dynamicBody;
  if (!dynamic) {
    DestroyJoint();
  } else if (!joint_) {
    CreateJoint();
  } else {
    float stiffness = 0, damping = 0;
    // The ground has no mass, so the body's mass alone counts. At mass 1 and frequency 1 the
    // stiffness is (2 pi) squared, about 39.5; a heavier body needs a proportionally stiffer
    // spring for the same frequency.
    b2LinearStiffness(stiffness, damping, std::max(frequency_, 0.0f), std::max(dampingRatio_, 0.0f),
                      joint_->GetBodyA(), joint_->GetBodyB());
    joint_->SetStiffness(stiffness);
    joint_->SetDamping(damping);
  }
}

void SpringJoint2D::CreateJoint() {
  b2DistanceJointDef def;
  def.bodyA = world_->ground();
  def.bodyB = body_->body();
  def.localAnchorA = engine::ToB2(connectedAnchor_);  // the ground body sits at the origin
  def.localAnchorB = LocalAnchor();
  def.length = std::isfinite(distance_) ? std::max(distance_, 0.0f) : 0.0f;
  // These wide limits leave the spring free to stretch and shorten; equal limits would hold it at
  // one length.
  def.minLength = 0;
  def.maxLength = FLT_MAX;
  def.collideConnected = false;
  b2LinearStiffness(def.stiffness, def.damping, std::max(frequency_, 0.0f),
                    std::max(dampingRatio_, 0.0f), def.bodyA, def.bodyB);
  joint_ = static_cast<b2DistanceJoint*>(world_->box2d().CreateJoint(&def));
}

void SpringJoint2D::DestroyJoint() {
  if (!joint_) return;
  world_->box2d().DestroyJoint(joint_);
  joint_ = nullptr;
}

void SpringJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  // Box2D fixes a joint's anchors when it is made, and BodyChanged would only retune an existing
  // one, so the joint is removed first and built anew.
  DestroyJoint();
  BodyChanged();
}

// The rest length is not measured again: with length 3, moving the fixed end from 3 to 5 units
// away leaves the spring stretched by 2.
void SpringJoint2D::SetConnectedAnchor(Vec2 worldPoint) {
  connectedAnchor_ = worldPoint;
  DestroyJoint();
  BodyChanged();
}

void SpringJoint2D::SetDistance(float distance) {
  distance_ = distance;
  autoConfigureDistance_ = false;  // a length given by hand is kept
  if (joint_) joint_->SetLength(std::isfinite(distance) ? std::max(distance, 0.0f) : 0.0f);
}

void SpringJoint2D::SetFrequency(float hertz) {
  frequency_ = hertz;
  BodyChanged();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  BodyChanged();
}

}  // namespace engine
