#pragma once

#include "engine/core/component.hpp"

namespace engine {

class FollowCamera;

// Sits on the main camera and, while enabled, moves it each frame (after every Update) to
// where the live follow camera of highest priority says, taking its orthographic size.
// Disabling it stops the camera where it is.
class FollowCameraDriver : public Component {
 public:
  void LateUpdate() override;
  // The follow camera in charge now, if any.
  FollowCamera* active() const;
};

}  // namespace engine
