#pragma once

#include "engine/core/component.hpp"

namespace engine {

// Clips the elements under its object to its rectangle, for drawing and for pointers (the
// viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace engine
