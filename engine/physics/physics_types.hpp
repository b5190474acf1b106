#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components with their fields and operations, under the names level
// files and templates use: "Collider2D" (base: "offset", "isTrigger"), "BoxCollider2D"
// ("size"), "CircleCollider2D" ("radius"), "PolygonCollider2D" ("points"), "EdgeCollider2D"
// ("points"), "Rigidbody2D" and "SpringJoint2D". Registering twice changes nothing.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
