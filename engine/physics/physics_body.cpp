/*
 * Keeps one Box2D body in step with one game object and the colliders, rigidbody and joints
 * attached to it. A transform change marks the body dirty, and SyncFromTransform later pushes the
 * new pose and scale into Box2D; WriteToTransform carries simulated motion the other way. Both
 * refit the query grid pieces when they move the body. Changes to the shapes are followed by
 * ApplyMass, because Box2D recomputes mass from the fixtures.
 */
#include "engine/physics/physics_body.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/query_grid.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"

namespace engine {

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& object) : world_(world), object_(object) {
  Transform& t = object.transform();
  const Vec3 p = t.position();
  const Vec3 s = t.lossyScale();
  scale_ = {s.x, s.y};
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = {p.x, p.y};
  def.angle = t.rotation() * kDeg2Rad;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  def.enabled = false;  // until it has something Box2D needs (RefreshEnabled)
  body_ = world_.box2d().CreateBody(&def);
  t.SetListener(this);
}

PhysicsBody::~PhysicsBody() {
  Transform& t = object_.transform();
  // Another listener may have taken over the transform since; that one must stay.
  if (t.listener() == this) t.SetListener(nullptr);
  // Box2D frees the remaining fixtures along with the body, so colliders must not use their
  // pointers after this.
  world_.box2d().DestroyBody(body_);
}

bool PhysicsBody::simulated() const {
  // Kinematic bodies count as simulated, not just dynamic ones.
  return rigidbody_ && rigidbody_->bodyType() != RigidbodyType2D::Static;
}

void PhysicsBody::AddCollider(Collider2D& collider) {
  colliders_.push_back(&collider);
  // Set before CreateFixtures, since AddShape reaches the Box2D body through this pointer.
  collider.body_ = this;
  CreateFixtures(collider);
  ApplyMass();
  RefreshEnabled();
}

void PhysicsBody::RemoveCollider(Collider2D& collider) {
  DestroyFixtures(collider);
  std::erase(colliders_, &collider);
  collider.body_ = nullptr;
  ApplyMass();
  RefreshEnabled();
}

void PhysicsBody::RebuildCollider(Collider2D& collider) {
  DestroyFixtures(collider);
  CreateFixtures(collider);
  ApplyMass();
  RefreshEnabled();
}

void PhysicsBody::RefreshEnabled() {
  // Box2D only needs bodies that can touch a dynamic one: simulated ones and ones with a solid
  // collider. A body of triggers alone stays out of its broad phase (moving it costs nothing
  // there); queries and triggers find it through the query grid all the same.
  bool needed = simulated();
  for (const Collider2D* c : colliders_)
    if (!c->isTrigger() && !c->fixtures_.empty()) needed = true;
  if (body_->IsEnabled() != needed) body_->SetEnabled(needed);
}

void PhysicsBody::SetRigidbody(Rigidbody2D* rigidbody) {
  rigidbody_ = rigidbody;
  RefreshDynamics();
}

// Clears the pointers on both sides without destroying fixtures or removing grid pieces. With
// serial_ back at 0 and world_ null, a later OnDisable does nothing.
void PhysicsBody::DetachAll() {
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->proxies_.clear();
    c->triggerChanged_ = false;
    c->body_ = nullptr;
    c->world_ = nullptr;
    c->serial_ = 0;
  }
  colliders_.clear();
  if (rigidbody_) {
    rigidbody_->body_ = nullptr;
    rigidbody_->world_ = nullptr;
    rigidbody_ = nullptr;
  }
  for (SpringJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->body_ = nullptr;
    j->world_ = nullptr;
  }
  joints_.clear();
}

void PhysicsBody::AddJoint(SpringJoint2D& joint) {
  joints_.push_back(&joint);
}
void PhysicsBody::RemoveJoint(SpringJoint2D& joint) {
  std::erase(joints_, &joint);
}

// The body type has to be settled first, because ApplyMass sets mass on dynamic bodies only and
// RefreshEnabled depends on simulated().
void PhysicsBody::RefreshDynamics() {
  if (rigidbody_)
    rigidbody_->ApplySettings();
  else
    body_->SetType(b2_staticBody);
  ApplyMass();
  RefreshEnabled();
  world_.SetSimulated(*this, simulated());
}

// BuildShapes may add nothing when the shape is unusable; the collider stays listed, so a later
// scale or geometry change can still bring it in.
void PhysicsBody::CreateFixtures(Collider2D& collider) {
  collider.fixtures_.clear();
  collider.BuildShapes(scale_);
  world_.MarkTriggerChanged(collider);
}

void PhysicsBody::DestroyFixtures(Collider2D& collider) {
  // Grid pieces go first, as each one refers to a fixture destroyed below.
  for (std::int32_t id : collider.proxies_) world_.grid().Remove(id);
  collider.proxies_.clear();
  for (b2Fixture* f : collider.fixtures_) body_->DestroyFixture(f);
  collider.fixtures_.clear();
}

void PhysicsBody::UpdateProxies() {
  QueryGrid& grid = world_.grid();
  const b2Transform& xf = body_->GetTransform();
  for (Collider2D* c : colliders_) {
    for (std::int32_t id : c->proxies_) {
      const GridProxy& p = grid.proxy(id);
      const b2Shape& shape = *p.fixture->GetShape();
      grid.Move(id, ShapeBox(shape, xf, p.child), PieceShapeOf(shape, xf));
    }
  }
}

void PhysicsBody::ApplyMass() {
  if (body_->GetType() == b2_dynamicBody) {
    // Box2D weighs the shapes (density 1); the body's mass is the Rigidbody2D's whatever the
    // shapes' area, with the same centre and the inertia scaled alike.
    body_->ResetMassData();
    b2MassData shapes;
    body_->GetMassData(&shapes);
    const float mass = rigidbody_ ? rigidbody_->mass() : 1.0f;
    b2MassData data;
    data.mass = mass;
    data.center = shapes.center;
    data.I = 0;
    if (shapes.mass > 0) {
      const float arm = b2Dot(shapes.center, shapes.center);
      // Box2D gives inertia about the body's origin, so the centre's share is taken off, the rest
      // scaled, and the share added back for the new mass. A 2 by 1 box centred at (1, 0) has mass
      // 2 and inertia 2.833; with body mass 4, central is (2.833 - 2) * 2 = 1.667 and data.I is
      // 5.667.
      const float central = (shapes.I - shapes.mass * arm) * (mass / shapes.mass);
      // Below this the body could not turn anyway; Box2D wants a strictly positive inertia.
      if (central > 1e-6f * (1.0f + mass * arm)) data.I = central + mass * arm;
    } else {
      // No shape has area, for instance edges alone: the body still gets its mass, centred on its
      // origin.
      data.center.SetZero();
    }
    body_->SetMassData(&data);
  }
  // Outside the dynamic check, so joints on static and kinematic bodies are told as well.
  for (SpringJoint2D* joint : joints_) joint->BodyChanged();
}

void PhysicsBody::OnTransformChanged(Transform& changed) {
  // Skips the echo of WriteToTransform's own setters; a change reported for another transform
  // still counts.
  if (writingBack_ && &changed == &object_.transform()) return;
  // The flag puts the body on the world's dirty list once, however many changes come before the
  // sync.
  if (!dirty_) {
    dirty_ = true;
    world_.MarkDirty(*this);
  }
}

void PhysicsBody::SyncFromTransform() {
  dirty_ = false;
  // Moved, or re-parented where it stands (which changes what it is one assembly with).
  for (Collider2D* c : colliders_) world_.MarkTriggerChanged(*c);
  Transform& t = object_.transform();
  const Vec3 s = t.lossyScale();
  // Box2D shapes carry no scale, so a new one means rebuilding them all. The new pieces use the
  // body's old pose and are refit below if that changed too.
  if (s.x != scale_.x || s.y != scale_.y) {
    scale_ = {s.x, s.y};
    for (Collider2D* c : colliders_) {
      DestroyFixtures(*c);
      CreateFixtures(*c);
    }
    ApplyMass();
  }
  const Vec3 p = t.position();
  const float angle = t.rotation() * kDeg2Rad;
  const b2Vec2& now = body_->GetPosition();
  // An unchanged pose stops here, which leaves a sleeping body asleep.
  if (now.x == p.x && now.y == p.y && body_->GetAngle() == angle) return;
  body_->SetTransform({p.x, p.y}, angle);
  // SetTransform does not wake a body, so one moved while asleep would otherwise hang where it was
  // put.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  UpdateProxies();
}

void PhysicsBody::WriteToTransform() {
  // A sleeping body has not moved, so its transform and grid pieces still match.
  if (!simulated() || !body_->IsAwake()) return;
  UpdateProxies();
  for (Collider2D* c : colliders_) world_.MarkTriggerChanged(*c);
  Transform& t = object_.transform();
  const b2Vec2 p = body_->GetPosition();
  const Vec3 now = t.position();
  writingBack_ = true;
  // Box2D has no depth, so the object's own z is kept.
  if (now.x != p.x || now.y != p.y) t.SetPosition({p.x, p.y, now.z});
  // With fixed rotation the transform's angle is left alone, sparing it a round trip through
  // radians.
  if (!body_->IsFixedRotation()) {
    const float degrees = body_->GetAngle() * kRad2Deg;
    if (t.rotation() != degrees) t.SetRotation(degrees);
  }
  writingBack_ = false;
}

}  // namespace engine
