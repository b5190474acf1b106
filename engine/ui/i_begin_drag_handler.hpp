#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a pointer held down on the element has moved past the drag
// threshold. Every enabled component of the receiving object that implements it is called.
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;

 protected:
  ~IBeginDragHandler() = default;
};

}  // namespace engine
