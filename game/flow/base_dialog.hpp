#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {
class Animator;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class BaseScene;

// A pop-up window. Every dialog of the game derives from it and lives on the root object of a
// template registered at "Prefabs/Dialogs/" + its name; a scene opens it with
// BaseScene::OpenDialog<YourDialog>(path, onOpened) (darkened by kDialogBackdrop) and it closes
// with Close().
//
// Writing a dialog:
//   class PauseDialog : public BaseDialog {
//    public:
//     void Start() override { BaseDialog::Start(); ...fill the texts... }
//     void OnResumeButtonPressed() { ...; Close(); }
//   };
// and a template whose root carries RectTransform (stretched over the canvas) and the dialog,
// with its buttons' onClick bound to the dialog's operations.
//
// When each part runs:
//   Awake      when the dialog is made from its template, before OpenDialog's onOpened: takes
//              the Animator of its own object as `animator` (unless one is set). Derived
//              dialogs that override it call BaseDialog::Awake() first.
//   onOpened   (the opener's callback) right after, with `parentScene` already set: the place
//              for SetInfo-style calls.
//   Start      the frame after, once: fires `onOpen`, then plays "DialogOpen" when
//              `hasOpenAndCloseSound`. Derived dialogs that override it call
//              BaseDialog::Start() first.
//   Close()    the way out (close buttons, the back key through BaseScene::CloseCurrentDialog).
//   OnDestroy  when the object goes, after Close(); nothing to do here by default.
class BaseDialog : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Seconds the "Close" animation is given before the object goes.
  static constexpr float kCloseAnimationTime = 0.5f;

  // The scene that opened it (set by OpenDialog); empty for a dialog placed by hand.
  engine::Handle<BaseScene> parentScene;
  // Fired when the dialog first becomes active, and at the start of Close().
  engine::UiEvent<> onOpen;
  engine::UiEvent<> onClose;
  // The dialog's own animator, if its object has one.
  engine::Handle<engine::Animator> animator;
  // Plays "DialogOpen" when it opens and "DialogClose" when it closes.
  bool hasOpenAndCloseSound = true;
  // The buttons the keys press: Escape (or the gamepad's B) the back or close button, Enter (or
  // A) the main one. Without a back button, a child button called "CloseButton", "CloseBtn"
  // or "BackButton" is the back button.
  engine::Handle<engine::GameObject> backButton;
  engine::Handle<engine::GameObject> mainButton;

  // The keys on the dialog on top (its scene reads them): each presses its button, when that
  // is on show and can be pressed; without a main button, Enter presses the button the focus
  // rests on. P (or Start) does nothing by default.
  virtual void OnBackKey();
  virtual void OnMainKey();
  virtual void OnPauseKey() {}
  // The back or close button: `backButton`, else the first one on show by those names.
  engine::GameObject* BackButton() const;

  // Closes the dialog. Default: plays "DialogClose" (when `hasOpenAndCloseSound`), fires
  // `onClose`, takes the dialog and its darkened panel off its scene's stacks (the panel fades
  // out), then destroys the object at once, or, with an animator, plays its state "Close" and
  // destroys the object 0.5 s later. A second call while closing does nothing. Dialogs that
  // must do something else first (the pause dialog, the booster shop) override it and end with
  // BaseDialog::Close().
  virtual void Close();
  // Destroys the dialog's object `delay` seconds from now (a routine of the dialog).
  virtual void DestroyDialog(float delay);

  // True from the start of Close() on.
  bool isClosing() const { return isClosing_; }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine DestroyAfter(float delay);
  // Runs the button's click when it is on show and interactable; false when it is not.
  static bool Press(engine::GameObject* button);

  bool isClosing_ = false;
};

}  // namespace game
