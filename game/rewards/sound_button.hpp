#pragma once

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A stand-alone sound switch for any menu: one press switches sound on or off (stored at
// once); its own SpriteSwapper shows which.
class SoundButton : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  void OnButtonPressed();
  // Shows the stored state.
  void UpdateButton();

  void Start() override;
};

}  // namespace game
