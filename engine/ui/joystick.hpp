#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"

namespace engine {

class RectTransform;

// The on-screen stick. A finger pressed on its object pulls the handle away from the centre
// of the background; the pull, as a fraction of the background's radius (at most 1), is the
// stick's direction. Horizontal() is its x, -1..1.
//   Fixed     the background stays where it is laid out
//   Floating  the background jumps under the finger when it goes down
//   Dynamic   like Floating, and the background follows a finger that pulls past its rim
// Pulls below `deadZone` read 0; with `snapX`/`snapY` an axis reads -1, 0 or 1.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  enum class Type { Fixed = 0, Floating = 1, Dynamic = 2 };
  enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

  Type joystickType = Type::Fixed;
  AxisOptions axisOptions = AxisOptions::Both;
  float handleRange = 1;
  float deadZone = 0;
  bool snapX = false;
  bool snapY = false;
  Handle<RectTransform> background;
  Handle<RectTransform> handle;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool held() const { return held_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  void MoveBackgroundTo(Vec2 screenPoint);
  float Snap(float value, bool snap) const;
  void Release();

  Vec2 input_{};
  bool held_ = false;
  int pointerId_ = 0;
  Vec3 restPosition_{};
  bool haveRest_ = false;
};

template <>
struct EnumTraits<Joystick::Type> {
  static constexpr std::array<std::pair<std::string_view, Joystick::Type>, 3> members{{
      {"Fixed", Joystick::Type::Fixed},
      {"Floating", Joystick::Type::Floating},
      {"Dynamic", Joystick::Type::Dynamic},
  }};
};
template <>
struct EnumTraits<Joystick::AxisOptions> {
  static constexpr std::array<std::pair<std::string_view, Joystick::AxisOptions>, 3> members{{
      {"Both", Joystick::AxisOptions::Both},
      {"Horizontal", Joystick::AxisOptions::Horizontal},
      {"Vertical", Joystick::AxisOptions::Vertical},
  }};
};

}  // namespace engine
