#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a pointer goes down on the element (or a child without a handler
// of its own). Every enabled component of the receiving object that implements it is called.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

}  // namespace engine
