#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/platform/screen.hpp"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

// Keeps an interface panel clear of notches and rounded corners with fixed margins, applied on
// every device when the panel is made: in landscape `BottomSpace` on the left and `TopSpace` on
// the right, in portrait `BottomSpace` at the bottom and `TopSpace` at the top.
class SafeAreaPositioner : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float TopSpace = 52;
  float BottomSpace = 30;
  bool isLandspace = false;

  // Every device is treated as one with a notch.
  static bool IsIphoneX() { return true; }

  void Awake() override;

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::PixelRect _safeArea{};
  engine::Vec2 _offsetMax{};
  engine::Vec2 _offsetMin{};
};

}  // namespace game
