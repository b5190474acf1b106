#pragma once

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A decoration that keeps turning about the view axis: |speed| degrees every frame (not per
// second), clockwise when `isClockwise`.
class RotateAround : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float speed = 1;  // degrees per frame
  bool isClockwise = false;

  void Update() override;
};

}  // namespace game
