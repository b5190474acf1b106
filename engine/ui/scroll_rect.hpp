#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_initialize_potential_drag_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;
class Scrollbar;

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when unset).
// Past the content's edges it stretches back elastically (or stops, Clamped); let go with
// speed it glides and slows (inertia). The normalized position is 0..1 along each axis (0 the
// left or bottom edge of the content in view, 1 the right or top edge); scroll bars follow it
// and move it. Where to snap when a drag ends is the game's: it hears onBeginDrag and
// onEndDrag (or implements the drag handlers on the same object) and sets the position.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // of the speed left after one second
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;

  UiEvent<Vec2> onValueChanged;  // the normalized position, when the content moved
  UiEvent<> onBeginDrag;
  UiEvent<> onEndDrag;

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  void EnsureLayout();
  void UpdateBounds() const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedPosition(float value, int axis);
  float NormalizedPosition(int axis) const;
  Vec2 LocalCursor(Vec2 screenPoint) const;
  void UpdateScrollbars(Vec2 offset);
  void BindScrollbars();

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  // Worked out again whenever they are needed; kept for the frame's later steps.
  mutable Rect viewBounds_{};
  mutable Rect contentBounds_{};
  Rect prevViewBounds_{};
  Rect prevContentBounds_{};
  Vec2 prevPosition_{};
  bool havePrevious_ = false;
  Handle<Scrollbar> boundHorizontal_;
  Handle<Scrollbar> boundVertical_;
  UiEvent<float>::ListenerId horizontalListener_ = 0;
  UiEvent<float>::ListenerId verticalListener_ = 0;
};

template <>
struct EnumTraits<ScrollRect::MovementType> {
  static constexpr std::array<std::pair<std::string_view, ScrollRect::MovementType>, 3> members{{
      {"Unrestricted", ScrollRect::MovementType::Unrestricted},
      {"Elastic", ScrollRect::MovementType::Elastic},
      {"Clamped", ScrollRect::MovementType::Clamped},
  }};
};

}  // namespace engine
