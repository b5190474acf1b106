#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/engine_module.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Input;
class RenderModule;

// Sends the frame's pointer events to the interface, right after Input has gathered them.
//
// Each pointer (every touch, and each mouse button) is followed on its own, so several fingers
// work at once. A pointer is hit-tested against the canvases top-most first: the top-most
// graphic that takes pointers decides, and an element under it is never reached. The event
// goes to the first object from the hit one upwards that handles it; every enabled component
// of that object that implements the handler is called.
//   down   IPointerDownHandler (the click handler takes the press when there is none)
//   move   past the drag threshold: IBeginDragHandler, then IDragHandler on every move; a press
//          on another object than the dragged one is then cancelled (no click)
//   up     IPointerUpHandler on the pressed object; IPointerClickHandler when the pointer comes
//          up on the object it pressed; IEndDragHandler when it was dragging
class EventSystem : public EngineModule {
 public:
  // At the 720-pixel reference height; scaled with the screen.
  static constexpr float kDragThreshold = 10;

  explicit EventSystem(Engine& engine);

  void OnFrameBegin(Engine& engine) override;
  // One pointer event (positions from the top left, as Input reports them).
  void Process(const InputEvent& event);

  // The top-most element taking pointers at a screen point (origin bottom left), if any.
  GameObject* RaycastTop(Vec2 screenPoint);
  // Everything taking pointers there, top-most first.
  void RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& hits);
  // True while the pointer is down on an interface element (or, for the mouse, over one).
  bool IsPointerOverGameObject(int pointerId = -1);
  // The state of a pointer that is down, if it is.
  const PointerEventData* pointer(
      int pointerId, PointerEventData::Button button = PointerEventData::Button::Left) const;

 private:
  using Key = std::pair<int, int>;  // pointer id, button

  void Down(PointerEventData& data);
  void Move(PointerEventData& data, Vec2 position);
  void Up(PointerEventData& data, Vec2 position);
  void LayoutCanvases();
  float DragThreshold() const;

  Engine& engine_;
  Input& input_;
  RenderModule& render_;
  std::map<Key, PointerEventData> pointers_;
  Vec2 mousePosition_{};
  bool laidOut_ = false;
  std::vector<Graphic*> hits_;
  std::vector<Graphic*> canvasHits_;
  // The last click per pointer, to count double clicks.
  struct LastClick {
    Handle<GameObject> object;
    double time = -1;
    int count = 0;
  };
  std::map<Key, LastClick> lastClicks_;
};

}  // namespace engine
