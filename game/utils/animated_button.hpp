#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace game {

// A button that plays its "Pressed" animation and runs its action 0.1 s later, so the press is
// seen before the screen changes. After a click it takes no other for 0.5 s (a double tap does
// not run the action twice). Needs a graphic on its object to take pointers.
class AnimatedButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr double kClickDelay = 0.1;  // seconds from the press to the action
  static constexpr double kBlockTime = 0.5;   // seconds during which further clicks are ignored

  bool interactable = true;
  bool blockInput = false;
  engine::Handle<engine::Animator> animator;  // taken from its object when first active
  engine::UiEvent<> m_onClick;

  // The action run by a click.
  engine::UiEvent<>& OnClick() { return m_onClick; }

  // A primary-button click while interactable: ignored while `blockInput` (logged); else
  // blocks further clicks for 0.5 s, Press(), and plays the sound "Button".
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // While active: the animation trigger "Pressed" now, OnClick 0.1 s later.
  void Press();
  // Takes clicks again at once.
  void ResetStatus() { blockInput = false; }
  // A routine that takes clicks again after 0.5 s.
  engine::Routine ResetStatusAfterDelay();

  void Start() override;
};

}  // namespace game
