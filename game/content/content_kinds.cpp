/*
 * Lists the art components' registration functions in a static array, so the returned span
 * outlives the call.
 */
#include "game/content/content_kinds.hpp"

#include "game/content/art_sprite.hpp"
#include "game/content/skeleton_art_image.hpp"

namespace game {

std::span<const engine::ObjectKind> ContentKinds() {
  static constexpr engine::ObjectKind kKinds[] = {
      {&ArtSprite::RegisterType},
      {&SkeletonArtImage::RegisterType},
  };
  return kKinds;
}

}  // namespace game
