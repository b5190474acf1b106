/*
 * Gives the interface tests an engine with a screen, an input module and one canvas, and helpers
 * to build elements and play pointers on it. Tests place elements and pointers in canvas units
 * from the centre, y upwards; the pointer helpers turn these into screen points for the input
 * module. Time moves only when a test calls Frame(), so a run does not depend on the real clock. A
 * journal component records pointer events as text, so that their order can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine::testing {

// A 1280x720 screen (one interface unit per pixel) with one canvas.
class UiTest : public ::testing::Test {
 protected:
  UiTest()
      : engine_(QuietEngine()),
        render_(engine_.ModuleOrCreate<RenderModule>()),
        input_(engine_.ModuleOrCreate<Input>()) {
    render_.SetScreenSize(1280, 720);
    canvasObject_ = &engine_.CreateGameObject("Canvas");
    canvas_ = &canvasObject_->AddComponent<Canvas>();
  }

  // An element centred on the anchored position (anchors at the parent's centre).
  GameObject& Element(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    // Without a parent the element hangs from the canvas itself.
    GameObject& go =
        engine_.CreateGameObject(name, &(parent ? *parent : *canvasObject_).transform());
    RectTransform& rt = RectTransform::Of(go);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return go;
  }
  // An element with an image that takes pointers.
  Image& Panel(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    return Element(name, at, size, parent).AddComponent<Image>();
  }

  // Screen point (origin top left, as the driver gives it) of a canvas-space point.
  static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x + 640, 360 - canvasPoint.y}; }

  // The conversion is fixed to the 1280x720 screen: (100, 50) becomes (740, 310). After a change
  // of screen size the point would no longer match the canvas.
  void Down(int id, Vec2 canvasPoint, int button = 0) {
    const Vec2 s = Screen(canvasPoint);
    input_.InjectPointer(id, s.x, s.y, InputEvent::Phase::Down, button);
  }
  void Move(int id, Vec2 canvasPoint) {
    const Vec2 s = Screen(canvasPoint);
    input_.InjectPointer(id, s.x, s.y, InputEvent::Phase::Move);
  }
  void Up(int id, Vec2 canvasPoint, int button = 0) {
    const Vec2 s = Screen(canvasPoint);
    input_.InjectPointer(id, s.x, s.y, InputEvent::Phase::Up, button);
  }
  // A fixed step, so 120 calls are two seconds of engine time.
  void Frame() { engine_.Frame(1.0f / 60); }

  // Must be declared before the two references below, which the constructor takes from it; members
  // are initialised in this order.
  Engine engine_;
  RenderModule& render_;
  Input& input_;
  GameObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// Writes the pointer events it receives as "<object>.<event>[.<pointer id>]".
class PointerJournal : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
 public:
  // Keeps a reference, so the vector must outlive the last event. Several objects can share one
  // journal, which then shows the order between them.
  explicit PointerJournal(std::vector<std::string>& journal) : journal_(journal) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    // The pointer id is always written: a press of pointer 0 on "Play" gives "Play.down.0".
    journal_.push_back(gameObject().name() + "." + what + "." + std::to_string(e.pointerId));
  }
  std::vector<std::string>& journal_;
};

}  // namespace engine::testing
