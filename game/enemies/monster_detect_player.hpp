#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class MonsterFishAttack;

// The zone that makes a fish leap when the player (tagged "Player") enters it; it fires once
// and removes itself.
class MonsterDetectPlayer : public engine::Component {
 public:
  engine::Handle<MonsterFishAttack> monster;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
