#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a dragging pointer comes up. Every enabled component of the
// receiving object that implements it is called.
class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;

 protected:
  ~IEndDragHandler() = default;
};

}  // namespace engine
