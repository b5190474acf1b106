#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a pointer goes down and comes up on the same element without
// having dragged away. Every enabled component of the receiving object that implements it is
// called.
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace engine
