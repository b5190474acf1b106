#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"

namespace engine {

class Graphic;

// An interface control that reacts to pointers while interactable (buttons, scroll bars).
// It tints its target graphic (by default the graphic on its own object) while pressed or
// disabled. A control under a canvas group that is not interactable is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // Whether the arrow keys and the d-pad can rest on it (a hidden tap area cannot).
  bool navigable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  Graphic* target() const;

 private:
  bool pressed_ = false;
};

}  // namespace engine
