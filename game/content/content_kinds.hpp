#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The art pieces every template draws with: ArtSprite (frame art on a sprite renderer) and
// SkeletonArtImage (a skeleton's frames on an interface image).
std::span<const engine::ObjectKind> ContentKinds();

}  // namespace game
