#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a pointer that went down on the element comes up, wherever it is.
// Every enabled component of the receiving object that implements it is called.
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

}  // namespace engine
