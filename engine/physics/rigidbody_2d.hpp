#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// How a body moves. The numbers are the ones level data may store.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: spread over one physics step (velocity += force / mass * step). Impulse: at once
// (velocity += impulse / mass).
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumTraits<RigidbodyType2D> {
  static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> members{{
      {"Dynamic", RigidbodyType2D::Dynamic},
      {"Kinematic", RigidbodyType2D::Kinematic},
      {"Static", RigidbodyType2D::Static},
  }};
};
template <>
struct EnumTraits<ForceMode2D> {
  static constexpr std::array<std::pair<std::string_view, ForceMode2D>, 2> members{{
      {"Force", ForceMode2D::Force},
      {"Impulse", ForceMode2D::Impulse},
  }};
};

// Makes the colliders of its object one simulated body. Dynamic bodies fall with gravity, are
// pushed by forces and contacts and move their object after each physics step; kinematic
// bodies move by their velocity only and push dynamic ones; static bodies stay where their
// object is. Moving the object by its transform still moves the body (a teleport).
// The body takes the colliders of its own object; colliders on child objects follow the
// object's transform but add no mass.
//
// Angles are degrees and angular velocities degrees per second, as the rest of the engine.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  // Switchable at any time (a hanging spider becomes dynamic and drops); velocity is kept
  // (a static body has none).
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // The body's mass whatever the size of its colliders (at least 0.0001).
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular damping.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // Where the body is (its object's world position and rotation, once synchronised).
  Vec2 position() const;
  float rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // A force given in the body's own axes (it turns with the body).
  void AddRelativeForce(Vec2 relativeForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;

  b2Body* LiveBody() const;
  // The part of the body's set-up this component owns, applied to the Box2D body.
  void ApplySettings();

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  // Pushes given before the body existed, applied when it is made.
  Vec2 pendingForce_{};
  float pendingTorque_ = 0;
};

}  // namespace engine
