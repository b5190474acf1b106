#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class BirdNormal;

// The zone that starts a bird's chase when the player enters it (a live bird that chases).
class BirdDetectPlayerHelper : public engine::Component {
 public:
  engine::Handle<BirdNormal> bird;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
