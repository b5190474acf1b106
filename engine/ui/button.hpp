#pragma once

#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

// A control that runs `onClick` when the primary pointer goes down and comes up on it while it
// is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
