#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A stand-alone music switch for any menu: one press switches music on or off (stored at
// once); its own SpriteSwapper shows which.
class MusicButton : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The switch as menus show it: a round button 90 units wide with its on and off
  // pictures, at `at` in `parent`, named "MusicButton".
  static MusicButton& Build(engine::GameObject& parent, engine::Vec2 at);

  void OnButtonPressed();
  // Shows the stored state.
  void UpdateButton();

  void Start() override;
};

}  // namespace game
