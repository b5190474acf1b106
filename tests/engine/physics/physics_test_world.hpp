/*
 * Gives physics tests a ready engine and one-call builders, so a scene reads as a short list of
 * shapes. Each builder makes an object, places it and sets its layer, then adds the collider and
 * returns the object for later changes. The engine advances when Step is called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine::testing {

// A quiet engine with 50 physics steps a second and small helpers to build a level in it.
class PhysicsTestWorld {
 public:
  PhysicsTestWorld() : engine_(Config()), physics_(engine_.ModuleOrCreate<PhysicsWorld>()) {}

  Engine& engine() { return engine_; }
  PhysicsWorld& physics() { return physics_; }

  GameObject& Box(const std::string& name, Vec2 center, Vec2 size,
                  std::string_view layer = "Default", bool trigger = false) {
    GameObject& o = engine_.CreateGameObject(name);
    o.transform().SetPosition(center);
    o.SetLayer(LayerFromName(layer));
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }

  GameObject& Polygon(const std::string& name, Vec2 at, std::vector<Vec2> points,
                      std::string_view layer = "Default") {
    GameObject& o = engine_.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(LayerFromName(layer));
    o.AddComponent<PolygonCollider2D>().SetPoints(std::move(points));
    return o;
  }

  // One physics step (and one frame) of 1/50 s.
  void Step(int steps = 1) {
    // The frame time has to match fixedDeltaTime in Config, or a frame could run no physics step
    // or several.
    for (int i = 0; i < steps; ++i) engine_.Frame(0.02f);
  }

 private:
  static EngineConfig Config() {
    EngineConfig c;
    c.logToStderr = false;
    c.fixedDeltaTime = 0.02f;
    return c;
  }

  // Must stay declared before physics_: members are initialised in this order, and the reference
  // is fetched from the finished engine.
  Engine engine_;
  PhysicsWorld& physics_;
};

}  // namespace engine::testing
