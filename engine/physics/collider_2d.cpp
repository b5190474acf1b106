/*
 * Links a collider's settings to the fixtures and query grid pieces that stand for it in the
 * physics world. OnEnable hands the collider to PhysicsWorld, and PhysicsBody calls the subclass's
 * BuildShapes, which feeds AddShape. Setters store the value first and then update whatever
 * already exists, so they also work while the collider has no body. Position reads sync a dirty
 * body before asking Box2D.
 */
#include "engine/physics/collider_2d.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <limits>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/query_grid.hpp"

namespace engine {

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // The flag is changed in place on fixtures and grid pieces, with no rebuild.
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
  for (std::int32_t id : proxies_) world_->grid().SetTrigger(id, trigger);
  if (world_ && serial_ != 0) world_->ColliderTriggerChanged(*this);
  // A body with only triggers stays disabled in Box2D, so this switch can turn it on or off.
  if (body_) body_->RefreshEnabled();
}

const std::string& Collider2D::tag() const {
  return gameObject().tag();
}
bool Collider2D::CompareTag(std::string_view tag) const {
  return gameObject().CompareTag(tag);
}
int Collider2D::layer() const {
  return gameObject().layer();
}

Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty()) {
    const Vec2 p = transform().position().xy();
    return {p, p};
  }
  // Moving the object only marks the body dirty; without this sync the box would be the one from
  // before the move.
  if (body_->dirty()) world_->SyncTransforms();
  constexpr float kHuge = std::numeric_limits<float>::max();
  // Starts inside out, so the first piece's box replaces all four limits.
  Bounds2D out{{kHuge, kHuge}, {-kHuge, -kHuge}};
  const b2Transform& xf = body_->body()->GetTransform();
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      const b2AABB box = ShapeBox(*shape, xf, child);
      out.min.x = std::min(out.min.x, box.lowerBound.x);
      out.min.y = std::min(out.min.y, box.lowerBound.y);
      out.max.x = std::max(out.max.x, box.upperBound.x);
      out.max.y = std::max(out.max.y, box.upperBound.y);
    }
  }
  return out;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return body_ ? body_->rigidbody() : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (fixtures_.empty()) return false;
  if (body_->dirty()) world_->SyncTransforms();
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

void Collider2D::OnEnable() {
  engine().ModuleOrCreate<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_ && serial_ != 0) world_->RemoveCollider(*this);
}

// Needs world_ and body_ set. CreateFixture clones the shape, so callers may pass a local one.
void Collider2D::AddShape(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0.4f;
  def.restitution = 0;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  b2Fixture* fixture = body_->body()->CreateFixture(&def);
  fixtures_.push_back(fixture);
  const b2Transform& xf = body_->body()->GetTransform();
  // One grid piece per child, as a Box2D shape can have several.
  for (int child = 0; child < shape.GetChildCount(); ++child) {
    proxies_.push_back(world_->grid().Add(fixture, child, this, ShapeBox(shape, xf, child),
                                          PieceShapeOf(shape, xf)));
    world_->grid().SetTrigger(proxies_.back(), isTrigger_);
  }
}

void Collider2D::GeometryChanged() {
  // Without a body nothing needs rebuilding; BuildShapes reads the stored values when the collider
  // joins one.
  if (body_) body_->RebuildCollider(*this);
}

void Collider2D::WarnBadShape(std::string_view what) {
  if (warned_) return;
  warned_ = true;
  log().Print(LogLevel::Warn, "physics: the collider of \"", gameObject().name(),
              "\" is left out: ", what);
}

}  // namespace engine
