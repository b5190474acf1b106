#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

// One pointer (a finger, or a mouse button) as the interface sees it. Positions are screen
// pixels with the origin at the bottom left, the space interface objects live in.
struct PointerEventData {
  enum class Button { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;  // touches count from 0; the mouse is -1
  Button button = Button::Left;
  Vec2 position{};
  Vec2 delta{};          // since the last event of this pointer
  Vec2 pressPosition{};  // where it went down
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  // Set by a handler that has dealt with the event.
  bool used = false;

  Handle<GameObject> pointerEnter;     // the top-most element under the pointer
  Handle<GameObject> pointerPress;     // the element that took the press
  Handle<GameObject> rawPointerPress;  // the element hit at the press
  Handle<GameObject> pointerDrag;      // the element that takes the drag

  void Use() { used = true; }
};

}  // namespace engine
