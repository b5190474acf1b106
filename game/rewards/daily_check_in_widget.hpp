#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The check-in calendar's button on the level map: hidden until level 6 of world 1 is reached,
// with a red dot while today's reward waits.
class DailyCheckInWidget : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Widgets/DailyCheckInWidget";

  // Editor values.
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::GameObject> redDot;

  // The red dot shows exactly while today is not claimed.
  void UpdateWidget();
  void OnButtonPressed();

  void Awake() override;
};

}  // namespace game
