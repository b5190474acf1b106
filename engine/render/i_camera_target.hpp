#pragma once

namespace engine {

// A follow camera's target that knows when it stands on something: the camera frames the
// height it stands at and does not follow its jumps.
class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;
  virtual bool StandsForCamera() const = 0;
};

}  // namespace engine
