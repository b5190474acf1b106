#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system each time a dragging pointer moves. Every enabled component of the
// receiving object that implements it is called.
class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};

}  // namespace engine
