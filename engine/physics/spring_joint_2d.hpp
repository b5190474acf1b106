#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2DistanceJoint;
struct b2Vec2;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A spring from a point on this object's body to a fixed world point (a spider on its thread).
// It acts on a dynamic body only; a kinematic or static body hangs where it is until it becomes
// dynamic. With frequency 0 the spring is a rigid rod.
class SpringJoint2D : public Component {
 public:
  // The point on this object, in its own (scaled) axes.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // The fixed end, in world coordinates.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 worldPoint);
  // Rest length. With autoConfigureDistance it is measured each time the joint is enabled;
  // setting a length by hand turns autoConfigureDistance off.
  float distance() const { return distance_; }
  void SetDistance(float distance);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
  // Oscillations per second and damping (0 none, 1 critical).
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsBody;

  // Box2D's joint exists only while the body is dynamic (it has nothing to act on otherwise,
  // and Box2D cannot solve a joint between two bodies without mass). Its stiffness follows the
  // body's mass, which changes with its type and colliders.
  void BodyChanged();
  void CreateJoint();
  void DestroyJoint();
  b2Vec2 LocalAnchor() const;
  Vec2 WorldAnchor() const;

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  b2DistanceJoint* joint_ = nullptr;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
