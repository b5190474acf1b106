#pragma once

#include "engine/ui/pointer_event_data.hpp"

namespace engine {

// Called by the event system when a pointer goes down on an element that can be dragged, before any
// drag. Every enabled component of the receiving object that implements it is called.
class IInitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

 protected:
  ~IInitializePotentialDragHandler() = default;
};

}  // namespace engine
