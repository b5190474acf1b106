#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bounds_2d.hpp"

class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

// A 2D collision shape on an object: the base of the box, circle, polygon and edge colliders.
//
// A collider takes part in queries and trigger contacts from OnEnable to OnDisable, so a
// disabled collider, a collider on an inactive object and a destroyed one are never found and
// their trigger contacts end. It moves, turns and scales with its object (and its parents);
// queries see the new place at once. A trigger collider reports overlaps through the trigger
// handlers and never blocks a dynamic body; queries see triggers too (PhysicsWorld decides).
class Collider2D : public Component {
 public:
  // Shift of the shape from the object's position, in the object's own (scaled) axes.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The tag and layer of the collider's object (level data reads "Through" and "Ground").
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  int layer() const;

  // The world bounds of the shape as it is now (also right after a move of the object). A
  // collider that is not in the world (disabled, or a shape too small to use) reports an empty
  // box at its object's position.
  Bounds2D bounds() const;
  // True while the collider is in the world: enabled, its object active, its shape usable.
  bool isInWorld() const { return !fixtures_.empty(); }
  // The Rigidbody2D the collider moves with (on its own object), or null.
  Rigidbody2D* attachedRigidbody() const;
  // Whether a world point lies inside the shape (never for an edge collider).
  bool OverlapPoint(Vec2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Adds the collider's shapes through AddShape, in its object's frame with the object's world
  // scale `scale` applied (negative for a flipped object). Called when the collider joins the
  // world and again whenever its geometry or its object's scale changes.
  virtual void BuildShapes(Vec2 scale) = 0;
  void AddShape(const b2Shape& shape);
  // Subclass setters call this after a change of the shape, so the world picks it up.
  void GeometryChanged();
  // One warning per collider about a shape that cannot be used (repeats would flood the log).
  void WarnBadShape(std::string_view what);

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<std::int32_t> proxies_;  // its pieces in the world's query grid
  std::uint64_t serial_ = 0;           // new on each OnEnable; 0 while out of the world
  int filterLayer_ = 0;                // the layer the dynamic-body filter last saw
  // Moved, reshaped, re-parented, new in the world or its trigger flag switched since the last
  // trigger pass: its contacts are looked for again (it is in the world's changed list).
  bool triggerChanged_ = false;
  Vec2 offset_{};
  bool isTrigger_ = false;
  bool warned_ = false;
};

}  // namespace engine
