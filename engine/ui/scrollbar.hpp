#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_initialize_potential_drag_handler.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;

// A bar with a handle: `value` 0..1 is where the handle is along the bar, `size` 0..1 how much
// of the bar it covers. Dragging the handle, or pressing the bar beside it (one page, `size`,
// towards the pointer), changes the value; so does setting it. The handle is anchored inside
// its parent (the sliding area) to show the value. A scroll view's scroll bar and the scroll
// view follow each other.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  // 0: any value; else the value snaps to this many evenly spaced steps.
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  // Moves the handle without telling the listeners (a scroll view updating its bar).
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void Start() override;

  // Places the handle for the value and size now.
  void UpdateVisuals();

 private:
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  float Snapped(float value) const;
  void DragTo(Vec2 screenPoint);

  float value_ = 0;
  float size_ = 0.2f;
  Vec2 grabOffset_{};
};

template <>
struct EnumTraits<Scrollbar::Direction> {
  static constexpr std::array<std::pair<std::string_view, Scrollbar::Direction>, 4> members{{
      {"LeftToRight", Scrollbar::Direction::LeftToRight},
      {"RightToLeft", Scrollbar::Direction::RightToLeft},
      {"BottomToTop", Scrollbar::Direction::BottomToTop},
      {"TopToBottom", Scrollbar::Direction::TopToBottom},
  }};
};

}  // namespace engine
