#pragma once

#include "engine/core/math.hpp"
#include "game/level/carrying_platform.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A platform that sinks a fixed step every frame while something stands on it, carrying its
// riders down, until it rests on solid ground (one-way planks do not stop it); left alone it
// rises back at `speed` a frame to where it started.
class SinkPlatformController : public CarryingPlatform {
 public:
  static constexpr float kSinkStep = 0.05f;  // units a frame while ridden
  float speed = 0.05f;                       // units a frame rising back
  engine::Vec3 startPosition{};

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;

 private:
  // Whether solid ground under the platform stops a sink of `step`.
  bool RestsOnGround(engine::Vec3 step);
};

}  // namespace game
