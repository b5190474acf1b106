#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Transform;
}

namespace game {

// One body a platform moves this frame: by how much, whether it rides on top (it then counts
// as grounded), and whether it goes before the platform moves or after.
struct PassengerMovement {
  engine::Transform* transform = nullptr;
  engine::Vec3 velocity{};
  bool standingOnPlatform = false;
  bool moveBeforePlatform = false;
};

}  // namespace game
