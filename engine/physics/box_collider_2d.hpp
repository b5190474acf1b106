#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

// An axis-aligned box (in the object's own axes) of `size`, centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(Vec2 scale) override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
