#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;
class SpringJoint2D;

// The one Box2D body of an object that has colliders, a Rigidbody2D or a joint; owned by the
// PhysicsWorld and alive while any of them is enabled. Without an enabled Rigidbody2D it is a
// static body. It listens to its object's transform: a change marks it for synchronisation
// before the next query or step.
class PhysicsBody final : public TransformListener {
 public:
  PhysicsBody(PhysicsWorld& world, GameObject& object);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  GameObject& object() const { return object_; }
  b2Body* body() const { return body_; }
  Rigidbody2D* rigidbody() const { return rigidbody_; }
  bool simulated() const;  // has a dynamic or kinematic Rigidbody2D

  // Colliders, the Rigidbody2D and joints of the object come and go through these.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RebuildCollider(Collider2D& collider);
  void SetRigidbody(Rigidbody2D* rigidbody);
  void AddJoint(SpringJoint2D& joint);
  void RemoveJoint(SpringJoint2D& joint);
  bool unused() const { return colliders_.empty() && !rigidbody_ && joints_.empty(); }
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

  // The world is going: every component of the object forgets it.
  void DetachAll();

  // The Rigidbody2D's type, mass or damping changed.
  void RefreshDynamics();
  // Whether Box2D simulates the body and keeps it in its broad phase.
  void RefreshEnabled();

  void OnTransformChanged(Transform& changed) override;
  bool dirty() const { return dirty_; }
  // Puts the body where the object's transform is (and rebuilds shapes on a new scale).
  void SyncFromTransform();
  // After a step: puts the object where the simulated body went.
  void WriteToTransform();
  Vec2 scale() const { return scale_; }

 private:
  void CreateFixtures(Collider2D& collider);
  void DestroyFixtures(Collider2D& collider);
  // The query grid learns where the body's shapes are now.
  void UpdateProxies();
  void ApplyMass();

  PhysicsWorld& world_;
  GameObject& object_;
  b2Body* body_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::vector<SpringJoint2D*> joints_;
  Vec2 scale_{1, 1};
  bool dirty_ = false;
  bool writingBack_ = false;
};

}  // namespace engine
