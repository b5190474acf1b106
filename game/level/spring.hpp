#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A spring that launches the player upwards when he comes down on it: his feet above its top
// (its position + centerOffset) and within 0.9 of its centre. The spring compresses ("push")
// and 0.08 s later he goes up at pushUp, keeping his run. Touched from the side it does nothing.
class Spring : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr double kPushDelay = 0.08;
  static constexpr float kMaxDistanceX = 0.9f;

  std::string soundEffect = "SpringBoing";  // played by name at the launch
  float soundEffectVolume = 0.5f;
  float pushUp = 17;  // the launch speed, units/s: about 6 units up
  float centerOffset = 0.2f;
  engine::Handle<engine::Animator> animator;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
