/*
 * Fills a TypeRegistry with string-keyed accessors, so that code holding only a type name and a
 * property name can reach the physics components. A read or write passes through a small lambda to
 * the component's own getter or setter, never straight to a field, so whatever a setter does
 * besides storing also happens for registry writes. The lambdas capture nothing and depend only on
 * the component passed in. The strings are what stored data refers to: a C++ method can be renamed
 * freely, a string cannot.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  // One name stands for the whole set: if "BoxCollider2D" is present, nothing below runs, so a
  // type added to this function needs no check of its own.
  if (registry.Find("BoxCollider2D")) return;

  // Comes ahead of the four shapes that name it as their base. Its accessors take a Collider2D&,
  // so the shapes list only what they add.
  registry.Register<Collider2D>("Collider2D")
      .Property<Vec2>(
          "offset", [](const Collider2D& c) { return c.offset(); },
          [](Collider2D& c, Vec2 v) { c.SetOffset(v); })
      .Property<bool>(
          "isTrigger", [](const Collider2D& c) { return c.isTrigger(); },
          [](Collider2D& c, bool v) { c.SetIsTrigger(v); });
  registry.Register<BoxCollider2D>("BoxCollider2D")
      .Base<Collider2D>()
      .Property<Vec2>(
          "size", [](const BoxCollider2D& c) { return c.size(); },
          [](BoxCollider2D& c, Vec2 v) { c.SetSize(v); });
  registry.Register<CircleCollider2D>("CircleCollider2D")
      .Base<Collider2D>()
      .Property<float>(
          "radius", [](const CircleCollider2D& c) { return c.radius(); },
          [](CircleCollider2D& c, float v) { c.SetRadius(v); });
  // The list is read and written whole: the getter's lambda returns by value, so changing one
  // point means reading the list, editing the copy and writing it back.
  registry.Register<PolygonCollider2D>("PolygonCollider2D")
      .Base<Collider2D>()
      .Property<std::vector<Vec2>>(
          "points", [](const PolygonCollider2D& c) { return c.points(); },
          [](PolygonCollider2D& c, std::vector<Vec2> v) { c.SetPoints(std::move(v)); });
  // "points" is declared again here because the common base has no such property; the two point
  // lists belong to unrelated setters.
  registry.Register<EdgeCollider2D>("EdgeCollider2D")
      .Base<Collider2D>()
      .Property<std::vector<Vec2>>(
          "points", [](const EdgeCollider2D& c) { return c.points(); },
          [](EdgeCollider2D& c, std::vector<Vec2> v) { c.SetPoints(std::move(v)); });

  using Rb = Rigidbody2D;
  // Not a collider, so it has no base and no "offset" or "isTrigger". "position" is given a getter
  // only and cannot be written through this property. The Op entries bind member functions
  // directly, for actions that are calls rather than values.
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Property<RigidbodyType2D>(
          "bodyType", [](const Rb& r) { return r.bodyType(); },
          [](Rb& r, RigidbodyType2D v) { r.SetBodyType(v); })
      .Property<bool>(
          "isKinematic", [](const Rb& r) { return r.isKinematic(); },
          [](Rb& r, bool v) { r.SetIsKinematic(v); })
      .Property<Vec2>(
          "velocity", [](const Rb& r) { return r.velocity(); },
          [](Rb& r, Vec2 v) { r.SetVelocity(v); })
      .Property<float>(
          "angularVelocity", [](const Rb& r) { return r.angularVelocity(); },
          [](Rb& r, float v) { r.SetAngularVelocity(v); })
      .Property<float>(
          "gravityScale", [](const Rb& r) { return r.gravityScale(); },
          [](Rb& r, float v) { r.SetGravityScale(v); })
      .Property<bool>(
          "freezeRotation", [](const Rb& r) { return r.freezeRotation(); },
          [](Rb& r, bool v) { r.SetFreezeRotation(v); })
      .Property<float>(
          "mass", [](const Rb& r) { return r.mass(); }, [](Rb& r, float v) { r.SetMass(v); })
      .Property<float>(
          "drag", [](const Rb& r) { return r.drag(); }, [](Rb& r, float v) { r.SetDrag(v); })
      .Property<float>(
          "angularDrag", [](const Rb& r) { return r.angularDrag(); },
          [](Rb& r, float v) { r.SetAngularDrag(v); })
      .Property<Vec2>("position", [](const Rb& r) { return r.position(); })
      .Op("AddForce", &Rb::AddForce)
      .Op("AddRelativeForce", &Rb::AddRelativeForce)
      .Op("AddForceAtPosition", &Rb::AddForceAtPosition)
      .Op("AddTorque", &Rb::AddTorque)
      .Op("Sleep", &Rb::Sleep)
      .Op("WakeUp", &Rb::WakeUp)
      .Op("IsSleeping", &Rb::IsSleeping);

  using Sj = SpringJoint2D;
  // Each property calls just its own setter: writing "distance" does not touch
  // "autoConfigureDistance" here, so any link between the two lies in SpringJoint2D itself.
  registry.Register<SpringJoint2D>("SpringJoint2D")
      .Property<Vec2>(
          "anchor", [](const Sj& j) { return j.anchor(); }, [](Sj& j, Vec2 v) { j.SetAnchor(v); })
      .Property<Vec2>(
          "connectedAnchor", [](const Sj& j) { return j.connectedAnchor(); },
          [](Sj& j, Vec2 v) { j.SetConnectedAnchor(v); })
      .Property<float>(
          "distance", [](const Sj& j) { return j.distance(); },
          [](Sj& j, float v) { j.SetDistance(v); })
      .Property<bool>(
          "autoConfigureDistance", [](const Sj& j) { return j.autoConfigureDistance(); },
          [](Sj& j, bool v) { j.SetAutoConfigureDistance(v); })
      .Property<float>(
          "frequency", [](const Sj& j) { return j.frequency(); },
          [](Sj& j, float v) { j.SetFrequency(v); })
      .Property<float>(
          "dampingRatio", [](const Sj& j) { return j.dampingRatio(); },
          [](Sj& j, float v) { j.SetDampingRatio(v); });
}

}  // namespace engine
