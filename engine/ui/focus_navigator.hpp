#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Button;
class GameObject;
class Image;
class Input;
class RectTransform;

// Arrow keys and the d-pad between the buttons of a screen: one button has the focus, a frame
// drawn around it shows which, the arrows move it to the nearest button that way and Enter (or
// the gamepad's A) presses it. Any button under the scope takes part while it is on show,
// interactable and inside the viewport of the scroll views above it, so a dialog made of
// buttons needs nothing more to be used from the keyboard.
//
// The scene owning the navigator sets its scope (the dialog on top, else the screen) and hands
// it the keys of each frame; the frame is shown once the keys have been used and hidden again
// by a touch or a click.
class FocusNavigator : public Component {
 public:
  // Looks of the frame around the focused button, in interface units.
  Color highlightColor{1.0f, 0.86f, 0.25f, 1};
  Color highlightShadow{0.16f, 0.1f, 0.2f, 0.85f};
  float highlightThickness = 6;
  float highlightMargin = 10;
  // One slow breath of the frame's brightness, seconds.
  float pulsePeriod = 1.2f;

  // Buttons under `root` take part (null: none). In a new scope the focus goes to `preferred`
  // when it is one of them, else to the first in reading order other than `avoid` (a dialog's
  // close button, so that Enter does not close what just opened); it is chosen when the keys
  // first need it, so that a screen nobody uses with keys is left as it is.
  void SetScope(GameObject* root, GameObject* preferred = nullptr, GameObject* avoid = nullptr);
  GameObject* scope() const { return scope_.Get(); }

  // One frame of keys: arrows move the focus (the first press only shows the frame), Enter
  // presses the focused button once the arrows were used (at once with `enterPressesFocus`).
  // True when the keys were used here.
  bool HandleKeys(const Input& input, bool enterPressesFocus = false);
  // Moves the focus to the nearest button in `direction` (x right, y up); false when there is
  // none that way.
  bool Move(Vec2 direction);
  // Runs the focused button's click; false when there is none to press.
  bool PressFocused();
  void Focus(Button* button);
  // Forgets the scope, so the next SetScope chooses afresh (a page turned).
  void ResetScope() { scope_ = nullptr; }

  // The button the focus rests on, while it is on show (a locked world card in the middle of its
  // carousel keeps it, though it cannot be pressed).
  Button* focused() const;
  // True when the player has moved the focus with keys since the scope was set (Enter then
  // means the focused button rather than the screen's main one).
  bool moved() const { return moved_; }
  bool highlightShown() const { return shown_; }
  void ShowHighlight(bool show);

  // Whether `button` can take the focus now: on show, interactable, inside its viewports.
  bool IsCandidate(const Button& button) const { return Visible(button); }
  // The buttons taking part now, in reading order (top to bottom, left to right).
  std::vector<Button*> Candidates() const;

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ChooseFocus();
  void PlaceHighlight();
  GameObject& Highlight();
  // Can take the focus: on show, interactable, inside its viewports and the screen.
  bool Visible(const Button& button) const;
  // Keeps the focus: on show inside its viewports, interactable or not.
  bool Shown(const Button* button) const;

  Handle<GameObject> scope_;
  Handle<Button> focused_;
  Handle<GameObject> preferred_, avoid_;
  Handle<GameObject> highlight_;
  std::vector<Handle<Image>> edges_;  // the bright bars, which breathe
  bool moved_ = false;
  bool shown_ = false;
  float pulseTime_ = 0;
};

}  // namespace engine
