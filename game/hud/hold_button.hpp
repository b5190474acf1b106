#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {
class Image;
struct Sprite;
class TypeRegistry;
}  // namespace engine

namespace game {

// A touch control that acts while it is held: `onDown` when a finger (or the mouse) goes down
// on it, `onUp` when that pointer comes up, wherever it is then. The image shows its pressed
// look meanwhile.
class HoldButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::UiEvent<> onDown;
  engine::UiEvent<> onUp;
  engine::Handle<engine::Image> image;
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> pressedSprite;

  bool isHeld() const { return held_; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // A control hidden while held is let go.
  void OnDisable() override;

 private:
  void ShowLook(bool pressed);

  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace game
