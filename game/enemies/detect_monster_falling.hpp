#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// The zone under a hanging spider: the player (tagged "Player") entering it makes the spider's
// body dynamic, so it drops on its thread. It stays armed.
class DetectMonsterFalling : public engine::Component {
 public:
  std::string detectSound;
  float detectSoundVolume = 0.5f;
  engine::Handle<engine::Rigidbody2D> monsterSpider;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
