#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

// A circle of `radius` around the offset. A non-uniform scale takes the larger of |x| and |y|.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(Vec2 scale) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
