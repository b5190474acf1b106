/*
 * Turns the frame's pointer events into press, drag and click calls on interface components.
 * Process keeps one PointerEventData per pointer and button from down to up: Down picks the press
 * and drag targets by a hit test, Move starts and continues a drag, and Up releases, clicks and
 * ends it. Hit tests go through RaycastAll, which lays the canvases out on demand and not again
 * until laidOut_ is cleared. Handlers may destroy objects, so targets are fetched from their
 * handles again after calls.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_initialize_potential_drag_handler.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"

namespace engine {

namespace {

constexpr double kDoubleClickTime = 0.3;

template <class Handler>
bool Handles(const GameObject& go) {
  for (const auto& c : go.components())
    if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The first object from `start` upwards with an enabled handler.
template <class Handler>
GameObject* HandlerOf(GameObject* start) {
  for (GameObject* go = start; go;) {
    if (go->activeInHierarchy() && Handles<Handler>(*go)) return go;
    Transform* parent = go->transform().parent();
    go = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls every enabled handler of `target`; a handler may destroy or hide things meanwhile.
template <class Handler, class Fn>
bool Execute(GameObject* target, Fn&& fn) {
  if (!target || !target->activeInHierarchy()) return false;
  // Receivers are collected as handles first, because a handler that adds or removes components
  // would upset a loop over components(). Each one is checked again just before its call.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : target->components())
    if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
  bool any = false;
  for (const Handle<Component>& h : receivers) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<Handler*>(c));
    any = true;
  }
  return any;
}

}  // namespace

EventSystem::EventSystem(Engine& engine)
    : engine_(engine),
      input_(engine.ModuleOrCreate<Input>()),
      render_(engine.ModuleOrCreate<RenderModule>()) {}

float EventSystem::DragThreshold() const {
  // Pointer positions are in pixels, so the threshold is scaled to stay the same distance in
  // interface units.
  return kDragThreshold * render_.canvasScale();
}

void EventSystem::LayoutCanvases() {
  if (laidOut_) return;
  for (Canvas* c : render_.canvases())
    if (c->isRootCanvas()) c->UpdateLayout();
  laidOut_ = true;
}

void EventSystem::OnFrameBegin(Engine&) {
  // Makes the first hit test of this frame lay out again.
  laidOut_ = false;
  for (const InputEvent& e : input_.frameEvents())
    if (e.kind == InputEvent::Kind::Pointer) Process(e);
  laidOut_ = false;  // later hit tests of the frame see the elements where they then are
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& hits) {
  LayoutCanvases();
  hits.clear();
  const auto& canvases = render_.canvases();
  // Goes backwards through the canvases so that hits on later ones come first. Nested canvases are
  // skipped because the walk of their root already covers them.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->isRootCanvas()) continue;
    (*it)->Raycast(screenPoint, canvasHits_);
    hits.insert(hits.end(), canvasHits_.begin(), canvasHits_.end());
  }
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) {
  RaycastAll(screenPoint, hits_);
  return hits_.empty() ? nullptr : &hits_.front()->gameObject();
}

// A held pointer counts as over the interface while its pressed object lives, wherever it has
// moved since. Without such a press only the mouse is hit-tested, at its last reported position.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  for (const auto& [key, data] : pointers_)
    if (key.first == pointerId && data.rawPointerPress) return true;
  return pointerId == Input::kMousePointerId && RaycastTop(mousePosition_) != nullptr;
}

const PointerEventData* EventSystem::pointer(int pointerId, PointerEventData::Button button) const {
  auto it = pointers_.find(Key{pointerId, static_cast<int>(button)});
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(const InputEvent& event) {
  // Flips the event's y to the bottom-left origin of interface space: 100 on a 720 high screen
  // becomes 620.
  const Vec2 position{event.x, static_cast<float>(render_.screenHeight()) - event.y};
  if (event.pointerId == Input::kMousePointerId) mousePosition_ = position;
  if (event.phase == InputEvent::Phase::Move) {
    // A move belongs to every button of that pointer that is down.
    for (auto& [key, data] : pointers_)
      if (key.first == event.pointerId) Move(data, position);
    return;
  }
  // Button numbers outside 0 to 2 fold onto the nearest end, so 5 shares the state of 2.
  const Key key{event.pointerId, std::clamp(event.button, 0, 2)};
  if (event.phase == InputEvent::Phase::Down) {
    // A second down without an up first finishes the earlier press, so its handlers still get
    // their release.
    if (auto it = pointers_.find(key); it != pointers_.end()) Up(it->second, position);
    PointerEventData& data = pointers_[key];
    data = PointerEventData{};
    data.pointerId = event.pointerId;
    data.button = static_cast<PointerEventData::Button>(key.second);
    data.position = data.pressPosition = position;
    Down(data);
    return;
  }
  auto it = pointers_.find(key);
  if (it == pointers_.end()) return;  // an up without a down
  // Works on a copy with the entry already erased, so handlers that query this pointer during Up
  // find it released.
  PointerEventData data = it->second;
  pointers_.erase(it);
  Up(data, position);
}

void EventSystem::Down(PointerEventData& data) {
  GameObject* hit = RaycastTop(data.position);
  data.pointerEnter = hit;
  data.rawPointerPress = hit;
  data.eligibleForClick = true;
  data.delta = {};
  // The nearest down handler takes the press; failing that, the nearest click handler does, so an
  // object that only handles clicks can still match in Up.
  GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
  if (pressed)
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  else
    pressed = HandlerOf<IPointerClickHandler>(hit);
  data.pointerPress = pressed;

  const Key key{data.pointerId, static_cast<int>(data.button)};
  LastClick& last = lastClicks_[key];
  const double now = engine_.time().realtimeSinceStartup;
  // The time runs from the previous click's release to this press: after a click at 10.0, a press
  // on the same object at 10.2 counts 2, and one at 10.4 starts again at 1.
  data.clickCount = (pressed && last.object == pressed && now - last.time < kDoubleClickTime)
                        ? last.count + 1
                        : 1;

  GameObject* dragged = HandlerOf<IDragHandler>(hit);
  data.pointerDrag = dragged;
  if (dragged)
    Execute<IInitializePotentialDragHandler>(
        dragged, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, Vec2 position) {
  data.delta = position - data.position;
  data.position = position;
  GameObject* dragged = data.pointerDrag.Get();
  if (!dragged) return;
  // Measured from the press position rather than the last one, so many small moves add up to a
  // drag.
  if (!data.dragging && Vec2::Distance(position, data.pressPosition) >= DragThreshold()) {
    data.dragging = true;
    Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // When another object takes the drag, such as a scroll area around a button, the pressed one
    // gets an early up and loses its click. An object that is both pressed and dragged keeps its
    // click.
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != dragged) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress.Reset();
      data.rawPointerPress.Reset();
    }
  }
  // Fetched again, as OnBeginDrag may have destroyed the dragged object.
  if (data.dragging)
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerEventData& data, Vec2 position) {
  // A release at a new position counts as a move first, so it can still cross the drag threshold,
  // and OnDrag sees the final point.
  if (!(position == data.position)) Move(data, position);
  data.delta = {};
  GameObject* pressed = data.pointerPress.Get();
  if (pressed)
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* under = RaycastTop(position);
  data.pointerEnter = under;
  GameObject* clickTarget = HandlerOf<IPointerClickHandler>(under);
  pressed = data.pointerPress.Get();  // the up handler may have destroyed it
  // A click needs the release to resolve to the same handler as the press: pressing one button and
  // releasing over another clicks neither.
  if (pressed && pressed == clickTarget && data.eligibleForClick) {
    const Key key{data.pointerId, static_cast<int>(data.button)};
    lastClicks_[key] = LastClick{pressed, engine_.time().realtimeSinceStartup, data.clickCount};
    Execute<IPointerClickHandler>(pressed,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // Runs after the click and clears dragging last, so click and end-drag handlers can both still
  // see that a drag took place.
  if (data.dragging)
    if (GameObject* dragged = data.pointerDrag.Get())
      Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
}

}  // namespace engine
