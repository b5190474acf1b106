#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A one-shot zone: when the player enters it, calls the operation named `message` on every
// target (by name, through the type registry, so levels can wire any registered operation),
// plays its sound and switches itself off.
class DetectPlayerAndSendMessage : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> targets;
  std::string message;
  std::string detectPlayerSound;
  float detectPlayerSoundVolume = 0.5f;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
